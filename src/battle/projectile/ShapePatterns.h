#pragma once
// Small position generators for shots and spawns: offsets from the pattern's origin. The random
// ones draw from a xorshift generator reseeded on every call, so a pattern answers the same
// positions every time (the sphere's unit vectors excepted: those come from engine::Random).
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class ShapePattern {
public:
    virtual ~ShapePattern() = default;
    int count = 1;  // number of points
    virtual std::vector<glm::vec3> GetShapePositions() = 0;

    static constexpr uint32_t kSeed = 1349503032u;
};

// Points on a circle in the xy plane, from 0 to 360 degrees; the first and last coincide.
// One point answers the origin, none for a count of 0 or less.
class CirclePattern : public ShapePattern {
public:
    float radius = 1.0f;
    std::vector<glm::vec3> GetShapePositions() override;
};

// Evenly spaced from the origin to Length along direction. One point answers the origin.
class LinePattern : public ShapePattern {
public:
    float Length = 1.0f;
    glm::vec3 direction{1.0f, 0.0f, 0.0f};
    std::vector<glm::vec3> GetShapePositions() override;
};

// Each axis uniform in [-Size, +Size], drawn x, y, z.
class RandomBoxPattern : public ShapePattern {
public:
    glm::vec3 Size{1.0f};
    std::vector<glm::vec3> GetShapePositions() override;
};

// A random direction times the radius (on the surface) or times u x radius (inside).
class RandomSpherePattern : public ShapePattern {
public:
    bool onlySurface = false;
    float radius = 1.0f;
    std::vector<glm::vec3> GetShapePositions() override;
};

// Uniform on a rectangle of Size across the plane of normal, up; up is normalised in place.
class RandomPlanPattern : public ShapePattern {
public:
    glm::vec3 normal{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec2 Size{1.0f, 1.0f};
    std::vector<glm::vec3> GetShapePositions() override;
};
