/*
 * Samples a launch arc into points, cuts it at the first collider and shows the result. The static
 * functions do the maths, BuildTrajectory walks the arc with one MeetCollider ray per step, and
 * the member getters pass it the component's own settings. Points stay in the launcher's local
 * space, while the final position and normal are in world space. TrajectoryDisplay fetches these
 * and lays out the line and the marker.
 */
#include "battle/weapons/Trajectory.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/damage/CollisionLayers.h"
#include "engine/physics/CollisionWorld.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

// [SECTION] Arc

float Trajectory::GravityY() {
    return engine::CollisionWorld::Default().Settings().gravity.y;
}

float Trajectory::g() {
    return -GravityY();
}

void Trajectory::Setup(float angle, float initSpeed, float step) {
    Angle = angle;
    InitialSpeed = initSpeed;
    Step = step;
}

float Trajectory::TrajectoryFunction(float x, float angle, float initSpeed) {
    // Zero speed would divide by zero below; the height then equals x, a straight 45 degree line.
    if (initSpeed == 0.0f) return x;
    const float a = glm::radians(angle);
    const float c = std::cos(a);
    // Gravity y is negative, so the second term bends the arc down. At 45 degrees, speed 10 and
    // gravity -9.81, x = 5 gives 5 - 0.0981 * 25, about 2.55.
    return std::tan(a) * x + GravityY() / (2.0f * initSpeed * initSpeed * c * c) * x * x;
}

float Trajectory::GetRange(float angle, float initSpeed) {
    // Distance at which the arc is back at launch height: speed 10 at 45 degrees under 9.81 gives
    // about 10.19.
    return initSpeed * initSpeed * std::sin(2.0f * glm::radians(angle)) / g();
}

float Trajectory::GetInitSpeedFromRange(float range, float angle) {
    if (std::fmod(angle, 360.0f) == 0.0f) return std::numeric_limits<float>::infinity();
    // GetRange solved for the speed: range 10.19 at 45 degrees gives back about 10.
    return std::sqrt(-GravityY() * range / std::sin(2.0f * glm::radians(angle)));
}

bool Trajectory::MeetCollider(glm::vec3 origin, glm::vec3 v, float& length, glm::vec3& hitNormal,
                              engine::Entity& hitCollider, uint32_t mask) {
    // The outputs are filled before any early return, so a miss reports the full segment length,
    // an up normal and an empty collider.
    length = glm::length(v);
    hitNormal = kUp;
    hitCollider = {};
    // The walk's first step has no length and stops here, so point 0 is stored without a ray.
    if (mask == 0 || !(length > 0.0f)) return false;
    engine::RayHit hit;
    const engine::RaycastInput ray{origin, origin + v, {CollisionLayers::Ray, mask, 0}};
    if (!engine::CollisionWorld::Default().CastRay(ray, hit)) return false;
    // The fraction is relative to the segment: 0.25 of a segment 2 long is a hit at 0.5.
    length = hit.fraction * glm::length(v);
    hitNormal = hit.normal;
    hitCollider = hit.entity;
    return true;
}

std::vector<glm::vec3> Trajectory::BuildTrajectory(const engine::SceneObject& t, float angle, float initSpeed,
                                                   float step, int& pointCount, glm::vec3& finalPos,
                                                   glm::vec3& finalNormal, engine::Entity& lastColliderMet,
                                                   uint32_t mask, int maxPoint) {
    // Keeps this size even if the walk ends early; entries from pointCount on stay zero and must
    // not be drawn. At least one entry exists, so point 0 can be written.
    std::vector<glm::vec3> points(size_t(std::max(maxPoint, 1)), glm::vec3(0.0f));
    finalNormal = kUp;
    lastColliderMet = {};
    glm::vec3 previous(0.0f);
    bool hit = false;
    int i = 0;
    for (;; ++i) {
        const float x = float(i) * step;
        const glm::vec3 p(0.0f, TrajectoryFunction(x, angle, initSpeed), x);
        const glm::vec3 from = t.TransformPoint(previous);
        const glm::vec3 to = t.TransformPoint(p);
        float length = 0.0f;
        glm::vec3 normal;
        engine::Entity collider;
        if (MeetCollider(from, to - from, length, normal, collider, mask)) {
            // The hit distance is in world units; the point is stored in t's local units.
            const float worldLength = glm::length(to - from);
            const float localLength = glm::length(p - previous);
            // Under a uniform scale of 2, a local step of 0.2 spans 0.4 in the world, and a hit at
            // 0.1 there is stored 0.05 along the local step.
            const float local = worldLength > 0.0f ? length * localLength / worldLength : 0.0f;
            points[size_t(i)] = previous + glm::normalize(p - previous) * local;
            finalNormal = normal;
            lastColliderMet = collider;
            hit = true;
            break;
        }
        points[size_t(i)] = p;
        previous = p;
        // Leaves before the increment, so i stays on the last written point for the lines after
        // the loop.
        if (i + 1 >= int(points.size())) break;
    }
    pointCount = i + 1;
    finalPos = t.TransformPoint(points[size_t(i)]);
    // Without a hit there is no surface normal, so the direction of the last segment stands in for
    // it.
    if (!hit && pointCount > 1) {
        const glm::vec3 last = t.TransformPoint(points[size_t(i)]) - t.TransformPoint(points[size_t(i - 1)]);
        if (glm::length(last) > 0.0f) finalNormal = glm::normalize(last);
    }
    return points;
}

