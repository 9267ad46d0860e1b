#include "content/BootScenes.h"

#include <memory>

#include <glm/vec3.hpp>

#include "battle/player/GamePlayerHandler.h"
#include "content/BattlefieldDressing.h"
#include "content/LevelInterface.h"
#include "content/LevelTemplates.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "flow/level/LevelController.h"
#include "flow/scenes/GameStarter.h"
#include "flow/scenes/OriginStarter.h"
#include "flow/scenes/SceneLoader.h"
#include "flow/scenes/SetTargetFrameRate.h"
#include "flow/scenes/SplashScreen.h"
#include "flow/state/GameState.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/touch/TouchInputHandler.h"
#include "presentation/hud/UICamera.h"
#include "presentation/menus/MenuManager.h"

namespace content {

using engine::SceneObject;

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

void BuildGameScene(GameState& gameState) {
    BuildLevelInterface();
    SceneObject::Create("SoundManager").AddComponent<CorvaneTools::SoundManager::SoundManager>();
    SceneObject::Create("TouchInputHandler")
        .AddComponent<CorvaneTools::TouchInput::TouchInputHandler>(
            std::make_shared<CorvaneTools::TouchInput::TouchManagerSettings>());
    SceneObject::Create("UICamera").AddComponent<UICamera>().isMainUICamera = true;

    BuildBattlefieldDressing();  // what the player sees until the battle and the interface are wired

    SceneObject& spawn = SceneObject::Create("PlayerStart");
    spawn.SetTag("Respawn");
    spawn.SetLocalPosition(glm::vec3(0.0f, 0.0f, -20.0f));

    LevelController& level = BuildLevelLoopObjects();

    GameStarter& starter = SceneObject::Create("GameStarter").AddComponent<GameStarter>();
    starter.gameState = &gameState;
    starter.loadPersistentData = true;
    starter.level = level;
    GameState* state = &gameState;
    starter.playerTemplate = [state]() -> SceneObject& {
        SceneObject& player = SceneObject::Create("Player");
        SceneObject& camera = SceneObject::Create("MainCamera", player);
        camera.SetLocalPosition(glm::vec3(0.0f, 3.0f, 0.0f));
        GamePlayerHandler& handler = player.AddComponent<GamePlayerHandler>();
        handler.gameState = state;
        handler.mainCam = camera;
        return player;
    };
}

void InstallBootScenes(GameState& gameState) {
    RegisterLevelTemplates();
    GameState* state = &gameState;
    engine::Scenes::SetBuildList({
        {"Warmup", [state] { BuildWarmupScene(*state); }},
        {"Game", [state] { BuildGameScene(*state); }},
    });
}

}  // namespace content
