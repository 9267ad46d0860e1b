#pragma once
// Checks the content pack the way the game will use it: the world list, every world's
// eight levels, their wave sequences and formations, against each world's spawner-group
// description. The content tool runs it over the whole pack; the game runs CheckLevelAtLoad
// on the level it prepares. Every problem names the asset file and what is wrong.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "flow/levels/EnemyType.h"

struct ContentProblem {
    std::string assetPath;  // resource path of the faulty asset
    std::string message;
};

struct LevelSummary {
    std::string path;
    int enemies = 0;  // baked positions over the whole sequence
    int bigEnemies = 0;
    std::array<int, kEnemyTypeCount> perType{};
    float winTime = 0.0f;
    int groups = 0;
    int earnedMoney = 0;
    bool bonusChoice = false;
    int keyOnBossCount = 0;
    bool spawnFlyingChest = false;
    bool hasBoss = false;
};

struct WorldSummary {
    std::string path;
    std::string levelDesign;
    std::string spawnerGroup;
    std::vector<LevelSummary> levels;
};

struct ContentReport {
    std::vector<WorldSummary> worlds;
    std::vector<ContentProblem> problems;
    int formations = 0;  // distinct formation assets baked

    bool Ok() const { return problems.empty(); }
    std::string Text() const;  // the table a designer reads
};

inline constexpr const char* kWorldListPath = "Worlds/WorldList";

inline constexpr const char* kFormationFolder = "Formations";

// Loads (and so bakes) everything reachable from the world list through the default store,
// then every formation file directly in formationFolder ("" to skip), used or not.
ContentReport CheckContent(std::string_view worldListPath = kWorldListPath,
                           std::string_view formationFolder = kFormationFolder);

// Resource paths of the formation files directly in folder, sorted.
std::vector<std::string> FormationFiles(std::string_view folder = kFormationFolder);

// One level of one world, as the game prepares it: logs every problem as an error and
// answers whether there were none.
bool CheckLevelAtLoad(std::string_view worldPath, int levelIndex);
