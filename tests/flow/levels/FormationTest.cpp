/*
 * Checks how enemy formations become spawn positions and how those positions become a level's
 * enemy total. A texture wave turns mask pixels into positions, and a random wave scatters a
 * number of them inside a box. Loading a wave from JSON also bakes its positions, and a sequence's
 * total is the sum over its clips' waves. The tests that need files write them through TempAssets,
 * which redirects the shared resource store, so the object must be created before anything is
 * loaded.
 */
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Resources.h"
#include "flow/levels/EnemyWave.h"
#include "flow/levels/LevelData.h"
#include "flow/levels/TempAssets.h"
#include "flow/levels/WaveSequence.h"

using engine::ScopedLogCapture;

namespace {

// Green and blue stay at 255, so a mask made here differs only in the two channels that the
// threshold looks at.
std::vector<std::uint8_t> Filled(int w, int h, std::uint8_t r, std::uint8_t a) {
    std::vector<std::uint8_t> pixels;
    for (int k = 0; k < w * h; ++k) pixels.insert(pixels.end(), {r, 255, 255, a});
    return pixels;
}

}  // namespace

// A cell is the box divided by the mask: 8 / 4 = 2 on x and 4 / 2 = 2 on z. The expected offsets
// fit index * cell + cell / 2 - pixels / 2, where the last term is half the mask's pixel count,
// not half the box. Column 0 gives 0 + 1 - 2 = -1, column 3 gives 6 + 1 - 2 = 5, and row 0 gives 0
// + 1 - 1 = 0.
TEST(TextureWaveTest, WhiteFourByTwoMaskGivesEightCellsInRowOrder) {
    TempAssets assets;
    assets.WritePng("Masks/White", 4, 2, Filled(4, 2, 255, 255));
    TextureWave wave;
    wave.inputTexture = "Masks/White";
    wave.xTreshold = 0.5f;
    wave.spawnBoxSize = {8.0f, 0.0f, 4.0f};
    // A value no wave can return, so the 8 below must have been written by the call.
    int count = -1;
    auto positions = wave.CreateSpawnPositions(glm::vec3(10.0f, 3.0f, 20.0f), count);
    ASSERT_EQ(count, 8);
    ASSERT_EQ(positions.size(), 8u);
    const float xs[] = {-1, 1, 3, 5};
    const float zs[] = {0, 2};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 4; ++j) {
            const glm::vec3& p = positions[static_cast<size_t>(i * 4 + j)];
            EXPECT_FLOAT_EQ(p.x, 10.0f + xs[j]);
            EXPECT_FLOAT_EQ(p.y, 3.0f);
            EXPECT_FLOAT_EQ(p.z, 20.0f + zs[i]);
        }
    }
    // The result is dropped on purpose: the check is that the call also refreshes estimatedCount.
    wave.GetCount();
    EXPECT_EQ(wave.estimatedCount, 8);
}

TEST(TextureWaveTest, ThresholdIsStrictOnRedAndAlphaAndRowsCountFromTheBottom) {
    TempAssets assets;
    // Top row: red exactly at the threshold, then alpha at it, then one above on both.
    // Bottom row: all dark except the last pixel.
    const std::uint8_t t = 128;
    // Green and blue carry no weight: the first pixel fails with both at 255, and the third passes
    // with both at 0.
    std::vector<std::uint8_t> pixels = {
        t, 255, 255, 255, 255, 255, 255, t, t + 1, 0, 0, t + 1, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0, 255,
    };
    assets.WritePng("Masks/Edge", 3, 2, pixels);
    TextureWave wave;
    wave.inputTexture = "Masks/Edge";
    // Puts the threshold exactly on a channel value of 128. Were the comparison >= instead of >,
    // the first two pixels would pass as well and the count would be 4.
    wave.xTreshold = static_cast<float>(t) / 255.0f;
    wave.spawnBoxSize = {3.0f, 0.0f, 2.0f};
    int count = 0;
    auto positions = wave.CreateSpawnPositions(glm::vec3(0.0f), count);
    ASSERT_EQ(count, 2);
    // Bottom row (i = 0) comes first: the pixel at column 2, then the top row's column 2.
    EXPECT_FLOAT_EQ(positions[0].x, 1.0f);
    // Cells are 1 by 1 here, so row 0 gives 0 + 0.5 - 1 = -0.5 and row 1 gives 0.5; column 2 gives
    // 2 + 0.5 - 1.5 = 1.
    EXPECT_FLOAT_EQ(positions[0].z, -0.5f);
    EXPECT_FLOAT_EQ(positions[1].x, 1.0f);
    EXPECT_FLOAT_EQ(positions[1].z, 0.5f);
}

