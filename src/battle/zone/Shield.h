#pragma once
// A shield carried by a shield-bearing enemy: a physics entity that follows this scene object,
// blocks ray-cast shots and plays a hit reaction when a projectile touches it.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/World.h"
#include "foundation/sound/Sound.h"

class Shield : public engine::Component {
public:
    engine::Entity entityAttached;
    std::shared_ptr<engine::Animator> anim;
    engine::Ref<CorvaneTools::SoundManager::Sound> shieldHitSound;
    float minDelayBetweenSound = 0.1f;  // seconds of game time
    double lastSoundTime = -1.0e9;
    engine::World* world = nullptr;
    engine::World* manager = nullptr;
    int hitCount = 0;  // reactions played, for the battle's tests

    void AttachedEntity(engine::Entity e) { entityAttached = e; }
    void BeenHit();

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;
};

class ShieldedEnemy : public engine::Component {
public:
    engine::Ref<Shield> shield;
    Shield* GetShield() const { return shield.Get(); }
};
