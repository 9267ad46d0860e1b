/*
 * Changes the look of the screen over time through colour grading, fog and shakes.
 * PostProcessController and EditValues write settings into the live ColorGradingFeature, whose
 * Create turns them into pass values and whose AddRenderPasses hands these to the renderer. A
 * feature becomes live on its first AddRenderPasses, and until then the per-frame updates of both
 * writers do nothing. Fog eases toward static targets shared by all controllers. Shaker moves its
 * host by noise, while VirtualCameraShake fades the noise gain of a camera.
 */
#include "presentation/effects/ScreenEffects.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/noise.hpp>

#include "battle/player/CameraHandler.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderBridge.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "foundation/utils/MathExtension.h"

// [SECTION] Colour grading

ColorGradingFeaturePass::ColorGradingFeaturePass(const ColorGradingSettings& s) : copy(s) {
    engine::ColorGradingValues& v = values;
    // Exposure counts in doublings and Gamma is subtracted from the factor: exposure 1 with gamma
    // 0.5 multiplies the colour by 1.5, and zero for both leaves it as it is.
    v.color = s.Color * (std::exp2(s.Exposure) - s.Gamma);
    // Degrees to radians.
    const float h = float(s.Hue) * 0.017453292f;
    v.hueCos = std::cos(h);
    v.hueSin = std::sin(h);
    // 0.57735 is 1/sqrt(3), the length of each component of the unit vector along the grey axis.
    // Rotating colours about that axis changes hue and leaves greys alone.
    const float k = (1.0f - v.hueCos) * 0.57735f;
    v.hueVector = glm::vec4(k, k, k, 0.0f);
    // These settings are centred on 0, which maps to the neutral factors: 1 for contrast and
    // saturation, 0.5 for brightness.
    v.contrast = s.Contrast + 1.0f;
    v.brightness = s.Brightness * 0.5f + 0.5f;
    v.saturation = s.Saturation + 1.0f;
    v.blur = s.Blur > 0.0f;
    if (v.blur) v.blurAmount = s.Blur;
    v.sharpen = s.Sharpness > 0.0f;
    if (v.sharpen) {
        // The centre gains 3.2, four times the 0.8 of a side, so the centre minus four sides stays
        // 1. At sharpness 0.5 that is 2.6 - 4 * 0.4 = 1.
        v.centralFactor = s.Sharpness * 3.2f + 1.0f;
        v.sideFactor = s.Sharpness * 0.8f;
    }
    v.vignette = s.VignetteAmount > 0.0f;
    if (v.vignette) {
        v.vignetteColor = s.VignetteColor;
        // Both values are turned round, so a larger setting gives a smaller number: amount 0.3
        // with softness 0.2 becomes 0.7 and 0.5.
        v.vignetteAmount = 1.0f - s.VignetteAmount;
        v.vignetteSoftness = 1.0f - s.VignetteSoftness - s.VignetteAmount;
    } else {
        v.vignetteAmount = 1.0f;
        v.vignetteSoftness = 0.999f;
    }
    // A pass that changes nothing is skipped: the scene is drawn straight.
    const bool neutralTint = glm::all(glm::lessThan(glm::abs(glm::vec3(v.color) - glm::vec3(1.0f)), glm::vec3(1e-4f)));
    // A hue of 360 is a full turn and counts as neutral, as does a vignette whose colour has zero
    // alpha. The tint test ignores alpha and allows for rounding.
    v.enabled = !neutralTint || s.Hue % 360 != 0 || s.Contrast != 0.0f || s.Brightness != 0.0f ||
                s.Saturation != 0.0f || v.blur || v.sharpen || (v.vignette && s.VignetteColor.a > 0.0f);
}

void ColorGradingFeaturePass::Execute(engine::RenderSettings& target) {
    engine::ColorGradingValues given = values;
    if (values.blur && !maskSet) maskSet = true;
    if (!maskSet) given.blurMask = {};
    target.grading = given;
}

namespace {
// Returns a reference to the pointer itself, so callers can set or clear the live feature through
// it.
ColorGradingFeature*& LiveFeature() {
    static ColorGradingFeature* feature = nullptr;
    return feature;
}
}  // namespace

