#include "app/Program.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "app/Bot.h"
#include "battle/ecs/GameSystemOrder.h"
#include "content/LevelTemplates.h"
#include "engine/EngineModules.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/data/DataFolder.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/LogFile.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "flow/level/LevelController.h"
#include "flow/level/GameStateLevelProgression.h"

namespace app {
namespace {

void BuildScenes() {
    // The warm-up scene and the level loop's game scene; the game's builders replace this list
    // as they land.
    content::RegisterLevelTemplates();
    engine::Scenes::SetBuildList({{"Warmup", [] {}}, {"Game", [] { content::BuildLevelLoopObjects(); }}});
}

// Frames the bot may take per level before the run is called stuck: ten minutes of play.
constexpr long long kBotFramesPerLevel = 60LL * 600;

}  // namespace

int RunProgram(const Options& options) {
    auto started = std::chrono::steady_clock::now();
    if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
    engine::OpenLogFile(engine::DefaultLogFilePath());
    engine::Log::Info("holdline " + engine::Application::Version() + ", data folder " +
                      engine::DataFolder::Root().string());

    std::uint64_t seed = options.seedGiven ? options.seed : static_cast<std::uint64_t>(std::time(nullptr));
    engine::Random::InitState(seed);
    engine::Screen::SetVirtual(options.screenWidth, options.screenHeight, engine::Screen::Dpi());

    if (!options.headless) {
        engine::Log::Info("no window yet: running headless");
    }
    auto progression = std::make_shared<GameStateLevelProgression>(std::make_shared<GameState>());
    LevelController::progression = progression;
    std::unique_ptr<Bot> bot;
    if (options.bot) {
        bot = std::make_unique<Bot>(options.levels);
        bot->onLine = [](const BotLevelLine& line) {
            std::printf("%s\n", line.Text().c_str());
            std::fflush(stdout);
        };
    }
    engine::EngineModulesOptions modules;
    if (bot) modules.script = &bot->Script();
    engine::InstallEngineModules(modules);
    InstallGameEntityWorld();
    BuildScenes();
    engine::Scenes::LoadSceneImmediate(0);
    if (bot) engine::Scenes::LoadSceneImmediate(1);

    long long frames = options.frames >= 0 ? options.frames
                       : bot           ? kBotFramesPerLevel * options.levels
                                       : kDefaultHeadlessFrames;
    for (long long i = 0; i < frames && !engine::Application::IsQuitting(); ++i) {
        if (bot) {
            bot->BeforeFrame();
            if (bot->Done()) break;
        }
        engine::FrameLoop::RunFrame();
    }
    int status = 0;
    if (bot) {
        std::printf("%s\n", bot->SummaryJson(progression->WorldLoop()).c_str());
        if (bot->Failed() || !bot->Done()) {
            engine::Log::Error("bot: " + std::to_string(bot->Lines().size()) + " of " +
                               std::to_string(options.levels) + " levels played");
            status = 1;
        }
    }

    engine::Application::Quit();
    engine::KeyValueStore::Default().Save();
    long long played = engine::Time::FrameCount();
    engine::Runtime::Shutdown();
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("frames %lld, game time %.3f s, elapsed %.3f s\n", played, played * engine::Time::kFrameStep,
                elapsed);
    LevelController::progression.reset();
    engine::CloseLogFile();
    return status;
}

}  // namespace app
