// The arsenal, headless: opening it over the default profile (nine weapon cards built, the first
// one selected with its skins, the price worked out, then one frame of the loop that lays the
// new grid out), target at most 2 ms; and the upgrade price by formula, target at most 2 us, with
// the same formula written in C++ beside it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/LevelInterface.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/data/DataFolder.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Interface.h"
#include "flow/state/GameState.h"
#include "meta/arsenal/ArsenalUI.h"
#include "meta/databases/GameDataBase.h"
#include "meta/ratchet/IncrementalStat.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/ArsenalMenu.h"

namespace {

using CorvaneTools::Ratchet::IncrementalStat;

void BM_OpenArsenal(benchmark::State& state) {
    engine::Runtime::ResetForTests();
    engine::Tweens::Main().KillAll();
    engine::Screen::SetVirtual(1080, 1920);
    engine::Interface::Install();
    char pattern[] = "/tmp/holdline-bench-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    engine::DataFolder::SetOverride(folder);
    GameDataBase::UseDefault();
    auto game = std::make_unique<GameState>();
    game->LoadAll();
    content::BuildLevelInterface();
    Menus::ArsenalMenu* menu = CorvaneTools::Menus::MenuManager::Instance()->menuList.arsenalMenu.Get();
    menu->SetGameState(game.get());
    const GameDataBase& database = *GameDataBase::Instance();
    for (auto _ : state) {
        menu->ShowImmediately();
        engine::FrameLoop::StepFrames(1);
        state.PauseTiming();
        menu->HideImmediately();
        engine::FrameLoop::StepFrames(1);
        state.ResumeTiming();
    }
    state.counters["weapons"] = double(database.weaponDataBase.assets.size());
    state.counters["skins"] = double(database.weaponSkinDataBase.assets.size());
    state.counters["cards"] = double(menu->arsenal.Get()->loadedSlots.size());
    state.SetLabel("target: at most 2 ms");
    engine::Interface::Uninstall();
    engine::Runtime::ResetForTests();
    engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenArsenal)->Unit(benchmark::kMillisecond);

void BM_UpgradeCostByFormula(benchmark::State& state) {
    IncrementalStat stat;
    stat.saveLevelInKeyStore = false;
    stat.costFormula = "150 * pow(1.3, Level)";
    int level = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IncrementalStat::CostToInt(stat.GetCostAtLevel(level)));
        level = (level + 1) & 31;
    }
    state.SetLabel("target: at most 2 us");
}
BENCHMARK(BM_UpgradeCostByFormula)->Unit(benchmark::kNanosecond);

// The same price written in C++: what the evaluator adds on top of the arithmetic.
void BM_UpgradeCostInCode(benchmark::State& state) {
    int level = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IncrementalStat::CostToInt(static_cast<float>(150.0 * std::pow(1.3, level))));
        level = (level + 1) & 31;
    }
    state.SetLabel("baseline, no target");
}
BENCHMARK(BM_UpgradeCostInCode)->Unit(benchmark::kNanosecond);

}  // namespace
