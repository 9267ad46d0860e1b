/*
 * Turns the host each frame in one of two modes. Free spin eases Speed toward DesiredSpeed;
 * otherwise Speed is held until the angles come within tolerance of endEuler, and then drops to 0.
 */
#include "presentation/widgets/Spinner.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/utils/MathExtension.h"

using Tinkerkit::MathExtension;

void Spinner::OnEnabled() {
    freeSpin = true;
    Speed = DesiredSpeed;
}

void Spinner::StopRotationTo(glm::vec3 euler) {
    freeSpin = false;
    endEuler = euler;
}

void Spinner::OnFrame() {
    if (!Enable) return;
    engine::SceneObject& host = Host();
    if (freeSpin) {
        // From 0 toward 80 with a smoothValue of 0.125, Speed goes to 10, then 18.75.
        Speed += (DesiredSpeed - Speed) * smoothValue;
    } else {
        const glm::vec3 euler = MathExtension::QuaternionToEuler(host.LocalRotation());
        bool arrived = true;
        for (int i = 0; i < 3; ++i)
            arrived = arrived && std::abs(MathExtension::DeltaAngle(euler[i], endEuler[i])) <= eulerDeltaTreshold;
        if (arrived) {
            Speed = 0.0f;
            freeSpin = true;
        }
    }
    const float dt = unscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    // Dividing by the length lets spinAxis be of any size; a zero axis means no turn.
    const float length = glm::length(spinAxis);
    if (length > 0.0f && Speed != 0.0f) {
        const glm::quat turn = glm::angleAxis(glm::radians(Speed * dt), spinAxis / length);
        if (worldSpace)
            host.SetRotation(turn * host.Rotation());
        else
            host.SetLocalRotation(host.LocalRotation() * turn);
    }
    // After an arrival this leaves free spin again at once, so with stopRotationTo set the object
    // stays at rest instead of speeding up.
    if (Speed < speedTreshold && stopRotationTo && freeSpin) freeSpin = false;
}