ColorGradingFeature* ColorGradingFeature::Instance() { return LiveFeature(); }
void ColorGradingFeature::ResetInstance() { LiveFeature() = nullptr; }

// Building this object does not make it live; Instance stays null until some feature adds its
// passes.
ColorGradingFeature& ColorGradingFeature::Main() {
    static ColorGradingFeature feature;
    return feature;
}

void ColorGradingFeature::Create() { pass = ColorGradingFeaturePass(settings); }

void ColorGradingFeature::AddRenderPasses(engine::Renderer& renderer) {
    // The first feature to get here stays live until ResetInstance, and later ones still execute
    // their own pass.
    if (!LiveFeature()) LiveFeature() = this;
    pass.Execute(renderer.Settings());
}

void EditValues::OnFrame() {
    ColorGradingFeature* feature = ColorGradingFeature::Instance();
    if (!feature) return;
    // The whole settings struct is replaced below, so the mask and event are saved first and then
    // put back.
    const engine::TextureHandle mask = feature->settings.BlurMask;
    const int event = feature->settings.Event;
    feature->settings = values;
    feature->settings.BlurMask = mask;  // the twelve values only
    feature->settings.Event = event;
    // The pass holds values computed when it was built, so changed settings show only after
    // Create.
    feature->Create();
}

// [SECTION] Post-process controller

void PostProcessController::SetVignetteValue(float v) {
    _vignette = v;
    ColorGradingFeature::Instance()->settings.VignetteAmount = v;
}
void PostProcessController::SetSaturationValue(float v) {
    _saturation = v;
    ColorGradingFeature::Instance()->settings.Saturation = v;
}
void PostProcessController::SetColorValue(glm::vec4 v) {
    _color = v;
    ColorGradingFeature::Instance()->settings.Color = v;
}
void PostProcessController::SetVignetteColorValue(glm::vec4 v) {
    _vignetteColor = v;
    ColorGradingFeature::Instance()->settings.VignetteColor = v;
}

// Records the authored look before anything changes it, then brings the present and desired values
// in line with it. _startVignetteSmooth holds the vignette amount, not a smoothing time.
void PostProcessController::Init() {
    const ColorGradingSettings& s = ColorGradingFeature::Instance()->settings;
    _startVignetteSmooth = s.VignetteAmount;
    _startSaturation = s.Saturation;
    _startColor = s.Color;
    _startVignetteColor = s.VignetteColor;
    ResetGrading();
}

void PostProcessController::ResetGrading() {
    if (!ColorGradingFeature::Instance()) return;
    SetVignetteValue(_desiredVignette = _startVignetteSmooth);
    SetSaturationValue(_desiredSaturation = _startSaturation);
    SetColorValue(_desiredColor = _startColor);
    SetVignetteColorValue(_desiredVignetteColor = _startVignetteColor);
    // Drops leftover speed, so the next easing does not start with the motion of the last one.
    _vignVelocity = _saturationVelocity = 0.0f;
}

// The Force methods set the present and the desired value together; otherwise OnFrame would ease
// back to the old target.
void PostProcessController::ForceVignette(float value) { SetVignetteValue(_desiredVignette = value); }
void PostProcessController::ForceSaturation(float value) { SetSaturationValue(_desiredSaturation = value); }
void PostProcessController::ForceColor(glm::vec4 value) { SetColorValue(_desiredColor = value); }
void PostProcessController::ForceVignetteColor(glm::vec4 value) { SetVignetteColorValue(_desiredVignetteColor = value); }

