/*
 * Walks from worlds to levels, wave sequences and formations, and gathers every finding in one
 * Checker instead of stopping at the first. CheckContent covers the whole list and then the
 * formation folder, while CheckLevelAtLoad follows the same path for a single level. A
 * WarningCollector listens to the log meanwhile, so that field warnings raised during loading land
 * in the same report. The Checker remembers the formations it has met, which keeps a shared one
 * from being counted or reported again for each level. ContentReport::Text turns the collected
 * summaries into a table.
 */
#include "flow/levels/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/FileIO.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "flow/levels/EnemyWave.h"
#include "flow/levels/GlobalGameSettings.h"
#include "flow/levels/LevelData.h"
#include "flow/levels/SpawnerGroupDescription.h"
#include "flow/levels/WaveSequence.h"
#include "flow/levels/WorldData.h"
#include "foundation/core/AssetLoadingList.h"

using CorvaneTools::Core::AssetLoadingList;

namespace {

// One frame at 60 frames per second; CheckLevel uses two of them as a margin between waves.
constexpr float kFrame = 1.0f / 60.0f;

// %g drops trailing zeros, so 2.5 gives "2.5 s" and 3 gives "3 s".
std::string Seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(value));
    return text;
}

// Why the store answered nothing for path: the file is missing, unreadable or not JSON.
std::string WhyNotLoaded(std::string_view path, bool image) {
    // The steps of a load are repeated here in order, and the first one that fails supplies the
    // text. Call it only after a load has failed, since the last lines take that for granted.
    const std::string extension = image ? ".png" : ".json";
    std::string name(path);
    // Paths may come with or without the extension; cutting it first keeps "A.json" from becoming
    // "A.json.json".
    if (name.ends_with(extension)) name.resize(name.size() - extension.size());
    engine::PathResult joined = engine::JoinInside(engine::Resources::Default().Root(), name + extension);
    if (!joined.Ok()) return "bad path: " + joined.error;
    engine::ReadResult read =
        engine::ReadDataFile(engine::Resources::Default().Root(), joined.path,
                             image ? engine::FileCaps::kImage : engine::FileCaps::kJsonAsset);
    if (read.status == engine::ReadStatus::Missing) return "file missing (" + joined.path.string() + ")";
    if (!read.Ok()) return "unreadable: " + read.error;
    // The bytes were read, so for an image only the decoding is left to blame.
    if (image) return "not a readable PNG image (" + joined.path.string() + ")";
    engine::Json json;
    engine::JsonReadResult parsed = engine::ParseJson(read.bytes, json, joined.path.string());
    if (!parsed.ok) return "malformed: " + parsed.error;
    if (!json.is_object()) return "not a JSON object (" + joined.path.string() + ")";
    // An object the store read fine: only a formation's kind can still be wrong.
    auto kind = json.find("kind");
    if (kind == json.end() || !kind->is_string()) return "names no kind (TextureWave or RandomWave)";
    return "kind \"" + kind->get<std::string>() + "\" is neither TextureWave nor RandomWave";
}

// The problem text about keyOnBossCount in CheckLevel spells out these three kinds, so change both
// together.
bool IsKeyCarrier(EnemyType type) {
    return type == EnemyType::HalfBoss || type == EnemyType::Kamikaze || type == EnemyType::Shieldman;
}

// Holds the state of one run: the report and the memory of formations already judged. Use a fresh
// instance for each check.
class Checker {
public:
    ContentReport report;

    // Problems keep the order in which they are found and are not merged here; callers that could
    // meet the same fault twice have to prevent the repeat themselves.
    void Problem(const std::string& path, const std::string& message) {
        report.problems.push_back({path, message});
    }

    // The two failures are charged to different files. An empty path is the fault of the referrer
    // that left it unset, while a path that does not load is charged to the asset itself, with the
    // referrer named in the text. Null means the problem has been recorded, so callers just skip
    // the asset.
    template <class T>
    T* Load(const std::string& path, const std::string& referrer, const char* what) {
        if (path.empty()) {
            Problem(referrer, std::string(what) + " is not set");
            return nullptr;
        }
        T* asset = engine::Resources::Default().Load<T>(path);
        if (!asset)
            Problem(path, std::string(what) + " cannot be loaded, " + WhyNotLoaded(path, false) +
                              " (referenced by " + referrer + ")");
        return asset;
    }

