#pragma once
// The older extension set: vectors, number texts, maths, random, colours, camera
// culling, layer masks, collisions, rotations, interface rectangles and time.
// Where a name matches the Tinkerkit helpers the rules are the same.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "foundation/utils/MathExtension.h"
#include "foundation/utils/UtilTypes.h"

namespace CorvaneTools::Core::Extensions {

using Tinkerkit::ContactPoint;
using Tinkerkit::LayerMask;
using Tinkerkit::Ray;
using Tinkerkit::Rect;
using Tinkerkit::TexturePixels;

class VectorX {
public:
    static glm::vec3 WithX(glm::vec3 v, float x) { v.x = x; return v; }
    static glm::vec3 WithY(glm::vec3 v, float y) { v.y = y; return v; }
    static glm::vec3 WithZ(glm::vec3 v, float z) { v.z = z; return v; }
    static glm::vec2 WithX(glm::vec2 v, float x) { v.x = x; return v; }
    static glm::vec2 WithY(glm::vec2 v, float y) { v.y = y; return v; }

    static glm::vec2 ToVector2XY(const glm::vec3& v) { return {v.x, v.y}; }
    static glm::vec2 ToVector2XZ(const glm::vec3& v) { return {v.x, v.z}; }
    static glm::vec2 ToVector2YZ(const glm::vec3& v) { return {v.y, v.z}; }
    // v.x goes to the first named axis, v.y to the second, the third is 0.
    static glm::vec3 ToVector3XY(const glm::vec2& v) { return {v.x, v.y, 0.0f}; }
    static glm::vec3 ToVector3YX(const glm::vec2& v) { return {v.y, v.x, 0.0f}; }
    static glm::vec3 ToVector3XZ(const glm::vec2& v) { return {v.x, 0.0f, v.y}; }
    static glm::vec3 ToVector3ZX(const glm::vec2& v) { return {v.y, 0.0f, v.x}; }
    static glm::vec3 ToVector3YZ(const glm::vec2& v) { return {0.0f, v.x, v.y}; }
    static glm::vec3 ToVector3ZY(const glm::vec2& v) { return {0.0f, v.y, v.x}; }

    static float Lerp(const glm::vec2& interval, float t) { return Tinkerkit::MathExtension::Lerp(interval, t); }
    static float RandomRange(const glm::vec2& interval);  // uniform in [x, y]
};

class StringX {
public:
    // Groups of three digits from the right with the separator between them; never a leading separator.
    static std::string SeparateThousands(long long value, std::string_view separator);
    // The number written "#.##" (at most two decimals, no trailing zeros), then Format.
    static std::string ToStringFormated(float value);
    static std::string ToStringFormated(int value);
    static std::string ToStringFormated(long double value);  // stands for the decimal form
    static std::string ToStringFormated(double value);
    // "1234" -> "1.23K", "12000" -> "12K", "12.5" -> "12,5".
    static std::string Format(std::string_view number);
    static std::string GetSuffix(int n);  // 1 "K", 2 "M", 3 "B", 4 "T", 5 "Q", 6 "KQ"...
};

class MathX {
public:
    static bool Inside(float value, float min, float max) { return min <= value && value <= max; }
    static int EuclidianDivision(int p, int d, int& r) { return Tinkerkit::MathExtension::EuclidianDivision(p, d, r); }
    static int PGCD(int a, int b) { return Tinkerkit::MathExtension::PGCD(a, b); }
    static float Remap(float value, float iMin, float iMax, float fMin, float fMax) {
        return Tinkerkit::MathExtension::Remap(value, iMin, iMax, fMin, fMax);
    }
};

class RandomX {
public:
    template <typename T>
    using WeightedValue = Tinkerkit::MathExtension::WeightedValue<T>;

