/*
 * Runs the whole process from parsed options to exit status. RunProgram prepares the data folder
 * and the seed, opens rendering and sound, installs the engine, game and simulated services, loads
 * the first scene and hands the frame loop two hooks. The hook before a frame drives the bot, and
 * the one after it reports the first game frame. Shutdown follows a fixed order, since several
 * parts use others that must still exist. The status is 2 for an unusable --data-dir and 1 for a
 * failed screenshot or bot run.
 */
#include "app/Program.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "app/Bot.h"
#include "app/StateLine.h"
#include "app/RenderSetup.h"
#include "app/WindowRun.h"
#include "battle/ecs/GameSystemOrder.h"
#include "content/BootScenes.h"
#include "content/FiringRange.h"
#include "devtools/DevTools.h"
#include "engine/EngineModules.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Escape.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/LogFile.h"
#include "engine/devui/DevUi.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "flow/level/GameStateLevelProgression.h"
#include "flow/level/LevelController.h"
#include "flow/state/GameState.h"
#include "foundation/core/helpers/StartupSingletons.h"
#include "services/sdk/CorvaneSDK.h"
#include "services/promo/CorvanePromo.h"
#include "simulated/ads/SimulatedAds.h"
#include "simulated/analytics/SimulatedAnalytics.h"

namespace app {
namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Frames the bot may take per level before the run is called stuck: ten minutes of play.
constexpr long long kBotFramesPerLevel = 60LL * 600;

}  // namespace