void PostProcessController::PlayVignetteColorAnimation(glm::vec4 endColor, float duration) {
    if (!ColorGradingFeature::Instance()) return;
    // Completing the running tween first puts back the colour it started from. Otherwise previous
    // would capture a half-faded colour and the vignette would end on it.
    if (vignetteColorTween.IsActive() && vignetteColorTween.IsPlaying()) vignetteColorTween.Complete();
    const glm::vec4 previous = _vignetteColor;
    const engine::Ref<PostProcessController> self(*this);
    auto apply = [self](glm::vec4 c) {
        if (PostProcessController* p = self.Get()) {
            p->SetVignetteColorValue(c);
            // The target moves along with the colour, so the easing in OnFrame does not pull
            // against the tween.
            p->_desiredVignetteColor = c;
        }
    };
    // Despite its name, endColor is where the animation starts. With a black vignette and a red
    // endColor, it turns red at once and fades back to black over duration.
    tweenColor = endColor;
    vignetteColorTween =
        engine::Tweens::Main()
            .Vector4([self] { return self.Get() ? self.Get()->tweenColor : glm::vec4(0.0f); },
                     [self, apply](glm::vec4 c) {
                         if (PostProcessController* p = self.Get()) p->tweenColor = c;
                         apply(c);
                     },
                     previous, duration)
            .From(endColor)
            .SetAlive([self] { return self.Get() != nullptr; })
            .OnComplete([apply, previous] { apply(previous); });
}

void PostProcessController::OnFrame() {
    ColorGradingFeature* feature = ColorGradingFeature::Instance();
    // Waits for a live feature, since Init reads its settings, and runs once so that the recorded
    // start values stay the authored ones.
    if (!isInit && feature) {
        isInit = true;
        Init();
    }
    if (!feature) return;
    // Unscaled time keeps the vignette and saturation easing at the same pace when game time is
    // slowed or stopped.
    const float dt = engine::Time::UnscaledDeltaTime();
    if (_vignette != _desiredVignette)
        SetVignetteValue(Tinkerkit::MathExtension::SmoothDamp(_vignette, _desiredVignette, _vignVelocity, VignetteSmooth, dt));
    if (_saturation != _desiredSaturation)
        SetSaturationValue(
            Tinkerkit::MathExtension::SmoothDamp(_saturation, _desiredSaturation, _saturationVelocity, SaturationSmooth, dt));
    // ColorSmooth is the share of the remaining distance covered per frame, not a time: 0.1 takes
    // 0 toward 1 as 0.1, then 0.19.
    if (_color != _desiredColor) SetColorValue(glm::mix(_color, _desiredColor, ColorSmooth));
    if (_vignetteColor != _desiredVignetteColor)
        SetVignetteColorValue(glm::mix(_vignetteColor, _desiredVignetteColor, VignetteColorSmooth));
    feature->Create();
}

void PostProcessController::OnDestroyed() {
    // Ends the tween before the reset below, so it does not write another colour afterwards.
    vignetteColorTween.Kill(false);
    // The feature keeps its authored look for the next scene.
    if (isInit) ResetGrading();
}

// [SECTION] Fog

float FogController::desiredDensity = 0.0f;
float FogController::desiredStart = 0.0f;
float FogController::desiredEnd = 0.0f;

void FogController::OnFrame() {
    engine::Fog& fog = engine::RenderEnvironment::Settings().fog;
    // Only the fields of the active mode move; targets for the other mode wait until it is
    // switched on.
    if (fog.mode == engine::FogMode::Linear) {
        fog.start = glm::mix(fog.start, desiredStart, Smoothing);
        fog.end = glm::mix(fog.end, desiredEnd, Smoothing);
    } else {
        fog.density = glm::mix(fog.density, desiredDensity, Smoothing);
    }
}

void FogController::SetDensityImmediate(float value) {
    // Target and live value are set together, so OnFrame has nothing left to ease.
    desiredDensity = value;
    engine::RenderEnvironment::Settings().fog.density = value;
}

// Despite the name, this overload sets the linear range and leaves density alone.
void FogController::SetDensityImmediate(float start, float end) {
    desiredStart = start;
    desiredEnd = end;
    engine::RenderEnvironment::Settings().fog.start = start;
    engine::RenderEnvironment::Settings().fog.end = end;
}

// The three setters from here on change the live value but not the target, so a running
// FogController eases it back toward the desired one.
void FogController::SetLinearStart(float value) { engine::RenderEnvironment::Settings().fog.start = value; }
void FogController::SetLinearEnd(float value) { engine::RenderEnvironment::Settings().fog.end = value; }
void FogController::SetExpDensity(float value) { engine::RenderEnvironment::Settings().fog.density = value; }
void FogController::ChangeMode(engine::FogMode mode) { engine::RenderEnvironment::Settings().fog.mode = mode; }