    static std::vector<int> GetRandomNumbers(int min, int max, int count, bool noDuplicate) {
        return Tinkerkit::MathExtension::GetRandomNumbers(min, max, count, noDuplicate);
    }
    static int PickRandomFromWeightedProbabilityArray(const std::vector<float>& weights) {
        return Tinkerkit::MathExtension::PickRandomFromWeightedProbabilityArray(weights);
    }
    template <typename T>
    static T PickRandomFromWeightedProbabilityArray(const std::vector<WeightedValue<T>>& values) {
        return Tinkerkit::MathExtension::PickRandomFromWeightedProbabilityArray(values);
    }
    static Ray RandomRay(const glm::vec3& origin, const glm::vec3& direction, const glm::vec2& angleRange, float length) {
        return Tinkerkit::MathExtension::RandomRay(origin, direction, angleRange, length);
    }
    static glm::vec3 RandomVector2(const glm::vec2& range) { return Tinkerkit::MathExtension::RandomVector2(range); }
    static glm::vec3 RandomVector3(const glm::vec3& range) { return Tinkerkit::MathExtension::RandomVector3(range); }
    static glm::vec3 RandomVector3(float range) { return RandomVector3(glm::vec3(range)); }
    static glm::vec3 RandomVector3(bool randomAngle, const glm::vec3& dir, float angleRange) {
        return Tinkerkit::MathExtension::RandomVector3(randomAngle, dir, angleRange);
    }
    static glm::quat RandomQuaternion() { return Tinkerkit::MathExtension::RandomQuaternion(); }
};

class ColorExtensions {
public:
    // "ff8000" (a leading '#' is allowed) to opaque orange; bad text logs a warning and gives opaque black.
    static glm::vec4 HexToColor(std::string_view hex);
    static glm::vec4 WithColor(const glm::vec4& colour, const glm::vec4& other) { return {other.r, other.g, other.b, colour.a}; }
    static glm::vec4 WithAlpha(glm::vec4 colour, float alpha) { colour.a = alpha; return colour; }
    static TexturePixels ToTexture2D(const glm::vec4& colour, int width, int height);
};

// Over any camera with an int32 `cullingMask` field.
class CameraX {
public:
    template <typename Camera>
    static void LayerCullingShow(Camera& camera, LayerMask mask) { camera.cullingMask |= mask.value; }
    template <typename Camera>
    static void LayerCullingShow(Camera& camera, std::string_view layerName) {
        LayerCullingShow(camera, LayerMask{LayerMask::GetMask(layerName)});
    }
    template <typename Camera>
    static void LayerCullingHide(Camera& camera, LayerMask mask) { camera.cullingMask &= ~mask.value; }
    template <typename Camera>
    static void LayerCullingHide(Camera& camera, std::string_view layerName) {
        LayerCullingHide(camera, LayerMask{LayerMask::GetMask(layerName)});
    }
    template <typename Camera>
    static bool LayerCullingIncludes(const Camera& camera, LayerMask mask) { return (camera.cullingMask & mask.value) != 0; }
    template <typename Camera>
    static bool LayerCullingIncludes(const Camera& camera, std::string_view layerName) {
        return LayerCullingIncludes(camera, LayerMask{LayerMask::GetMask(layerName)});
    }
};

class LayerMaskX {
public:
    // Layers 32 and above wrap; a negative layer (an unknown name's -1) is in no mask.
    static bool Contains(LayerMask mask, int layer);
};

class CollisionX {
public:
    static glm::vec3 GetAverageNormal(std::span<const ContactPoint> contacts);  // zero without contacts
    static glm::vec3 GetAverageCenter(std::span<const ContactPoint> contacts);  // zero without contacts
};

class QuaternionX {
public:
    static bool IsEqualTo(const glm::quat& a, const glm::quat& b, float tolerance);  // tolerance in degrees
    static glm::quat RandomQuaternion() { return Tinkerkit::MathExtension::RandomQuaternion(); }
    static float Angle(const glm::quat& a, const glm::quat& b);  // degrees, 0..180
};

// Over any rect transform with glm::vec2 `offsetMin` and `offsetMax` fields.
class RectTransformX {
public:
    template <typename RectTransform>
    static void SetLeft(RectTransform& rt, float left) { rt.offsetMin.x = left; }
    template <typename RectTransform>
    static void SetRight(RectTransform& rt, float right) { rt.offsetMax.x = -right; }
    template <typename RectTransform>
    static void SetTop(RectTransform& rt, float top) { rt.offsetMax.y = -top; }
    template <typename RectTransform>
    static void SetBottom(RectTransform& rt, float bottom) { rt.offsetMin.y = bottom; }
};

class RectX {
public:
    static glm::vec2 GetRandomPosition(const Rect& rect);
};

// gameTime is the engine's scaled game time in seconds.
class TimeX {
public:
    static bool IsTimeUp(double start, double duration, double gameTime) { return gameTime - start >= duration; }
    // 1 once a zero or negative duration has started.
    static float TimeProgression(double start, double duration, double gameTime);
};

}  // namespace CorvaneTools::Core::Extensions
