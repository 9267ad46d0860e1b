/*
 * Moves a camera's host toward its follow and look-at targets, then hands out that pose with noise
 * and shake added on top. Enabled cameras sit in a shared list that Highest searches. UpdateCamera
 * changes the host, while State only reads it, so the noise never builds up from frame to frame.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace engine {

namespace {

std::vector<VirtualCamera*>& LiveCameras() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}
std::uint64_t nextStamp = 0;

// A phase in [0, 2 pi) per (seed, axis, octave) from an integer hash.
float Phase(std::uint32_t seed, int axis, int octave) {
    std::uint32_t h = seed * 2654435761u ^ static_cast<std::uint32_t>(axis * 97 + octave * 13 + 1) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h % 100000u) / 100000.0f * 6.2831853f;
}

// The weights add up to 1, so each axis stays within -1 to 1 before the amplitudes scale it. The
// channel shifts the axis index by 3, which gives position and rotation different hash inputs for
// their phases.
glm::vec3 Noise(const CameraNoise& n, double t, int channel) {
    static constexpr float kFrequencies[3] = {1.7f, 3.9f, 8.3f};
    static constexpr float kWeights[3] = {0.6f, 0.3f, 0.1f};
    glm::vec3 out(0.0f);
    for (int axis = 0; axis < 3; ++axis)
        for (int o = 0; o < 3; ++o)
            out[axis] += kWeights[o] * static_cast<float>(std::sin(6.2831853 * kFrequencies[o] * n.frequencyGain * t +
                                                                   Phase(n.seed, axis + channel * 3, o)));
    return out;
}

// Fraction of the gap closed in one step for a damping time (0: all of it).
float Closing(float damping, float dt) {
    if (damping <= 0.0f) return 1.0f;
    // Exponential, so two half steps toward a resting target close as much as one whole step. A
    // step as long as the damping closes about 63%.
    return 1.0f - std::exp(-dt / damping);
}

}  // namespace

glm::vec3 CameraNoise::PositionAt(double t, float gain) const {
    return Noise(*this, t, 0) * positionAmplitude * gain;
}

glm::vec3 CameraNoise::RotationAt(double t, float gain) const {
    return Noise(*this, t, 1) * rotationAmplitude * gain;
}

void VirtualCamera::Shake(float intensity, float duration) {
    // Written as negated tests so that NaN is turned away too.
    if (!(intensity > 0.0f) || !(duration > 0.0f)) return;
    // A stronger shake replaces a weaker one still running.
    if (intensity >= CurrentShakeGain()) {
        // The comparison uses the faded gain: a shake of 1.0 that is half over counts as 0.5, so a
        // new 0.6 takes its place. A weaker one is dropped, not queued.
        shakeGain = intensity;
        shakeDuration = duration;
        shakeLeft = duration;
    }
}

float VirtualCamera::CurrentShakeGain() const {
    // The test also keeps the initial zero duration out of the division. A shake of 0.8 over 2 s
    // with 0.5 s left gives 0.2.
    return shakeLeft > 0.0f ? shakeGain * shakeLeft / shakeDuration : 0.0f;
}

void VirtualCamera::UpdateCamera(float deltaTime) {
    SceneObject& host = Host();
    if (SceneObject* target = follow.Get()) {
        const glm::vec3 want = target->Position() + followOffset;
        glm::vec3 at = host.Position();
        for (int axis = 0; axis < 3; ++axis)
            at[axis] += (want[axis] - at[axis]) * Closing(followDamping[axis], deltaTime);
        host.SetPosition(at);
    }
    if (SceneObject* target = lookAt.Get()) {
        const glm::vec3 to = target->Position() - host.Position();
        // Closer than about 0.0001 units there is no usable direction to normalize, so the
        // rotation stays.
        if (glm::dot(to, to) > 1e-8f) {
            const glm::quat want = glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0));
            // One slerp turns all axes together, so the larger damping sets the pace for both. The
            // follow step came first, so the aim starts from the new position.
            const float t = Closing(std::max(aimDamping.x, aimDamping.y), deltaTime);
            host.SetRotation(glm::slerp(host.Rotation(), want, t));
        }
    }
}

CameraState VirtualCamera::State(double t) const {
    CameraState state;
    const SceneObject& host = Host();
    state.position = host.Position();
    state.rotation = host.Rotation();
    state.fieldOfView = fieldOfView;
    const float gain = noise.amplitudeGain + CurrentShakeGain();
    if (gain > 0.0f) {
        // The offset is along the camera's own axes and uses the rotation before noise, so it has
        // to come before the rotation changes.
        state.position += state.rotation * noise.PositionAt(t, gain);
        const glm::vec3 r = glm::radians(noise.RotationAt(t, gain));
        state.rotation = state.rotation * glm::quat(r);
    }
    return state;
}

VirtualCamera* VirtualCamera::Highest() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : LiveCameras()) {
        if (!camera->IsLive()) continue;
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->activationStamp > best->activationStamp))
            best = camera;
    }
    return best;
}

void VirtualCamera::OnEnabled() {
    activationStamp = ++nextStamp;
    LiveCameras().push_back(this);
}

void VirtualCamera::OnDisabled() {
    auto& cameras = LiveCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

void VirtualCamera::OnFrame() {
    // Runs down in the frame callback, not in UpdateCamera, so a shake also fades on an enabled
    // camera that the brain has not chosen.
    if (shakeLeft > 0.0f) shakeLeft = std::max(0.0f, shakeLeft - Time::DeltaTime());
}

}  // namespace engine
