// The largest level (world 3 level 8) in a fight, headless on one core: the bot aims at the nearest
// enemy and holds the gatling's trigger, the crowd is hit, dies and reaches the wall. The frame's
// time and its share by phase: the death pass (entity initialization), the weapons and every other
// frame callback, and the simulation group (projectile kinds, contact buffers, damage, movement,
// the physics step).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/Bot.h"
#include "battle/ecs/GameSystemOrder.h"
#include "battle/spawn/WaveSequencePlayer.h"
#include "content/BattlefieldDressing.h"
#include "content/LevelTemplates.h"
#include "content/PlayerTemplate.h"
#include "engine/EngineModules.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/data/DataFolder.h"
#include "engine/ecs/World.h"
#include "engine/time/FrameLoop.h"
#include "flow/level/LevelController.h"
#include "flow/level/LevelProgression.h"
#include "flow/state/GameState.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::FramePhase;
using engine::FrameLoop;

constexpr double kFrameTargetMs = 2.5;

void BM_LargestLevelFightFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::ScopedLogCapture quiet;
    const auto folder = std::filesystem::temp_directory_path() / "holdline_weapons_bench";
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetOverride(folder);
    engine::Runtime::ResetForTests();
    engine::World::DestroyDefault();
    auto gameState = std::make_unique<GameState>();
    auto bot = std::make_unique<app::Bot>(1);
    engine::EngineModulesOptions modules;
    modules.script = &bot->Script();
    engine::InstallEngineModules(modules);
    InstallGameEntityWorld();
    content::RegisterLevelTemplates();
    GameState* stateForScene = gameState.get();
    engine::Scenes::SetBuildList({{"Warmup", [] {}}, {"Game", [stateForScene] {
                                       content::BuildStandaloneLevelScene();
                                       content::BuildBattlefieldDressing({.withCamera = false});
                                       // The fighting player in place of the scene's plain one.
                                       if (engine::SceneObject* plain = engine::FindByName("Player"))
                                           engine::DestroyImmediate(*plain);
                                       content::BuildPlayer(stateForScene,
                                                            {0.0f, content::kPlatformTop, content::kPlayerEyeZ});
                                   }}});
    auto progression = std::make_shared<MemoryLevelProgression>();
    progression->worldToLoad = 2;
    progression->levelToLoad = 7;
    progression->ownedWeapons = {0, 1, 2};
    gameState->worldSave->UnlockWeapon(WeaponType::Gatling);
    LevelController::progression = progression;
    engine::Scenes::LoadSceneImmediate(1);

    // Phase marks: each hook runs after its phase's own work.
    Clock::time_point marks[4];
    std::vector<engine::FrameLoop::HookToken> hooks;
    hooks.push_back(FrameLoop::AddHook(FramePhase::Input, "bench start", [&] { marks[0] = Clock::now(); }));
    hooks.push_back(
        FrameLoop::AddHook(FramePhase::EntityInitialization, "bench death", [&] { marks[1] = Clock::now(); }));
    hooks.push_back(FrameLoop::AddHook(FramePhase::Routines, "bench frame", [&] { marks[2] = Clock::now(); }));
    hooks.push_back(
        FrameLoop::AddHook(FramePhase::EntitySimulation, "bench simulation", [&] { marks[3] = Clock::now(); }));

    // Into the fight: 40 s of play, the crowd on the field and the gatling firing.
    LevelController* level = nullptr;
    // The zone is kept whole so that the fight lasts: big enemies pounding the wall would end it.
    PlayerHealth& zone = gameState->worldSave->health;
    for (int i = 0; i < 60 * 600; ++i) {
        zone.Heal(PlayerHealth::totalHealth);
        bot->BeforeFrame();
        FrameLoop::RunFrame();
        level = engine::FindFirst<LevelController>();
        if (level && level->playerStartPlaying && level->wavePlayer.Get() &&
            level->wavePlayer.Get()->gameTimer > 40.0f)
            break;
    }
    if (!level || !level->playerStartPlaying || level->isEnded) {
        state.SkipWithError("the level did not reach the fight");
        return;
    }
    double frameMs = 0.0, deathMs = 0.0, frameCallbacksMs = 0.0, simulationMs = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        zone.Heal(PlayerHealth::totalHealth);
        bot->BeforeFrame();
        const auto start = Clock::now();
        FrameLoop::RunFrame();
        const auto end = Clock::now();
        auto ms = [](Clock::time_point a, Clock::time_point b) {
            return std::chrono::duration<double, std::milli>(b - a).count();
        };
        frameMs += ms(start, end);
        deathMs += ms(marks[0], marks[1]);
        frameCallbacksMs += ms(marks[1], marks[2]);
        simulationMs += ms(marks[2], marks[3]);
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["frameMs"] = frameMs / n;
    state.counters["targetMs"] = kFrameTargetMs;
    state.counters["deathShare"] = deathMs / frameMs;
    state.counters["weaponsAndCallbacksShare"] = frameCallbacksMs / frameMs;
    state.counters["projectilesContactsShare"] = simulationMs / frameMs;
    state.counters["enemies"] = static_cast<double>(engine::World::Default().EntityCount());
    for (auto token : hooks) FrameLoop::RemoveHook(token);
    LevelController::progression.reset();
    engine::Runtime::ResetForTests();
    engine::World::DestroyDefault();
}
BENCHMARK(BM_LargestLevelFightFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
