#pragma once
// One per scene: finds the loader and the player when created, and on its first frame runs
// the scene's start-up in a fixed order: loader, player, the scene's managers, the custom
// load, then every AutoBehaviour of the loaded scenes.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class PlayerHandler;
class SceneLoader;

class SceneStarter : public engine::Component {
public:
    engine::Ref<SceneLoader> sceneManager;
    // Builds the player object when the scene holds no player (may be empty).
    std::function<engine::SceneObject&()> playerTemplate;
    engine::Ref<PlayerHandler> playerHandler;

    void LoadGame();

protected:
    virtual void InitManagers() = 0;
    virtual void CustomLoad() {}
    // The player at the "Respawn" object's pose, else at the origin.
    virtual void SetPlayerAtSpawn();

    void OnCreated() override;
    void OnFirstFrame() override { LoadGame(); }
};
