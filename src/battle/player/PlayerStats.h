#pragma once
// The multipliers skill and battle bonuses change; nothing reaches the weapons until ApplyStats
// copies them into every owned weapon.
#include "engine/core/Component.h"

class GamePlayerHandler;

class PlayerStats : public engine::Component {
public:
    // A multiplier that starts at 1; bonuses add percentage points to it.
    struct MultiplierStat {
        float value = 1.0f;
        void AddPercentage(float p) { value = ((value - 1.0f) * 100.0f + p) / 100.0f + 1.0f; }
        float GetPercentage() const { return (value - 1.0f) * 100.0f; }
        void SetValue(float v) { value = v; }
        void Reset() { value = 1.0f; }
    };

    MultiplierStat damageMultiplier, reloadSpeedMultiplier, ammoCountMultiplier;
    float CooldownReductionPercentage = 0.0f;  // 100: reloads take no time
    int GlobalDamageMultiplier = 1;            // 1 or 2

    // Every weapon of the rack the world run owns gets its level's stats and its skin.
    void ApplyStats(GamePlayerHandler& player);
    void ResetStats() {
        damageMultiplier.Reset();
        reloadSpeedMultiplier.Reset();
        ammoCountMultiplier.Reset();
        GlobalDamageMultiplier = 1;
    }
};
