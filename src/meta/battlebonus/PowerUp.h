#pragma once
// Money pick-ups placed in a level: the player's collector touching one takes it (one icon flies
// to the money counter); a magnet zone around it may pull it toward the collector first.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

class GameState;
class PowerUpCollecter;

class PowerUp : public engine::Component {
public:
    engine::Ref<engine::SceneObject> rnd;  // the visible part
    engine::Event<> OnCollect;
    bool IsCollected = false;

    virtual void Collect(PowerUpCollecter& collector);
    void Restart();

protected:
    void OnContact(const engine::SceneContact& contact) override;
    void SetColliderEnabled(bool value);
};

class GoldPowerUp : public PowerUp {
public:
    int amountPerCollect = 1;
    void Collect(PowerUpCollecter& collector) override;
};

class PowerUpCollecter : public engine::Component {
public:
    GameState* gameState = nullptr;
    int collectCount = 0;

    void Get(int value);

protected:
    void OnFirstFrame() override { collectCount = 0; }
};

class Magnetism : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;  // what is moved
    bool OnlyOnce = false;
    float duration = 0.5f;
    bool doneOnce = false;
    glm::vec3 startPosition{0.0f};

    void ResetTarget();
    void MoveToTarget(engine::SceneObject& destination);

protected:
    void OnCreated() override { startPosition = Host().Position(); }
    void OnContact(const engine::SceneContact& contact) override;

private:
    engine::Routine Move(engine::Ref<engine::SceneObject> destination);
    engine::RoutineHandle tween;
};