    // Items numbered 1..count, each once; expected < 0 accepts any non-zero count.
    void CheckList(const AssetLoadingList& list, const std::string& path, int expected, const char* what) {
        const int count = list.GetAssetCount();
        // The declared count, not the number of stored items, drives the checks below. With a
        // count of 3 and items 1, 1 and 4, the report says that 4 lies outside 1..3, that 1
        // appears more than once, and that 2 and 3 are missing.
        if (count != static_cast<int>(list.items.size()))
            Problem(path, "_assetCount is " + std::to_string(count) + " but the list holds " +
                              std::to_string(list.items.size()) + " items");
        if (expected >= 0 && count != expected)
            Problem(path,
                    "holds " + std::to_string(count) + " " + what + ", expects " + std::to_string(expected));
        if (expected < 0 && count == 0) Problem(path, std::string("holds no ") + what);
        // One slot more than the count, because numbering starts at 1 and slot 0 stays unused.
        std::vector<int> seen(static_cast<size_t>(count) + 1, 0);
        for (const auto& item : list.items) {
            if (item.index < 1 || item.index > count) {
                Problem(path, "item numbered " + std::to_string(item.index) + " lies outside 1.." +
                                  std::to_string(count));
                continue;
            }
            // Comparing with exactly 2 reports a number once, even if it occurs three times or
            // more.
            if (++seen[static_cast<size_t>(item.index)] == 2)
                Problem(path, "item " + std::to_string(item.index) + " appears more than once");
        }
        for (int k = 1; k <= count; ++k)
            if (seen[static_cast<size_t>(k)] == 0) Problem(path, "item " + std::to_string(k) + " is missing");
    }

    // Returns null when the group is unset or does not load; CheckLevel accepts that and leaves
    // out the checks that need a group. A group without spawners is reported but still returned,
    // so its levels are then checked against it.
    const SpawnerGroupDescription* SpawnerGroup(const WorldData& world, const std::string& worldPath) {
        if (world.enemySpawnerGroup.empty()) {
            Problem(worldPath, "enemySpawnerGroup (spawner group template) is not set");
            return nullptr;
        }
        std::string path = SpawnerGroupDescription::PathFor(world.enemySpawnerGroup);
        auto* group = engine::Resources::Default().Load<SpawnerGroupDescription>(path);
        if (!group)
            Problem(path, "description of spawner group template \"" + world.enemySpawnerGroup +
                              "\" cannot be loaded, " + WhyNotLoaded(path, false) + " (referenced by " +
                              worldPath + ")");
        else if (group->spawners.empty())
            Problem(path, "lists no spawners");
        return group;
    }

    // Kept apart from CheckWorld because CheckLevelAtLoad needs these checks without walking all
    // the levels.
    void CheckWorldFields(const WorldData& world, const std::string& path) {
        if (world.worldLevelDesign.empty())
            Problem(path, "worldLevelDesign (level design template) is not set");
        if (world.bossPortrait.empty()) {
            Problem(path, "bossPortrait is not set");
        } else if (!world.BossPortrait()) {
            Problem(world.bossPortrait, "boss portrait cannot be loaded, " +
                                            WhyNotLoaded(world.bossPortrait, true) + " (referenced by " +
                                            path + ")");
        }
    }

