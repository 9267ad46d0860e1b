/*
 * Adds two behaviours to the death of a big enemy. The chest goes through the normal enemy death,
 * then a routine swaps its model for the opening effects and, after a delay, shows the money
 * offer. The dynamite component listens to the enemy's death event while enabled and answers with
 * splash damage, an explosion effect and a mark on the ground.
 */
#include "battle/agents/FlyingChest.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/ecs/EntityComponents.h"
#include "battle/events/SceneEventHandler.h"
#include "engine/core/Log.h"
#include "foundation/pool/EffectPoolers.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/MoneyBonusRvMenu.h"

// [SECTION] FlyingChest

void FlyingChest::Prepare() {
    SingleEnemy::Prepare();
    // Opening hides the model, so preparing the chest shows it again.
    if (engine::SceneObject* g = graphics.Get()) g->SetActive(true);
}

void FlyingChest::Die() {
    SingleEnemy::Die();
    // The base death has already started the countdown that destroys the host, so the popup delay
    // has to end before kDestroyDelay does.
    StartRoutine(OpenAndOffer());
}

engine::Routine FlyingChest::OpenAndOffer() {
    for (const engine::Ref<engine::SceneObject>& fx : chestOpeningFx)
        if (engine::SceneObject* o = fx.Get()) o->SetActive(true);
    if (engine::SceneObject* o = destroyFx.Get()) o->SetActive(true);
    if (engine::SceneObject* g = graphics.Get()) g->SetActive(false);
    co_await engine::WaitSeconds{delayBeforePopup};
    CorvaneTools::Menus::MenuManager* menus = CorvaneTools::Menus::MenuManager::Instance();
    ::Menus::MoneyBonusRvMenu* offer = menus ? menus->menuList.moneyBonusRvMenu.Get() : nullptr;
    if (!offer) {
        engine::Log::Warning("FlyingChest: no moneyBonusRvMenu in the menu list; the chest's offer is skipped");
        co_return;
    }
    offer->Show();
}

// [SECTION] ExplodeOnDeath

void ExplodeOnDeath::OnCreated() {
    enemy = Host().TryGetComponent<SingleEnemy>();
}

void ExplodeOnDeath::OnEnabled() {
    // With no enemy beside it the token stays 0, which OnDisabled reads as nothing to unsubscribe.
    if (SingleEnemy* e = enemy.Get()) token = e->OnDeath.Subscribe([this](SingleEnemy* dead) { Explode(dead); });
    if (engine::SceneObject* d = dynamiteObject.Get()) d->SetActive(true);
}

void ExplodeOnDeath::OnDisabled() {
    if (SingleEnemy* e = enemy.Get(); e && token != 0) e->OnDeath.Unsubscribe(token);
    token = 0;
}

void ExplodeOnDeath::Explode(SingleEnemy* dead) {
    (void)dead;
    engine::SceneObject* centre = explosionCenter.Get();
    const glm::vec3 p = centre ? centre->Position() : Host().Position();
    if (SceneEventHandler* hub = SceneEventHandler::Instance()) {
        hub->CreateSplashHitAt(p, explosionRadius, explosionDamage, DamageType::Physic, 0.05f);
        hub->CreateGroundExplosionFx(p, glm::vec3(0.0f, 1.0f, 0.0f), 15.0f, false);
    }
    // The mark is dropped to ground height: a blast at (3, 12, 7) leaves it at (3, 0, 7).
    if (GroundImpactPooler* marks = GroundImpactPooler::Instance())
        marks->CreateInstance(glm::vec3(p.x, 0.0f, p.z), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 1.0f);
    if (engine::SceneObject* d = dynamiteObject.Get()) d->SetActive(false);
}
