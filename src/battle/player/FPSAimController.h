#pragma once
// Turns the aim pivot by yaw (about up) and pitch (about right) within limits, from the smoothed
// drag of the aim input.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class FPSAimController : public engine::Component {
public:
    float xSensitivity = 1.0f;
    float ySensitivity = 1.0f;
    glm::vec2 yawlimits{-90.0f, 90.0f};
    glm::vec2 pitchlimits{-90.0f, 90.0f};
    float yaw = 0.0f;
    float pitch = 0.0f;

    // A frame longer than 0.1 s turns nothing; shorter ones count as 1/60..1/30 s.
    void RotateBy(float deltaX, float deltaY) { RotateBy(deltaX, deltaY, TimeStep()); }
    void RotateBy(float deltaX, float deltaY, float dt);
    void CenterAimer();
    // Sets yaw and pitch to look at a world point (clamped): the bot's aim.
    void AimAt(glm::vec3 worldPoint);

protected:
    void OnFirstFrame() override { yaw = pitch = 0.0f; }

private:
    static float TimeStep();
    void ApplyRotation();
};
