#pragma once
// The process-wide haptics switch; the profile mirrors it after every load.
class Haptics {
public:
    static inline bool IsDisable = false;
};
