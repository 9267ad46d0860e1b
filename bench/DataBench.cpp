// A player profile of 9 weapons with 3 skins each: serialise, and serialise + atomic save.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/FileIO.h"
#include "engine/data/Json.h"

namespace {

// Visit names the members one at a time for whatever visitor it is given, so the type itself holds
// no JSON code. The string passed to Field is separate from the member's name, and renaming one
// does not rename the other.
struct SkinItem {
    int skin = 0;
    bool isUnlocked = false;
    template <class V>
    void Visit(V& v) {
        v.Field("skin", skin);
        v.Field("isUnlocked", isUnlocked);
    }
};

struct WeaponItem {
    int weapon = 0;
    bool isUnlocked = false;
    int level = 0;
    int watchedRvsToUnlock = 0;
    int currentSkinIndex = 0;
    bool recentlyUnlockSkin = false;
    std::vector<SkinItem> skins;
    template <class V>
    void Visit(V& v) {
        v.Field("weapon", weapon);
        v.Field("isUnlocked", isUnlocked);
        // The range goes along with the value, here 0 to 9. MakeProfile fills level with w % 10,
        // which for nine weapons runs from 0 to 8 and so stays within it.
        v.Field("level", level, engine::Range{0, 9});
        v.Field("watchedRvsToUnlock", watchedRvsToUnlock);
        v.Field("currentSkinIndex", currentSkinIndex);
        v.Field("recentlyUnlockSkin", recentlyUnlockSkin);
        v.Field("skins", skins);
    }
};

struct Config {
    int directoryMode = 0;
    std::string directory;
    std::string fileName = "player";
    std::string fileExtension = "save";
    template <class V>
    void Visit(V& v) {
        v.Field("directoryMode", directoryMode);
        v.Field("directory", directory);
        v.Field("fileName", fileName);
        v.Field("fileExtension", fileExtension);
    }
};

struct Profile {
    Config saveConfig;
    bool HasAlreadyLaunchApp = true;
    int SessionCount = 12;
    std::string lastTimePlayedString = "12/26/2026 10:38:48";
    bool muteSound = false;
    bool disableHaptics = false;
    int LastLevel = 3, LevelToLoad = 4, LastWorld = 1, LastCumulatedWorld = 1, WorldToLoad = 1, WorldLoop = 0;
    int money = 123456;
    std::vector<WeaponItem> unlockedWeapons;
    std::vector<int> unlockedBonuses{0, 1, 2, 3, 4, 5, 6};
    bool giveInfiniteAmmoNextGame = false;
    int upgradeCount = 17;
    template <class V>
    void Visit(V& v) {
        v.Field("saveConfig", saveConfig);
        v.Field("HasAlreadyLaunchApp", HasAlreadyLaunchApp);
        v.Field("SessionCount", SessionCount);
        v.Field("lastTimePlayedString", lastTimePlayedString);
        v.Field("muteSound", muteSound);
        v.Field("disableHaptics", disableHaptics);
        v.Field("LastLevel", LastLevel);
        v.Field("LevelToLoad", LevelToLoad);
        v.Field("LastWorld", LastWorld);
        v.Field("LastCumulatedWorld", LastCumulatedWorld);
        v.Field("WorldToLoad", WorldToLoad);
        v.Field("WorldLoop", WorldLoop);
        v.Field("money", money);
        v.Field("unlockedWeapons", unlockedWeapons);
        v.Field("unlockedBonuses", unlockedBonuses);
        v.Field("giveInfiniteAmmoNextGame", giveInfiniteAmmoNextGame);
        v.Field("upgradeCount", upgradeCount);
    }
};

// Builds the same profile on every call: weapons 0 to 8, the first three unlocked, holding 27
// skins numbered 0 to 26.
Profile MakeProfile() {
    Profile p;
    for (int w = 0; w < 9; ++w) {
        // Positional initialisation, so the values must follow the order in which WeaponItem
        // declares its members. Weapon 4 becomes {4, false, 4, 1, 0, false, {}}.
        WeaponItem item{w, w < 3, w % 10, 1, 0, false, {}};
        // Skin ids run on across weapons: weapon 2 gets 6, 7 and 8, with just the first of them
        // unlocked.
        for (int s = 0; s < 3; ++s) item.skins.push_back({w * 3 + s, s == 0});
        p.unlockedWeapons.push_back(item);
    }
    return p;
}

void BM_SerialiseProfile(benchmark::State& state) {
    Profile p = MakeProfile();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = engine::ToJson(p);
        bytes = text.size();
        // Keeps the compiler from dropping the string as an unused result.
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerialiseProfile)->Unit(benchmark::kMicrosecond);

// The text is made once, outside the timed loop. Profile p is built afresh inside it, so every
// parse starts from the defaults: no weapons and seven bonuses. The cost of building those
// defaults is part of the figure.
void BM_ParseAndMergeProfile(benchmark::State& state) {
    std::string text = engine::ToJson(MakeProfile());
    for (auto _ : state) {
        Profile p;
        engine::JsonReadResult result = engine::FromJson(text, p);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ParseAndMergeProfile)->Unit(benchmark::kMicrosecond);

// Saves into $HOLDLINE_BENCH_DIR when set (to measure a real disk), else the temp folder.
void BM_SerialiseAndAtomicSaveProfile(benchmark::State& state) {
    const char* where = std::getenv("HOLDLINE_BENCH_DIR");
    std::filesystem::path dir = where ? std::filesystem::path(where) : std::filesystem::temp_directory_path();
    std::filesystem::path file = dir / "holdline-bench-player.save";
    Profile p = MakeProfile();
    for (auto _ : state) {
        // Changes the content before every save, 13 on the first pass, so successive writes do not
        // carry the same text. Serialising happens inside the timed loop too.
        ++p.SessionCount;
        engine::FileResult result = engine::WriteFileAtomic(file, engine::ToJson(p));
        if (!result) state.SkipWithError(result.error.c_str());
    }
    // Runs after the loop, so deleting the file is not timed. Each pass wrote to the same path,
    // which leaves one file to remove.
    std::filesystem::remove(file);
}
BENCHMARK(BM_SerialiseAndAtomicSaveProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
