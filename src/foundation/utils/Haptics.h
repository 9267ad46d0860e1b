#pragma once
// The process-wide haptics switch; the profile mirrors it after every load, and the options
// toggle writes it back to the profile. Every haptic pulse of the game asks it first.
// The haptics library is held open while the game scene runs; there is no device behind it
// yet, so opening and closing only count.
class Haptics {
public:
    static inline bool IsDisable = false;

    static void Toggle() { IsDisable = !IsDisable; }

    static void InitializeLibrary() { ++libraryUsers; }
    static void ReleaseLibrary() {
        if (libraryUsers > 0) --libraryUsers;
    }
    static bool IsLibraryInitialized() { return libraryUsers > 0; }

private:
    static inline int libraryUsers = 0;
};
