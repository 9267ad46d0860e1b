#pragma once
// The one seedable random source of the engine. Float ranges include both ends,
// integer ranges exclude the top, as the game's code expects. The mapping from
// bits to values is our own, so a seed gives the same numbers on every build.
#include <cstdint>
#include <random>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    static std::uint64_t Seed();

    static float Value();                     // [0, 1], both ends included
    static float Range(float min, float max);  // [min, max]; min > max swaps the roles, as a lerp would
    static int Range(int min, int max);        // [min, max); max <= min answers min
    static std::uint32_t NextUInt();

    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();
    static glm::vec2 InsideUnitCircle();
    static glm::quat Rotation();
    static glm::vec3 PointInBox(const glm::vec3& center, const glm::vec3& size);

    // Saving and restoring the whole state, for code that must not disturb the main sequence.
    struct State {
        std::mt19937 engine;
        std::uint64_t seed = 0;
    };
    static State GetState();
    static void SetState(const State& state);
};

}  // namespace engine