    // A world that does not load gets no summary. One that loads is added to the report even if
    // its level list fails, just with no levels in it.
    void CheckWorld(const std::string& path, const std::string& listPath) {
        WorldData* world = Load<WorldData>(path, listPath, "world");
        if (!world) return;
        WorldSummary summary{path, world->worldLevelDesign, world->enemySpawnerGroup, {}};
        CheckWorldFields(*world, path);
        // Loaded once here and shared by all levels of the world; it may be null.
        const SpawnerGroupDescription* group = SpawnerGroup(*world, path);
        if (world->levelList.empty()) {
            Problem(path, "levelList is not set");
        } else if (AssetLoadingList* levels = CorvaneTools::Core::LoadAssetLoadingList(world->levelList)) {
            // A wrong number of levels is reported, but the loop still visits those the list
            // declares.
            CheckList(*levels, world->levelList, GlobalGameSettings::LevelPerWorld, "levels");
            for (int i = 0; i < levels->GetAssetCount(); ++i) {
                const auto* item = levels->FindItem(i);
                if (!item) continue;  // reported by CheckList
                // A level that does not load adds no row to the summary; Load has recorded the
                // problem.
                if (LevelData* level = Load<LevelData>(item->assetPath, world->levelList, "level"))
                    summary.levels.push_back(
                        CheckLevel(*level, item->assetPath, group, world->enemySpawnerGroup));
            }
        } else {
            Problem(world->levelList, "level list cannot be loaded, " +
                                          WhyNotLoaded(world->levelList, false) + " (referenced by " + path +
                                          ")");
        }
        report.worlds.push_back(std::move(summary));
    }

    // False when the formation's own image is missing, so counts made from it mean nothing.
    bool CheckFormation(EnemyWave& wave, const std::string& path) {
        // Several clips and levels may share a formation. The first visit does the checks and
        // stores the verdict, and later visits only read it, so its problems appear once and
        // report.formations counts it once.
        if (auto known = sound.find(path); known != sound.end()) return known->second;
        formations.insert(path);
        ++report.formations;
        bool usable = true;
        const int baked = static_cast<int>(wave.bakedPositions.size());
        // Baking sets c to the number of positions, so a difference can show up only when the
        // positions were not baked in this run.
        if (wave.c != baked)
            Problem(path, "c is " + std::to_string(wave.c) + " but " + std::to_string(baked) +
                              " positions are baked");
        // Only a TextureWave depends on images; a RandomWave skips this whole block.
        if (auto* texture = dynamic_cast<TextureWave*>(&wave)) {
            if (texture->inputTexture.empty()) {
                Problem(path, "inputTexture is not set");
                usable = false;
            } else if (!engine::Resources::Default().LoadImage(texture->inputTexture)) {
                Problem(texture->inputTexture, "mask cannot be loaded, " +
                                                   WhyNotLoaded(texture->inputTexture, true) +
                                                   " (referenced by " + path + ")");
                usable = false;
            }
            // The noise image is read only when noise is on and not random. Its absence is a
            // problem but leaves usable true, because noise moves positions without changing how
            // many there are.
            if (texture->addNoise && !texture->randomNoise &&
                (texture->inputNoiseTexture.empty() ||
                 !engine::Resources::Default().LoadImage(texture->inputNoiseTexture)))
                Problem(path, "addNoise reads inputNoiseTexture \"" + texture->inputNoiseTexture +
                                  "\", which cannot be loaded");
            // Without a readable mask this comparison would only repeat the mask problem as a
            // wrong count.
            if (usable && texture->estimatedCount != baked)
                Problem(path, "estimatedCount is " + std::to_string(texture->estimatedCount) +
                                  " but the mask gives " + std::to_string(baked) +
                                  " (holdline_content --update rewrites it)");
        }
        if (usable && baked == 0) Problem(path, "bakes no positions");
        sound[path] = usable;
        return usable;
    }

    void CheckFormationFile(const std::string& path) {
        // The set also holds formations that failed to load, so a broken file already reported
        // through a level is not reported again. This works only if the levels are checked before
        // the folder.
        if (formations.count(path)) return;  // met through a level already
        if (EnemyWave* wave = LoadEnemyWave(path)) {
            CheckFormation(*wave, path);
        } else {
            formations.insert(path);
            Problem(path, "formation cannot be loaded, " + WhyNotLoaded(path, false));
        }
    }

