// The real pack under assets/: it validates, and its numbers make a sensible curve.
#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "flow/levels/ContentCheck.h"
#include "flow/levels/GlobalGameSettings.h"

TEST(ContentPackTest, ValidatesAndDifficultyRises) {
    const std::filesystem::path previous = engine::Resources::Default().Root();
    engine::Resources::Default().SetRoot(std::filesystem::path(HOLDLINE_SOURCE_DIR) / "assets");
    engine::Resources::Default().Clear();
    ContentReport report = CheckContent();
    ASSERT_TRUE(report.Ok()) << report.Text();
    ASSERT_GE(report.worlds.size(), 3u);
    std::array<int, kEnemyTypeCount> used{};
    // Starting at 0 asks the first world only for a non-empty opening level. Each later world must
    // open with more enemies than the one before opened with, though it may open below that
    // world's last level.
    int previousFirst = 0;
    for (const WorldSummary& world : report.worlds) {
        ASSERT_EQ(world.levels.size(), static_cast<size_t>(GlobalGameSettings::LevelPerWorld)) << world.path;
        EXPECT_GT(world.levels[0].enemies, previousFirst)
            << world.path << " starts no harder than the last world";
        previousFirst = world.levels[0].enemies;
        // The share of big bodies is compared in whole numbers: bigEnemies * 20 < enemies means
        // under 5 percent, so a level of 500 may hold 24 but not 25.
        for (size_t l = 0; l < world.levels.size(); ++l) {
            const LevelSummary& level = world.levels[l];
            EXPECT_GE(level.winTime, 30.0f) << level.path;
            EXPECT_LE(level.winTime, 90.0f) << level.path;
            // True is expected at the last index alone, so a boss in an earlier level fails just
            // as a missing final one does.
            EXPECT_EQ(level.hasBoss, l + 1 == world.levels.size()) << level.path;
            if (l > 0) {
                EXPECT_GT(level.enemies, world.levels[l - 1].enemies) << level.path;
            }
            // Big bodies stay a small share of a wave.
            EXPECT_LT(level.bigEnemies * 20, level.enemies) << level.path;
            for (int t = 0; t < kEnemyTypeCount; ++t)
                used[static_cast<size_t>(t)] += level.perType[static_cast<size_t>(t)];
        }
    }
    EXPECT_LT(report.worlds[0].levels[0].enemies, 500);
    EXPECT_GT(report.worlds.back().levels.back().enemies, 3000);
    // The tally spans all worlds: a type may be absent from a level but not from the whole pack.
    for (int t = 0; t < kEnemyTypeCount; ++t)
        EXPECT_GT(used[static_cast<size_t>(t)], 0) << "enemy type " << t;
    engine::Resources::Default().Clear();
    engine::Resources::Default().SetRoot(previous);
}
