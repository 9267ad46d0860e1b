#pragma once
// The player root of the game scene: the world save is loaded when the scene starter initialises
// it; the level loop starts and stops play. It joins the rack to the shoot input and the world
// run's health to death.
#include "battle/player/CameraHandler.h"
#include "battle/player/PlayerDeath.h"
#include "battle/player/PlayerFirstLevelInput.h"
#include "battle/player/PlayerHandler.h"
#include "battle/player/PlayerInputs.h"
#include "battle/player/PlayerStats.h"
#include "battle/weapons/PlayerWeapon.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class GameState;
class PlayerWorldSave;
class LevelDesign;
class PlayerBonus;
class PostProcessController;

class GamePlayerHandler : public PlayerHandler {
public:
    GameState* gameState = nullptr;  // the run's game state; not owned
    engine::Ref<engine::SceneObject> avatarTransform;
    engine::Ref<engine::SceneObject> aimer;  // the aim pivot
    engine::Ref<PlayerWeapon> playerWeapon;
    engine::Ref<PlayerDeath> death;
    engine::Ref<PlayerBonus> playerBonus;
    engine::Ref<PlayerStats> stats;
    engine::Ref<PlayerFirstLevelInput> FirstInput;
    engine::Ref<PlayerControlInput> controlInput;
    engine::Ref<PlayerShootInput> shootInput;
    engine::Ref<engine::SceneObject> mainCam;
    engine::Ref<CameraHandler> camHandler;
    engine::Ref<PostProcessController> postProcess;
    bool isPlaying = false;

    void Initialise() override;
    void StartPlaying(LevelDesign* levelDesign);
    void StopPlaying();
    // A red pulse and, for hits above 9, a soft haptic; every hit the world run's health takes.
    void TakeDamage(int dmg);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Subscription weaponChange;
    engine::SubscriptionToken critical = 0;
    engine::SubscriptionToken hurt = 0;
    PlayerWorldSave* criticalSource = nullptr;
};
