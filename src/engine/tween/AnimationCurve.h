#pragma once
// Keyframed curves (cubic Hermite between keys) and colour gradients: plain data, readable from JSON
// through their Visit field lists.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// What a curve answers outside its first and last key.
enum class CurveWrap { Clamp = 0, Loop = 1, PingPong = 2 };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key (value per unit time); infinite = step
    float outTangent = 0.0f;  // slope leaving the key
    float inWeight = 1.0f / 3.0f;   // kept for data round trips; evaluation is unweighted Hermite
    float outWeight = 1.0f / 3.0f;

    template <class V>
    void Visit(V& v) {
        v.Field("time", time);
        v.Field("value", value);
        v.Field("inTangent", inTangent);
        v.Field("outTangent", outTangent);
        v.Field("inWeight", inWeight);
        v.Field("outWeight", outWeight);
    }
};

struct AnimationCurve {
    std::vector<Keyframe> keys{};  // sorted by time (Sort() after editing by hand)
    CurveWrap preWrapMode = CurveWrap::Clamp;
    CurveWrap postWrapMode = CurveWrap::Clamp;

    template <class V>
    void Visit(V& v) {
        v.Field("keys", keys);
        v.Field("preWrapMode", preWrapMode);
        v.Field("postWrapMode", postWrapMode);
    }

    // An empty curve answers 0; one key answers its value everywhere.
    float Evaluate(float time) const;
    float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }
    void Sort();

    // The straight line from (t0, v0) to (t1, v1), tangents along it.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
};

enum class GradientMode { Blend = 0, Fixed = 1 };

struct GradientColorKey {
    glm::vec3 color{1.0f};
    float time = 0.0f;

    template <class V>
    void Visit(V& v) {
        v.Field("color", color);
        v.Field("time", time);
    }
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;

    template <class V>
    void Visit(V& v) {
        v.Field("alpha", alpha);
        v.Field("time", time);
    }
};

// Colour keys and alpha keys are evaluated apart and joined. No keys: white, opaque.
struct Gradient {
    std::vector<GradientColorKey> colorKeys{};  // sorted by time
    std::vector<GradientAlphaKey> alphaKeys{};  // sorted by time
    GradientMode mode = GradientMode::Blend;

    template <class V>
    void Visit(V& v) {
        v.Field("colorKeys", colorKeys);
        v.Field("alphaKeys", alphaKeys);
        v.Field("mode", mode);
    }

    glm::vec4 Evaluate(float time) const;
};

}  // namespace engine
