/*
 * Each class holds template values in public fields and, when converted, copies them into one
 * component added to the given entity.
 */
#pragma once
// The authorings of environment physics: each adds its component with the authored values when a
// tree or projectile template is converted.
#include <glm/vec3.hpp>

#include "battle/ecs/EntityComponents.h"
#include "battle/ecs/EntityConversion.h"
#include "engine/core/Component.h"

class PhysicImpulseAuthoring : public engine::Component, public IConvertToEntity {
public:
    bool shouldApply = false;
    float force = 0.0f;
    glm::vec3 direction{0.0f};
    void Convert(engine::Entity e, engine::World& w) override {
        // Values go in by position, so their order must match the component's fields.
        w.Add(e, PhysicImpulse{shouldApply, force, direction});
    }
};

class PhysicBendAuthoring : public engine::Component, public IConvertToEntity {
public:
    // Starting true makes PhysicBendSolverSystem treat the entity as already pushed, with the
    // force and epicentre below.
    bool isAffectedByForceThisFrame = false;
    glm::vec3 force{0.0f};
    glm::vec3 forceEpicenter{0.0f};
    void Convert(engine::Entity e, engine::World& w) override {
        w.Add(e, PhysicBend{isAffectedByForceThisFrame, force, forceEpicenter});
    }
};

class TreeAuthoring : public engine::Component, public IConvertToEntity {
public:
    // Indexes the hub's cutTreeTemplates; without a template there, a pushed tree stays standing.
    int treeIndex = 0;
    bool isHitThisFrame = false;
    glm::vec3 hitPosition{0.0f};
    float hitForce = 0.0f;
    void Convert(engine::Entity e, engine::World& w) override {
        w.Add(e, Tree{treeIndex, isHitThisFrame, hitPosition, hitForce});
    }
};
