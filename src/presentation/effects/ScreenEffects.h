#pragma once
// The full-screen colour grading and what drives it, the fog controller, the trauma shaker and
// the shake of the current virtual camera.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"

namespace engine {
class Renderer;
class VirtualCamera;
}  // namespace engine

struct ColorGradingSettings {
    int Event = 500;  // after transparents; the only place the pass runs here
    glm::vec4 Color{1.0f};
    int Hue = 0;  // degrees
    float Contrast = 0.0f;
    float Brightness = 0.0f;
    float Saturation = 0.0f;
    float Exposure = 0.0f;
    float Gamma = 0.0f;
    float Sharpness = 0.0f;
    float Blur = 0.0f;
    engine::TextureHandle BlurMask{};
    glm::vec4 VignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
    float VignetteAmount = 0.0f;
    float VignetteSoftness = 0.0001f;
};

// One frame's pass: the shader's values worked out from the settings it was built with.
class ColorGradingFeaturePass {
public:
    explicit ColorGradingFeaturePass(const ColorGradingSettings& settings);
    const engine::ColorGradingValues& Values() const { return values; }
    // What the pass gives the renderer this frame (the blur mask once given stays given).
    void Execute(engine::RenderSettings& target);

private:
    ColorGradingSettings copy;
    engine::ColorGradingValues values;
    bool maskSet = false;
};

// The render feature: its settings, rebuilt into a pass by Create, handed to the renderer each
// frame. The first feature that adds its pass becomes Instance for the run.
class ColorGradingFeature {
public:
    ColorGradingSettings settings;

    static ColorGradingFeature* Instance();
    static void ResetInstance();  // tests
    // The program's own feature, wired to the render bridge when something draws.
    static ColorGradingFeature& Main();

    void Create();
    void AddRenderPasses(engine::Renderer& renderer);
    const ColorGradingFeaturePass& Pass() const { return pass; }

private:
    ColorGradingFeaturePass pass{ColorGradingSettings{}};
};

// Live tuning: copies its values into the feature every frame.
class EditValues : public engine::Component {
public:
    ColorGradingSettings values;

protected:
    void OnFrame() override;
};

class PostProcessController : public engine::Component {
public:
    float VignetteSmooth = 0.3f;       // smooth-damp time, s
    float SaturationSmooth = 0.3f;
    float ColorSmooth = 0.1f;          // lerp fraction a frame
    float VignetteColorSmooth = 0.1f;

    float Vignette() const { return _vignette; }
    void SetVignetteValue(float v);
    float Saturation() const { return _saturation; }
    void SetSaturationValue(float v);
    glm::vec4 Color() const { return _color; }
    void SetColorValue(glm::vec4 v);
    glm::vec4 VignetteColor() const { return _vignetteColor; }
    void SetVignetteColorValue(glm::vec4 v);

    void Init();
    void ResetGrading();
    void SetVignette(float value) { _desiredVignette = value; }
    void SetSaturation(float value) { _desiredSaturation = value; }
    void SetColor(glm::vec4 value) { _desiredColor = value; }
    void SetVignetteColor(glm::vec4 value) { _desiredVignetteColor = value; }
    void ForceVignette(float value);
    void ForceSaturation(float value);
    void ForceColor(glm::vec4 value);
    void ForceVignetteColor(glm::vec4 value);
    // A flash of endColor fading back to the vignette colour of now, on game time.
    void PlayVignetteColorAnimation(glm::vec4 endColor, float duration);

    bool IsInit() const { return isInit; }
    glm::vec4 DesiredVignetteColor() const { return _desiredVignetteColor; }

protected:
    void OnFirstFrame() override { isInit = false; }
    void OnFrame() override;
    void OnDestroyed() override;

private:
    float _vignette = 0, _desiredVignette = 0, _startVignetteSmooth = 0, _vignVelocity = 0;
    float _saturation = 0, _desiredSaturation = 0, _startSaturation = 0, _saturationVelocity = 0;
    glm::vec4 _color{1.0f}, _desiredColor{1.0f}, _startColor{1.0f};
    glm::vec4 _vignetteColor{0, 0, 0, 1}, _desiredVignetteColor{0, 0, 0, 1}, _startVignetteColor{0, 0, 0, 1};
    bool isInit = false;
    engine::Tween vignetteColorTween;
    glm::vec4 tweenColor{0.0f};
};

// The engine's fog is global, and so is what it eases toward.
class FogController : public engine::Component {
public:
    float Smoothing = 0.2f;
    static float desiredDensity, desiredStart, desiredEnd;

    static void SetDensity(float value) { desiredDensity = value; }
    static void SetDensity(float start, float end) { desiredStart = start, desiredEnd = end; }
    static void SetDensityImmediate(float value);
    static void SetDensityImmediate(float start, float end);
    static void SetLinearStart(float value);
    static void SetLinearEnd(float value);
    static void SetExpDensity(float value);
    static void ChangeMode(engine::FogMode mode);

protected:
    void OnFrame() override;
};

// Trauma-based shake added on top of whatever else moves the object.
class Shaker : public engine::Component {
public:
    float TraumaExponent = 1.0f;
    glm::vec3 MaximumAngularShake{5.0f};
    glm::vec3 MaximumTranslationShake{0.75f};

    void Shake(float stress);
    float Trauma() const { return _trauma; }

protected:
    void OnFrame() override;

private:
    float _trauma = 0.0f;
    glm::vec3 _lastPosition{0.0f};
    glm::vec3 _lastRotation{0.0f};
};

// The shake of the current virtual camera, through its noise gain; the camera is found once.
class VirtualCameraShake : public engine::Component {
public:
    void ShakeCamera(float intensity, float duration);
    float ShakeTimer() const { return shakeTimer; }

protected:
    void OnFirstFrame() override { ShakeCamera(0.0f, 0.0f); }
    void OnFrame() override;

private:
    engine::VirtualCamera* Perlin();
    float shakeTimer = 0.0f, shakeTimerTotal = 0.0f, startingIntensity = 0.0f;
    engine::Ref<engine::VirtualCamera> _perlin;
    bool looked = false;
};