TEST(TextureWaveTest, NoiseShiftsByImageOrBySeededRandom) {
    TempAssets assets;
    assets.WritePng("Masks/One", 1, 1, Filled(1, 1, 255, 255));
    assets.WritePng("Masks/Noise", 1, 1, {255, 0, 0, 255});  // +0.5 on x, -0.5 on z
    TextureWave wave;
    wave.inputTexture = "Masks/One";
    // One pixel in a box of size 1 lands on the centre itself (0 + 0.5 - 0.5 = 0), so whatever
    // offset is measured below comes from the noise alone.
    wave.spawnBoxSize = {1.0f, 0.0f, 1.0f};
    wave.addNoise = true;
    wave.inputNoiseTexture = "Masks/Noise";
    wave.noiseAmplitude = 2.0f;
    int count = 0;
    auto positions = wave.CreateSpawnPositions(glm::vec3(0.0f), count);
    ASSERT_EQ(count, 1);
    EXPECT_FLOAT_EQ(positions[0].x, 0.0f + 0.5f * 2.0f);
    EXPECT_FLOAT_EQ(positions[0].z, 0.0f - 0.5f * 2.0f);

    // The noise image is still set, so this also covers the case where both sources are given.
    // Random offsets can only be bounded, here by the amplitude of 2, and the height must stay
    // untouched.
    wave.randomNoise = true;
    positions = wave.CreateSpawnPositions(glm::vec3(0.0f), count);
    EXPECT_LE(std::abs(positions[0].x), 2.0f);
    EXPECT_LE(std::abs(positions[0].z), 2.0f);
    EXPECT_FLOAT_EQ(positions[0].y, 0.0f);
}

TEST(TextureWaveTest, MissingOrBrokenMaskGivesNoPositionsAndNamesTheFile) {
    TempAssets assets;
    // Write takes the name with its extension, while waves name their mask without it.
    assets.Write("Masks/Broken.png", "not a png");
    ScopedLogCapture log;
    for (const char* path : {"", "Masks/Absent", "Masks/Broken"}) {
        TextureWave wave;
        wave.inputTexture = path;
        // Starts above zero to show that a failed call resets the caller's count and doesn't leave
        // the old one.
        int count = 5;
        EXPECT_TRUE(wave.CreateSpawnPositions(glm::vec3(0.0f), count).empty()) << path;
        EXPECT_EQ(count, 0);
    }
    EXPECT_TRUE(log.ContainsSubstring("missing image \"Masks/Absent\""));
    EXPECT_TRUE(log.ContainsSubstring("malformed image \"Masks/Broken\""));
}

TEST(RandomWaveTest, StaysInTheBoxAndGeneratesAfreshUnlessBaked) {
    engine::Random::InitState(7);
    RandomWave wave;
    wave.count = 200;
    wave.spawnBoxSize = {10.0f, 0.0f, 4.0f};
    int count = 0;
    const glm::vec3 centre(1.0f, 2.0f, 3.0f);
    auto first = wave.GetSpawnPositions(centre, count, false);
    ASSERT_EQ(count, 200);
    for (const glm::vec3& p : first) {
        // The box is centred on the spawn point, so the limits are half its size: 10 / 2 = 5 on x
        // and 4 / 2 = 2 on z.
        EXPECT_LE(std::abs(p.x - centre.x), 5.0f);
        EXPECT_FLOAT_EQ(p.y, centre.y);
        EXPECT_LE(std::abs(p.z - centre.z), 2.0f);
    }
    auto second = wave.GetSpawnPositions(centre, count, false);
    EXPECT_NE(first[0], second[0]);

    // Without baked positions, asking for them still generates.
    EXPECT_EQ(wave.GetSpawnPositions(centre, count, true).size(), 200u);

    // Baking stores offsets from the centre, and the centre is added when they are read. One bake
    // can therefore serve different spawn points, and repeated reads agree.
    wave.BakePositions();
    EXPECT_EQ(wave.c, 200);
    auto baked = wave.GetSpawnPositions(centre, count, true);
    ASSERT_EQ(count, 200);
    EXPECT_EQ(baked[5], glm::vec3(wave.bakedPositions[5]) + centre);
    EXPECT_EQ(wave.GetSpawnPositions(centre, count, true)[5], baked[5]);

    // A negative count acts as an empty wave.
    wave.count = -4;
    EXPECT_TRUE(wave.CreateSpawnPositions(centre, count).empty());
    EXPECT_EQ(count, 0);
}

