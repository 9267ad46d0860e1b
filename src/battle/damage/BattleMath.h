#pragma once
// Small maths shared by the battle's spawners, solvers and hub.
#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

// The 32-bit xorshift generator the battle seeds by hand, so every seeded sequence repeats.
// A draw takes the state's top 23 bits as the mantissa of a float in [1, 2), minus 1, and only
// then advances the state.
struct XorShift32 {
    uint32_t state = 1;

    static float ToUnit(uint32_t s) { return std::bit_cast<float>((s >> 9) | 0x3F800000u) - 1.0f; }
    void Advance() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
    }
    float NextFloat() {
        const float value = ToUnit(state);
        Advance();
        return value;
    }
    // Uniform in [min, max).
    float Range(float min, float max) { return min + (max - min) * NextFloat(); }
};

// Look rotation: forward along `forward`, up as close to `up` as it can be. A zero forward, or one
// parallel to up, has no defined facing: a zero vector answers identity, a vertical one takes
// world x as its right, so effects still face the right way when aimed straight up or down.
inline glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f)) {
    const float length = glm::length(forward);
    if (!(length > 1e-6f) || !std::isfinite(length)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = forward / length;
    glm::vec3 side = glm::cross(up, f);
    const float sideLength = glm::length(side);
    const glm::vec3 right = sideLength > 1e-6f ? side / sideLength : glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::quat_cast(glm::mat3(right, glm::cross(f, right), f));
}

inline bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