// [SECTION] Shakes

void Shaker::Shake(float stress) { _trauma = std::clamp(_trauma + stress, 0.0f, 1.0f); }

void Shaker::OnFrame() {
    using Tinkerkit::MathExtension;
    engine::SceneObject& host = Host();
    // An exponent above 1 weakens small shakes: trauma 0.5 with exponent 2 gives 0.25. The
    // exponent must be above 0, because pow(0, 0) is 1 and the shake would not stop.
    const float s = std::pow(_trauma, TraumaExponent);
    if (s > 0.0f) {
        const float t = float(engine::Time::GameTime()) * 25.0f;
        // Each index reads its own row of the noise, so the six axes move independently, and
        // smoothly as t advances.
        auto n = [t](int i) { return 2.0f * (glm::perlin(glm::vec2(float(i), t)) * 0.5f + 0.5f) - 1.0f; };
        const glm::vec3 offset = MaximumTranslationShake * glm::vec3(n(0), n(1), n(2)) * s;
        const glm::vec3 rotation = MaximumAngularShake * glm::vec3(n(3), n(4), n(5)) * s;
        // Takes off the last offset before adding the new one, so movement from elsewhere
        // survives. From 10, offsets 0.2 and then -0.1 give 10.2 and then 9.9, not a growing
        // drift.
        host.SetLocalPosition(host.LocalPosition() + offset - _lastPosition);
        host.SetLocalRotation(MathExtension::EulerToQuaternion(
            MathExtension::QuaternionToEuler(host.LocalRotation()) + rotation - _lastRotation));
        _lastPosition = offset;
        _lastRotation = rotation;
        // Trauma drains by 1 per second of game time, so a full shake lasts about a second.
        _trauma = std::clamp(_trauma - engine::Time::DeltaTime(), 0.0f, 1.0f);
    } else if (_lastPosition != glm::vec3(0.0f) || _lastRotation != glm::vec3(0.0f)) {
        // Runs once after the shake ends and removes the last offset, so the host returns to its
        // unshaken pose.
        host.SetLocalPosition(host.LocalPosition() - _lastPosition);
        host.SetLocalRotation(
            MathExtension::EulerToQuaternion(MathExtension::QuaternionToEuler(host.LocalRotation()) - _lastRotation));
        _lastPosition = _lastRotation = glm::vec3(0.0f);
    }
}

engine::VirtualCamera* VirtualCameraShake::Perlin() {
    if (!looked) {
        // Found once and kept, even when another camera becomes the current one later.
        if (CameraHandler* handler = Host().TryGetComponent<CameraHandler>())
            if (engine::VirtualCamera* camera = handler->GetCurrentCamera()) {
                _perlin = engine::Ref<engine::VirtualCamera>(*camera);
                // Set only when a camera was found, so the search is repeated on later calls until
                // then.
                looked = true;
            }
    }
    return _perlin.Get();
}

void VirtualCameraShake::ShakeCamera(float intensity, float duration) {
    engine::VirtualCamera* camera = Perlin();
    if (!camera) return;
    // Full strength applies at once. A new shake replaces the one in progress, even a stronger
    // one.
    camera->noise.amplitudeGain = intensity;
    startingIntensity = intensity;
    shakeTimer = shakeTimerTotal = duration;
}

void VirtualCameraShake::OnFrame() {
    if (shakeTimer <= 0.0f) return;
    shakeTimer -= engine::Time::DeltaTime();
    // The share of the shake already past: with a total of 0.5 and 0.2 left it is 0.6, so
    // intensity 2 has dropped to 0.8. The clamp makes the last frame land on exactly 0 although
    // the timer has gone below zero.
    const float f = shakeTimerTotal > 0.0f ? std::clamp(1.0f - shakeTimer / shakeTimerTotal, 0.0f, 1.0f) : 1.0f;
    if (engine::VirtualCamera* camera = Perlin()) camera->noise.amplitudeGain = glm::mix(startingIntensity, 0.0f, f);
}
