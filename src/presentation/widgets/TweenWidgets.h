#pragma once
// Looping tweens set up in the scene (scale, canvas alpha, material colour), a move to a target,
// and a scale reset. All run on game time through the main tween manager, so a pause holds them.
//
// ScaleTween and FadeTween share one guard: PlayTween does nothing while their tween is active and
// playing; a paused (stopped without kill) tween does not block a new one. ColorTween has no guard.
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

class ScaleTween : public engine::Component {
public:
    float from = 1.0f;
    float to = 1.2f;
    float duration = 1.0f;  // seconds per leg
    int loop = -1;          // yoyo legs; -1 endless
    engine::Ease easing = engine::Ease::Linear;
    bool forceFromScaleOnEnable = true;
    bool autoStart = false;
    float delay = 0.0f;  // seconds
    engine::Tween tween;

    void PlayTween();
    void PlayReverse();
    void StopTween(bool kill, bool reset);
    void SetToStart();
    void SetToEnd();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Play(float start, float end);
};

class FadeTween : public engine::Component {
public:
    float from = 1.0f;
    float to = 1.2f;
    float duration = 1.0f;
    int loop = -1;
    engine::Ease easing = engine::Ease::Linear;
    bool autoStart = false;
    float delay = 0.0f;
    engine::Ref<engine::CanvasGroup> cgroup;  // the object's own, found when enabled
    engine::Tween tween;

    void PlayTween();
    void StopTween(bool kill);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

// Tweens a colour property of the renderer's own material copy (never the shared one).
class ColorTween : public engine::Component {
public:
    float duration = 0.0f;
    std::string property = "_Color";
    glm::vec4 startColor{0.0f};
    bool useFrom = false;
    glm::vec4 endColor{0.0f};
    int loop = 0;
    engine::LoopType type = engine::LoopType::Restart;
    engine::Ease ease = engine::Ease::Unset;
    bool startOnEnable = false;
    engine::Ref<engine::MeshRenderer> rnd;
    engine::Tween tween;

    void PlayTween();
    void StopTween(bool reset);

protected:
    void OnEnabled() override;
};

// Flies its object to a target's position; the children show while it flies and hide on arrival.
class MoveTo : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    float duration = 1.0f;
    engine::Ease easing = engine::Ease::Unset;
    glm::vec3 startPos{0.0f};  // world position when created

    void Play();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetChildrenActive(bool value);
};

class ResetScaleOnDisable : public engine::Component {
public:
    float scale = 1.0f;

protected:
    void OnDisabled() override;
};
