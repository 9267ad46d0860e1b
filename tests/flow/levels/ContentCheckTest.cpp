/*
 * Writes a small valid content pack to temporary files, spoils it in one way at a time, and checks
 * that the content check names the right asset and says what is wrong with it. The table of faults
 * holds the spoiling step with the expected path and message, and one loop runs it, so a new rule
 * of the check needs only a new row. The valid pack must pass first, or a reported problem would
 * prove nothing. The last test covers the narrower check of a single level, which writes its
 * problems to the log and answers with a bool.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "flow/levels/ContentCheck.h"
#include "flow/levels/TempAssets.h"

using engine::ScopedLogCapture;

namespace {

// The smallest pack that passes: one world of eight levels sharing one sequence of two
// groups (a 2 x 2 mask of Basic, then 3 random Kamikaze), level 8 carrying a key.
void WriteMiniPack(const TempAssets& a) {
    // 16 bytes for 2 x 2 pixels of four channels, all at 255. Each pixel gives one enemy, hence
    // the estimatedCount of 4 in F/Square.
    a.WritePng("Masks/Square", 2, 2, std::vector<std::uint8_t>(16, 255));
    a.WritePng("Portrait", 1, 1, {255, 0, 0, 255});
    a.Write("Worlds/WorldList.json",
            R"({"_assetCount": 1, "items": [{"index": 1, "assetPath": "Worlds/W"}]})");
    a.Write("Worlds/W.json", R"({"worldLevelDesign": "LD", "levelList": "Worlds/W_Levels",
        "enemySpawnerGroup": "SG", "bossPortrait": "Portrait"})");
    a.Write("SpawnerGroups/SG.json", R"({"spawners": ["Basic", "Kamikaze"]})");
    std::string items;
    // Builds the list and the level files together, so their numbers cannot drift apart. The comma
    // goes before each item but the first, as JSON allows none at the end.
    for (int k = 1; k <= 8; ++k) {
        items += std::string(k > 1 ? "," : "") + R"({"index": )" + std::to_string(k) +
                 R"(, "assetPath": "Levels/L)" + std::to_string(k) + "\"}";
        // totalEnemyCount must equal what the shared sequence gives: 4 from the mask and 3 random
        // ones, 7 in all. Change a formation and this number has to follow.
        a.Write("Levels/L" + std::to_string(k) + ".json",
                R"({"waveSequence": "Waves/S", "totalEnemyCount": 7, "keyOnBossCount": )" +
                    std::string(k == 8 ? "1" : "0") + "}");
    }
    a.Write("Worlds/W_Levels.json", R"({"_assetCount": 8, "items": [)" + items + "]}");
    // The second group starts at 10 s, well before the win time of 30 s, and uses another spawner
    // than the first, so neither timing rule is touched.
    a.Write("Waves/S.json", R"({"winTime": 30, "groups": [
        {"waveDuration": 10, "clips": [{"type": "Basic", "wave": "F/Square"}]},
        {"clips": [{"type": "Kamikaze", "wave": "F/Few"}]}]})");
    a.Write("F/Square.json", R"({"kind": "TextureWave", "inputTexture": "Masks/Square",
        "spawnBoxSize": {"x": 2, "y": 0, "z": 2}, "estimatedCount": 4})");
    a.Write("F/Few.json", R"({"kind": "RandomWave", "count": 3})");
}

// Kamikaze can carry keys, so the mini pack's key level is sound; this one is not.
const char* kSequenceWithoutCarrier = R"({"winTime": 30, "groups": [
    {"clips": [{"type": "Basic", "wave": "F/Square"}, {"type": "Basic", "wave": "F/Few"}]}]})";

// One way to break the pack. The spoiling step gets a freshly written pack and may overwrite or
// remove files; name only labels the failure messages.
struct FaultCase {
    const char* name;
    std::function<void(const TempAssets&)> spoil;
    const char* path;     // the asset the problem must name
    const char* message;  // a part of what it must say
};

// A row may cause more problems than the one it names: the two rows with kSequenceWithoutCarrier
// write the same file and each looks for a different complaint. So a row states one problem that
// must be present, not the full list.
const FaultCase kFaults[] = {
    {"world list missing", [](auto& a) { std::filesystem::remove(a.root / "Worlds/WorldList.json"); },
     "Worlds/WorldList", "world list cannot be loaded, file missing"},
    {"world list malformed", [](auto& a) { a.Write("Worlds/WorldList.json", "{\"items\": ["); },
     "Worlds/WorldList", "malformed"},
    {"seven levels",
     [](auto& a) {
         // _assetCount is lowered to 7 as well, so the file agrees with itself and only the number
         // of levels is wrong.
         a.Write(
             "Worlds/W_Levels.json",
             R"({"_assetCount": 7, "items": [{"index": 1, "assetPath": "Levels/L1"}, {"index": 2, "assetPath": "Levels/L2"}, {"index": 3, "assetPath": "Levels/L3"}, {"index": 4, "assetPath": "Levels/L4"}, {"index": 5, "assetPath": "Levels/L5"}, {"index": 6, "assetPath": "Levels/L6"}, {"index": 7, "assetPath": "Levels/L7"}]})");
     },
     "Worlds/W_Levels", "holds 7 levels, expects 8"},
    {"numbering hole",
     [](auto& a) {
         // Eight items, as expected, but numbered 1 to 7 and then 9, so the count is right and
         // only the gap can give the fault away.
         a.Write(
             "Worlds/W_Levels.json",
             R"({"_assetCount": 8, "items": [{"index": 1, "assetPath": "Levels/L1"}, {"index": 2, "assetPath": "Levels/L2"}, {"index": 3, "assetPath": "Levels/L3"}, {"index": 4, "assetPath": "Levels/L4"}, {"index": 5, "assetPath": "Levels/L5"}, {"index": 6, "assetPath": "Levels/L6"}, {"index": 7, "assetPath": "Levels/L7"}, {"index": 9, "assetPath": "Levels/L8"}]})");
     },
     "Worlds/W_Levels", "item 8 is missing"},
    {"level missing", [](auto& a) { std::filesystem::remove(a.root / "Levels/L3.json"); }, "Levels/L3",
     "level cannot be loaded, file missing"},
    {"bad field",
     [](auto& a) {
         // A string where a number belongs. The path expected for this fault ends in .json, unlike
         // those of the other rows, and paths are compared whole.
         a.Write("Levels/L2.json",
                 R"({"waveSequence": "Waves/S", "totalEnemyCount": 7, "earnedMoney": "lots"})");
     },
     "Levels/L2.json", "earnedMoney expects an integer"},
    {"clip without formation",
     [](auto& a) { a.Write("Waves/S.json", R"({"groups": [{"clips": [{"type": "Basic", "wave": ""}]}]})"); },
     "Waves/S", "group 0 clip 0 (Basic) has no formation"},
    {"type without spawner", [](auto& a) { a.Write("SpawnerGroups/SG.json", R"({"spawners": ["Basic"]})"); },
     "Waves/S", "spawner group \"SG\" has no Kamikaze spawner"},
    {"two clips of one type", [](auto& a) { a.Write("Waves/S.json", kSequenceWithoutCarrier); }, "Waves/S",
     "group 0 holds two clips of enemy type Basic"},
    {"key without carrier", [](auto& a) { a.Write("Waves/S.json", kSequenceWithoutCarrier); }, "Levels/L8",
     "keyOnBossCount is 1 but no clip can carry a key"},
    {"stale total",
     [](auto& a) { a.Write("Levels/L5.json", R"({"waveSequence": "Waves/S", "totalEnemyCount": 5})"); },
     "Levels/L5", "totalEnemyCount is 5 but the wave sequence bakes 7"},
    {"stale estimate",
     [](auto& a) {
         // The mask is left alone and still gives 4, so the wrong figure is the 9 written in the
         // formation.
         a.Write(
             "F/Square.json",
             R"({"kind": "TextureWave", "inputTexture": "Masks/Square", "spawnBoxSize": {"x": 2, "y": 0, "z": 2}, "estimatedCount": 9})");
     },
     "F/Square", "estimatedCount is 9 but the mask gives 4"},
    {"mask missing", [](auto& a) { std::filesystem::remove(a.root / "Masks/Square.png"); }, "Masks/Square",
     "mask cannot be loaded, file missing"},
    {"unknown kind", [](auto& a) { a.Write("F/Few.json", R"({"kind": "Spiral"})"); }, "F/Few",
     "kind \"Spiral\" is neither TextureWave nor RandomWave"},
    {"spawner group missing", [](auto& a) { std::filesystem::remove(a.root / "SpawnerGroups/SG.json"); },
     "SpawnerGroups/SG", "description of spawner group template \"SG\" cannot be loaded"},
    {"portrait missing", [](auto& a) { std::filesystem::remove(a.root / "Portrait.png"); }, "Portrait",
     "boss portrait cannot be loaded, file missing"},
    {"group after the win time",
     [](auto& a) {
         // Group 0 lasts 10 s and the level is won at 8 s, so group 1 could never start.
         a.Write(
             "Waves/S.json",
             R"({"winTime": 8, "groups": [{"waveDuration": 10, "clips": [{"type": "Basic", "wave": "F/Square"}]}, {"clips": [{"type": "Kamikaze", "wave": "F/Few"}]}]})");
     },
     "Waves/S", "group 1 starts at 10 s, not before the win time 8 s"},
    {"spawner restarted too soon",
     [](auto& a) {
         // Kamikaze is in both groups, 0.5 s apart, while Basic comes only once and is not at
         // fault. The sequence now gives 3 + 4 + 3 = 10 enemies against the 7 in the level files,
         // so this row can bring other problems with it.
         a.Write(
             "Waves/S.json",
             R"({"groups": [{"waveDuration": 0.5, "clips": [{"type": "Kamikaze", "wave": "F/Few"}]}, {"clips": [{"type": "Basic", "wave": "F/Square"}, {"type": "Kamikaze", "wave": "F/Few"}]}]})");
     },
     "Waves/S", "group 1 restarts the Kamikaze spawner 0.5 s after group 0"},
};

// The path must match exactly but the message only in part, so a message may gain detail without
// breaking the table.
bool HasProblem(const ContentReport& report, const std::string& path, const std::string& message) {
    for (const auto& p : report.problems)
        if (p.assetPath == path && p.message.find(message) != std::string::npos) return true;
    return false;
}

// Turns the problems into lines for a failure message, so a failing row shows what was reported
// instead; empty when there are none.
std::string Listed(const ContentReport& report) {
    std::string text;
    for (const auto& p : report.problems) text += "  " + p.assetPath + ": " + p.message + "\n";
    return text;
}

}  // namespace

TEST(ContentCheckTest, MiniPackPassesAndIsCounted) {
    TempAssets assets;
    WriteMiniPack(assets);
    // Starts from the world list and takes the folder of the formations as well.
    ContentReport report = CheckContent(kWorldListPath, "F");
    EXPECT_TRUE(report.Ok()) << Listed(report);
    ASSERT_EQ(report.worlds.size(), 1u);
    ASSERT_EQ(report.worlds[0].levels.size(), 8u);
    EXPECT_EQ(report.worlds[0].levels[0].enemies, 7);
    // perType is indexed by the enemy type's value, hence the cast.
    EXPECT_EQ(report.worlds[0].levels[0].perType[static_cast<size_t>(EnemyType::Kamikaze)], 3);
    // F/Square and F/Few, each counted once although all eight levels use them.
    EXPECT_EQ(report.formations, 2);
    EXPECT_NE(report.Text().find("No problems found."), std::string::npos);
}

TEST(ContentCheckTest, EveryFaultIsNamedWithItsFile) {
    for (const FaultCase& fault : kFaults) {
        // A new pack for each row, so the faults do not add up.
        TempAssets assets;
        WriteMiniPack(assets);
        fault.spoil(assets);
        ScopedLogCapture log;  // the store's own lines stay out of the test output
        ContentReport report = CheckContent(kWorldListPath, "F");
        EXPECT_FALSE(report.Ok()) << fault.name;
        EXPECT_TRUE(HasProblem(report, fault.path, fault.message))
            << fault.name << ": expected " << fault.path << ": " << fault.message << ", got\n"
            << Listed(report);
        // The written report must name the asset too, not only the list of problems behind it.
        EXPECT_NE(report.Text().find(fault.path), std::string::npos) << fault.name;
    }
}

TEST(ContentCheckTest, LevelCheckAtLoadLogsEachProblemAndAnswers) {
    TempAssets assets;
    WriteMiniPack(assets);
    {
        // The inner block ends this capture before the next one begins, so the errors below are
        // not mixed with the valid case.
        ScopedLogCapture log;
        // The level index counts from 0: 7 is the eighth level, the one with the key.
        EXPECT_TRUE(CheckLevelAtLoad("Worlds/W", 7));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
    assets.Write("Levels/L2.json", R"({"waveSequence": "Waves/Gone", "totalEnemyCount": 7})");
    ScopedLogCapture log;
    // Index 1 is the level in L2.json, spoiled just above; the problem is logged under the missing
    // sequence and not under the level.
    EXPECT_FALSE(CheckLevelAtLoad("Worlds/W", 1));
    EXPECT_TRUE(log.ContainsSubstring("Content: Waves/Gone: waveSequence cannot be loaded, file missing"));
    // One past the last index, reported as level 9 because the message counts from 1.
    EXPECT_FALSE(CheckLevelAtLoad("Worlds/W", 8));
    EXPECT_TRUE(log.Contains("Content: Worlds/W_Levels: has no level 9"));
    // Without the world there is no level list to look in, so the world itself is the problem
    // reported.
    EXPECT_FALSE(CheckLevelAtLoad("Worlds/Nowhere", 0));
    EXPECT_TRUE(log.ContainsSubstring("Content: Worlds/Nowhere: world cannot be loaded, file missing"));
}
