#pragma once
// A virtual camera: a pose and a lens the brain may hand to the render camera. Its pose is its
// host's; a follow target moves the host toward target + offset and a look-at target turns it,
// each with damping (seconds to close most of the gap; 0 snaps). Noise shakes the pose it hands
// on without moving the host. Among live cameras the highest priority wins; on a tie the one
// enabled last.
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Procedural shake: three sines per axis at fixed ratios, phases from the seed, so the same
// seed shakes the same way every run.
struct CameraNoise {
    float amplitudeGain = 0.0f;   // steady shake; 0 is still
    float frequencyGain = 1.0f;   // cycles per second scale
    glm::vec3 positionAmplitude{0.05f, 0.05f, 0.0f};  // metres at gain 1
    glm::vec3 rotationAmplitude{0.6f, 0.6f, 0.3f};    // degrees at gain 1 (pitch, yaw, roll)
    std::uint32_t seed = 1;

    // Offsets at time t (seconds) for a total gain.
    glm::vec3 PositionAt(double t, float gain) const;
    glm::vec3 RotationAt(double t, float gain) const;  // degrees
};

struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
};

class VirtualCamera : public Component {
public:
    int priority = 10;
    float fieldOfView = 60.0f;  // degrees, vertical

    Ref<SceneObject> follow;
    glm::vec3 followOffset{0.0f};       // world offset from the follow target
    glm::vec3 followDamping{0.0f};      // x, y, z seconds
    Ref<SceneObject> lookAt;
    glm::vec2 aimDamping{0.0f};         // horizontal, vertical seconds
    float lookaheadSmoothing = 0.0f;    // kept for teleports; no look-ahead yet

    CameraNoise noise;

    // A shake on top of the steady noise, fading linearly to nothing over duration seconds.
    void Shake(float intensity, float duration);
    float CurrentShakeGain() const;

    // One step of follow and look-at (the brain calls it for the live camera, scaled time).
    void UpdateCamera(float deltaTime);
    // The pose and lens handed on at game time t, noise included.
    CameraState State(double t) const;

    bool IsLive() const { return Enabled() && Host().ActiveInHierarchy(); }
    std::uint64_t ActivationStamp() const { return activationStamp; }

    // The live camera of highest priority, or nullptr.
    static VirtualCamera* Highest();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    float shakeGain = 0.0f;
    float shakeDuration = 0.0f;
    float shakeLeft = 0.0f;
    std::uint64_t activationStamp = 0;
};

}  // namespace engine
