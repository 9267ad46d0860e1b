/*
 * Runs the game's start-up from the warm-up scene to a level in play, frame by frame, without a
 * real window or a real process restart. StartupTest gives each test an empty data folder, a fresh
 * game state and a level progression built on it; Relaunch rebuilds those in-memory parts but
 * keeps the folder, which is how a second launch is imitated. The tests load a scene, step frames
 * and then look at live objects, the log and the saved files. SceneLoaderTest replaces the real
 * scenes with two tiny ones to time the loader and its loading screen.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/player/GamePlayerHandler.h"
#include "content/BattlefieldDressing.h"
#include "content/BootScenes.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/data/DataFolder.h"
#include "engine/data/KeyValueStore.h"
#include "engine/render/Camera.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "flow/level/GameStateLevelProgression.h"
#include "flow/level/LevelController.h"
#include "flow/scenes/GameStarter.h"
#include "flow/scenes/OriginStarter.h"
#include "flow/scenes/SceneLoader.h"
#include "flow/scenes/SceneLoadingScreen.h"
#include "flow/scenes/SceneStarter.h"
#include "flow/scenes/SplashScreen.h"
#include "flow/state/GameState.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/touch/TouchInputHandler.h"
#include "foundation/utils/AutoBehaviour.h"
#include "flow/level/LevelEndSounds.h"
#include "foundation/sound/Sound.h"
#include "foundation/utils/Haptics.h"
#include "presentation/hud/UICamera.h"
#include "presentation/menus/MenuManager.h"
#include "services/promo/CrossPromoManager.h"
#include "support/EngineFixture.h"

namespace {

using Corvane::NimboSDK::CrossPromo::CrossPromoManager;
using engine::FrameLoop;
using engine::SceneObject;
using engine::Scenes;
using Lines = std::vector<std::string>;

// One data folder per test process: the default key-value store keeps the first it sees.
const std::filesystem::path& DataFolder() {
    // The process id keeps test processes that run side by side out of each other's saves.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("holdline-startup-" + std::to_string(::getpid()));
    return folder;
}

class StartupTest : public testsupport::EngineTest {
protected:
    // Order matters here: the folder is emptied and made the override before the GameState is
    // built, so no save from an earlier test can reach it. The progression comes last because it
    // is built from that GameState.
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::remove_all(DataFolder());
        engine::DataFolder::SetOverride(DataFolder());
        engine::KeyValueStore::Default().DeleteAll();
        SceneLoader::ResetForTests();
        CrossPromoManager::SetWindowForTests({});
        gameState.emplace();
        LevelController::progression = std::make_shared<GameStateLevelProgression>(*gameState);
    }
    // The progression goes first, while the GameState it was built from still exists. That
    // GameState is a fixture member, so it outlives this whole method, including the engine's
    // teardown.
    void TearDown() override {
        LevelController::progression.reset();
        CrossPromoManager::SetWindowForTests({});
        EngineTest::TearDown();
        SceneLoader::ResetForTests();
        std::filesystem::remove_all(DataFolder());
    }

    // A new process over the same data folder.
    void Relaunch() {
        // Neither the data folder nor the stored keys are cleared, and the replaced cross-promo
        // window stays in place. The progression must be rebuilt whenever gameState is, or it
        // would go on working from the one that was destroyed.
        engine::Runtime::ResetForTests();
        SceneLoader::ResetForTests();
        gameState.emplace();
        LevelController::progression = std::make_shared<GameStateLevelProgression>(*gameState);
    }

    // Frames until the game scene is active and its starter ran (at most limit).
    int RunUntilGameScene(int limit = 20) {
        // The scene index is read before the frame runs. If the game scene becomes active during
        // frame 4, frame 5 is the first to find it so, and 5 is returned once that frame has given
        // the starter its turn. Running out of frames gives -1, which is why callers test for more
        // than 0.
        for (int frame = 1; frame <= limit; ++frame) {
            bool inGame = Scenes::ActiveSceneIndex() == content::kGameSceneIndex;
            FrameLoop::RunFrame();
            if (inGame) return frame;
        }
        return -1;
    }

    // An optional, so that emplace can destroy the old state and build a new one within a single
    // test.
    std::optional<GameState> gameState;
};

// [SECTION] Consent gate

TEST_F(StartupTest, ConsentGateByFirstLaunchKey) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool windowShown;
    };
    // A missing key and 0 both count as a first launch. Any other number skips the window, and
    // even the 7 is rewritten to 1.
    const Case cases[] = {
        {"missing", std::nullopt, true}, {"zero", 0, true}, {"one", 1, false}, {"other", 7, false}};
    // An empty scene, there only to hold the starter; the gate is then called by hand without
    // running a frame.
    Scenes::AddToBuild("Warmup", [] {});
    Scenes::LoadSceneImmediate(0);
    OriginStarter& starter = SceneObject::Create("Starter").AddComponent<OriginStarter>();
    for (const Case& c : cases) {
        engine::KeyValueStore& store = engine::KeyValueStore::Default();
        store.DeleteKey("firstAppLaunch");
        if (c.stored) store.SetInt("firstAppLaunch", *c.stored);
        // Keeps the window's closing callback, so the test decides when the player closes it. It
        // stays empty in the cases that show no window.
        std::function<void()> heldDone;
        bool windowShown = false;
        CrossPromoManager::SetWindowForTests([&](std::function<void()> onDone) {
            windowShown = true;
            heldDone = std::move(onDone);
        });
        int ended = 0;
        starter.SendCrossPromo([&] { ++ended; });
        EXPECT_EQ(windowShown, c.windowShown) << c.name;
        // Checked before the window closes: the key is written when the gate is asked, not when
        // the player answers.
        EXPECT_EQ(store.GetInt("firstAppLaunch"), 1) << c.name;
        EXPECT_EQ(ended, c.windowShown ? 0 : 1) << c.name << ": without a window the gate passes at once";
        if (heldDone) heldDone();
        EXPECT_EQ(ended, 1) << c.name << ": the window's closing passes the gate";
    }
}

TEST_F(StartupTest, FirstLaunchWaitsForTheWindowSecondLaunchDoesNot) {
    std::function<void()> closeWindow;
    int windows = 0;
    CrossPromoManager::SetWindowForTests([&](std::function<void()> onDone) {
        ++windows;
        closeWindow = std::move(onDone);
    });
    content::InstallBootScenes(*gameState);
    Scenes::LoadSceneImmediate(content::kWarmupSceneIndex);
    // Thirty frames is more than the 20 that RunUntilGameScene allows for the whole way to the
    // game scene, so still being in the warm-up scene means waiting, not slowness.
    FrameLoop::StepFrames(30);
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(Scenes::ActiveSceneIndex(), content::kWarmupSceneIndex)
        << "the warm-up scene waits for the window";
    SceneObject* splash = engine::FindByName("SplashScreen");
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->ActiveSelf()) << "the splash stays until the window closes";

    ASSERT_TRUE(closeWindow);
    // The splash is hidden inside this call, since the next check runs no frame in between.
    closeWindow();
    EXPECT_FALSE(splash->ActiveSelf());
    EXPECT_GT(RunUntilGameScene(), 0);
    EXPECT_EQ(gameState->playerSave->SessionCount, 1);

    // Nobody calls closeWindow in this second run, so reaching the game scene shows that the gate
    // passed by itself. The session count of 2 shows that the first run's count was read back from
    // disk.
    Relaunch();
    content::InstallBootScenes(*gameState);
    Scenes::LoadSceneImmediate(content::kWarmupSceneIndex);
    EXPECT_GT(RunUntilGameScene(), 0);
    EXPECT_EQ(windows, 1) << "no window on the second launch";
    EXPECT_EQ(gameState->playerSave->SessionCount, 2);
}

// The game scene's view: the dressing brings no camera, the player's camera draws from the eye.
TEST_F(StartupTest, OneCameraDrawsFromThePlayersEye) {
    content::InstallBootScenes(*gameState);
    Scenes::LoadSceneImmediate(content::kGameSceneIndex);
    FrameLoop::RunFrame();
    // Counts every live camera with the tag; Main() alone would return one and hide a second.
    int tagged = 0;
    for (const engine::Ref<engine::Camera>& c : engine::Camera::AllLive())
        if (c.Get() && c.Get()->Host().CompareTag("MainCamera")) ++tagged;
    EXPECT_EQ(tagged, 1);
    engine::Camera* main = engine::Camera::Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main, engine::Camera::DrawingBase());
    auto* player = engine::FindFirst<GamePlayerHandler>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(&main->Host(), player->mainCam.Get());
    const glm::vec3 eye = main->Host().Position();
    EXPECT_NEAR(eye.y, content::kPlayerEyeHeight, 1e-4f);
    EXPECT_NEAR(eye.z, content::kPlayerEyeZ, 1e-4f);
    // Forward is a unit vector, so with no sideways turn the two limits allow a downward tilt of
    // about 6 to 25 degrees: at 15 degrees z is 0.97 and y is -0.26.
    EXPECT_GT(main->Host().Forward().z, 0.9f) << "looking down the field";
    EXPECT_LT(main->Host().Forward().y, -0.1f) << "and down at it";
}

// [SECTION] Start-up order

class RecordingPlayer : public PlayerHandler {
public:
    // Records whether the loader had already finished at the moment the player was initialised,
    // which the order of journal lines alone could not show.
    explicit RecordingPlayer(Lines& journal) : journal(journal) {}
    void Initialise() override {
        journal.push_back(std::string("player") +
                          (SceneLoader::loadedOnce ? " after loader" : " before loader"));
    }
    Lines& journal;
};

// Writes the object's own name, so two of these in a scene also reveal their order relative to
// each other.
class RecordingAuto : public Tinkerkit::AutoBehaviour {
public:
    explicit RecordingAuto(Lines& journal) : journal(journal) {}
    void AutoInitialise() override { journal.push_back("auto " + Name()); }
    Lines& journal;
};

// Replaces only the two hooks and leaves the running order to SceneStarter, which is what the test
// measures.
class RecordingStarter : public SceneStarter {
public:
    explicit RecordingStarter(Lines& journal) : journal(journal) {}
    Lines& journal;

protected:
    void InitManagers() override { journal.push_back("managers"); }
    void CustomLoad() override { journal.push_back("custom"); }
};

// Everything that takes part writes into one journal, so a single comparison covers the whole
// order. A is created before the starter and B after it, yet both must come after the custom step:
// their turn is given by the start-up sequence, not by their place in the scene.
TEST_F(StartupTest, StarterRunsItsStepsInOrderOnItsFirstFrame) {
    Lines journal;
    Scenes::AddToBuild("Warmup", [&] {
        SceneObject::Create("Loader").AddComponent<SceneLoader>();  // StartScene loads once
        SceneObject::Create("A").AddComponent<RecordingAuto>(journal);
        SceneObject& spawn = SceneObject::Create("Spawn");
        spawn.SetTag("Respawn");
        spawn.SetLocalPosition({1.0f, 2.0f, 3.0f});
        RecordingStarter& starter = SceneObject::Create("Starter").AddComponent<RecordingStarter>(journal);
        // Puts the player at 9, 9, 9 so that the move to the spawn point can be seen. The template
        // runs only because the scene has no player of its own.
        starter.playerTemplate = [&]() -> SceneObject& {
            SceneObject& player = SceneObject::Create("Player");
            player.SetLocalPosition({9.0f, 9.0f, 9.0f});
            player.AddComponent<RecordingPlayer>(journal);
            return player;
        };
        SceneObject::Create("B").AddComponent<RecordingAuto>(journal);
    });
    Scenes::AddToBuild("Game", [] {});
    Scenes::LoadSceneImmediate(0);
    SceneObject* player = engine::FindByName("Player");
    ASSERT_NE(player, nullptr) << "made from the template when the scene has none";
    // Creation and placement happen during the scene load; the journal is still empty at this
    // point, so initialising is left to the first frame.
    EXPECT_EQ(player->Position(), glm::vec3(1.0f, 2.0f, 3.0f)) << "placed at the spawn point when created";
    EXPECT_TRUE(journal.empty()) << "nothing runs before the first frame";

    FrameLoop::RunFrame();
    EXPECT_EQ(journal, (Lines{"player after loader", "managers", "custom", "auto A", "auto B"}));
}

// The least a starter needs for scenes where only the player's placement matters.
class MenuStarterForTests : public SceneStarter {
protected:
    void InitManagers() override {}
};

// This scene already has a player, so no template is needed. With nothing tagged Respawn, its own
// position of 5, 0, 5 is overwritten with zero, and that happens in the load, before any frame.
TEST_F(StartupTest, PlayerWithoutSpawnPointStandsAtTheOrigin) {
    Scenes::AddToBuild("Warmup", [] {
        SceneObject& player = SceneObject::Create("Player");
        player.SetLocalPosition({5.0f, 0.0f, 5.0f});
        player.AddComponent<PlayerHandler>();
        SceneObject::Create("Starter").AddComponent<MenuStarterForTests>();
    });
    Scenes::LoadSceneImmediate(0);
    EXPECT_EQ(engine::FindByName("Player")->Position(), glm::vec3(0.0f));
}

// [SECTION] Game scene

TEST_F(StartupTest, SavedMuteSilencesTheGameSceneSounds) {
    // The setting must travel through the disk: Relaunch replaces the GameState that was changed
    // here, so without SaveAll the mute would be lost.
    gameState->playerSave->muteSound = true;
    gameState->SaveAll();
    Relaunch();
    content::InstallBootScenes(*gameState);
    Scenes::LoadSceneImmediate(content::kWarmupSceneIndex);
    ASSERT_GT(RunUntilGameScene(), 0);
    auto* sound = CorvaneTools::SoundManager::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsMuted);
    auto* jingles = engine::FindFirst<LevelEndSounds>();
    ASSERT_NE(jingles, nullptr);
    ASSERT_TRUE(jingles->victory);
    EXPECT_TRUE(jingles->victory->Mute());
    // Muting silences a sound but doesn't stop it: Play still starts it, at volume 0.
    jingles->victory->Play();
    EXPECT_TRUE(jingles->victory->IsPlaying());
    EXPECT_EQ(jingles->victory->Volume(), 0.0f);
}

TEST_F(StartupTest, GameSceneStartUpAndSessionCountedOncePerProcess) {
    engine::ScopedLogCapture log;
    content::InstallBootScenes(*gameState);
    gameState->playerSave->muteSound = false;
    Scenes::LoadSceneImmediate(content::kWarmupSceneIndex);
    ASSERT_GT(RunUntilGameScene(), 0);

    // This reference stays usable through the reload further down, because that reload stays in
    // the same process and keeps the same GameState.
    PlayerSave& profile = *gameState->playerSave;
    EXPECT_EQ(profile.SessionCount, 1);
    EXPECT_TRUE(profile.HasAlreadyLaunchApp);
    // The flag is spent by the first start-up, which is what keeps the reload below from counting
    // another session.
    EXPECT_FALSE(gameState->NewSessionLoad);
    auto* menus = CorvaneTools::Menus::MenuManager::Instance();
    ASSERT_NE(menus, nullptr);
    ASSERT_NE(CorvaneTools::TouchInput::TouchInputHandler::INSTANCE(), nullptr);
    // The level driver holds touch input off while it loads.
    EXPECT_FALSE(CorvaneTools::TouchInput::TouchInputHandler::INSTANCE()->IsInputActive);
    ASSERT_NE(CorvaneTools::SoundManager::SoundManager::Instance(), nullptr);
    auto* player = engine::FindFirst<GamePlayerHandler>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(UICamera::mainInstance);
    EXPECT_EQ(UICamera::mainInstance->RegisteredOn(), std::vector<engine::Ref<SceneObject>>{player->mainCam});
    EXPECT_EQ(player->Host().Position(), engine::FindWithTag("Respawn")->Position());
    auto* level = engine::FindFirst<LevelController>();
    // The pointer is kept for later, when it is compared with the reloaded controller; after the
    // reload it must not be followed.
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->HasBegun());
    EXPECT_TRUE(level->FirstSessionLevel);
    // Its first-touch wait turns touch input on; the level's start clears the session flag.
    FrameLoop::StepFrames(2);
    EXPECT_TRUE(CorvaneTools::TouchInput::TouchInputHandler::INSTANCE()->IsInputActive);
    EXPECT_FALSE(level->FirstSessionLevel);
    EXPECT_TRUE(Haptics::IsLibraryInitialized());
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "PlayerSave.save"));
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "PlayerWorldSave.save")) << "the player's world save";

    // The start-up's log lines, in order.
    Lines lines;
    // rfind(wanted, 0) == 0 is a starts-with test. The wanted prefix is stored, not the full text,
    // so the time at the end of the first line can vary without breaking the comparison.
    for (const auto& entry : log.Entries())
        for (const char* wanted : {"load last time played = ", "New session load", "Load world 1, and level 1"})
            if (entry.text.rfind(wanted, 0) == 0) lines.push_back(wanted);
    EXPECT_EQ(lines, (Lines{"load last time played = ", "New session load", "Load world 1, and level 1"}));

    // A level reload in the same process.
    log.Clear();
    // Switched on first so that the check for false below proves the reload turned it off.
    SceneLoader::INSTANCE->useLoadingScreen = true;
    SceneLoader::Load(SceneLoader::GameScene::GAME);
    FrameLoop::StepFrames(10);
    auto* reloaded = engine::FindFirst<LevelController>();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, level);
    EXPECT_TRUE(reloaded->HasBegun());
    // The first level cleared the session flag when it started, so its successor must begin
    // without it.
    EXPECT_FALSE(reloaded->FirstSessionLevel);
    EXPECT_EQ(profile.SessionCount, 1) << "once per process";
    EXPECT_FALSE(log.Contains("New session load"));
    EXPECT_FALSE(SceneLoader::INSTANCE->useLoadingScreen) << "reloads show no loading screen";
    EXPECT_EQ(CorvaneTools::Menus::MenuManager::Instance(), menus) << "the kept interface root stays";
    // The new scene builds its own menu manager, which has to give way to the one kept from
    // before; both the pointer and the count are checked, because either could be right alone.
    EXPECT_EQ(engine::FindAll<CorvaneTools::Menus::MenuManager>().size(), 1u) << "the reloaded copy is gone";
    // The log was cleared before the reload, so this covers the reload only.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StartupTest, GameSceneWithoutLoaderOrCameraLogsAndGoesOn) {
    engine::ScopedLogCapture log;
    // No loader and no camera are created, and the starter's references are filled in by hand.
    // Each gap must end in a log line, not in a stop before the level begins.
    Scenes::AddToBuild("Game", [this] {
        LevelController& level = SceneObject::Create("Level").AddComponent<LevelController>();
        GameStarter& starter = SceneObject::Create("Starter").AddComponent<GameStarter>();
        starter.gameState = &*gameState;
        starter.level = level;
    });
    Scenes::LoadSceneImmediate(0);
    FrameLoop::RunFrame();
    EXPECT_TRUE(log.ContainsSubstring("no SceneLoader in the loaded scenes"));
    EXPECT_TRUE(log.Contains("No main UI camera found in scene"));
    EXPECT_TRUE(engine::FindFirst<LevelController>()->HasBegun()) << "start-up goes on to the level";
}

TEST_F(StartupTest, QuitStoresTheLastTimePlayed) {
    content::InstallBootScenes(*gameState);
    Scenes::LoadSceneImmediate(content::kWarmupSceneIndex);
    ASSERT_GT(RunUntilGameScene(), 0);
    // An old date is planted so the change can't be missed, even if start-up wrote the current
    // time within the same second.
    gameState->playerSave->lastTimePlayedString = "2000-01-01 00:00:00";
    engine::ScopedLogCapture log;
    // Quit returns to the caller here, so the stored value can be read straight after it.
    engine::Application::Quit();
    EXPECT_NE(gameState->playerSave->lastTimePlayedString, "2000-01-01 00:00:00");
    EXPECT_TRUE(log.Contains("save with last time played = " + gameState->playerSave->lastTimePlayedString));
}

// [SECTION] Loader

TEST(SceneLoaderMath, ProgressMapsOntoTheBar) {
    struct Case {
        float progress, target;
    };
    // The bar's target is progress / 0.9, held at 1: 0.45 gives 0.5, 0.3 gives a third, and 1.0
    // would give 1.11 but is cut to 1.
    for (Case c : {Case{0.0f, 0.0f}, Case{0.45f, 0.5f}, Case{0.3f, 1.0f / 3.0f}, Case{0.9f, 1.0f},
                   Case{0.9f * 3.0f / 3.0f, 1.0f}, Case{1.0f, 1.0f}})
        EXPECT_NEAR(SceneLoader::ProgressTarget(c.progress), c.target, 1e-6) << c.progress;
}

// The velocity is carried from call to call and must belong to one value only. At 36 frames, or
// 0.6 s, x is 1.71 and the exact curve stands at 1 - 2.71 * e^(-1.71), about 0.51.
TEST(SceneLoaderMath, SmoothingIsCriticallyDamped) {
    // Toward a fixed target the value follows 1 - (1 + w t) e^(-w t), w = 2 / smoothing time.
    auto exact = [](double t) {
        double x = 2.0 / 0.7 * t;
        return 1.0 - (1.0 + x) * std::exp(-x);
    };
    float value = 0.0f, velocity = 0.0f, previous = 0.0f;
    for (int frame = 1; frame <= 180; ++frame) {
        value = SceneLoader::SmoothDamp(value, 1.0f, velocity, 0.7f, 1.0f / 60.0f);
        ASSERT_GE(value, previous);
        ASSERT_LE(value, 1.0f) << "no overshoot";
        previous = value;
        // Compares at 0.6, 1.2, 1.8, 2.4 and 3.0 s. The 0.01 of slack is for the difference
        // between frame steps and the exact curve.
        if (frame % 36 == 0) {
            EXPECT_NEAR(value, exact(frame / 60.0), 0.01) << frame;
        }
    }
    // A frame of zero length must return the value unchanged, although the velocity is left over
    // from the run above.
    EXPECT_EQ(SceneLoader::SmoothDamp(0.25f, 1.0f, velocity, 0.7f, 0.0f), 0.25f) << "a paused frame";
}

class SceneLoaderTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        Scenes::AddToBuild("Warmup", [this] {
            SceneLoader& loader = SceneObject::Create("Loader").AddComponent<SceneLoader>();
            loader.gameState = &*gameState;
            loader.DoNotOverrideCurrentLoadedScene = true;
            SceneObject& screenObject = SceneObject::Create("LoadingScreen");
            screenObject.SetParent(&loader.Host());
            loader.LoadingScreen = screenObject.AddComponent<SceneLoadingScreen>();
        });
        // GameThing has no task but to mark the scene: a new one appearing means that the swap has
        // taken place.
        Scenes::AddToBuild("Game", [] { SceneObject::Create("GameThing"); });
        Scenes::LoadSceneImmediate(0);
        // The load routine sets this to 0 when it ends. Starting from -1 makes that moment visible
        // to the loops that wait for it.
        gameState->CurrentScene = -1;
    }

    // Frames from the swap to the end of the load routine.
    int FramesAfterActivation() {
        // On a reload the old scene already holds an object of this name, so it is remembered and
        // only a different one counts as the swap. Hitting the 400-frame limit gives -1, which
        // fails the callers' range checks.
        engine::Ref<SceneObject> before = engine::FindByName("GameThing");
        int activatedAt = -1;
        for (int frame = 1; frame <= 400; ++frame) {
            FrameLoop::RunFrame();
            SceneObject* thing = engine::FindByName("GameThing");
            if (activatedAt < 0 && thing != nullptr && thing != before.Get()) activatedAt = frame;
            if (gameState->CurrentScene == 0) return frame - activatedAt;
        }
        return -1;
    }
};

TEST_F(SceneLoaderTest, KeepsGoingSixTenthsOfAScaledSecondAfterActivation) {
    SceneLoader::Load(SceneLoader::GameScene::GAME);
    int frames = FramesAfterActivation();
    EXPECT_NEAR(frames, 36, 1) << "0.6 s at 60 frames a second";
    EXPECT_NE(engine::FindByName("GameThing"), nullptr);
    ASSERT_TRUE(SceneLoader::INSTANCE) << "the loader is kept";

    engine::Time::SetTimeScale(0.5f);  // slow motion lengthens the wait
    // The first load left this at 0, which would end the wait on its first frame. At half speed
    // 0.6 scaled seconds last 1.2 real ones: 1.2 * 60 = 72 frames.
    gameState->CurrentScene = -1;
    SceneLoader::Load(SceneLoader::GameScene::GAME);
    EXPECT_NEAR(FramesAfterActivation(), 72, 2);
}

TEST_F(SceneLoaderTest, LoadingScreenFadesAndTheBarFills) {
    SceneLoader& loader = *SceneLoader::INSTANCE;
    SceneLoadingScreen& screen = *loader.LoadingScreen;
    EXPECT_FALSE(screen.Host().ActiveSelf()) << "hidden when the loader is created";
    loader.useLoadingScreen = true;
    loader.useLoadingProgression = true;
    SceneLoader::Load(SceneLoader::GameScene::GAME);
    EXPECT_TRUE(screen.Host().ActiveSelf());
    EXPECT_EQ(screen.State, SceneLoadingScreen::LoadingState::In);
    // The transition takes 1 s, or 60 frames, and one more is allowed for its start.
    FrameLoop::StepFrames(61);
    EXPECT_FLOAT_EQ(screen.transitionOpacity, 1.0f);
    EXPECT_EQ(Scenes::ActiveSceneIndex(), 0) << "the load starts once the screen is opaque";
    float lastFill = 0.0f;
    // The bar may pause but not move back. The loop ends with the load routine, so lastFill holds
    // the final value, and the frame limit keeps a stuck load from hanging the test.
    for (int frame = 0; frame < 400 && gameState->CurrentScene != 0; ++frame) {
        FrameLoop::RunFrame();
        EXPECT_GE(screen.progressBarFill, lastFill);
        lastFill = screen.progressBarFill;
    }
    // 0.6 s after the activation point, with 0.7 s of smoothing, the bar is about half full.
    EXPECT_NEAR(lastFill, 0.5f, 0.1f);
    EXPECT_EQ(Scenes::ActiveSceneIndex(), 1);
    EXPECT_EQ(screen.State, SceneLoadingScreen::LoadingState::None) << "hiding the panel";
    // 0.5 s and 1 s one after the other are 90 frames, which leaves 30 to spare.
    FrameLoop::StepFrames(120);  // the panel (0.5 s), then the transition (1 s)
    EXPECT_FALSE(screen.Host().ActiveSelf()) << "hidden after fading out";
    EXPECT_FLOAT_EQ(screen.transitionOpacity, 0.0f);
    EXPECT_FLOAT_EQ(screen.loadingScreenOpacity, 0.0f);
}

// The build now holds Warmup, Game and Extra. The message counts 2, so the warm-up scene is left
// out of the comparison with the single enum entry. A mismatch refuses the load and stays in the
// current scene.
TEST_F(SceneLoaderTest, WrongSceneCountLoadsNothing) {
    Scenes::AddToBuild("Extra", [] {});
    engine::ScopedLogCapture log;
    SceneLoader::Load(SceneLoader::GameScene::GAME);
    FrameLoop::StepFrames(10);
    EXPECT_TRUE(
        log.Contains("Error in the scenes count ! Please load all the scene in enum, loaded scenes count = "
                     "2, scenes in enum count = 1"));
    EXPECT_EQ(Scenes::ActiveSceneIndex(), 0);
}

TEST_F(SceneLoaderTest, SecondLoaderLosesItsObject) {
    SceneObject& copy = SceneObject::Create("LoaderCopy");
    // The weak reference is what gets checked, because copy itself refers to a destroyed object
    // after the next frame. The newcomer loses its whole object and the first loader stays the
    // instance.
    engine::Ref<SceneObject> copyRef = copy;
    copy.AddComponent<SceneLoader>();
    FrameLoop::RunFrame();
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(SceneLoader::INSTANCE->Name(), "Loader");
}

}  // namespace
