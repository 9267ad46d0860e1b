#pragma once
// What a level reports when it ends.
#include <vector>

struct LevelDataReport {
    int enemyKilledCount = 0;
    int totalEnemyCount = 0;
    float reloadSpeedBoost = 0.0f, ammoBoost = 0.0f, damageBoost = 0.0f;
    int lifeAtStart = 0;
    int lifeAtEnd = 0;
    std::vector<int> availableWeapons;
};
