#pragma once
// The flying chest: a big enemy that crosses the field high up; shot down, it bursts open and
// offers money for a video.
#include <vector>

#include "battle/agents/SingleAgent.h"

class FlyingChest : public SingleEnemy {
public:
    engine::Ref<engine::SceneObject> destroyFx;  // shown (with its children) when it opens
    engine::Ref<engine::SceneObject> graphics;   // the chest model
    float delayBeforePopup = 1.0f;               // seconds, scaled time; 5 or more never pops up
    std::vector<engine::Ref<engine::SceneObject>> chestOpeningFx;

    void Prepare() override;
    void Die() override;

private:
    engine::Routine OpenAndOffer();
};

// Beside a big enemy carrying dynamite: its death blows up everything around it.
class ExplodeOnDeath : public engine::Component {
public:
    engine::Ref<engine::SceneObject> explosionCenter;  // the host when unset
    float explosionRadius = 10.0f;
    float explosionDamage = 5.0f;
    engine::Ref<engine::SceneObject> dynamiteObject;  // shown while the enemy lives
    engine::Ref<SingleEnemy> enemy;

    void Explode(SingleEnemy* dead);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::SubscriptionToken token = 0;
};
