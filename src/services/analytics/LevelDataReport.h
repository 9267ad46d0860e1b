/*
 * Plain data about one level's play; its methods derive their values from the current fields on
 * each call and store nothing.
 */
#pragma once
// What a level reports when it ends.
#include <vector>

struct LevelDataReport {
    struct EnemyDamageStats {
        int bossDamage = 0, midBossDamage = 0, flagPeonDamage = 0, peonDamage = 0;
    };
    struct WeaponDamageStats {
        int cannonDamage = 0, gatlingDamage = 0, nukeDamage = 0;
    };
    int enemyKilledCount = 0;
    int totalEnemyCount = 0;
    float reloadSpeedBoost = 0.0f, ammoBoost = 0.0f, damageBoost = 0.0f;
    EnemyDamageStats enemyDamageStats;
    WeaponDamageStats weaponDamageStats;
    int lifeAtStart = 0;
    int lifeAtEnd = 0;
    std::vector<int> availableWeapons;

    // The casts keep the fraction: 3 killed of 4 gives 0.75, where integer division would give 0.
    float KillRatio() const { return static_cast<float>(enemyKilledCount) / static_cast<float>(totalEnemyCount); }
    // Negative when life was gained: 80 at the start and 100 at the end gives -20.
    int LifeLoss() const { return lifeAtStart - lifeAtEnd; }
};
