/*
 * Evaluates keyframed curves and colour gradients at a given time. AnimationCurve::Evaluate first
 * brings a time outside the keys back into their range through WrapTime, then finds the two keys
 * around it and blends them with Hermite. Gradient runs its colour and alpha keys separately
 * through EvaluateKeys. Both searches rely on keys in ascending time order, which the caller must
 * ensure, for curves by calling Sort.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// With keys from 1 to 3, time 3.5 becomes 1.5 under Loop and 2.5 under PingPong, which runs back
// from the end.
float WrapTime(float t, float start, float end, CurveWrap mode) {
    float length = end - start;
    // Keys that all share one time leave no range to wrap into, and fmod by a zero length would
    // give not-a-number.
    if (length <= 0.0f) return start;
    switch (mode) {
        case CurveWrap::Clamp:
            return std::clamp(t, start, end);
        case CurveWrap::Loop: {
            float local = std::fmod(t - start, length);
            // fmod keeps the sign of its first argument: for time 0.5 in the range 1 to 3 it gives
            // -0.5, and adding the length 2 makes 1.5, so the result is 2.5.
            if (local < 0.0f) local += length;
            return start + local;
        }
        case CurveWrap::PingPong: {
            float local = std::fmod(t - start, 2.0f * length);
            if (local < 0.0f) local += 2.0f * length;
            return start + (local <= length ? local : 2.0f * length - local);
        }
    }
    return std::clamp(t, start, end);
}

// Cubic blend that meets both values and both slopes. Tangents are value per unit of time, so they
// are multiplied by dt to fit s, which runs from 0 to 1.
float Hermite(const Keyframe& a, const Keyframe& b, float t) {
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // An infinite tangent on either side marks a step: hold the left value.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (t - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * a.outTangent * dt + h01 * b.value + h11 * b.inTangent * dt;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (keys.size() == 1) return keys.front().value;
    float start = keys.front().time;
    float end = keys.back().time;
    if (time < start) time = WrapTime(time, start, end, preWrapMode);
    else if (time > end) time = WrapTime(time, start, end, postWrapMode);
    if (time <= start) return keys.front().value;
    if (time >= end) return keys.back().value;
    // Finds the first key later than time. The checks above leave time strictly between the first
    // and last key, so both it and it - 1 exist. When inner keys share a time, the last of them
    // counts from that time on.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    return Hermite(a, b, time);
}

void AnimationCurve::Sort() {
    // Stable, so keys with equal times keep their given order, which decides the value after a
    // jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // From (0, 0) to (2, 10) the slope is 5, and time 1 gives 5. Equal times would divide by zero;
    // with slope 0, Evaluate returns v0 everywhere.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    AnimationCurve curve;
    curve.keys = {Keyframe{.time = t0, .value = v0, .inTangent = 0.0f, .outTangent = slope},
                  Keyframe{.time = t1, .value = v1, .inTangent = slope, .outTangent = 0.0f}};
    return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve curve;
    // The tangents stay at the Keyframe defaults, so the shape of the ease depends on them.
    curve.keys = {Keyframe{.time = t0, .value = v0}, Keyframe{.time = t1, .value = v1}};
    return curve;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    AnimationCurve curve;
    curve.keys = {Keyframe{.time = t0, .value = value}, Keyframe{.time = t1, .value = value}};
    return curve;
}

// [SECTION] Gradient

namespace {

// The value of one key list at time: held before the first key and after the last, blended
// (or, in Fixed mode, the next key's value) in between; fallback without keys.
template <class Key, class Value>
Value EvaluateKeys(const std::vector<Key>& keys, Value Key::*field, float time, GradientMode mode, Value fallback) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().*field;
    if (time >= keys.back().time) return keys.back().*field;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        // Stops at the first key not earlier than time, so keys[i - 1] is the one before it; the
        // loop starts at 1 to make that index valid.
        if (time > b.time) continue;
        if (mode == GradientMode::Fixed) return b.*field;  // each key's value holds up to its time
        const Key& a = keys[i - 1];
        float span = b.time - a.time;
        // For keys at 0.2 and 0.6, time 0.3 gives s = 0.25, a quarter of the way to the later key.
        float s = span > 0.0f ? (time - a.time) / span : 1.0f;
        return a.*field + (b.*field - a.*field) * s;
    }
    return fallback;
}

}  // namespace

glm::vec4 Gradient::Evaluate(float time) const {
    // Colour and alpha may have different keys and counts. Without keys they fall back to white
    // and to fully opaque.
    glm::vec3 rgb = EvaluateKeys(colorKeys, &GradientColorKey::color, time, mode, glm::vec3(1.0f));
    float alpha = EvaluateKeys(alphaKeys, &GradientAlphaKey::alpha, time, mode, 1.0f);
    return glm::vec4(rgb, alpha);
}

}  // namespace engine
