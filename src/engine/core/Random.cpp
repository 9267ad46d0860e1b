/*
 * Draws its random values from one shared Mersenne Twister state, which starts with a fixed seed
 * and is replaced by InitState or SetState. Raw 32-bit draws come from NextUInt; Value turns them
 * into floats, and the ranges and shapes build on these two. Most calls therefore move the
 * sequence on, and a repeatable result needs the same calls in the same order.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Random::State& TheState() {
    static Random::State state{std::mt19937(5489u), 5489u};
    return state;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    State& s = TheState();
    // Both halves of the seed are fed in; a plain 32-bit seed would drop the upper one.
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    s.engine.seed(seq);
    s.seed = seed;
}

std::uint64_t Random::Seed() { return TheState().seed; }

std::uint32_t Random::NextUInt() { return static_cast<std::uint32_t>(TheState().engine()); }

float Random::Value() {
    // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits because max - min can exceed an int. With min 0, max 6 and a draw of
    // 0x80000000 the shift gives 3.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift keeps the mapping free of modulo bias worth caring about here.
    std::uint64_t r = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r));
}

glm::vec3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 6.2831853f);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// The cube root offsets volume growing with the cube of the radius; without it points would crowd
// the centre.
glm::vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

glm::vec2 Random::InsideUnitCircle() {
    float a = Range(0.0f, 6.2831853f);
    float r = std::sqrt(Value());
    return {r * std::cos(a), r * std::sin(a)};
}

glm::quat Random::Rotation() {
    // Shoemake's uniform quaternion.
    float u1 = Value(), u2 = Range(0.0f, 6.2831853f), u3 = Range(0.0f, 6.2831853f);
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3));
}

glm::vec3 Random::PointInBox(const glm::vec3& center, const glm::vec3& size) {
    glm::vec3 h = size * 0.5f;
    return {Range(center.x - h.x, center.x + h.x), Range(center.y - h.y, center.y + h.y),
            Range(center.z - h.z, center.z + h.z)};
}

Random::State Random::GetState() { return TheState(); }
void Random::SetState(const State& state) { TheState() = state; }

}  // namespace engine
