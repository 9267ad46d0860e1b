// Opening the chest room, headless: the game's room and interface as the game scene builds them,
// three keys held; one iteration is OpenTreasuryIfAvailable (nine chests and their models from
// their templates, the key row, the top prize drawn by the reward algorithm and its model placed)
// plus the frame that follows (the new objects' first callbacks, layout, routines).
// Target: at most 5 ms. Closing the room again is outside the timing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/LevelInterface.h"
#include "content/TreasuryRoom.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/data/DataFolder.h"
#include "engine/data/KeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Interface.h"
#include "flow/level/LevelController.h"
#include "flow/state/GameState.h"
#include "meta/databases/GameDataBase.h"
#include "meta/treasury/TreasuryManager.h"
#include "meta/treasury/TreasuryPanelController.h"

namespace {

constexpr double kTargetMilliseconds = 5.0;

void BM_OpenChestRoom(benchmark::State& state) {
    using namespace CorvaneTools::Treasury;
    engine::Runtime::ResetForTests();
    engine::Screen::SetVirtual(1080, 1920);
    engine::Interface::Install();
    GameDataBase::UseDefault();
    // Its own key file: the three keys are written outside the timing.
    const std::filesystem::path keyFile =
        std::filesystem::temp_directory_path() / ("holdline-bench-keys-" + std::to_string(::getpid()) + ".json");
    engine::KeyValueStore keys{keyFile};
    TreasuryManager::UseStoreForTests(&keys);
    GameState game;
    game.playerSave->ResetData();
    content::BuildLevelInterface();
    engine::SceneObject& flow = engine::SceneObject::Create("GameFlow");
    LevelController& level = flow.AddComponent<LevelController>();
    content::BuildTreasuryRoom(level, game);
    engine::FrameLoop::StepFrames(2);
    TreasuryPanelController* panel = TreasuryPanelController::Instance();
    int opened = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TreasuryManager::SetNbKeys(3);
        state.ResumeTiming();
        opened += TreasuryManager::OpenTreasuryIfAvailable(Difficulty::Normal, level.treasuryTopPrizeTemplate, 100,
                                                           500, 50, 1.0f);
        engine::FrameLoop::StepFrames(1);
        state.PauseTiming();
        panel->Hide();
        engine::FrameLoop::StepFrames(1);  // the closed room's objects go
        state.ResumeTiming();
    }
    state.counters["opened"] = opened;
    state.counters["targetMs"] = kTargetMilliseconds;
    state.SetLabel("target: at most 5 ms to open the room");
    TreasuryManager::UseStoreForTests(nullptr);
    std::filesystem::remove(keyFile);
    engine::Interface::Uninstall();
    engine::Runtime::ResetForTests();
}
BENCHMARK(BM_OpenChestRoom)->Unit(benchmark::kMillisecond);

}  // namespace
