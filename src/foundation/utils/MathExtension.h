#pragma once
// Random directions, remapping, integer steps and weighted picks. Randomness is
// drawn from engine::Random: float ranges include both ends, integer ranges
// exclude the top.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "foundation/utils/UtilTypes.h"

namespace Tinkerkit {

class MathExtension {
public:
    template <typename T>
    struct WeightedValue {
        T Value{};
        float weight = 0.0f;
    };

    static glm::vec3 RandomVector3(const glm::vec3& range);
    // A direction within a cone around dir; not normalised (see the .cpp).
    static glm::vec3 RandomVector3(bool randomAngle, const glm::vec3& dir, float angleRange);
    static glm::vec3 RandomVector2(const glm::vec2& range);  // z is 0
    static float RandomFrom2Values(const glm::vec2& v);
    static glm::quat RandomQuaternion();
    static Ray RandomRay(const glm::vec3& origin, const glm::vec3& direction, const glm::vec2& angleRange, float length);

    static float Remap(float value, float iMin, float iMax, float fMin, float fMax);
    static float Remap(float value, const Rect& rect);  // x, y input range; width, height output range
    template <typename Curve>  // anything with float Evaluate(float)
    static float Remap(float value, float iMin, float iMax, float fMin, float fMax, const Curve& curve) {
        float t = curve.Evaluate(Progress(value, iMin, iMax));
        return fMin + (fMax - fMin) * t;
    }
    template <typename Curve>
    static float Remap(float value, const Rect& rect, const Curve& curve) {
        return Remap(value, rect.x, rect.y, rect.width, rect.height, curve);
    }
    static float Lerp(const glm::vec2& interval, float value);

    static int EuclidianDivision(int p, int d, int& r);
    static int PGCD(int a, int b);
    static int CeilTo(int value, int step);
    static int FloorTo(int value, int step);

    static glm::vec2 FromXZ(const glm::vec3& v) { return {v.x, v.z}; }
    static glm::vec2 FromXY(const glm::vec3& v) { return {v.x, v.y}; }
    static glm::vec3 ToXZ(const glm::vec2& v) { return {v.x, 0.0f, v.y}; }
    static glm::vec3 ToXY(const glm::vec2& v) { return {v.x, v.y, 0.0f}; }

    static std::vector<int> GetRandomNumbers(int min, int max, int count, bool noDuplicate);

    // Index of the pick, or -1 for an empty list.
    static int PickRandomFromWeightedProbabilityArray(const std::vector<float>& weights);
    template <typename T>
    static T PickRandomFromWeightedProbabilityArray(const std::vector<WeightedValue<T>>& values) {
        int index = PickRandomFromWeightedProbabilityArray(GetWeights(values));
        return index < 0 ? T{} : values[static_cast<std::size_t>(index)].Value;
    }
    template <typename T>
    static std::vector<float> GetWeights(const std::vector<WeightedValue<T>>& values) {
        std::vector<float> weights;
        weights.reserve(values.size());
        for (const auto& v : values) weights.push_back(v.weight);
        return weights;
    }

    // t of Remap: (value - iMin) / (iMax - iMin) clamped to [0, 1], 0 when iMin = iMax.
    static float Progress(float value, float iMin, float iMax);

    // One step of the critically damped approach of current toward target (velocity is the state
    // the caller keeps); a frame of no time moves nothing, and it never overshoots.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

    // Euler angles in degrees as authored: z first, then x, then y (about the parent's axes).
    static glm::quat EulerToQuaternion(const glm::vec3& degrees);
    // The inverse, each angle in [0, 360).
    static glm::vec3 QuaternionToEuler(const glm::quat& rotation);
    // a - b wrapped into (-180, 180].
    static float DeltaAngle(float a, float b);
};

}  // namespace Tinkerkit
