#pragma once
// The player root of the game scene: the world save is loaded when the scene starter initialises
// it; the level loop starts and stops play (shooting and death come with the weapons).
#include "battle/player/PlayerFirstLevelInput.h"
#include "battle/player/PlayerHandler.h"
#include "battle/player/PlayerWeapon.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class GameState;
class LevelDesign;

class GamePlayerHandler : public PlayerHandler {
public:
    GameState* gameState = nullptr;  // the run's game state; not owned
    engine::Ref<engine::SceneObject> mainCam;

    engine::Ref<PlayerFirstLevelInput> FirstInput;
    engine::Ref<PlayerWeapon> playerWeapon;
    bool isPlaying = false;

    void Initialise() override;
    void StartPlaying(LevelDesign* /*levelDesign*/) { isPlaying = true; }
    void StopPlaying();

protected:
    void OnCreated() override;
};
