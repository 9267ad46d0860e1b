/*
 * Derives pinch and turn amounts from two touches. CalculatePinch rebuilds last frame's positions
 * from each touch's own delta, so nothing has to be remembered between frames, and its caller
 * reads the results from the static fields.
 */
#include "foundation/touch/PinchDetector.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace CorvaneTools::TouchInput {
namespace {

constexpr float kRadToDeg = 57.29578f;

// The shortest signed turn from `from` to `to`, in -180..180 degrees.
float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes a turn of 20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

}  // namespace

void PinchDetector::CalculatePinch(std::span<const engine::Touch> touches) {
    pinchDistance = pinchDistanceDelta = turnAngle = turnAngleDelta = 0.0f;
    if (touches.size() != 2) return;
    const engine::Touch& a = touches[0];
    const engine::Touch& b = touches[1];
    if (a.phase != engine::TouchPhase::Moved && b.phase != engine::TouchPhase::Moved) return;

    const glm::vec2 previousA = a.position - a.deltaPosition;
    const glm::vec2 previousB = b.position - b.deltaPosition;

    pinchDistance = glm::distance(a.position, b.position);
    pinchDistanceDelta = pinchDistance - glm::distance(previousA, previousB);
    // Distance and turn are filtered separately, so a frame can report one without the other.
    if (std::abs(pinchDistanceDelta) <= minPinchDistance) pinchDistance = pinchDistanceDelta = 0.0f;

    turnAngle = Angle(a.position, b.position);
    turnAngleDelta = DeltaAngle(Angle(previousA, previousB), turnAngle);
    if (std::abs(turnAngleDelta) > minTurnAngle)
        turnAngleDelta *= pinchTurnRatio;
    else
        turnAngle = turnAngleDelta = 0.0f;
}

float PinchDetector::Angle(glm::vec2 p1, glm::vec2 p2) {
    const glm::vec2 d = p2 - p1;
    const float length = glm::length(d);
    if (!(length > 0.0f)) return 0.0f;
    // acos only covers 0..180, so the sign of y picks the half: a direction of (0, -1) gives 90
    // and becomes 270.
    const float unsignedAngle = std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * kRadToDeg;
    return d.y < 0.0f ? 360.0f - unsignedAngle : unsignedAngle;
}

}  // namespace CorvaneTools::TouchInput
