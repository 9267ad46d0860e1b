/*
 * Carries values set on scene objects over into entity components. Conversion finds these classes
 * through IConvertToEntity and calls Convert once per authoring, which copies the fields as they
 * are at that moment; later changes to an authoring do not reach the entity.
 */
#pragma once
// The authorings that add exactly one component when their object is converted into an entity.
#include <glm/vec3.hpp>

#include "battle/ecs/EntityComponents.h"
#include "battle/ecs/EntityConversion.h"
#include "engine/core/Component.h"

class ForceDestroyAuthoring : public engine::Component, public IConvertToEntity {
public:
    // Setting this makes the entity go at the first removal pass that finds it with a Position.
    bool mustDestroy = false;
    void Convert(engine::Entity e, engine::World& w) override { w.Add(e, ForceDestroy{mustDestroy}); }
};

class OrientTowardAuthoring : public engine::Component, public IConvertToEntity {
public:
    // Left at zero, it defines no facing, and OrientTowardSystem keeps the converted rotation.
    glm::vec3 direction{0.0f};
    void Convert(engine::Entity e, engine::World& w) override { w.Add(e, OrientToward{direction}); }
};

class SinusoidDirectionAuthoring : public engine::Component, public IConvertToEntity {
public:
    float amplitude = 0.0f;
    // Must not be 0: SinusoidMovementSystem divides the elapsed time by it.
    float period = 0.0f;
    void Convert(engine::Entity e, engine::World& w) override {
        // Filled by position: both fields are floats, so a swapped order would still compile.
        w.Add(e, SinusoidDirection{amplitude, period});
    }
};

class ChestTagAuthoring : public engine::Component, public IConvertToEntity {
public:
    // The tag keeps an enemy's death out of the kill count.
    void Convert(engine::Entity e, engine::World& w) override { w.Add(e, ChestTag{}); }
};

class EnvironmentTagAuthoring : public engine::Component, public IConvertToEntity {
public:
    EnvironmentObstacle type = EnvironmentObstacle::Ground;
    void Convert(engine::Entity e, engine::World& w) override { w.Add(e, EnvironmentTag{type}); }
};

class CrowdMemberAuthoring : public engine::Component, public IConvertToEntity {
public:
    CrowdMember::EnemyBodyType type = CrowdMember::EnemyBodyType::Footman;
    bool isAlly = false;
    void Convert(engine::Entity e, engine::World& w) override { w.Add(e, CrowdMember{type, isAlly}); }
};

class AllyProjectileTagAuthoring : public engine::Component, public IConvertToEntity {
public:
    void Convert(engine::Entity e, engine::World& w) override { w.Add(e, AllyProjectileTag{}); }
};

class ProjectileStopperTagAuthoring : public engine::Component, public IConvertToEntity {
public:
    void Convert(engine::Entity e, engine::World& w) override { w.Add(e, ProjectileStopperTag{}); }
};
