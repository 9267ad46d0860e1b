#pragma once
// The engine's own components: transform, hierarchy, templates, rendering, level of detail, collider.
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/ecs/Entity.h"

namespace engine {

struct Position {
    glm::vec3 value{0.0f};
};

struct Rotation {
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};  // identity (w first in glm's constructor)
};

// Optional; an entity without it has scale 1.
struct Scale {
    float value = 1.0f;
};

struct LocalToWorld {
    glm::mat4 value{1.0f};
};

struct Parent {
    Entity value;
    void RemapEntities(const EntityRemap& remap) { remap.Apply(value); }
};

// Entities destroyed and instantiated together with their owner; element 0 is the owner itself.
// Five inline: the owner and four level-of-detail children fit without a heap block per instance.
struct LinkedEntityGroup {
    static constexpr uint32_t kBufferInlineCapacity = 5;
    Entity value;
    void RemapEntities(const EntityRemap& remap) { remap.Apply(value); }
};

// A template entity: invisible to ordinary queries, copied by Instantiate.
struct Prefab {};
// A switched-off entity: invisible to ordinary queries.
struct Disabled {};

struct RenderMesh {
    uint32_t meshId = 0;
    uint32_t materialId = 0;
    glm::vec4 materialColor{1.0f};  // per-entity colour the material multiplies with
};

// On the owner of a level-of-detail group: switch distances of levels 0..3, in world units.
struct LodGroup {
    glm::vec4 distances{10.0f, 20.0f, 30.0f, 100.0f};
};

// On each level's entity: the group owner and the levels it shows in (bit i = level i).
struct LodMember {
    Entity group;
    uint32_t mask = 1;
    void RemapEntities(const EntityRemap& remap) { remap.Apply(group); }
};

enum class ColliderShape : uint32_t { Sphere = 0, Capsule = 1, Box = 2 };

struct CollisionFilter {
    uint32_t belongsTo = 0xFFFFFFFFu;
    uint32_t collidesWith = 0xFFFFFFFFu;
    int32_t group = 0;  // same positive group: always collide; same negative: never
};

// The entity's collision body (engine/physics): without PhysicsVelocity it is static, with it
// kinematic, with PhysicsMass too dynamic. The capsule's axis is the entity's local y.
struct PhysicsCollider {
    ColliderShape shape = ColliderShape::Sphere;
    float radius = 0.5f;           // sphere and capsule radius; > 0
    glm::vec3 boxSize{1.0f};       // box: full size; capsule: boxSize.y is the length between the caps
    CollisionFilter filter{};
    bool isTrigger = false;             // overlaps raise trigger events and push nothing
    bool raiseCollisionEvents = false;  // solid contacts with this body are reported
};

}  // namespace engine