TEST(EnemyWaveLoadTest, ReadsTheNamedKindBakesOnceAndKeepsTheGameSequence) {
    TempAssets assets;
    assets.WritePng("Masks/White", 4, 2, Filled(4, 2, 255, 255));
    assets.Write(
        "F/Tex.json",
        R"({"kind": "TextureWave", "inputTexture": "Masks/White", "spawnBoxSize": {"x": 8, "y": 0, "z": 4}})");
    assets.Write("F/Rnd.json", R"({"kind": "RandomWave", "count": 30})");
    assets.Write("F/Odd.json", R"({"kind": "SpiralWave"})");
    assets.Write("F/Bad.json", R"({"kind": "RandomWave", "count": )");

    engine::Random::InitState(11);
    const float expected = [] {
        engine::Random::InitState(11);
        return engine::Random::Value();
    }();
    // The lambda above used up the first draw, so the generator is rewound. If loading drew from
    // this shared sequence, the next Value() after it would no longer be that first number.
    engine::Random::InitState(11);

    EnemyWave* texture = LoadEnemyWave("F/Tex");
    ASSERT_NE(dynamic_cast<TextureWave*>(texture), nullptr);
    EXPECT_EQ(texture->c, 8);
    EXPECT_EQ(texture->bakedPositions.size(), 8u);
    EnemyWave* random = LoadEnemyWave("F/Rnd");
    ASSERT_NE(dynamic_cast<RandomWave*>(random), nullptr);
    EXPECT_EQ(random->bakedPositions.size(), 30u);
    // The second load returns the same object, so its positions aren't baked again.
    EXPECT_EQ(LoadEnemyWave("F/Rnd"), random);
    EXPECT_EQ(engine::Random::Value(), expected);  // baking drew from its own seed

    // The seed is the asset's, whichever way the first caller spelt its path.
    std::vector<glm::vec3> bakedPlain(random->bakedPositions.begin(), random->bakedPositions.end());
    // Forces a real reload. The positions were copied out beforehand because the old pointer must
    // not be used after this.
    engine::Resources::Default().Clear();
    EnemyWave* again = LoadEnemyWave("F/Rnd.json");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::vector<glm::vec3>(again->bakedPositions.begin(), again->bakedPositions.end()), bakedPlain);

    ScopedLogCapture log;
    EXPECT_EQ(LoadEnemyWave("F/Odd"), nullptr);
    EXPECT_TRUE(
        log.Contains("Formation \"F/Odd\": unknown kind \"SpiralWave\" (expects TextureWave or RandomWave)"));
    EXPECT_EQ(LoadEnemyWave("F/Bad"), nullptr);
    EXPECT_EQ(LoadEnemyWave("F/None"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("malformed asset \"F/Bad\""));
    EXPECT_TRUE(log.ContainsSubstring("missing asset \"F/None\""));
}

// The sum is 120 + 80 + 40 = 240; the Flying clip names no wave and adds nothing.
TEST(WaveSequenceTest, TotalCountsBakedPositionsOfEveryClip) {
    TempAssets assets;
    assets.Write("F/A.json", R"({"kind": "RandomWave", "count": 120})");
    assets.Write("F/B.json", R"({"kind": "RandomWave", "count": 80})");
    assets.Write("F/C.json", R"({"kind": "RandomWave", "count": 40})");
    assets.Write("Seq.json", R"({"winTime": 45, "groups": [
        {"waveDuration": 5, "clips": [{"type": "Basic", "wave": "F/A"}, {"type": "Medium", "wave": "F/B"}]},
        {"clips": [{"type": "Horseman", "wave": "F/C"}, {"type": "Flying", "wave": ""}]}]})");
    assets.Write("Level.json", R"({"waveSequence": "Seq", "earnedMoney": 150, "keyOnBossCount": 1})");

    LevelData* level = engine::Resources::Default().Load<LevelData>("Level");
    ASSERT_NE(level, nullptr);
    WaveSequence* sequence = level->WaveSequence();
    ASSERT_NE(sequence, nullptr);
    EXPECT_FLOAT_EQ(sequence->winTime, 45.0f);
    // The JSON leaves out this delay and the second group's duration, so 5 and 20 are the
    // defaults.
    EXPECT_FLOAT_EQ(sequence->announceDelay, 5.0f);
    EXPECT_FLOAT_EQ(sequence->groups[1].waveDuration, 20.0f);
    EXPECT_EQ(sequence->groups[1].clips[0].type, EnemyType::Horseman);
    EXPECT_EQ(sequence->GetTotalEnemyCount(), 240);
    // The level's total is a stored figure that stays 0 after loading until UpdateTotalEnemyCount
    // is called.
    EXPECT_EQ(level->totalEnemyCount, 0);
    level->UpdateTotalEnemyCount();
    EXPECT_EQ(level->totalEnemyCount, 240);
    EXPECT_EQ(level->earnedMoney, 150);
    EXPECT_EQ(level->KeyOnBossCount(), 1);
    EXPECT_FALSE(level->BonusChoice());
    level->SetBonusChoice(true);
    EXPECT_TRUE(level->BonusChoice());

    // A level with no sequence must count as 0 enemies.
    LevelData orphan;
    orphan.UpdateTotalEnemyCount();
    EXPECT_EQ(orphan.totalEnemyCount, 0);
}
