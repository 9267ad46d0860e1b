/*
 * Keeps the aim as two angles in degrees and rebuilds the pivot's local rotation from them. Drag
 * input adds to the angles and AimAt replaces them; both then pass through ApplyRotation, which
 * enforces the limits.
 */
#include "battle/player/FPSAimController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

float FPSAimController::TimeStep() {
    return engine::Time::DeltaTime();
}

void FPSAimController::RotateBy(float deltaX, float deltaY, float dt) {
    if (dt > 0.1f) return;
    // A 0.005 s frame counts as 1/60 s and a 0.05 s frame as 1/30 s. At sensitivity 1, a drag of
    // 60 over 1/60 s turns 1 degree.
    dt = std::clamp(dt, 1.0f / 60.0f, 1.0f / 30.0f);
    yaw += deltaX * xSensitivity * dt;
    pitch -= deltaY * ySensitivity * dt;  // moving the finger up lowers the pitch value
    ApplyRotation();
}

void FPSAimController::ApplyRotation() {
    yaw = std::clamp(yaw, yawlimits.x, yawlimits.y);
    pitch = std::clamp(pitch, pitchlimits.x, pitchlimits.y);
    // Pitch is applied first and yaw second, so yaw stays about the parent's up axis and the view
    // gains no roll.
    Host().SetLocalRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                            glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)));
}

void FPSAimController::CenterAimer() {
    yaw = pitch = 0.0f;
    Host().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void FPSAimController::AimAt(glm::vec3 worldPoint) {
    engine::SceneObject& host = Host();
    // The direction in the pivot's parent space, where yaw and pitch are measured.
    glm::vec3 to = worldPoint - host.Position();
    if (engine::SceneObject* parent = host.Parent()) to = glm::inverse(parent->Rotation()) * to;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    // A point on the pivot gives no direction, so the current angles are kept.
    if (flat < 1e-6f && std::abs(to.y) < 1e-6f) return;
    yaw = glm::degrees(std::atan2(to.x, to.z));
    pitch = glm::degrees(std::atan2(-to.y, flat));  // +pitch about +x turns forward downward
    ApplyRotation();
}
