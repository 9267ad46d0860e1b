#pragma once
// The zone in front of the player: enemy hits become health loss, and every wallUnitHealthTreshold
// of damage (strictly more) breaks one stage of the wall.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class GamePlayerHandler;
class PlayerHealth;

class PlayerProtectedZone : public engine::Component {
public:
    engine::Ref<engine::SceneObject> destructionFx;  // shown when a stage breaks
    engine::Ref<engine::SceneObject> wall;           // its z places zone-hit effects
    int currentWallIndex = 0;
    int wallUnitHealthTreshold = 250;
    int wallUnitBuffer = 0;
    engine::Ref<GamePlayerHandler> player;
    engine::Event<int> OnWallStage;  // the new stage count, for the wall's look

    void DamageOnEnter(int damage);  // zone damage of one frame, in integers
    void BigEnemyDamage(int damage, glm::vec3 enemyPosition);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    PlayerHealth* Health() const;
    void CheckWall();
    void Shake() const;
};
