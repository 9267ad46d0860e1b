#pragma once
// The collision body of a template or scene object: the shape with its filter, and how it moves.
// Without a body authoring (or with Static) the entity is a static body.
#include <cstdint>

#include <glm/vec3.hpp>

#include "battle/ecs/EntityConversion.h"
#include "engine/core/Component.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/World.h"
#include "engine/physics/PhysicsComponents.h"

class PhysicsShapeAuthoring : public engine::Component, public IConvertToEntity {
public:
    engine::ColliderShape shape = engine::ColliderShape::Sphere;
    float radius = 0.5f;            // sphere and capsule; > 0
    glm::vec3 boxSize{1.0f};        // box: full size; capsule: boxSize.y between the caps
    uint32_t belongsTo = 0xFFFFFFFFu;
    uint32_t collidesWith = 0xFFFFFFFFu;
    int32_t group = 0;
    bool isTrigger = false;
    bool raiseCollisionEvents = false;

    void Convert(engine::Entity e, engine::World& w) override {
        w.Add(e, engine::PhysicsCollider{shape, radius, boxSize, {belongsTo, collidesWith, group}, isTrigger,
                                         raiseCollisionEvents});
    }
};

enum class BodyMotionType : int32_t { Static = 0, Kinematic = 1, Dynamic = 2 };

class PhysicsBodyAuthoring : public engine::Component, public IConvertToEntity {
public:
    BodyMotionType motionType = BodyMotionType::Dynamic;
    float mass = 1.0f;           // kg, dynamic only; not above 0: kinematic
    float gravityFactor = 1.0f;  // dynamic only
    glm::vec3 initialVelocity{0.0f};

    void Convert(engine::Entity e, engine::World& w) override {
        if (motionType == BodyMotionType::Static) return;
        w.Add(e, engine::PhysicsVelocity{initialVelocity});
        if (motionType != BodyMotionType::Dynamic || !(mass > 0.0f)) return;
        w.Add(e, engine::PhysicsMass{1.0f / mass});
        if (gravityFactor != 1.0f) w.Add(e, engine::PhysicsGravityFactor{gravityFactor});
    }
};
