#pragma once
// Entity components of the collision world, beside the built-in PhysicsCollider (ecs/Components.h).
//   static:    PhysicsCollider                         never moved by physics; may be moved by game code
//   kinematic: PhysicsCollider + PhysicsVelocity       moved by its velocity and by game code, pushed by nothing
//   dynamic:   ... + PhysicsMass with inverseMass > 0   gravity, impulses and contacts move it
// Only root entities (no Parent) take part; Position is world space, Rotation and Scale optional.
#include <glm/vec3.hpp>

#include "engine/ecs/Components.h"

namespace engine {

struct PhysicsVelocity {
    glm::vec3 linear{0.0f};  // units per second
};

struct PhysicsMass {
    float inverseMass = 1.0f;  // 1 / kg; 0 makes the body kinematic
};

// Scales world gravity for one dynamic body; without it the factor is 1.
struct PhysicsGravityFactor {
    float value = 1.0f;
};

// A linear impulse at the body's centre: it changes the velocity only (bodies do not spin).
inline void ApplyLinearImpulse(PhysicsVelocity& velocity, const PhysicsMass& mass, glm::vec3 impulse) {
    velocity.linear += impulse * mass.inverseMass;
}

}  // namespace engine
