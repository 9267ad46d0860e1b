#pragma once
// What a projectile template says about its hits: converted into ProjectileTag, ProjectileHit,
// TimeToLive and, when asked, ExploseOnExpire and ProjectileUpdateTag. The damage is the spawner's.
#include "battle/ecs/EntityComponents.h"
#include "battle/spawn/EntitySpawner.h"

class ProjectileAuthoring : public Hordekit::EntitySpawner::SpawnAuthoring {
public:
    using ProjectileType = ::ProjectileType;

    float lifetime = 5.0f;  // seconds
    int damage = 1;         // not converted: the spawner sets the damage
    bool destroyOnGroundCollision = false;
    bool destroyOnBigEnemyCollision = false;
    bool explodeOnGroundImpact = true;
    float groundImpactFxSize = 0.0f;
    bool createCrowdExplosionOnHit = false;
    bool createMountainsExplosionOnHit = false;
    bool createSplash = false;
    bool createSplashAtGroundImpact = false;
    float splashRadius = 5.0f;
    float fxSize = 1.0f;
    bool createSlowmo = false;
    float hitImpactForce = 1.0f;
    bool explodeOnExpire = false;
    float expiringLifeTime = 3.0f;  // seconds
    bool triggerAnyEnemy = false;
    ProjectileType type = ProjectileType::CanonBall;
    bool updateHybridObjectPerFrame = false;

protected:
    void OnConvert(engine::Entity entity, engine::World& manager) override;
};

// On a ray-cast projectile template: the splash of its hits.
class RaycastProjectile : public engine::Component {
public:
    bool createSplashDamage = false;
    float splashRadius = 2.0f;
    ProjectileType type = ProjectileType::CanonBall;
};

// On a projectile template: the effect a ray-cast hit plays.
class ProjectileHitFx : public engine::Component {
public:
    TemplateRef fx;
};
