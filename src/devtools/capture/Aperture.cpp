/*
 * Eases a camera rig toward wanted values. Load, Focus, Rotation and Rotate only write those
 * values; on each physics step Calculate moves the current ones part of the way, and Apply puts
 * the result on the host object. OnFrame then re-aims the host between physics steps. Teleport
 * skips the easing by copying wanted to current, which is how the rig starts.
 */
#include "devtools/capture/Aperture.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace CorvaneTools::Capture {
namespace {

// The clamp makes a long step land on the target instead of overshooting. A rate of 5 and a step
// of 0.02 s give t = 0.1, a tenth of the remaining gap.
template <class T>
T Lerp(const T& a, const T& b, float t) {
    return a + (b - a) * glm::clamp(t, 0.0f, 1.0f);
}

glm::quat Euler(const glm::vec3& degrees) { return glm::quat(glm::radians(degrees)); }

// The direction must not be zero, as normalize would divide by zero; callers test the length
// first.
glm::quat LookAlong(glm::vec3 forward) {
    forward = glm::normalize(forward);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Near the vertical, cross(up, forward) shrinks toward zero and cannot be normalized, so Z
    // serves as the up axis there.
    if (std::abs(glm::dot(forward, up)) > 0.999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
    // The engine's forward is +Z: build the basis directly.
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, trueUp, forward));
}

}  // namespace

void Aperture::TesselMembers(Tessel::Members& m) {
    m.Field("fieldOfView", fieldOfView, Tessel::Command(10.0f, 120.0f));
    m.Field("distance", distance, Tessel::Command(1.0f, 20.0f));
    m.Field("orbit", orbit, Tessel::Command(0.1f));
}

void Aperture::OnCreated() {
    if (Aperture* live = i.Get(); live && live != this) {
        // Marks this rig as the duplicate, so that its OnDestroyed leaves the live rig's reference
        // alone.
        refused = true;
        engine::Destroy(Host());
        return;
    }
    i = this;
    if (!Host().Parent()) engine::KeepAcrossLoads(Host());
    Host().SetTag("MainCamera");
    if (!cam.Get()) cam = Host().TryGetComponent<engine::Camera>();
}

void Aperture::OnDestroyed() {
    if (!refused && i.Get() == this) i = nullptr;
}

void Aperture::OnFirstFrame() {
    if (settings) Load(*settings);
    Teleport();
}

void Aperture::OnFrame() {
    const glm::vec3 toFocus = currentPosition - Host().Position();
    // A shake moves the host after Apply has aimed it; aiming again here keeps the focus centred.
    if (mode != Mode::FPS && glm::length(toFocus) > 1e-5f) Host().SetRotation(LookAlong(toFocus));
}

void Aperture::OnPhysicsStep() { Calculate(engine::Time::PhysicsStep()); }

void Aperture::Load(const ApertureSettings& s) {
    settings = s;
    // The origin copies are what Reset returns to; orbit has none and survives a Reset.
    fieldOfView = originFieldOfView = s.fieldOfView;
    distance = originDistance = s.distance;
    orbit = s.orbit;
}

void Aperture::Load(const std::string& presetName) {
    for (const ApertureSettings& preset : presets)
        if (preset.name == presetName) {
            Load(preset);
            return;
        }
    engine::Log::Warning(kMissingPreset + presetName);
}

void Aperture::Focus(glm::vec3 point, const std::string& presetName) {
    position = point;
    // FocusPoint prefers a followed object, so the target must be dropped for the point to count.
    target = nullptr;
    if (!presetName.empty()) Load(presetName);
}

void Aperture::Focus(engine::SceneObject& follow, const std::string& presetName) {
    rotation = glm::vec3(0.0f);
    target = follow;
    if (!presetName.empty()) Load(presetName);
}

void Aperture::Rotation(glm::vec3 v) {
    // Brings angles to their signed form so that easing takes the short way: 350 becomes -10, a
    // turn of 10 degrees from zero.
    for (int axis = 0; axis < 3; ++axis)
        if (v[axis] > 180.0f) v[axis] -= 360.0f;
    rotation = v;
}

void Aperture::Reset() {
    target = nullptr;
    fieldOfView = originFieldOfView;
    distance = originDistance;
}

