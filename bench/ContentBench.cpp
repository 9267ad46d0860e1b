// Loading the whole content pack from disk and baking every formation, from a cold cache.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "flow/levels/ContentCheck.h"
#include "flow/levels/EnemyWave.h"
#include "flow/levels/LevelData.h"
#include "flow/levels/WaveSequence.h"
#include "flow/levels/WorldData.h"
#include "foundation/core/AssetLoadingList.h"

namespace {

// What the game touches: world list, worlds, level lists, levels, sequences, formations
// (each baked once as it loads), masks and portraits.
int LoadPack() {
    int positions = 0;
    auto* worlds = CorvaneTools::Core::LoadAssetLoadingList(kWorldListPath);
    if (!worlds) return 0;
    for (WorldData* world : worlds->GetAssets<WorldData>()) {
        if (!world) continue;
        world->BossPortrait();
        auto* levels = world->LevelList();
        if (!levels) continue;
        for (LevelData* level : levels->GetAssets<LevelData>()) {
            const WaveSequence* sequence = level ? level->WaveSequence() : nullptr;
            if (sequence) positions += sequence->GetTotalEnemyCount();
        }
    }
    for (const std::string& path : FormationFiles()) LoadEnemyWave(path);
    return positions;
}

void BM_LoadAndBakeContentPack(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    int positions = 0;
    for (auto _ : state) {
        engine::Resources::Default().Clear();
        positions = LoadPack();
        benchmark::DoNotOptimize(positions);
    }
    state.counters["enemies"] = positions;
}
BENCHMARK(BM_LoadAndBakeContentPack)->Unit(benchmark::kMillisecond);

// The content tool's whole check: the same loading plus every validation.
void BM_CheckContentPack(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    size_t problems = 0;
    for (auto _ : state) {
        engine::Resources::Default().Clear();
        ContentReport report = CheckContent();
        problems = report.problems.size();
        benchmark::DoNotOptimize(report);
    }
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_CheckContentPack)->Unit(benchmark::kMillisecond);

}  // namespace