int RunProgram(const Options& options) {
    auto started = std::chrono::steady_clock::now();
    // The override has to be in place before Prepare, which settles the folder that the log, the
    // saves and the journals depend on.
    if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
    // A folder named on the command line must work; a default one that does not only costs saving.
    engine::PathResult dataFolder = engine::DataFolder::Prepare();
    if (!dataFolder.Ok() && !options.dataDir.empty()) {
        // Goes to stderr directly, as the log file is not open yet.
        std::fprintf(stderr, "holdline: --data-dir: %s\n", dataFolder.error.c_str());
        return 2;
    }
    engine::DataFolder::DisableSaving(!dataFolder.Ok());
    if (dataFolder.Ok()) engine::OpenLogFile(engine::DefaultLogFilePath());
    engine::Log::Info("holdline " + engine::Application::Version() + ", data folder " +
                      engine::EscapeControl(engine::DataFolder::Root().string()));
    if (!dataFolder.Ok()) {
        engine::Log::Warning(dataFolder.error + "; playing without saving");
    } else {
        engine::DataFolder::RemoveLeftovers();
    }

    // The clock is read in whole seconds, so two runs started within the same second share a seed.
    // The chosen value also seeds the ad network unless --ads-seed is given.
    std::uint64_t seed = options.seedGiven ? options.seed : static_cast<std::uint64_t>(std::time(nullptr));
    engine::Random::InitState(seed);
    engine::Screen::SetVirtual(options.screenWidth, options.screenHeight, engine::Screen::Dpi());

    std::unique_ptr<RenderSetup> render = OpenRenderSetup(options);
    // The developer panels draw over the rendered frame, before a screenshot is taken.
    if (render->context.window && render->bridge && engine::DevUi::Open(*render->context.window))
        render->bridge->AddAfterRenderDrawer([] { engine::DevUi::Draw(); });
    // Sound through the sound card in the window only; headless runs and the bot stay silent
    // on the same clocks.
    engine::Audio::Open(render->IsWindowed() ? engine::AudioOutput::Mixer : engine::AudioOutput::Null);
    // The profile and the world run for the whole process; every scene reaches it.
    GameState gameState;
    // Held twice: by the static that LevelController reads and by this local, which the bot's
    // summary needs after the last frame.
    auto progression = std::make_shared<GameStateLevelProgression>(gameState);
    LevelController::progression = progression;
    std::unique_ptr<Bot> bot;
    if (options.bot) {
        // Without --seed the bot's own sequence starts from 1, not from the clock, so its random
        // draws do not change with the game's seed.
        bot = std::make_unique<Bot>(options.levels, options.botSkill, options.seedGiven ? options.seed : 1u);
        // In the window with no scenario a person answers the consent window: the bot waits.
        if (render->mode == RenderMode::Window && options.consent.empty()) bot->consentPatienceFrames = -1;
        // Flushed after each line so that a level's result appears as soon as it is known, even
        // when the output goes to a pipe or a file.
        bot->onLine = [](const BotLevelLine& line) {
            std::printf("%s\n", line.Text().c_str());
            std::fflush(stdout);
        };
    }
    engine::EngineModulesOptions modules;
    // The modules receive a pointer into the bot, so the bot must exist before they are installed
    // and outlive the frames that read its script.
    if (bot) modules.script = &bot->Script();
    engine::InstallEngineModules(modules);
    InstallGameEntityWorld();
    CorvaneTools::Core::Helpers::InstallStartupSingletons();
    devtools::InstallDevTools({.openConsole = options.console, .openOverlay = options.overlay, .showFps = options.fps});
    simulated::ads::Scenario adsScenario = simulated::ads::Scenario::Fill;
    simulated::ads::ParseScenario(options.ads, adsScenario);  // the command line checked the name
    simulated::ads::InstallSimulatedAds(
        simulated::ads::ServiceSettings::For(adsScenario, options.adsSeedGiven ? options.adsSeed : seed));
    {
        simulated::analytics::AnalyticsSettings analytics;
        analytics.journals = dataFolder.Ok();
        // Headless, a scenario answers the consent window; in the window its buttons do.
        analytics.plugin.answerWindow = render->mode != RenderMode::Window || !options.consent.empty();
        // An empty consent option falls through to Accept. In the window that value does not
        // matter, because answerWindow is then false.
        analytics.plugin.answer = options.consent == "refuse" ? simulated::analytics::ConsentAnswer::Refuse
                                  : options.consent == "never" ? simulated::analytics::ConsentAnswer::Never
                                                               : simulated::analytics::ConsentAnswer::Accept;
        simulated::analytics::InstallSimulatedAnalytics(analytics);
        CorvaneCrossPromotion::NativeSDK::CorvanePromo::SetPlatform(CorvaneCrossPromotion::NativeSDK::RuntimePlatform::Linux);
    }
    Corvane::NimboSDK::SDKSetup::Install();
    if (options.firingRange) {
        // Tests the mode that was really opened, not the option, so a run that fell back to
        // headless also quits after the volley.
        const bool quitAtEnd = render->mode != RenderMode::Window;
        engine::Scenes::SetBuildList({{"FiringRange", [quitAtEnd] { content::BuildFiringRangeScene(quitAtEnd); }}});
        engine::Scenes::LoadSceneImmediate(0);
    } else {
        content::InstallBootScenes(gameState);
        engine::Scenes::LoadSceneImmediate(content::kWarmupSceneIndex);  // the start-up singletons first
    }

    bool gameSceneReported = false;
    bool inGameScene = false;
    long long frames = FramesToPlay(options, *render);
    // With --levels 2 and no --frames the limit is 2 * 36000 = 72000 frames. It is only a ceiling,
    // since the bot quits the run as soon as it is done.
    if (bot && options.frames < 0) frames = kBotFramesPerLevel * options.levels;
    if (options.firingRange && options.frames < 0 && render->mode == RenderMode::Headless)
        frames = content::FiringRange::kVolleyFrames + 1;
    PlayFrames(*render, frames, {
        .before =
            [&] {
                // Read before the frame and kept for the hook after it, so both judge a frame by
                // the scene it began in.
                inGameScene = engine::Scenes::ActiveSceneIndex() == content::kGameSceneIndex;
                if (options.verbose && inGameScene && engine::Time::FrameCount() % 60 == 0)
                    if (std::string line = FightStateLine(); !line.empty()) std::printf("%s\n", line.c_str());
                if (!bot) return;
                // Done is asked after BeforeFrame, because that call may be the one that finishes
                // the run.
                bot->BeforeFrame();
                if (bot->Done()) engine::Application::Quit();
            },
        .after =
            [&] {
                if (!inGameScene || gameSceneReported) return;
                gameSceneReported = true;
                char line[128];
                std::snprintf(line, sizeof line, "Boot: first game-scene frame %lld done %.1f ms after start",
                              static_cast<long long>(engine::Time::FrameCount()), MillisecondsSince(started));
                engine::Log::Info(line);
            },
    });

    int botStatus = 0;
    if (bot) {
        // Has to come before the shutdown below, while the profile and the progression are still
        // there to be read.
        std::printf("%s\n", bot->SummaryJson(progression->WorldLoop()).c_str());
        // A bot that is not done ran out of frames or was stopped early, which counts as a failure
        // like its own. An unanswered consent window makes Done true without Failed, so that run
        // still ends with status 0.
        if (bot->Failed() || !bot->Done()) {
            engine::Log::Error("bot: " + std::to_string(bot->Lines().size()) + " of " +
                               std::to_string(options.levels) + " levels played");
            botStatus = 1;
        }
    }

    engine::Application::Quit();
    engine::KeyValueStore::Default().Save();
    // Read before the runtime shuts down, because the closing line prints it afterwards.
    long long played = engine::Time::FrameCount();
    // The plug-in's threads stop before the executer they post to goes.
    simulated::analytics::ShutdownSimulatedAnalytics();
    engine::Runtime::Shutdown();
    engine::Audio::Close();
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("frames %lld, game time %.3f s, elapsed %.3f s\n", played, played * engine::Time::kFrameStep,
                elapsed);
    // The status is taken from the render bridge, so it must be read before render is reset.
    const int status = render->ScreenshotStatus();
    // The developer panels were opened on the render window and therefore close before it goes.
    engine::DevUi::Close();
    render.reset();
    // The static would otherwise keep the progression beyond this function, while the gameState it
    // was built from is a local that ends here.
    LevelController::progression.reset();
    engine::CloseLogFile();
    // A screenshot failure takes precedence over the bot's status.
    return status != 0 ? status : botStatus;
}

}  // namespace app