    // Fills the summary while checking, in a single pass over the groups in playing order. The
    // caller has loaded the level; group may be null.
    LevelSummary CheckLevel(const LevelData& level, const std::string& path,
                            const SpawnerGroupDescription* group, const std::string& groupName) {
        LevelSummary summary;
        summary.path = path;
        summary.earnedMoney = level.earnedMoney;
        summary.bonusChoice = level.bonusChoice;
        summary.keyOnBossCount = level.keyOnBossCount;
        summary.spawnFlyingChest = level.spawnFlyingChest;
        WaveSequence* sequence = Load<WaveSequence>(level.waveSequence, path, "waveSequence");
        // Without a sequence the reward and option fields are still returned, while the enemy
        // counts stay 0 and totalEnemyCount is not compared with them.
        if (!sequence) return summary;
        const std::string& seqPath = level.waveSequence;
        summary.winTime = sequence->winTime;
        summary.groups = static_cast<int>(sequence->groups.size());
        if (sequence->winTime <= 0.0f) Problem(seqPath, "winTime must be above 0");
        if (sequence->groups.empty()) Problem(seqPath, "has no groups");
        bool keyCarrier = false;
        // Turns false once a formation cannot be counted, which suppresses the comparison with
        // totalEnemyCount at the end: a partial sum would only raise a second, misleading problem.
        bool countable = true;
        // Start time of the current group, the sum of the durations before it. Durations of 10, 15
        // and 5 s make the groups start at 0, 10 and 25 s.
        float start = 0.0f;
        // The time over which a spawner spreads one wave; 1 s stands in when the group did not
        // load.
        const float spread = group ? group->spawnDuration : 1.0f;
        for (size_t g = 0; g < sequence->groups.size(); ++g) {
            const auto& wg = sequence->groups[g];
            const std::string where = "group " + std::to_string(g);
            // With a win time of 20 s, a group starting at 20 or 25 s is reported. The second
            // condition avoids one such message per group when the win time itself is not above 0,
            // which has been reported already.
            if (start >= sequence->winTime && sequence->winTime > 0.0f)
                Problem(seqPath, where + " starts at " + Seconds(start) + ", not before the win time " +
                                     Seconds(sequence->winTime) + ": it never plays");
            if (wg.clips.empty()) Problem(seqPath, where + " has no clips");
            // Enemy types of this group, used both to find duplicates here and to compare with the
            // next group below.
            std::set<EnemyType> types;
            for (size_t c = 0; c < wg.clips.size(); ++c) {
                const auto& clip = wg.clips[c];
                const std::string clipWhere =
                    where + " clip " + std::to_string(c) + " (" + engine::EnumText(clip.type) + ")";
                if (!types.insert(clip.type).second)
                    Problem(seqPath, where + " holds two clips of enemy type " + engine::EnumText(clip.type));
                // A null group has its own problem already, so it does not produce another for
                // each clip.
                if (group && !group->CanSpawn(clip.type))
                    Problem(seqPath, clipWhere + ": spawner group \"" + groupName + "\" has no " +
                                         engine::EnumText(clip.type) + " spawner");
                // The type alone decides this and the boss flag, so they are set before the
                // formation is looked at and hold even if it is missing.
                keyCarrier = keyCarrier || IsKeyCarrier(clip.type);
                summary.hasBoss = summary.hasBoss || clip.type == EnemyType::Boss;
                if (clip.wave.empty()) {
                    Problem(seqPath, clipWhere + " has no formation");
                    continue;
                }
                EnemyWave* wave = LoadEnemyWave(clip.wave);
                if (!wave) {
                    // Once per formation; the levels using it cannot be counted either.
                    if (formations.insert(clip.wave).second)
                        Problem(clip.wave, "formation cannot be loaded, " + WhyNotLoaded(clip.wave, false) +
                                               " (referenced by " + seqPath + ")");
                    countable = false;
                    continue;
                }
                // CheckFormation stands first on purpose: with countable in front, && would skip
                // the check of every formation after the first uncountable one.
                countable = CheckFormation(*wave, clip.wave) && countable;
                const int n = static_cast<int>(wave->bakedPositions.size());
                summary.enemies += n;
                summary.perType[static_cast<size_t>(clip.type)] += n;
                // Big enemies are included in summary.enemies too; this is a share of that number,
                // not an addition to it.
                if (IsBigEnemy(clip.type)) summary.bigEnemies += n;
            }
            // A spawner still spreading its last wave drops the next one.
            if (g + 1 < sequence->groups.size() && wg.waveDuration < spread + 2 * kFrame) {
                // With a spread of 2 s the group must last at least 2 s plus two frames, about
                // 2.033 s. A duration of 2 s is reported for each clip of the next group whose
                // type also occurs in this one; other types use other spawners and do not matter.
                for (const auto& next : sequence->groups[g + 1].clips)
                    if (types.count(next.type))
                        Problem(seqPath, "group " + std::to_string(g + 1) + " restarts the " +
                                             engine::EnumText(next.type) + " spawner " + Seconds(wg.waveDuration) +
                                             " after group " + std::to_string(g) +
                                             ", before its wave (spread over " + Seconds(spread) +
                                             ") is complete");
            }
            start += wg.waveDuration;
        }
        if (countable && level.totalEnemyCount != summary.enemies)
            Problem(path, "totalEnemyCount is " + std::to_string(level.totalEnemyCount) +
                              " but the wave sequence bakes " + std::to_string(summary.enemies) +
                              " (holdline_content --update rewrites it)");
        // Any single clip of a suitable type in the whole sequence is enough; the number of
        // carriers is not compared with the number of keys.
        if (level.keyOnBossCount >= 1 && !keyCarrier)
            Problem(path, "keyOnBossCount is " + std::to_string(level.keyOnBossCount) +
                              " but no clip can carry a key (HalfBoss, Kamikaze or Shieldman)");
        return summary;
    }

private:
    std::set<std::string> formations;   // every formation path met, loaded or not
    std::map<std::string, bool> sound;  // loaded formations: usable for counting
};

