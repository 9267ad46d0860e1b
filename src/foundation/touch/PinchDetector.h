#pragma once
// Two-finger distance and angle tracking for the touch manager's two-finger mode. The
// results are module state, reset at the start of every computation.
#include <span>

#include <glm/vec2.hpp>

#include "engine/input/Touch.h"

namespace CorvaneTools::TouchInput {

class PinchDetector {
public:
    static constexpr float minPinchDistance = 0.1f;      // pixels; smaller changes count as none
    static constexpr float minTurnAngle = 0.1f;          // degrees; smaller turns count as none
    static constexpr float pinchTurnRatio = 1.5707964f;  // pi / 2, applied to turn deltas

    static inline float pinchDistance = 0.0f;       // pixels between the two fingers
    static inline float pinchDistanceDelta = 0.0f;  // change since the previous frame
    static inline float turnAngle = 0.0f;           // degrees
    static inline float turnAngleDelta = 0.0f;      // degrees times pinchTurnRatio

    // Only with exactly two touches, and only when one of them moved this frame.
    static void CalculatePinch(std::span<const engine::Touch> touches);
    // Counter-clockwise angle of p2 - p1 from the +x axis, 0..360 degrees; 0 for equal points.
    static float Angle(glm::vec2 p1, glm::vec2 p2);
};

}  // namespace CorvaneTools::TouchInput
