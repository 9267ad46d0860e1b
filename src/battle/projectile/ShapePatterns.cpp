/*
 * Computes offsets for circles, lines and random areas. Every pattern sizes its list through
 * PointCount, then fills it by index or by random draws.
 */
#include "battle/projectile/ShapePatterns.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "battle/damage/BattleMath.h"
#include "engine/core/Random.h"

namespace {

// A negative count becomes 0, since converting it straight to size_t would give a huge size.
size_t PointCount(int count) {
    return size_t(std::max(count, 0));
}

}  // namespace

// The spacing divides by count - 1: a single point has no spacing and stands at the origin.
std::vector<glm::vec3> CirclePattern::GetShapePositions() {
    std::vector<glm::vec3> points(PointCount(count));
    if (points.size() < 2) return points;
    const float last = float(count - 1);
    for (int i = 0; i < count; ++i) {
        // A count of 5 gives 0, 90, 180, 270 and 360 degrees.
        const float angle = glm::radians(360.0f * (float(i) / last));
        points[size_t(i)] = glm::vec3(radius * std::cos(angle), radius * std::sin(angle), 0.0f);
    }
    return points;
}

std::vector<glm::vec3> LinePattern::GetShapePositions() {
    std::vector<glm::vec3> points(PointCount(count));
    if (points.size() < 2) return points;
    const glm::vec3 unit = glm::normalize(direction);
    // Length 2 with 3 points gives steps of 1: offsets 0, 1 and 2.
    const float step = Length / float(count - 1);
    for (int i = 0; i < count; ++i) points[size_t(i)] = unit * (step * float(i));
    return points;
}

std::vector<glm::vec3> RandomBoxPattern::GetShapePositions() {
    XorShift32 random{kSeed};
    std::vector<glm::vec3> points(PointCount(count));
    for (glm::vec3& p : points) {
        p.x = random.Range(-Size.x, Size.x);
        p.y = random.Range(-Size.y, Size.y);
        p.z = random.Range(-Size.z, Size.z);
    }
    return points;
}

std::vector<glm::vec3> RandomSpherePattern::GetShapePositions() {
    XorShift32 random{kSeed};
    std::vector<glm::vec3> points(PointCount(count));
    for (glm::vec3& p : points) {
        const glm::vec3 direction = engine::Random::OnUnitSphere();
        p = direction * (onlySurface ? radius : random.NextFloat() * radius);
    }
    return points;
}

std::vector<glm::vec3> RandomPlanPattern::GetShapePositions() {
    XorShift32 random{kSeed};
    // The cross product is perpendicular to up whatever the length of up, so up can be normalised
    // afterwards.
    const glm::vec3 right = glm::normalize(glm::cross(up, normal));
    up = glm::normalize(up);
    std::vector<glm::vec3> points(PointCount(count));
    for (glm::vec3& p : points) {
        // Size is the full extent here, so 1 gives -0.5 to 0.5; in the box pattern it is half the
        // extent.
        const float a = random.Range(-Size.x / 2.0f, Size.x / 2.0f);
        const float b = random.Range(-Size.y / 2.0f, Size.y / 2.0f);
        p = right * a + up * b;
    }
    return points;
}
