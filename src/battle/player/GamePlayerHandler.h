#pragma once
// The player root of the game scene, as far as start-up uses it: the world save is loaded
// when the scene starter initialises it.
#include "battle/player/PlayerHandler.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class GameState;

class GamePlayerHandler : public PlayerHandler {
public:
    GameState* gameState = nullptr;  // the run's game state; not owned
    engine::Ref<engine::SceneObject> mainCam;

    void Initialise() override;
};
