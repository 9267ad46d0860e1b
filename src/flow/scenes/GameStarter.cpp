/*
 * Brings the game scene into a playable state on each load and stamps the profile when the
 * application quits. InitManagers works in a fixed order: profile, session count, cameras, sound,
 * menus, touch input, and last the level. A missing piece is logged and the remaining steps still
 * run. The session part depends on a flag that OriginStarter raises and this code lowers.
 */
#include "flow/scenes/GameStarter.h"

#include <climits>

#include "battle/player/GamePlayerHandler.h"
#include "engine/core/Log.h"
#include "flow/level/LevelController.h"
#include "flow/scenes/SceneLoader.h"
#include "flow/state/GameState.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/touch/TouchInputHandler.h"
#include "foundation/utils/Haptics.h"
#include "presentation/hud/UICamera.h"
#include "presentation/menus/MenuManager.h"

void GameStarter::OnEnabled() {
    Haptics::InitializeLibrary();
}

void GameStarter::OnDisabled() {
    Haptics::ReleaseLibrary();
}

void GameStarter::InitManagers() {
    // Reloads of the game scene show no loading screen. A missing loader was reported by LoadGame.
    if (SceneLoader* loader = SceneLoader::INSTANCE.Get()) loader->useLoadingScreen = false;

    if (gameState == nullptr) {
        engine::Log::Error("GameStarter: no game state; the profile is not loaded");
    } else {
        // This reference is used again after LoadAll, so LoadAll has to fill the existing profile
        // object, not replace it.
        PlayerSave& profile = *gameState->playerSave;
        if (loadPersistentData) {
            gameState->LoadAll();
            engine::Log::Info("load last time played = " + profile.lastTimePlayedString);
        }
        // Tested after the load, so the flag reflects the stored profile when loadPersistentData
        // is set.
        if (!profile.HasAlreadyLaunchApp) {
            profile.HasAlreadyLaunchApp = true;
            gameState->SaveAll();
        }
        // Lowered again at the end of this block, so a reload of the game scene does not count as
        // another session.
        if (gameState->NewSessionLoad) {
            engine::Log::Info("New session load");
            // Stops at INT_MAX, because going past it would overflow a signed int.
            if (profile.SessionCount < INT_MAX) profile.SessionCount += 1;
            gameState->SaveAll();
            // Set before LaunchLevel at the end of InitManagers, so the level's Begin routine can
            // already see it.
            if (LevelController* driver = level.Get()) driver->FirstSessionLevel = true;
            gameState->NewSessionLoad = false;
        }
    }

    if (UICamera* uiCamera = UICamera::mainInstance.Get()) {
        // Null both when there is no player and when the player is of another type. The camera is
        // then not registered and the start goes on.
        auto* player = dynamic_cast<GamePlayerHandler*>(playerHandler.Get());
        if (player != nullptr)
            if (engine::SceneObject* camera = player->mainCam.Get()) uiCamera->RegisterToCamera(*camera);
        // The world-map and chest-room cameras join here once the world map and the chest room exist.
    } else {
        engine::Log::Error("No main UI camera found in scene");
    }

    // Without a game state the sound stays on.
    bool muted = gameState != nullptr && gameState->playerSave->muteSound;
    if (auto* sound = CorvaneTools::SoundManager::SoundManager::Instance())
        sound->MuteAll(muted);
    else
        engine::Log::Error("GameStarter: no SoundManager in the loaded scenes");
    if (auto* menus = CorvaneTools::Menus::MenuManager::Instance())
        menus->HideAllMenusImmediately();
    else
        engine::Log::Error("GameStarter: no MenuManager in the loaded scenes");
    if (auto* touch = CorvaneTools::TouchInput::TouchInputHandler::INSTANCE())
        touch->Initialise();
    else
        engine::Log::Error("GameStarter: no TouchInputHandler in the loaded scenes");
    LaunchLevel();
}

// Does nothing, and logs nothing, when loadLevel is off. Otherwise the level's Begin routine runs
// on this component.
void GameStarter::LaunchLevel() {
    if (!loadLevel) return;
    if (LevelController* driver = level.Get())
        StartRoutine(driver->Begin());
    else
        engine::Log::Error("GameStarter: no level driver; the level does not start");
}

void GameStarter::OnApplicationQuit() {
    if (gameState == nullptr) return;
    PlayerSave& profile = *gameState->playerSave;
    // The time has to be set before SaveAll, or the file would keep the previous one.
    profile.SetLastTimePlayedToNow();
    engine::Log::Info("save with last time played = " + profile.lastTimePlayedString);
    gameState->SaveAll();
}
