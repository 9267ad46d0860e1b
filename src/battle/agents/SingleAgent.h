#pragma once
// The scene-side agents linked to single entities: big enemies and the flying chest here, the
// allies in SingleAlly.h. The entity runs and takes the hits; the agent plays the model, shows the gauge,
// strikes the zone and dies with an animation. The entity systems reach agents through the links.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/anim/AnimatorComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ecs/Entity.h"
#include "engine/routine/Routine.h"

namespace Tinkerkit::UI {
class GaugeUI;
}
class PlayerProtectedZone;

class SingleAgent : public engine::Component {
public:
    bool IsDead() const { return isDead; }
    virtual void Prepare() {}
    virtual void InflictDamage() {}
    virtual void Die() { isDead = true; }

protected:
    bool isDead = false;
};

// On the animated model: the attack clip's event lands the blow.
class SingleAgentAnimationEvent : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<SingleAgent> agent;
    engine::Event<> onAttack;

    void Attack();
    void OnAnimationEvent(const engine::ClipEvent& event) override;
};

class SingleEnemy : public SingleAgent {
public:
    static constexpr float kDestroyDelay = 5.0f;  // seconds the body stays after death

    engine::Ref<engine::AnimatorComponent> anim;
    engine::Ref<engine::SceneObject> uiCanvas;
    engine::Ref<Tinkerkit::UI::GaugeUI> gauge;
    float delayGaugeActivation = 4.0f;  // seconds after the spawn, scaled time
    float restBetweenAttack = 2.0f;     // seconds between two attack triggers, scaled time
    int damagePerHit = 0;               // zone damage per blow
    engine::Ref<PlayerProtectedZone> playerZone;
    engine::RoutineHandle loopAttack;
    bool isAttacking = false;
    engine::Event<SingleEnemy*> OnDeath;
    bool isGrounded = true;  // allies and towers only chase grounded enemies

    void Setup(int health, int damagePerHitToZone, bool spawnKey);
    void SetHealth(float health);
    void Attack();
    void InflictDamage() override;
    void StopAttack();
    void Die() override;
    void RemoveImmediately();
    void SetAnimSpeed(float value);

private:
    engine::Routine ShowGaugeAfterDelay();
    engine::Routine AttackLoop();
    engine::Routine DestroyLater();
    engine::RoutineHandle gaugeRoutine;
};
