/*
 * Copies a projectile template's settings onto its entity as components, adding the two optional
 * ones only when their switch is on.
 */
#include "battle/projectile/ProjectileAuthoring.h"

void ProjectileAuthoring::OnConvert(engine::Entity entity, engine::World& manager) {
    manager.Add(entity, ProjectileTag{0});
    manager.Add(entity, ForceDestroy{false});
    ProjectileHit hit;
    hit.createCrowdExplosion = createCrowdExplosionOnHit;
    hit.createMountainsExplosion = createMountainsExplosionOnHit;
    hit.destroyOnGroundCollision = destroyOnGroundCollision;
    hit.destroyOnBigEnemyCollision = destroyOnBigEnemyCollision;
    hit.explodeOnGroundImpact = explodeOnGroundImpact;
    hit.createSplash = createSplash;
    hit.createSplashAtGroundImpact = createSplashAtGroundImpact;
    hit.splashRadius = splashRadius;
    hit.explosionFxSize = fxSize;
    hit.groundImpactFxSize = groundImpactFxSize;
    hit.createSlowmo = createSlowmo;
    hit.hitImpactForce = hitImpactForce;
    hit.triggerAnyEnemy = triggerAnyEnemy;
    hit.projectileType = type;
    manager.Add(entity, hit);
    // Separate from TimeToLive below: with explodeOnExpire on and the other defaults kept, the
    // entity carries 3 s here and 5 s there.
    if (explodeOnExpire) manager.Add(entity, ExploseOnExpire{expiringLifeTime});
    manager.Add(entity, TimeToLive{lifetime});
    if (updateHybridObjectPerFrame) manager.Add(entity, ProjectileUpdateTag{});
}
