#pragma once
// The level report and the level-analytics calls the level loop makes. Nothing is sent yet.
#include <vector>

struct LevelDataReport {
    int enemyKilledCount = 0;
    int totalEnemyCount = 0;
    float reloadSpeedBoost = 0.0f, ammoBoost = 0.0f, damageBoost = 0.0f;
    int lifeAtStart = 0;
    int lifeAtEnd = 0;
    std::vector<int> availableWeapons;
};

class LevelAnalytics {
public:
    static void SendLevelReport(const LevelDataReport&) {}
    static void StartPerformanceLoop() {}
    static void StopPerformanceLoop() {}
    static void SendPerformanceReport() {}
};