std::vector<glm::vec3> Trajectory::GetTrajectoryPoints(int& pointCount, glm::vec3& finalPos,
                                                       glm::vec3& finalNormal) const {
    engine::Entity collider;
    return GetTrajectory(collider, pointCount, finalPos, finalNormal);
}

std::vector<glm::vec3> Trajectory::GetTrajectory(engine::Entity& collider, int& pointCount, glm::vec3& finalPos,
                                                 glm::vec3& finalNormal) const {
    return BuildTrajectory(Host(), Angle, InitialSpeed, Step, pointCount, finalPos, finalNormal, collider, mask,
                           maxPointCount);
}

void Trajectory::GetTrajectoryInfo(engine::Entity& collider, glm::vec3& finalPos, glm::vec3& finalNormal) const {
    int count = 0;
    // Walks the whole arc and drops the points, so it costs as much as GetTrajectory.
    GetTrajectory(collider, count, finalPos, finalNormal);
}

// [SECTION] Display

Trajectory* TrajectoryDisplay::GetTrajectory() {
    // Looked up on first use and kept; an empty reference is looked up again on the next call.
    if (!trajectory.Get()) trajectory = Host().TryGetComponent<Trajectory>();
    return trajectory.Get();
}

void TrajectoryDisplay::UpdateDisplay() {
    Trajectory* t = GetTrajectory();
    if (!t) return;
    int count = 0;
    glm::vec3 finalPos, finalNormal;
    const std::vector<glm::vec3> points = t->GetTrajectoryPoints(count, finalPos, finalNormal);
    RefreshDisplay(points, count, finalPos, finalNormal);
}

void TrajectoryDisplay::RefreshDisplay(const std::vector<glm::vec3>& points, int pointCount, glm::vec3 finalPos,
                                       glm::vec3 finalNormal) {
    // Guards against a negative count and one larger than the list.
    const size_t count = std::min(size_t(std::max(pointCount, 0)), points.size());
    if (showLine) {
        // The points are the trajectory's local ones; the strip is laid in the world.
        Trajectory* t = GetTrajectory();
        const engine::SceneObject& frame = t ? t->Host() : Host();
        world.resize(count);
        for (size_t i = 0; i < count; ++i) world[i] = frame.TransformPoint(points[i]);
        Line.Layout(Host(), world.data(), count);
        linePoints = count;
    }
    if (engine::SceneObject* marker = DestinationTarget.Get()) {
        const glm::vec3 forward = glm::length(finalNormal) > 0.0f ? glm::normalize(finalNormal) : kUp;
        // A forward that is almost vertical would be parallel to the usual up and leave the look
        // rotation undefined, so z takes over as up.
        const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(0, 0, 1) : kUp;
        marker->SetPosition(finalPos);
        marker->SetRotation(glm::quatLookAtLH(forward, up));
        // Forward comes from the rotation just set, so the offset has to be applied last. It moves
        // the marker off the surface along the normal.
        marker->SetPosition(finalPos + marker->Forward() * FinalTargetOffset);
    }
}

void TrajectoryDisplay::SetActiveDestinationTarget(bool value) {
    if (engine::SceneObject* marker = DestinationTarget.Get()) marker->SetActive(value);
}
