// The one data-file reader and its parser against the plain library parse they replaced.
// No target is set for these: the reader must not make a real file slower to load, and the
// hostile files must cost little, where the library parse copied or searched its way to seconds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/DataFile.h"
#include "engine/data/Json.h"

namespace {

// The real full profile's shape (nine weapons, three skins each), about 2.3 kB.
std::string ProfileText() {
    std::string weapons;
    for (int w = 0; w < 9; ++w) {
        if (w) weapons += ',';
        weapons += R"({"weapon":)" + std::to_string(w) +
                   R"(,"isUnlocked":true,"level":9,"watchedRvsToUnlock":0,"currentSkinIndex":0,"recentlyUnlockSkin":false,"skins":[)";
        for (int k = 0; k < 3; ++k)
            weapons += std::string(k ? "," : "") + R"({"skin":)" + std::to_string(w * 3 + k) + R"(,"isUnlocked":true})";
        weapons += "]}";
    }
    return R"({"saveConfig":{"directoryMode":0,"directory":"","fileName":"PlayerSave","fileExtension":"save"},)"
           R"("HasAlreadyLaunchApp":true,"SessionCount":12,"lastTimePlayedString":"2026-01-02 03:04:05",)"
           R"("muteSound":false,"disableHaptics":false,"LastLevel":3,"LevelToLoad":4,"LastWorld":1,)"
           R"("LastCumulatedWorld":1,"WorldToLoad":1,"WorldLoop":0,"money":123456789,"unlockedWeapons":[)" +
           weapons + R"(],"unlockedBonuses":[0,4,1,2,3,6,10],"giveInfiniteAmmoNextGame":false,"upgradeCount":80})";
}

// One object of n keys, each holding a small array: the library's ordered object copied every
// earlier member on each growth and searched its keys linearly.
std::string WideObject(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":[[1,2],[3,4]]";
    return text + "}";
}

void BM_ParseProfile_Reader(benchmark::State& state) {
    const std::string text = ProfileText();
    for (auto _ : state) {
        engine::Json out;
        benchmark::DoNotOptimize(engine::ParseJson(text, out).ok);
    }
    state.SetLabel("no target; baseline: library parse below");
}
BENCHMARK(BM_ParseProfile_Reader)->Unit(benchmark::kMicrosecond);

void BM_ParseProfile_LibraryBaseline(benchmark::State& state) {
    const std::string text = ProfileText();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Json::parse(text));
}
BENCHMARK(BM_ParseProfile_LibraryBaseline)->Unit(benchmark::kMicrosecond);

void BM_ParseWideObject_Reader(benchmark::State& state) {
    const std::string text = WideObject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::Json out;
        benchmark::DoNotOptimize(engine::ParseJson(text, out).ok);
    }
    state.SetLabel("no target; bytes " + std::to_string(text.size()));
}
BENCHMARK(BM_ParseWideObject_Reader)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ParseWideObject_LibraryBaseline(benchmark::State& state) {
    const std::string text = WideObject(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::Json::parse(text));
}
BENCHMARK(BM_ParseWideObject_LibraryBaseline)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A file past its cap is refused from its size, before a byte is read.
void BM_RefuseOversizeFile(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "holdline-bench-XXXXXX").string();
    std::filesystem::path dir = ::mkdtemp(pattern.data());
    {
        std::ofstream out(dir / "PlayerSave.save", std::ios::binary);
        out << '{' << std::string(17u << 20, ' ') << '}';
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::ReadDataFile(dir, dir / "PlayerSave.save", engine::FileCaps::kSave).status);
    std::filesystem::remove_all(dir);
    state.SetLabel("17 MiB save; no target");
}
BENCHMARK(BM_RefuseOversizeFile)->Unit(benchmark::kMicrosecond);

// The issue's file, 70,000 nested arrays: refused at the 65th level.
void BM_RefuseDeepNesting(benchmark::State& state) {
    const std::string text = "{\"a\":" + std::string(70000, '[') + std::string(70000, ']') + ",\"b\":1}";
    for (auto _ : state) {
        engine::Json out;
        benchmark::DoNotOptimize(engine::ParseJson(text, out).ok);
    }
    state.SetLabel("no target (the library parse crashed the program)");
}
BENCHMARK(BM_RefuseDeepNesting)->Unit(benchmark::kMicrosecond);

}  // namespace
