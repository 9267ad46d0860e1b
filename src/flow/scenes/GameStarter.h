#pragma once
// The game scene's starter, run on every load of the game scene: the profile, the session
// count (once per process), interface cameras, mute, menus, touch input, then the level.
#include "engine/core/Ref.h"
#include "flow/scenes/SceneStarter.h"

class GameState;
class LevelController;

class GameStarter : public SceneStarter {
public:
    GameState* gameState = nullptr;  // the run's game state; not owned
    bool loadPersistentData = false;
    bool loadLevel = true;
    engine::Ref<LevelController> level;

    void LaunchLevel();

protected:
    void InitManagers() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnApplicationQuit() override;
};
