/*
 * Turns a contact into a payment. When an object carrying a collecter enters a pick-up, the
 * pick-up marks itself taken, hides, switches its colliders off and, for gold, pays the collecter.
 * Magnet zones filter contacts the same way but run a per-frame routine that draws their target to
 * the collecter. Restarting a pick-up undoes all of this so it can be taken again.
 */
#include "meta/battlebonus/PowerUp.h"

#include <glm/glm.hpp>

#include "engine/physics/ScenePhysics.h"
#include "engine/time/Time.h"
#include "flow/state/GameState.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/CurrencyMenu.h"

namespace {

// Only the first touch counts, and an other object that no longer exists gives null.
PowerUpCollecter* CollecterOf(const engine::SceneContact& contact) {
    engine::SceneObject* other = contact.other.Get();
    return contact.phase == engine::ContactPhase::Enter && other ? other->TryGetComponent<PowerUpCollecter>()
                                                                 : nullptr;
}

}  // namespace

void PowerUp::OnContact(const engine::SceneContact& contact) {
    if (PowerUpCollecter* collector = CollecterOf(contact); collector && !IsCollected) Collect(*collector);
}

void PowerUp::SetColliderEnabled(bool value) {
    for (engine::SceneBody* body : Host().GetComponents<engine::SceneBody>()) body->SetEnabled(value);
    for (engine::FlatVolume* volume : Host().GetComponents<engine::FlatVolume>()) volume->SetEnabled(value);
}

void PowerUp::Collect(PowerUpCollecter& /*collector*/) {
    // Set before listeners run, so another contact during the event cannot take it twice.
    IsCollected = true;
    OnCollect.Invoke();
    SetColliderEnabled(false);
    if (engine::SceneObject* visible = rnd.Get()) visible->SetActive(false);
}

void PowerUp::Restart() {
    if (engine::SceneObject* visible = rnd.Get()) visible->SetActive(true);
    SetColliderEnabled(true);
    IsCollected = false;
    if (Magnetism* magnet = Host().TryGetComponentInChildren<Magnetism>()) magnet->ResetTarget();
}

// The payment comes last and does not depend on the menu: without one, only the icon is missing.
void GoldPowerUp::Collect(PowerUpCollecter& collector) {
    PowerUp::Collect(collector);
    if (auto* manager = CorvaneTools::Menus::MenuManager::Instance())
        if (Menus::CurrencyMenu* currency = manager->menuList.CurrencyMenu()) currency->CollectCurrency(Host().Position());
    collector.Get(amountPerCollect);
}

// The counter adds up money, not pick-ups, and still counts without a game state.
void PowerUpCollecter::Get(int value) {
    collectCount += value;
    if (gameState) gameState->playerSave->GainMoney(value, PlayerSave::EconomyLocation::Undefined);
}

void Magnetism::OnContact(const engine::SceneContact& contact) {
    if (!CollecterOf(contact)) return;
    if (OnlyOnce && doneOnce) return;
    MoveToTarget(*contact.other.Get());
    doneOnce = true;
}

void Magnetism::MoveToTarget(engine::SceneObject& destination) {
    if (!target.Get()) return;
    // Two pulls at once would fight over the target's position.
    StopRoutine(tween);
    tween = StartRoutine(Move(&destination));
}

engine::Routine Magnetism::Move(engine::Ref<engine::SceneObject> destination) {
    const glm::vec3 start = target.Get() ? target.Get()->Position() : glm::vec3(0.0f);
    float t = 0.0f;
    while (t < duration) {
        engine::SceneObject* moved = target.Get();
        engine::SceneObject* to = destination.Get();
        if (!moved || !to) co_return;  // ends where the target stands
        // The start is fixed but the end follows the collecter: at t 0.25 of 0.5 the target is
        // halfway to where the collecter is now.
        moved->SetPosition(glm::mix(start, to->Position(), t / duration));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
}

void Magnetism::ResetTarget() {
    Host().SetPosition(startPosition);
    StopRoutine(tween);
    doneOnce = false;
}
