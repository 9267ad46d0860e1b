#pragma once
// Fades one graphic between clear (state 0) and opaque (state 1) on game time. The state goes
// through the fade curve to become the alpha; the three kinds differ only in where the colour
// lives: an image's colour, a canvas group's alpha, or the "_Color" of a renderer's shared
// material (so every object sharing that material fades with it).
//
// A_FadeIn / A_FadeOut are routines a caller may co_await; FadeIn / FadeOut start them on the
// fader itself. A fade started while another runs does not stop it: both write every frame and
// the later writer wins.
#include <functional>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

using OnFade = std::function<void()>;

template <typename T>
class Fader : public engine::Component {
public:
    bool AutoInit = true;
    engine::Ref<T> _renderer;  // the host's own T when left empty
    bool startOpaque = false;
    glm::vec4 currentColor{1.0f};
    engine::AnimationCurve fadeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float defaultFadeDuration = 0.0f;  // seconds
    OnFade OnFadeOutEnd, OnFadeInEnd, OnFadeOutStart, OnFadeInStart;

    float CurrentState() const { return currentState; }
    bool IsClear() const { return currentState < 0.01f; }

    virtual void Initialise() {
        currentColor = GetColorFromRenderer();
        SetOpacity(startOpaque ? 1.0f : 0.0f);
    }
    virtual glm::vec4 GetColorFromRenderer() = 0;
    virtual void SetColorToRenderer(const glm::vec4& color) = 0;
    virtual void SetOpacity(float state) {
        currentState = state;
        currentColor.a = fadeCurve.Evaluate(state);
        SetColorToRenderer(currentColor);
    }

    void SetFadeTo(float value) { SetOpacity(value); }
    void SetColor(const glm::vec4& color) { currentColor = color; }  // drawn at the next SetOpacity

    engine::RoutineHandle FadeIn(float duration) { return StartRoutine(A_FadeIn(duration)); }
    engine::RoutineHandle FadeIn() { return FadeIn(defaultFadeDuration); }
    engine::RoutineHandle FadeOut(float duration) { return StartRoutine(A_FadeOut(duration)); }
    engine::RoutineHandle FadeOut() { return FadeOut(defaultFadeDuration); }

    engine::Routine A_FadeIn(float duration) {
        if (OnFadeInStart) OnFadeInStart();
        co_await FadeAnim(1.0f, duration);
        if (OnFadeInEnd) OnFadeInEnd();
    }
    engine::Routine A_FadeOut(float duration) {
        if (OnFadeOutStart) OnFadeOutStart();
        co_await FadeAnim(0.0f, duration);
        if (OnFadeOutEnd) OnFadeOutEnd();
    }

protected:
    T* Target() {
        if (!_renderer) _renderer = Host().template TryGetComponent<T>();
        return _renderer.Get();
    }

    void OnCreated() override {
        if (AutoInit) Initialise();
    }

private:
    engine::Routine FadeAnim(float target, float duration) {
        const float start = currentState;
        float t = 0.0f;
        while (true) {
            if (t >= duration) {
                SetOpacity(target);
                co_return;
            }
            const float k = fadeCurve.Evaluate(t / duration);
            SetOpacity(start + (target - start) * k);
            co_await engine::NextFrame{};
            t += engine::Time::DeltaTime();
        }
    }

    float currentState = 0.0f;
};

class ImageFader : public Fader<engine::Image> {
public:
    glm::vec4 GetColorFromRenderer() override {
        engine::Image* image = Target();
        return image ? image->color : glm::vec4(1.0f);
    }
    void SetColorToRenderer(const glm::vec4& color) override {
        if (engine::Image* image = Target()) image->color = color;
    }
};

class CanvasFader : public Fader<engine::CanvasGroup> {
public:
    glm::vec4 GetColorFromRenderer() override { return glm::vec4(1.0f); }
    void SetColorToRenderer(const glm::vec4& color) override {
        if (engine::CanvasGroup* group = Target()) group->alpha = color.a;
    }
};

class RendererFader : public Fader<engine::MeshRenderer> {
public:
    glm::vec4 GetColorFromRenderer() override {
        engine::MeshRenderer* renderer = Target();
        if (renderer == nullptr || !renderer->SharedMaterial()) return glm::vec4(1.0f);
        return renderer->SharedMaterial()->GetColor("_Color");
    }
    void SetColorToRenderer(const glm::vec4& color) override {
        engine::MeshRenderer* renderer = Target();
        if (renderer != nullptr && renderer->SharedMaterial()) renderer->SharedMaterial()->SetColor("_Color", color);
    }
};
