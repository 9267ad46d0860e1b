#pragma once
// Shapes placed in the world and the distance, ray and sweep tests between them. Round shapes
// (sphere, capsule) are a segment with a radius; a box is a centre, a rotation and half extents.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::physics_detail {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

inline Aabb Union(const Aabb& a, const Aabb& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }
inline bool Overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}
inline bool Contains(const Aabb& outer, const Aabb& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}
inline Aabb Expanded(const Aabb& a, float margin) { return {a.min - glm::vec3(margin), a.max + glm::vec3(margin)}; }
inline Aabb Translated(const Aabb& a, glm::vec3 d) { return {a.min + d, a.max + d}; }

struct Placed {
    bool box = false;
    glm::vec3 p0{0.0f};  // round: first end of the segment; box: centre
    glm::vec3 p1{0.0f};  // round: second end (equal to p0 for a sphere)
    float radius = 0.0f;  // round
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // box
    glm::vec3 half{0.0f};                          // box

    bool IsSphere() const { return !box && p0 == p1; }
    Placed Moved(glm::vec3 d) const {
        Placed p = *this;
        p.p0 += d;
        p.p1 += d;
        return p;
    }
    // The smallest half thickness: how far the shape can move before a sampled sweep could skip it.
    float Thickness() const { return box ? std::min(half.x, std::min(half.y, half.z)) : radius; }
};

struct Proximity {
    float distance = 0.0f;  // between the surfaces; negative when they overlap
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // from A toward B
    glm::vec3 pointA{0.0f};              // on A's surface
    glm::vec3 pointB{0.0f};              // on B's surface
    glm::vec3 Midpoint() const { return 0.5f * (pointA + pointB); }
};

Aabb BoundsOf(const Placed& shape);
Proximity Closest(const Placed& a, const Placed& b);
// From the point to the shape's surface; the normal points from the shape toward the point.
Proximity PointProximity(const Placed& shape, glm::vec3 point);
// Segment origin + t·delta, t in [0, 1]; a start inside the shape hits at t = 0 with the normal
// against the ray.
bool RayCast(const Placed& shape, glm::vec3 origin, glm::vec3 delta, float& t, glm::vec3& normal);
bool RayAabb(const Aabb& box, glm::vec3 origin, glm::vec3 inverseDelta, float tMax, float& tEnter);
// A moved by `motion` relative to B during the step and ends at `a`: the first contact of that
// motion (A entering B; a pair already touching at the start touches only if it still does at the
// end), or the proximity at the end when there was none (then its distance is above 0).
// `toi` is the fraction of the motion at the contact.
Proximity SweptContact(const Placed& a, const Placed& b, glm::vec3 motion, float& toi);

}  // namespace engine::physics_detail
