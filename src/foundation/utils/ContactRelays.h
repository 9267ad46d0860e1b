#pragma once
// Relays that turn the scene physics' contact callbacks into authored events: a tag filter and an
// optional cool-down after each enter or exit. The cool-down is a game-time deadline, so it reopens
// by itself once game time passes it, even if the relay was switched off meanwhile.
// ActionTrigger takes trigger contacts of scene bodies, ActionCollision solid ones, ActionTrigger2D
// those of flat volumes (interface space).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/ScenePhysics.h"

namespace Tinkerkit {

using TriggerEvent = engine::SceneContact;
using CollisionEvent = engine::SceneContact;

// What every relay shares: the filter, the gate and the events.
class ContactRelay : public engine::Component {
public:
    engine::Event<> OnEnter, OnExit;
    bool allowInOut = true;
    float delay = 1.5f;  // seconds of game time
    std::string tagFilter;  // empty: any
    bool waitDelay = false;

    bool PassesFilter(const engine::SceneContact& contact) const;
    // Open, or its cool-down ended: reopens.
    bool IsOpen();
    double CooldownEnd() const { return cooldownEnd; }

protected:
    // Which contacts this relay takes.
    virtual bool Accepts(const engine::SceneContact& contact) const = 0;
    virtual bool Active() const { return true; }
    virtual void Typed(engine::ContactPhase phase, const engine::SceneContact& contact) = 0;
    virtual void Action(engine::ContactPhase phase, const engine::SceneContact& contact) {
        (void)phase;
        (void)contact;
    }
    void OnContact(const engine::SceneContact& contact) override;

private:
    double cooldownEnd = 0.0;
};

class ActionTrigger : public ContactRelay {
public:
    std::function<void(const TriggerEvent&)> OnEnterTrigger, OnStayTrigger, OnExitTrigger;

protected:
    bool Accepts(const engine::SceneContact& c) const override { return c.isTrigger && !c.isFlat; }
    void Typed(engine::ContactPhase phase, const engine::SceneContact& contact) override;
};

class ActionCollision : public ContactRelay {
public:
    bool IsActive = false;  // true from the first frame
    std::function<void(const CollisionEvent&)> OnEnterCollider, OnExitCollider;

protected:
    void OnFirstFrame() override { IsActive = true; }
    bool Active() const override { return IsActive; }
    bool Accepts(const engine::SceneContact& c) const override { return !c.isTrigger && !c.isFlat; }
    void Typed(engine::ContactPhase phase, const engine::SceneContact& contact) override;
};

class ActionTrigger2D : public ContactRelay {
public:
    std::function<void(const TriggerEvent&)> OnEnterTrigger, OnExitTrigger;

protected:
    bool Accepts(const engine::SceneContact& c) const override { return c.isFlat; }
    void Typed(engine::ContactPhase phase, const engine::SceneContact& contact) override;
};

// Destroys what enters, when asked to.
class GenericTrigger : public ActionTrigger {
public:
    bool DestroyOnEnter = false;

protected:
    void Action(engine::ContactPhase phase, const engine::SceneContact& contact) override;
};

class GenericTrigger2D : public ActionTrigger2D {
public:
    bool DestroyOnEnter = false;

protected:
    void Action(engine::ContactPhase phase, const engine::SceneContact& contact) override;
};

class GenericCollision : public ActionCollision {};

// A velocity-proportional force on every scene body at and below its object, each physics step
// while enabled; a negative factor brakes. Bodies destroyed since are skipped.
class ApplyFriction : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneBody>> rbodies;
    bool IsEnabled = false;
    float frictionForce = 0.0f;

    void EnableFriction(bool value) { IsEnabled = value; }
    void Step(float seconds);

protected:
    void OnCreated() override;
    void OnPhysicsStep() override;
};

}  // namespace Tinkerkit
