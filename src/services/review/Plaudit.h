#pragma once
// The store review prompt; nothing to ask yet.
class Plaudit {
public:
    static Plaudit& Instance() {
        static Plaudit instance;
        return instance;
    }
    void Show() {}
};
