/*
 * Draws random vectors, rays, rotations and indices, and does the interpolation, integer-step and
 * angle arithmetic. No state is held here between calls: SmoothDamp keeps its velocity in a
 * variable of the caller. The Remap forms go through Progress, so input outside the range is
 * clamped to its ends. EulerToQuaternion and QuaternionToEuler depend on the same axis order, so a
 * change to one needs the matching change in the other.
 */
#include "foundation/utils/MathExtension.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Random.h"

namespace Tinkerkit {

using engine::Random;

glm::vec3 MathExtension::RandomVector3(const glm::vec3& range) {
    float x = Random::Range(-range.x, range.x);
    float y = Random::Range(-range.y, range.y);
    float z = Random::Range(-range.z, range.z);
    return {x, y, z};
}

// An angle of 0 returns dir itself. For dir up and an angle of 30 the offset is about 2.1 * 0.5 =
// 1.05, a tilt of some 46 degrees.
glm::vec3 MathExtension::RandomVector3(bool randomAngle, const glm::vec3& dir, float angleRange) {
    float angle = randomAngle ? Random::Range(0.0f, angleRange) : angleRange;
    // The side vector is a plain cross product, so its length (about 2.1 for up)
    // widens the cone beyond angleRange; shot spread and bursts are tuned on that.
    glm::vec3 side = glm::cross(dir, glm::vec3(1.1f, 1.12f, 1.8f));
    float turn = static_cast<float>(Random::Range(0, 360));
    float axisLength = glm::length(dir);
    glm::vec3 turned = side;
    // angleAxis needs a unit axis. A zero dir skips the division; side is then zero as well, and
    // so is the result.
    if (axisLength > 0.0f) turned = glm::angleAxis(glm::radians(turn), dir / axisLength) * side;
    return dir + turned * std::sin(glm::radians(angle));
}

glm::vec3 MathExtension::RandomVector2(const glm::vec2& range) {
    float x = Random::Range(-range.x, range.x);
    float y = Random::Range(-range.y, range.y);
    return {x, y, 0.0f};
}

float MathExtension::RandomFrom2Values(const glm::vec2& v) { return Random::Range(v.x, v.y); }

// The three angles are uniform, but the orientations they give are not evenly spread. glm's Euler
// constructor turns about x, then y, then z, which is not the order of EulerToQuaternion.
glm::quat MathExtension::RandomQuaternion() {
    float x = Random::Range(-180.0f, 180.0f);
    float y = Random::Range(-180.0f, 180.0f);
    float z = Random::Range(-180.0f, 180.0f);
    return glm::quat(glm::radians(glm::vec3(x, y, z)));
}

Ray MathExtension::RandomRay(const glm::vec3& origin, const glm::vec3& direction, const glm::vec2& angleRange,
                             float length) {
    float a = Random::Range(angleRange.x, angleRange.y);
    float b = Random::Range(angleRange.x, angleRange.y);
    glm::vec3 u = glm::cross(direction, glm::vec3(1.0f, 2.0f, 3.0f));
    // v is perpendicular to both direction and u, so a and b tilt the ray along two independent
    // sides. Neither side vector is normalised, and d is not either.
    glm::vec3 v = glm::cross(direction, u);
    glm::vec3 d = direction + std::sin(glm::radians(a)) * u + std::sin(glm::radians(b)) * v;
    return Ray(origin, d * length);
}

float MathExtension::Progress(float value, float iMin, float iMax) {
    // Guards the division by zero. A reversed range works: 3 in 10 to 0 gives -7 / -10 = 0.7.
    if (iMin == iMax) return 0.0f;
    return std::clamp((value - iMin) / (iMax - iMin), 0.0f, 1.0f);
}

float MathExtension::Remap(float value, float iMin, float iMax, float fMin, float fMax) {
    return fMin + (fMax - fMin) * Progress(value, iMin, iMax);
}

float MathExtension::Remap(float value, const Rect& rect) {
    return Remap(value, rect.x, rect.y, rect.width, rect.height);
}

float MathExtension::Lerp(const glm::vec2& interval, float value) {
    return interval.x + (interval.y - interval.x) * std::clamp(value, 0.0f, 1.0f);
}

// Division truncates toward zero, so r takes the sign of p: -7 by 3 gives -2 with r = -1.
int MathExtension::EuclidianDivision(int p, int d, int& r) {
    if (d == 0) {
        r = p;
        return 0;
    }
    if (d == -1) {  // p / -1 overflows for the smallest int
        r = 0;
        return p == std::numeric_limits<int>::min() ? p : -p;
    }
    int q = p / d;
    r = p - q * d;
    return q;
}

int MathExtension::PGCD(int a, int b) {
    // Only positive inputs have a use; others are answered without looping forever.
    long long x = std::llabs(a), y = std::llabs(b);
    if (x == 0 || y == 0) return static_cast<int>(std::max(x, y));
    while (true) {
        long long larger = std::max(x, y), smaller = std::min(x, y);
        // rest is smaller than both inputs, so the pair shrinks until a division is exact: 48 and
        // 36 leave 12, then 36 and 12 leave 0, and the answer is 12.
        long long rest = larger % smaller;
        if (rest == 0) return static_cast<int>(smaller);
        x = smaller;
        y = rest;
    }
}

int MathExtension::CeilTo(int value, int step) {
    if (step == 0) return step;  // q is 0
    int q = value / step;
    // For positive arguments a quotient of 0 means value lies below one step: 3 by 5 gives 5. Past
    // that, 10 by 5 is returned as it is and 12 by 5 gives (2 + 1) * 5 = 15.
    if (q == 0) return step;
    if (q * step == value) return value;
    return (q + 1) * step;
}

int MathExtension::FloorTo(int value, int step) {
    if (step == 0) return 0;
    return (value / step) * step;
}

std::vector<int> MathExtension::GetRandomNumbers(int min, int max, int count, bool noDuplicate) {
    std::vector<int> numbers;
    if (count <= 0) return numbers;
    if (!noDuplicate) {
        numbers.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) numbers.push_back(Random::Range(min, max));
        return numbers;
    }
    // Without duplicates the pool is 0 .. max - 1; it cannot give more than it holds.
    int available = std::max(0, max);
    if (count > available) {
        engine::Log::Warning("GetRandomNumbers: " + std::to_string(count) + " different numbers asked below " +
                             std::to_string(max) + ", giving " + std::to_string(available));
        count = available;
    }
    // The index-th number still in the pool, found from the sorted list of those taken: the same
    // draws and answers as an explicit pool, without holding max numbers in memory.
    std::vector<int> taken;
    taken.reserve(static_cast<std::size_t>(count));
    numbers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        int value = Random::Range(0, available - i);
        // This walk needs taken in ascending order. With 1 and 3 taken out of 5, a draw of 2
        // passes 1 and becomes 3, then passes 3 and becomes 4, the third number still free.
        for (int t : taken) {
            if (t > value) break;
            ++value;
        }
        numbers.push_back(value);
        taken.insert(std::upper_bound(taken.begin(), taken.end(), value), value);
    }
    return numbers;
}

