/*
 * Holds the default values of three spawn templates, whose OnConvert overrides turn them into
 * entity components; ArcherAuthoring extends AllyAuthoring, so a default changed there changes
 * archers too.
 */
#pragma once
// The spawnable crowd templates: enemies, allies and archers.
#include <glm/vec3.hpp>

#include "battle/ecs/EntityComponents.h"
#include "battle/spawn/EntitySpawner.h"

class EnemyAuthoring : public Hordekit::EntitySpawner::SpawnAuthoring {
public:
    float speed = 3.0f;
    float lifeTime = 20.0f;
    int hp = 1;
    bool destroyOnHitZone = true;
    int zoneDamage = 1;
    // Decides whether the enemy gets a CrowdMember; enemyDeadBodyType is read only when this is
    // true.
    bool isCrowdMember = false;
    CrowdMember::EnemyBodyType enemyDeadBodyType = CrowdMember::EnemyBodyType::Footman;

protected:
    void OnConvert(engine::Entity entity, engine::World& manager) override;
};

class AllyAuthoring : public Hordekit::EntitySpawner::SpawnAuthoring {
public:
    using AllyType = ::AllyType;
    float speed = 3.0f;
    float lifeTime = 50.0f;
    int hp = 1;
    // Gates AllyMeleeAttack: while false, createSplash gives no strike back when the ally is hurt.
    bool isMeleeAttacker = false;
    int attackDamage = 10;
    int attackRadius = 1;
    float splashRadius = 5.0f;
    bool createCrowdExplosionOnHit = false;
    bool createSplash = false;
    AllyType type = AllyType::Archer;
    CrowdMember::EnemyBodyType crowdDeadBodyType = CrowdMember::EnemyBodyType::Footman;

protected:
    void OnConvert(engine::Entity entity, engine::World& manager) override;
};

class ArcherAuthoring : public AllyAuthoring {
public:
    float shootFrequency = 1.0f;  // shots per second
    float shootPhase = 2.0f;      // seconds before the first shot can come
    float shootAngle = 45.0f;     // degrees of elevation
    // Spread to either side of shootAngle: 45 with 5 gives angles from 40 up to 50.
    float shootAngleVariance = 5.0f;
    float shootVelocity = 300.0f;
    float shootVelocityVariance = 5.0f;
    glm::vec3 shootOriginOffset{0.0f};

protected:
    void OnConvert(engine::Entity entity, engine::World& manager) override;
};