void Aperture::Shake(float shakeIntensity, float shakeDuration) {
    intensity = shakeIntensity;
    timer = duration = shakeDuration;
}

glm::vec3 Aperture::FocusPoint() const {
    if (const engine::SceneObject* followed = target.Get()) return followed->Position();
    return position;
}

void Aperture::Teleport() {
    if (!settings) settings = presets.empty() ? ApertureSettings{} : presets.front();
    currentPosition = FocusPoint() + settings->position;
    currentFieldOfView = fieldOfView;
    currentDistance = distance;
    currentRotation = rotation + settings->rotation;
    // The camera stands on the rotated +Z side of the focus and looks back. With zero rotation and
    // distance 5 it sits at focus + (0, 0, 5), facing -Z.
    wantedCameraPosition = currentPosition + Euler(currentRotation) * glm::vec3(0.0f, 0.0f, 1.0f) * currentDistance;
    Apply();
}

glm::vec3 Aperture::Forward() const {
    glm::vec3 forward = Host().Forward();
    forward.y = 0.0f;
    const float length = glm::length(forward);
    // Shortens but never stretches: a unit forward pitched 60 degrees down gives length 0.5, and a
    // vertical one gives zero without a division.
    return length > 1.0f ? forward / length : forward;
}

glm::vec3 Aperture::Right() const { return Host().Right(); }

void Aperture::UASky(bool green) {
    engine::Camera* camera = cam.Get();
    if (!camera) return;
    camera->view.clearColor = {0.0f, 1.0f, 0.0f, 1.0f};
    camera->view.clear = green ? engine::CameraClear::SolidColor : engine::CameraClear::Sky;
}

void Aperture::Calculate(float delta) {
    if (!settings) settings = presets.empty() ? ApertureSettings{} : presets.front();
    // A negative distance would put the camera on the opposite side of the focus.
    distance = std::max(distance, 0.0f);
    fieldOfView = std::max(fieldOfView, 10.0f);
    const glm::vec3 focus = FocusPoint();
    const engine::Camera* camera = cam.Get();
    currentPosition = Lerp(currentPosition, focus + settings->position, delta * settings->positionLerp);
    // Starts from the camera's own field of view, so a change made to it elsewhere is eased away
    // rather than overwritten at once.
    currentFieldOfView = Lerp(camera ? camera->FieldOfView() : currentFieldOfView, fieldOfView, delta * settings->fovLerp);
    currentDistance = Lerp(currentDistance, distance, delta * settings->distanceLerp);
    currentRotation = Lerp(currentRotation, rotation + settings->rotation, delta * settings->rotationLerp);
    if (mode != Mode::FPS)
        wantedCameraPosition = currentPosition + Euler(currentRotation) * glm::vec3(0.0f, 0.0f, 1.0f) * currentDistance;
    else
        currentPosition = focus;
    Apply();
    // Comes after Apply, which rewrites the position on each step, so the jitter never
    // accumulates. It fades linearly: intensity 0.7 at half the duration reaches at most 0.7 * 0.1
    // * 0.5 = 0.035 units.
    if (timer > 0.0f) {
        timer -= delta;
        const float fade = duration > 0.0f ? std::max(timer, 0.0f) / duration : 0.0f;
        Host().SetPosition(Host().Position() + engine::Random::InsideUnitSphere() * intensity * 0.1f * fade);
    }
    // Orbit is in degrees per physics step, not per second, since delta is not applied.
    if (orbit != 0.0f) Rotate(glm::vec3(0.0f, orbit, 0.0f));
}

void Aperture::Apply() {
    engine::SceneObject& host = Host();
    if (mode != Mode::FPS) {
        const glm::vec3 toFocus = currentPosition - wantedCameraPosition;
        if (glm::length(toFocus) > 1e-5f) host.SetRotation(LookAlong(toFocus));
        host.SetPosition(wantedCameraPosition);
        if (engine::Camera* camera = cam.Get()) camera->SetFieldOfView(currentFieldOfView);
    } else {
        host.SetPosition(currentPosition);
        if (glm::length(rotation) > 1e-5f) host.SetRotation(LookAlong(rotation));
    }
}

}  // namespace CorvaneTools::Capture