int MathExtension::PickRandomFromWeightedProbabilityArray(const std::vector<float>& weights) {
    if (weights.empty()) return -1;
    float total = 0.0f;
    std::vector<float> sums;
    sums.reserve(weights.size());
    for (float w : weights) {
        total += w;
        sums.push_back(total);
    }
    float r = Random::Range(0.0f, total);
    for (std::size_t i = 0; i < sums.size(); ++i) {
        // Weights 1, 3, 6 give sums 1, 4, 10; r = 3.2 stops at 4, index 1. The width of each step
        // is the weight, hence the odds.
        if (sums[i] >= r) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
}

float MathExtension::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                               float deltaTime) {
    if (deltaTime <= 0.0f) return current;  // a paused frame moves nothing
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {  // no overshoot
        output = target;
        velocity = 0.0f;
    }
    return output;
}

glm::quat MathExtension::EulerToQuaternion(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, giving z, x, y. The matrix entries read in
    // QuaternionToEuler hold for this product only.
    return qy * qx * qz;
}

glm::vec3 MathExtension::QuaternionToEuler(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));  // m[column][row]
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX), y = 0.0f, z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: z folds into y
        // Here cos x is almost 0, so the entries used above vanish and y and z turn about the same
        // axis. z stays 0 and y carries the combined turn.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    glm::vec3 out = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        out[i] = std::fmod(out[i], 360.0f);
        if (out[i] < 0.0f) out[i] += 360.0f;
        // Adding 360 to a tiny negative angle can round to exactly 360, which lies outside the
        // range.
        if (out[i] >= 360.0f) out[i] = 0.0f;
    }
    return out;
}

float MathExtension::DeltaAngle(float a, float b) {
    // fmod leaves a value between -360 and 360, so one correction is enough: 10 - 350 = -340
    // becomes 20, and -180 becomes 180.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace Tinkerkit
