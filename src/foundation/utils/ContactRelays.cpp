/*
 * Passes a physics contact through one fixed sequence in OnContact and leaves the derived relays
 * to say which contacts they take and which callbacks hear them. Stay contacts skip the cool-down,
 * while enter and exit share a single gate, so either one closes it for both. Once a contact gets
 * through, the typed callback runs first, then Action, then, for enter and exit, the untyped
 * event.
 */
#include "foundation/utils/ContactRelays.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

namespace Tinkerkit {

bool ContactRelay::PassesFilter(const engine::SceneContact& contact) const {
    if (tagFilter.empty()) return true;
    // With a filter set, a contact whose other object is already gone fails; without one it
    // passes.
    const engine::SceneObject* other = contact.other.Get();
    return other && other->CompareTag(tagFilter);
}

bool ContactRelay::IsOpen() {
    if (!allowInOut && engine::Time::GameTime() >= cooldownEnd) allowInOut = true;
    return allowInOut;
}

void ContactRelay::OnContact(const engine::SceneContact& contact) {
    if (!Accepts(contact) || !Active() || !PassesFilter(contact)) return;
    if (contact.phase == engine::ContactPhase::Stay) {
        Typed(contact.phase, contact);
        Action(contact.phase, contact);
        return;
    }
    // A contact refused here is dropped, not queued: with a delay of 1.5, an enter at 10.0 closes
    // the gate until 11.5 and an exit at 11.0 goes unheard.
    if (!IsOpen()) return;
    Typed(contact.phase, contact);
    Action(contact.phase, contact);
    (contact.phase == engine::ContactPhase::Enter ? OnEnter : OnExit).Invoke();
    if (waitDelay) {
        allowInOut = false;
        cooldownEnd = engine::Time::GameTime() + static_cast<double>(delay);
    }
}

namespace {
template <class F>
void Call(const F& f, const engine::SceneContact& contact) {
    // Calling an empty std::function throws, so an unassigned callback is skipped.
    if (f) f(contact);
}
}  // namespace

void ActionTrigger::Typed(engine::ContactPhase phase, const engine::SceneContact& contact) {
    Call(phase == engine::ContactPhase::Enter  ? OnEnterTrigger
         : phase == engine::ContactPhase::Stay ? OnStayTrigger
                                               : OnExitTrigger,
         contact);
}

void ActionCollision::Typed(engine::ContactPhase phase, const engine::SceneContact& contact) {
    if (phase == engine::ContactPhase::Stay) return;  // collisions relay enter and exit only
    Call(phase == engine::ContactPhase::Enter ? OnEnterCollider : OnExitCollider, contact);
}

void ActionTrigger2D::Typed(engine::ContactPhase phase, const engine::SceneContact& contact) {
    if (phase == engine::ContactPhase::Stay) return;
    Call(phase == engine::ContactPhase::Enter ? OnEnterTrigger : OnExitTrigger, contact);
}

namespace {
void DestroyEntering(bool destroy, engine::ContactPhase phase, const engine::SceneContact& contact) {
    if (!destroy || phase != engine::ContactPhase::Enter) return;
    // OnEnterTrigger has already run when this destroys the object, but OnEnter is raised
    // afterwards.
    if (engine::SceneObject* other = contact.other.Get()) engine::Destroy(*other);
}
}  // namespace

void GenericTrigger::Action(engine::ContactPhase phase, const engine::SceneContact& contact) {
    DestroyEntering(DestroyOnEnter, phase, contact);
}

void GenericTrigger2D::Action(engine::ContactPhase phase, const engine::SceneContact& contact) {
    DestroyEntering(DestroyOnEnter, phase, contact);
}

void ApplyFriction::OnCreated() {
    rbodies.clear();
    for (engine::SceneBody* body : Host().GetComponentsInChildren<engine::SceneBody>(true)) rbodies.push_back(body);
}

void ApplyFriction::OnPhysicsStep() { Step(engine::Time::PhysicsStep()); }

void ApplyFriction::Step(float seconds) {
    if (!IsEnabled) return;
    // Velocity 10 with factor -0.5 and a step of 0.02 s adds an impulse of -0.1.
    for (const auto& ref : rbodies)
        if (engine::SceneBody* body = ref.Get()) body->AddImpulse(body->Velocity() * frictionForce * seconds);
}

}  // namespace Tinkerkit
