#pragma once
// Haptic pulses by impact kind. No device is driven: each pulse asked for while the switch is on
// is recorded (the last kind) and counted per kind, so tests and the bot can see what the
// player would have felt. The switch is the game's (its settings), read at every pulse.
#include <array>
#include <cstdint>
#include <functional>

namespace engine {

enum class HapticImpact : std::int32_t {
    Selection = 0,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};
inline constexpr int kHapticImpactCount = 9;

class HapticFeedback {
public:
    // Answers whether pulses are allowed; without one, they are.
    static void SetSwitch(std::function<bool()> allowed) { Switch() = std::move(allowed); }
    static bool Allowed() { return !Switch() || Switch()(); }

    // Answers whether the pulse was recorded.
    static bool Play(HapticImpact kind) {
        if (!Allowed()) return false;
        const auto index = static_cast<std::size_t>(kind);
        if (index >= static_cast<std::size_t>(kHapticImpactCount)) return false;
        ++Counts()[index];
        last = kind;
        ++total;
        return true;
    }
    static int Count(HapticImpact kind) { return Counts()[static_cast<std::size_t>(kind)]; }
    static int Total() { return total; }
    static HapticImpact Last() { return last; }
    static void ResetCounts() {
        Counts().fill(0);
        total = 0;
        last = HapticImpact::Selection;
    }

private:
    static std::function<bool()>& Switch() {
        static std::function<bool()> allowed;
        return allowed;
    }
    static std::array<int, kHapticImpactCount>& Counts() {
        static std::array<int, kHapticImpactCount> counts{};
        return counts;
    }
    static inline int total = 0;
    static inline HapticImpact last = HapticImpact::Selection;
};

}  // namespace engine
