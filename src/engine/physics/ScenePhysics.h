#pragma once
// Scene bodies: rigid bodies on scene objects (cut trees, debris, ragdoll parts, scene triggers),
// a few hundred at most, simulated by Bullet at the fixed scene step (Time::PhysicsStep(), which
// slow motion scales; no step while it is 0). Flat volumes: circles and boxes in interface space
// that overlap as triggers. Both report contacts to every live component of the host object
// through Component::OnContact: Enter in the first step a pair touches, Stay while it does, Exit
// in the first step it does not. Contacts go out after the step, sorted by the pair's bodies in
// the order they were enabled, so runs repeat.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

enum class ContactPhase { Enter, Stay, Exit };

struct SceneContact {
    ContactPhase phase = ContactPhase::Enter;
    Ref<SceneObject> other;
    bool isTrigger = false;  // one of the two is a trigger
    bool isFlat = false;     // between flat volumes
    glm::vec3 point{0.0f};   // mean contact point (Exit: the last one known)
    glm::vec3 normal{0.0f};  // from this body toward the other
    float impulse = 0.0f;    // total normal impulse of the step
};

enum class SceneShape { Sphere, Capsule, Box };

// A rigid body following its host: static (mass 0), kinematic (moved by its host's transform) or
// dynamic (moves its host). It joins the world at the first scene step after it is enabled, so its
// fields may be set right after AddComponent. Shape in the host's local frame, scaled by its lossy scale; a capsule
// lies along local y. Filter: belongs to the bit of the host's layer, meets the layers in collidesWith.
class SceneBody : public Component {
public:
    SceneShape shape = SceneShape::Box;
    float radius = 0.5f;          // sphere and capsule
    glm::vec3 size{1.0f};         // box: full size; capsule: size.y between the caps
    float mass = 1.0f;            // kg; 0 or less: static
    bool isKinematic = false;
    bool isTrigger = false;       // reports overlaps, pushes nothing
    bool useGravity = true;
    uint32_t collidesWith = 0xFFFFFFFFu;  // layer bits
    float friction = 0.5f;
    float restitution = 0.0f;

    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    void AddImpulse(glm::vec3 impulse);  // at the centre
    void AddTorqueImpulse(glm::vec3 torque);
    // Switches between dynamic and kinematic, and gravity, as ragdolls do.
    void SetKinematic(bool value);
    void SetUseGravity(bool value);
    bool IsInWorld() const { return body != nullptr; }

    struct Native;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ScenePhysics;
    std::shared_ptr<Native> body;
    uint64_t serial = 0;
};

// A circle or box in interface space (pixels, origin bottom-left) at the host's position (x, y),
// size scaled by the host's lossy scale. Every flat volume is a trigger.
class FlatVolume : public Component {
public:
    enum class Kind { Circle, Box };
    Kind kind = Kind::Box;
    float radius = 50.0f;          // circle
    glm::vec2 size{100.0f, 100.0f};  // box: full size
    uint32_t layerMask = 0xFFFFFFFFu;  // volumes meet when each one's layer is in the other's mask

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ScenePhysics;
    uint64_t serial = 0;
};

struct SceneRayHit {
    Ref<SceneObject> object;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float fraction = 0.0f;
};

class ScenePhysics {
public:
    // The one the frame loop steps; never destroyed, so bodies leaving at exit find it.
    static ScenePhysics& Main();
    // Puts the step into the frame's scene-physics phase. Call once per frame loop.
    static void Install();

    ScenePhysics();
    ~ScenePhysics();
    ScenePhysics(const ScenePhysics&) = delete;
    ScenePhysics& operator=(const ScenePhysics&) = delete;

    // One fixed step: kinematic and static bodies take their hosts' poses, Bullet steps, dynamic
    // bodies move their hosts, then contacts go out.
    void Step(float dt);

    void SetGravity(glm::vec3 gravity);
    glm::vec3 Gravity() const;
    // Closest body hit between the points whose host layer is in layerMask (triggers included).
    bool RayCast(glm::vec3 from, glm::vec3 to, uint32_t layerMask, SceneRayHit& hit) const;
    // Flat volumes overlapping a point or a circle in interface space, in enable order.
    size_t OverlapPoint(glm::vec2 point, uint32_t layerMask, std::vector<Ref<SceneObject>>& out) const;
    size_t OverlapCircle(glm::vec2 center, float radius, uint32_t layerMask, std::vector<Ref<SceneObject>>& out) const;
    size_t BodyCount() const;

    struct Impl;

private:
    friend class SceneBody;
    friend class FlatVolume;
    void Add(SceneBody& body);
    void Remove(SceneBody& body);
    void Rebuild(SceneBody& body);
    void Add(FlatVolume& volume);
    void Remove(FlatVolume& volume);
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
