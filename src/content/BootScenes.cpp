/*
 * Fills the warm-up scene and the game scene with their objects and registers both as the build
 * list. Each builder creates the objects, then links them by pointer or reference, so an object
 * has to exist before the one that refers to it. Both scenes share the one GameState passed to
 * InstallBootScenes. In the game scene the menus are given that state first, then the field, the
 * map and the level objects are made, and the GameStarter comes near the end because it needs the
 * level and the recipe for the player.
 */
#include "content/BootScenes.h"

#include <memory>

#include <glm/vec3.hpp>

#include "content/BattlefieldDressing.h"
#include "content/EndScreens.h"
#include "content/LevelInterface.h"
#include "content/LevelTemplates.h"
#include "content/PlayerTemplate.h"
#include "content/WorldMapScene.h"
#include "devtools/DevTools.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "flow/level/LevelController.h"
#include "flow/level/LevelEndSounds.h"
#include "flow/scenes/GameStarter.h"
#include "flow/scenes/OriginStarter.h"
#include "flow/scenes/SceneLoader.h"
#include "flow/scenes/SetTargetFrameRate.h"
#include "flow/scenes/SplashScreen.h"
#include "flow/state/GameState.h"
#include "foundation/sound/AudioSourcePooler.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/touch/TouchInputHandler.h"
#include "content/TreasuryRoom.h"
#include "presentation/hud/UICamera.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/BetweenLevelMenus.h"
#include "presentation/screens/ArsenalMenu.h"
#include "presentation/screens/BossRewardMenu.h"
#include "presentation/screens/CurrencyMenu.h"
#include "services/ads/AdsManager.h"
#include "services/ads/Monetizer.h"

namespace content {

using engine::SceneObject;

// The splash screen is created before the OriginStarter because the starter is given a reference
// to it. Loader and starter both keep a pointer to gameState and do not copy it.
void BuildWarmupScene(GameState& gameState) {
    SceneObject& loaderObject = SceneObject::Create("SceneLoader");
    SceneLoader& loader = loaderObject.AddComponent<SceneLoader>();
    loader.gameState = &gameState;
    loader.StartScene = SceneLoader::GameScene::GAME;
    loader.DoNotOverrideCurrentLoadedScene = true;

    SceneObject::Create("FrameRate").AddComponent<SetTargetFrameRate>();

    SceneObject& splashObject = SceneObject::Create("SplashScreen");
    SplashScreen& splash = splashObject.AddComponent<SplashScreen>();

    OriginStarter& starter = SceneObject::Create("OriginStarter").AddComponent<OriginStarter>();
    starter.gameState = &gameState;
    starter.splashScreen = splash;
    starter.firstAppLaunchKey = OriginStarter::kFirstAppLaunchKey;
}

// BuildLevelInterface runs first because the lines after it look up the menu manager and its
// menus. Each lookup is checked, so a missing manager or menu is passed over and the rest of the
// scene is still built.
void BuildGameScene(GameState& gameState) {
    BuildLevelInterface();
    if (auto* menus = CorvaneTools::Menus::MenuManager::Instance())
        if (auto* currency = menus->menuList.currencyMenu.Get()) currency->SetGameState(&gameState);
    if (auto* menus = CorvaneTools::Menus::MenuManager::Instance()) BindEndScreens(menus->menuList, &gameState);
    if (auto* menus = CorvaneTools::Menus::MenuManager::Instance())
        if (auto* boss = menus->menuList.bossRewardMenu.Get()) boss->SetGameState(&gameState);
    if (auto* menus = CorvaneTools::Menus::MenuManager::Instance())
        if (auto* arsenal = menus->menuList.arsenalMenu.Get()) arsenal->SetGameState(&gameState);
    if (auto* menus = CorvaneTools::Menus::MenuManager::Instance())
        BetweenLevelMenus::SetGameState(menus->menuList, &gameState);
    // The ad controller is kept across loads: the first game scene makes it, with the banner on.
    if (!engine::FindFirst<Monetizer>()) SceneObject::Create("Monetizer").AddComponent<Monetizer>().showBanner = true;
    // The ad-state watcher only watches (the banner stays the controller's call); the safe areas
    // learn the banner's height from it.
    if (!CorvaneTools::NimboAds::AdsManager::Instance())
        SceneObject::Create("AdsManager").AddComponent<CorvaneTools::NimboAds::AdsManager>().showBannerAtStart = false;
    SceneObject::Create("SoundManager").AddComponent<CorvaneTools::SoundManager::SoundManager>();
    SceneObject::Create("AudioSourcePooler").AddComponent<CorvaneTools::SoundManager::AudioSourcePooler>();
    SceneObject::Create("TouchInputHandler")
        .AddComponent<CorvaneTools::TouchInput::TouchInputHandler>(
            std::make_shared<CorvaneTools::TouchInput::TouchManagerSettings>());
    SceneObject::Create("UICamera").AddComponent<UICamera>().isMainUICamera = true;

    // The field without a camera: the player's camera is the one that draws.
    BuildBattlefieldDressing({.withCamera = false});

    // The player stands on the fortified position, behind the wall.
    const glm::vec3 stand(0.0f, kPlatformTop, kPlayerEyeZ);
    // Marks the same point that BuildPlayer receives below: x 0, height 6.0 + 1.2 = 7.2, z 3. Both
    // use stand, so marker and player cannot drift apart.
    SceneObject& spawn = SceneObject::Create("PlayerStart");
    spawn.SetTag("Respawn");
    spawn.SetLocalPosition(stand);

    BuildWorldMap();
    // Must precede the treasury room, the end sounds and the starter, which all take this level
    // controller.
    LevelController& level = BuildLevelLoopObjects();
    BuildTreasuryRoom(level, gameState);
    SceneObject::Create("LevelEndSounds").AddComponent<LevelEndSounds>(level);

    GameStarter& starter = SceneObject::Create("GameStarter").AddComponent<GameStarter>();
    starter.gameState = &gameState;
    starter.loadPersistentData = true;
    starter.level = level;
    GameState* state = &gameState;
    // The player is not made here but when the starter calls this function. By then the locals of
    // this builder are gone, so the state pointer and the position are captured by value.
    starter.playerTemplate = [state, stand]() -> SceneObject& { return BuildPlayer(state, stand); };
    devtools::AddGameSceneTools(gameState);
}

// The lambdas are kept in the build list and run when a scene is built, so gameState must stay
// alive as long as scenes can load. The order of the entries has to match kWarmupSceneIndex (0)
// and kGameSceneIndex (1).
void InstallBootScenes(GameState& gameState) {
    RegisterLevelTemplates();
    GameState* state = &gameState;
    engine::Scenes::SetBuildList({
        {"Warmup", [state] { BuildWarmupScene(*state); }},
        {"Game", [state] { BuildGameScene(*state); }},
    });
}

}  // namespace content