// Field warnings of the store ("<file>: <field> ...") become problems of that file.
class WarningCollector {
public:
    explicit WarningCollector(Checker& checker) : root(engine::Resources::Default().Root().string()) {
        token = engine::Log::AddSink([this, &checker](engine::LogLevel level, const std::string& text) {
            // Other log levels and warnings that do not begin with the resource root are ignored.
            if (level != engine::LogLevel::Warning || !text.starts_with(root)) return;
            // The search starts behind the root, so a colon inside the root path cannot be taken
            // for the separator.
            size_t colon = text.find(": ", root.size());
            if (colon == std::string::npos) return;
            // With root "/data", the text "/data/Worlds/A.json: speed is odd" gives the file
            // "Worlds/A.json" and the message "speed is odd".
            std::string file = text.substr(root.size(), colon - root.size());
            while (!file.empty() && file.front() == '/') file.erase(file.begin());
            checker.Problem(file, text.substr(colon + 2));
        });
    }
    ~WarningCollector() { engine::Log::RemoveSink(token); }
    // A copy would remove the same token a second time, and the sink would still point to the
    // first object.
    WarningCollector(const WarningCollector&) = delete;
    WarningCollector& operator=(const WarningCollector&) = delete;

private:
    std::string root;
    int token = 0;
};

}  // namespace

std::vector<std::string> FormationFiles(std::string_view folder) {
    std::vector<std::string> paths;
    std::error_code error;
    const std::filesystem::path dir = engine::Resources::Default().Root() / std::string(folder);
    // The error_code overload makes a folder that cannot be opened give an empty list instead of
    // an exception. Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (!entry.is_regular_file(error) || entry.path().extension() != ".json") continue;
        // The stem drops the extension, so "Formations/A.json" becomes "Formations/A".
        paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the report the same between runs and machines.
    std::sort(paths.begin(), paths.end());
    return paths;
}

ContentReport CheckContent(std::string_view worldListPath, std::string_view formationFolder) {
    Checker checker;
    WarningCollector warnings(checker);
    const std::string listPath(worldListPath);
    if (AssetLoadingList* worlds = CorvaneTools::Core::LoadAssetLoadingList(listPath)) {
        // -1 stands for no fixed number of worlds, though an empty list is still a problem.
        checker.CheckList(*worlds, listPath, -1, "worlds");
        for (int w = 0; w < worlds->GetAssetCount(); ++w)
            if (const auto* item = worlds->FindItem(w)) checker.CheckWorld(item->assetPath, listPath);
    } else {
        checker.Problem(listPath, "world list cannot be loaded, " + WhyNotLoaded(listPath, false));
    }
    // Comes after the worlds, so that only formations no level has reached are left to check here.
    if (!formationFolder.empty())
        for (const std::string& path : FormationFiles(formationFolder)) checker.CheckFormationFile(path);
    // A member is not moved implicitly on return; without std::move the whole report would be
    // copied.
    return std::move(checker.report);
}

