#pragma once
// The full-screen mask transition; nothing drawn yet.
class UnMaskTransition {
public:
    static UnMaskTransition& Instance() {
        static UnMaskTransition instance;
        return instance;
    }
    void InThenOut(float /*delayBetween*/) {}
};
