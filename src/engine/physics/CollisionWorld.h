#pragma once
// The entity collision world: spheres, capsules and boxes on a uniform grid.
//
// Step(world, dt) gathers every root entity with PhysicsCollider and Position, finds the contacts
// of the motion since the previous step (each moving body is swept from where the last step left
// it to where it is now, so a fast projectile cannot pass through a thin soldier between frames),
// pushes dynamic bodies, integrates velocities and writes the moved positions back. It fills two
// streams, valid until the next Step:
//   trigger events:   a pair where one body is a trigger and they overlapped
//   collision events: a solid pair that touched, when one of them raises collision events
// Pairs leave the step sorted by (body A, body B), A < B, body indices in query order; both
// streams are identical whatever the worker count.
//
// Queries (ray casts, distances, overlaps) see the bodies as the last step left them, through the
// same grids; they may run on several threads at once except the distance and overlap queries,
// which share one scratch list (main thread).
// Bad bodies (radius or size not above 0, NaN position or velocity) are left out with one log
// line per entity.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/ecs/Components.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/Jobs.h"
#include "engine/physics/PhysicsComponents.h"

namespace engine {

class World;

struct TriggerEvent {
    Entity entityA;
    Entity entityB;
    uint32_t bodyA = 0;
    uint32_t bodyB = 0;
};

struct CollisionEvent {
    Entity entityA;
    Entity entityB;
    uint32_t bodyA = 0;
    uint32_t bodyB = 0;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, from A toward B
    uint32_t detailsIndex = 0;           // for CalculateDetails
};

struct CollisionDetails {
    glm::vec3 averageContactPoint{0.0f};
    float estimatedImpulse = 0.0f;  // kg·m/s; for kinematic and static pairs: approach speed × 1 kg
    uint32_t contactPointCount = 0;  // 0: empty details
};

struct RaycastInput {
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    CollisionFilter filter{};
};

struct RayHit {
    Entity entity;
    uint32_t body = 0;
    float fraction = 0.0f;  // 0 at start, 1 at end
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
};

struct PointDistanceInput {
    glm::vec3 position{0.0f};
    float maxDistance = 0.0f;  // bodies farther than this from the point are not reported
    CollisionFilter filter{};
};

struct DistanceHit {
    Entity entity;
    uint32_t body = 0;
    float distance = 0.0f;   // from the point to the body's surface; negative inside
    glm::vec3 position{0.0f};  // closest point on the body's surface
    glm::vec3 normal{0.0f};    // from the body toward the point
};

struct CollisionWorldSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float cellSize = 2.0f;       // grid cell edge in units; bodies spanning many cells are kept aside
    int solverIterations = 4;
    JobMode jobs = JobMode::Parallel;  // the narrow phase over pairs; results do not depend on it
};

// Whether two filters let their bodies meet: the same non-zero group decides alone (positive
// always, negative never); otherwise each body's belongsTo must meet the other's collidesWith.
bool FiltersMeet(const CollisionFilter& a, const CollisionFilter& b);

class CollisionWorld {
public:
    explicit CollisionWorld(CollisionWorldSettings settings = {});
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    // The one the default entity world steps (see EntityPhysics.h).
    static CollisionWorld& Default();

    // Makes world step this collision world at its order table's physics row, and lets
    // For(world) find it. Safe to call again.
    void Attach(World& world);
    static CollisionWorld* For(const World& world);

    void Step(World& world, float dt);

    std::span<const TriggerEvent> TriggerEvents() const;
    std::span<const CollisionEvent> CollisionEvents() const;
    CollisionDetails CalculateDetails(const CollisionEvent& event) const;

    // Closest hit along the segment; false when nothing the filter meets is hit.
    bool CastRay(const RaycastInput& input, RayHit& hit) const;
    // Every body hit, nearest first (one hit per body); answers the count.
    size_t CastRayAll(const RaycastInput& input, std::vector<RayHit>& hits) const;
    // Nearest body within maxDistance of the point.
    bool CalculateDistance(const PointDistanceInput& input, DistanceHit& hit) const;
    // Every body within maxDistance of the point, in body order; answers the count.
    size_t CalculateDistanceAll(const PointDistanceInput& input, std::vector<DistanceHit>& hits) const;
    // Every body overlapping the sphere, in body order.
    size_t OverlapSphere(glm::vec3 center, float radius, const CollisionFilter& filter,
                         std::vector<DistanceHit>& hits) const;

    size_t BodyCount() const;
    // Bytes the world holds for its bodies, grids and pairs; and the size of one body record.
    size_t MemoryBytes() const;
    static size_t BodyBytes();
    Entity BodyEntity(uint32_t body) const;
    const CollisionWorldSettings& Settings() const;
    void SetJobMode(JobMode mode);
    void SetGravity(glm::vec3 gravity);
    // The body was put somewhere new: the next step does not sweep it from where it was.
    void Teleported(Entity entity);
    // Forget every body's previous position (a level reload: nothing sweeps from the old level).
    void Reset();

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
