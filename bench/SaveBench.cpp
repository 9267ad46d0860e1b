// The full profile (nine weapons, every skin) through PlayerSave::Save: JSON, atomic write
// with fsync and rename. And the load with its migrations, for comparison.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Json.h"
#include "flow/state/GameState.h"

namespace {

// $HOLDLINE_BENCH_DATA_DIR when set (to measure another disk), else a fresh folder under /tmp.
std::filesystem::path BenchFolder() {
    if (const char* dir = std::getenv("HOLDLINE_BENCH_DATA_DIR")) return dir;
    // mkdtemp writes the chosen name over the X's, so the pattern must be a string of our own that
    // can be modified.
    std::string pattern = (std::filesystem::temp_directory_path() / "holdline-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data());
}

// The override is set before GameState is created and loaded, so the load and the later saves go
// to the bench folder and not to the player's own data.
struct FullProfile {
    FullProfile() : folder(BenchFolder()) {
        engine::Log::SetConsoleEnabled(false);
        engine::DataFolder::SetOverride(folder);
        state = std::make_unique<GameState>();
        state->LoadAll();
        PlayerSave& save = *state->playerSave;
        // The cast needs the weapon values to run from 0 without gaps. Skins are taken from the
        // enum's own list, so a new skin joins the profile without a change here.
        for (int i = 0; i < kWeaponTypeCount; ++i) save.UnlockWeapon(static_cast<WeaponType>(i), 9);
        for (const auto& entry : EnumNames(WeaponSkin{})) save.UnlockWeaponSkin(entry.value);
        save.SetMoney(123456789);
        save.SetLastTimePlayedToNow();
    }
    ~FullProfile() {
        std::filesystem::remove_all(folder);
        engine::DataFolder::SetOverride({});
    }
    std::filesystem::path folder;
    std::unique_ptr<GameState> state;
};

// Turns the profile to text without calling Save, so the difference from BM_SaveFullProfile shows
// roughly what writing costs.
void BM_SerialiseFullProfile(benchmark::State& bench) {
    FullProfile profile;
    size_t bytes = 0;
    for (auto _ : bench) {
        std::string text = engine::ToJson(*profile.state->playerSave);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    bench.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerialiseFullProfile)->Unit(benchmark::kMicrosecond);

void BM_SaveFullProfile(benchmark::State& bench) {
    FullProfile profile;
    for (auto _ : bench) benchmark::DoNotOptimize(profile.state->playerSave->Save());
}
BENCHMARK(BM_SaveFullProfile)->Unit(benchmark::kMicrosecond);

void BM_LoadFullProfile(benchmark::State& bench) {
    FullProfile profile;
    // One untimed save, so that the file being loaded holds the full profile whatever the setters
    // did or did not write themselves.
    profile.state->playerSave->Save();
    for (auto _ : bench) benchmark::DoNotOptimize(profile.state->playerSave->Load());
}
BENCHMARK(BM_LoadFullProfile)->Unit(benchmark::kMicrosecond);

}  // namespace
