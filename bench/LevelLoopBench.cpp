// The bot plays the first world of the content pack, eight levels, headless: wall time of the
// whole world, time per level and the peak number of live entities.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/Bot.h"
#include "content/LevelTemplates.h"
#include "engine/EngineModules.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/ecs/World.h"
#include "engine/time/FrameLoop.h"
#include "flow/level/LevelController.h"
#include "flow/level/LevelProgression.h"

namespace {

// Has a scripted bot play eight levels from a fresh runtime and world in each iteration, so setup
// is part of the measured time. The bot's script goes in through the engine modules, the scenes
// are loaded, and frames then run as fast as they can until the bot reports that it is done. A
// callback per finished level tracks the slowest one across all iterations.
void BM_BotPlaysOneWorld(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    std::size_t peak = 0;
    double slowestLevel = 0.0;  // ms of wall time, from one level's end to the next
    long long frames = 0;
    for (auto _ : state) {
        engine::Runtime::ResetForTests();
        engine::World::DestroyDefault();
        auto bot = std::make_unique<app::Bot>(8);
        // Set before the modules and scenes load, so the first level's time includes that setup.
        auto levelStart = std::chrono::steady_clock::now();
        bot->onLine = [&](const app::BotLevelLine&) {
            const auto now = std::chrono::steady_clock::now();
            slowestLevel =
                std::max(slowestLevel, std::chrono::duration<double, std::milli>(now - levelStart).count());
            levelStart = now;
        };
        engine::EngineModulesOptions modules;
        modules.script = &bot->Script();
        engine::InstallEngineModules(modules);
        content::RegisterLevelTemplates();
        engine::Scenes::SetBuildList(
            {{"Warmup", [] {}}, {"Game", [] { content::BuildStandaloneLevelScene(); }}});
        // Progress is held in a new object per iteration, so no iteration continues where the last
        // one stopped.
        LevelController::progression = std::make_shared<MemoryLevelProgression>();
        engine::Scenes::LoadSceneImmediate(0);
        engine::Scenes::LoadSceneImmediate(1);
        // A ceiling of 288,000 frames, ten minutes a level at 60 frames a second, ends the run if
        // the bot gets stuck.
        for (long long i = 0; i < 60LL * 600 * 8; ++i) {
            bot->BeforeFrame();
            // Checked after BeforeFrame, so the pass that finds the bot done neither runs nor
            // counts a frame.
            if (bot->Done()) break;
            engine::FrameLoop::RunFrame();
            ++frames;
        }
        if (bot->Lines().size() != 8) state.SkipWithError("the bot did not finish the world");
        peak = bot->PeakEntities();
        LevelController::progression.reset();
    }
    engine::Runtime::ResetForTests();
    engine::World::DestroyDefault();
    state.counters["slowestLevelMs"] = slowestLevel;
    state.counters["peakEntities"] = static_cast<double>(peak);
    state.counters["framesPerWorld"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    // An inverted rate gives time per level: 24 levels in 12 s of measured time show as 0.5.
    state.counters["secondsPerLevel"] =
        benchmark::Counter(8.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BotPlaysOneWorld)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