bool CheckLevelAtLoad(std::string_view worldPath, int levelIndex) {
    Checker checker;
    {
        // The inner block ends the collector before the loop below walks the problems, so no sink
        // can add to the vector during the iteration.
        WarningCollector warnings(checker);
        const std::string path(worldPath);
        if (WorldData* world = checker.Load<WorldData>(path, "the world list", "world")) {
            checker.CheckWorldFields(*world, path);
            const SpawnerGroupDescription* group = checker.SpawnerGroup(*world, path);
            AssetLoadingList* levels = world->LevelList();
            // A missing level list and a missing item both end up as a null item and share one
            // problem.
            const auto* item = levels ? levels->FindItem(levelIndex) : nullptr;
            if (!item) {
                // Charged to the world when it names no list, otherwise to the list. The index
                // counts from 0 and the message from 1, so index 0 reads "has no level 1".
                checker.Problem(world->levelList.empty() ? path : world->levelList,
                                "has no level " + std::to_string(levelIndex + 1));
            } else if (LevelData* level =
                           checker.Load<LevelData>(item->assetPath, world->levelList, "level")) {
                // The summary is dropped; only the problems recorded along the way matter here.
                checker.CheckLevel(*level, item->assetPath, group, world->enemySpawnerGroup);
            }
        }
    }
    for (const ContentProblem& problem : checker.report.problems)
        engine::Log::Error("Content: " + problem.assetPath + ": " + problem.message);
    return checker.report.Ok();
}

// Builds the text from the stored summaries alone and loads nothing, so it can be called at any
// time after the check.
std::string ContentReport::Text() const {
    std::ostringstream out;
    int levels = 0;
    for (const auto& world : worlds) levels += static_cast<int>(world.levels.size());
    out << "Content: " << worlds.size() << " worlds, " << levels << " levels, " << formations
        << " formations\n";
    char line[256];
    for (size_t w = 0; w < worlds.size(); ++w) {
        const auto& world = worlds[w];
        out << "\nWorld " << (w + 1) << "  " << world.path << "  design " << world.levelDesign
            << "  spawners " << world.spawnerGroup << "\n";
        // The column widths must match the snprintf format below.
        out << "  lvl  enemies   big  win s  groups  per s  reward  options\n";
        int total = 0;
        for (size_t l = 0; l < world.levels.size(); ++l) {
            const auto& level = world.levels[l];
            std::string options;
            if (level.bonusChoice) options += "bonus ";
            if (level.keyOnBossCount > 0) options += "keys " + std::to_string(level.keyOnBossCount) + " ";
            if (level.spawnFlyingChest) options += "chest ";
            if (level.hasBoss) options += "boss ";
            // 300 enemies in 60 s give 5.0 per second; a win time that is not above 0 gives 0
            // instead of a division by zero.
            double rate = level.winTime > 0.0f ? level.enemies / static_cast<double>(level.winTime) : 0.0;
            // Rows are numbered by their place in the summary, starting at 1. snprintf cuts a row
            // that would not fit the buffer.
            std::snprintf(line, sizeof line, "  %3zu  %7d  %4d  %5.0f  %6d  %5.1f  %6d  %s\n", l + 1,
                          level.enemies, level.bigEnemies, static_cast<double>(level.winTime), level.groups,
                          rate, level.earnedMoney, options.c_str());
            out << line;
            total += level.enemies;
        }
        out << "  world total: " << total << " enemies\n";
    }
    out << "\n";
    if (problems.empty()) {
        out << "No problems found.\n";
    } else {
        out << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << ":\n";
        for (const auto& problem : problems)
            out << "  " << problem.assetPath << ": " << problem.message << "\n";
    }
    return out.str();
}
