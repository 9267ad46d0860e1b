/*
 * Turns each template's authored fields into the components the battle systems query for. The
 * enemy and the ally each add a full set of their own, while the archer runs the ally's conversion
 * first and then adds a RangeAttack, so it also has everything an ally has. Values are copied at
 * conversion, so a later change to a template does not reach entities already made.
 */
#include "battle/damage/CrowdAuthorings.h"

void EnemyAuthoring::OnConvert(engine::Entity entity, engine::World& manager) {
    manager.Add(entity, MoveForward{glm::vec3(0.0f)});
    // A crowd member gets false here and a CrowdMember below; an enemy outside the crowd gets true
    // and no CrowdMember.
    manager.Add(entity, EnemyTag{!isCrowdMember, false});
    manager.Add(entity, Damageable{false});
    if (isCrowdMember) manager.Add(entity, CrowdMember{enemyDeadBodyType, false});
    manager.Add(entity, MoveSpeed{speed});
    manager.Add(entity, TimeToLive{lifeTime});
    manager.Add(entity, Health{float(hp), DamageType::Physic});
    manager.Add(entity, EnemyZoneDamage{zoneDamage, destroyOnHitZone, false, glm::vec3(0.0f)});
}

void AllyAuthoring::OnConvert(engine::Entity entity, engine::World& manager) {
    manager.Add(entity, AllyTag{type});
    // The ally damage systems query for DamageTarget: without it an ally would neither lose health
    // to enemy contacts nor answer them.
    manager.Add(entity, DamageTarget{false, 0.0f});
    if (isMeleeAttacker)
        manager.Add(entity, AllyMeleeAttack{float(attackDamage), float(attackRadius), createCrowdExplosionOnHit,
                                            createSplash, splashRadius, AllyType::Archer});
    manager.Add(entity, CrowdMember{crowdDeadBodyType, true});
    manager.Add(entity, ::Damage{float(attackDamage), DamageType::Physic});
    manager.Add(entity, MoveForward{glm::vec3(0.0f)});
    manager.Add(entity, Damageable{false});
    manager.Add(entity, MoveSpeed{speed});
    manager.Add(entity, TimeToLive{lifeTime});
    manager.Add(entity, Health{float(hp), DamageType::Physic});
}

void ArcherAuthoring::OnConvert(engine::Entity entity, engine::World& manager) {
    AllyAuthoring::OnConvert(entity, manager);
    // lifeTime and shootTimer stay at the component's defaults; RangeAttackSystem counts them up.
    RangeAttack attack;
    attack.attackDamage = float(attackDamage);
    attack.attackRadius = float(attackRadius);
    attack.createCrowdExplosion = createCrowdExplosionOnHit;
    attack.createSplash = createSplash;
    attack.splashRadius = splashRadius;
    attack.phase = shootPhase;
    attack.frequency = shootFrequency;
    attack.angle = shootAngle;
    attack.angleVariance = shootAngleVariance;
    attack.velocity = shootVelocity;
    attack.velocityVariance = shootVelocityVariance;
    attack.shootOriginOffset = shootOriginOffset;
    attack.attackSource = AllyType::Archer;
    manager.Add(entity, attack);
}
