/*
 * Declares components that do not depend on each other and work on their host object or on a bound
 * Ref. One-off setters act when created, enabled or on the first frame, and the animators advance
 * in the frame callbacks. SizeAnimation copies a preset's values into its own fields, and its
 * steps read those fields, not the preset.
 */
#pragma once
// Small animators and setters that scenes bind: scrolling and rotating, following, fitting,
// random looks, and the curve-driven size animation.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tweens.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// One curve per axis, all read at the same normalised time, so an object can stretch on one axis
// while it shrinks on another.
struct SizeCurve {
    engine::AnimationCurve x, y, z;
};

class SizeAnimationPreset {
public:
    enum class Mode { ADD = 0, APPLY = 1, MULTIPLY = 2 };
    std::string name;  // the object name presets are played by
    SizeCurve curve;
    float duration = 1.0f;
    bool loop = true;
    Mode mode = Mode::ADD;
};

class SizeAnimation : public engine::Component {
public:
    // While set, this preset is copied over the fields below at every Play and every loop; leave
    // it null to use the fields as set. The component holds plain pointers, so presets must
    // outlive it.
    const SizeAnimationPreset* current = nullptr;
    std::vector<const SizeAnimationPreset*> presets;
    SizeCurve curve;
    float duration = 1.0f;
    bool loop = true;
    SizeAnimationPreset::Mode mode = SizeAnimationPreset::Mode::ADD;
    bool playOnAwake = false;
    float intensity = 1.0f;
    float speed = 1.0f;
    // Repeats the animation even when loop is false. Loading a preset replaces loop but leaves
    // this flag alone.
    bool overrideLoop = false;
    // Raised at the end of every pass, so a looping animation raises it again and again.
    engine::Event<> onAnimationEnd;

    void Clean() { onAnimationEnd.Clear(); }
    bool IsPlaying() const { return playing; }
    void Load(const SizeAnimationPreset& preset);
    void Play(bool restart);
    void Play(const SizeAnimationPreset& preset);
    // Pass a std::string: a string literal converts to bool more readily and would select
    // Play(bool).
    void Play(const std::string& name);
    // Only rewinds the clock; a paused animation stays paused.
    void Restart() { timer = 0.0f; }
    // Keeps the timer and the present scale, so Play(false) resumes here, while Stop rewinds and
    // restores the initial size.
    void Pause() { playing = false; }
    void Stop();
    glm::vec3 InitialSize() const { return initialSize; }
    // One frame of the animation (the frame callback passes the scaled delta).
    void Step(float dt);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    bool playing = false;
    glm::vec3 initialSize{1.0f};
    float timer = 0.0f;
};

class AnimateOffset_Sky : public engine::Component {
public:
    float scrollSpeed = 0.01f;
    // Replaced on the first frame by the host's own renderer, so a value bound earlier is lost.
    engine::Ref<engine::MeshRenderer> rend;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

class MaterialMover : public engine::Component {
public:
    float scrollSpeed = 0.5f;
    engine::Ref<engine::MeshRenderer> rend;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

class OffsetAnimator : public engine::Component {
public:
    // Has to be bound from outside, since this component does not search its host for a renderer.
    engine::Ref<engine::MeshRenderer> rnd;
    glm::vec2 offsetDirection{1.0f, 1.0f};
    std::string textureName = "_MainTex";
    float speed = 20.0f;
    // Also the running offset: it is read from the material on the first frame and then grows
    // every frame.
    glm::vec2 startOffset{0.0f};

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
};

class RotateSky : public engine::Component {
public:
    float RotateSpeed = 1.2f;  // degrees a second
    float Rotation() const { return rotation; }

protected:
    void OnFrame() override;

private:
    float rotation = 0.0f;
};

class Rotator : public engine::Component {
public:
    float speed = 0.0f;  // degrees a second about the own up axis

protected:
    void OnFrame() override;
};

class ScaleProjectile : public engine::Component {
public:
    float iScale = 0.5f;
    float fScale = 1.0f;
    float duration = 0.0f;

protected:
    void OnCreated() override;
    void OnDisabled() override;
};

class WheelController : public engine::Component {
public:
    // Multiplied by rotateSpeed without being normalised, so (1, 1, 0) at 90 asks for 90 degrees a
    // second on both x and y.
    glm::vec3 rotateDirection{1.0f, 0.0f, 0.0f};
    float rotateSpeed = 0.0f;
    bool isRotating = false;

protected:
    void OnFrame() override;
};

class RandomColor : public engine::Component {
public:
    int matIndex = 0;  // one material slot a renderer here
    std::vector<glm::vec4> colors;

protected:
    void OnFirstFrame() override;
};

class RandomImage : public engine::Component {
public:
    std::vector<std::string> rndSprites;

protected:
    void OnEnabled() override;
};

class ChangeRenderQueue : public engine::Component {
public:
    int renderQueue = 3000;
    std::vector<int> matIndex{0};
    // Gives -1 until the first frame has run.
    int RenderQueue() const { return applied; }

protected:
    void OnFirstFrame() override;

private:
    int applied = -1;
};

class MoveContinuouslyForward : public engine::Component {
public:
    float speed = 10.0f;

protected:
    void OnFrame() override;
};

class Fitter : public engine::Component {
public:
    // Must be bound; without it nothing is resized.
    engine::Ref<engine::RectTransform> self;

protected:
    void OnFrame() override;
};

class FollowTarget : public engine::Component {
public:
    // Names the callback that moves the object. The other two return without acting, so the object
    // follows once per chosen callback, and a changed mode counts from the next one.
    enum class UpdateMode { Frame = 0, PhysicsStep = 1, LateFrame = 2 };
    UpdateMode mode = UpdateMode::Frame;
    bool useRotation = false;
    engine::Ref<engine::SceneObject> Target;
    glm::vec3 offset{0.0f};

protected:
    void OnFrame() override { if (mode == UpdateMode::Frame) Follow(); }
    void OnPhysicsStep() override { if (mode == UpdateMode::PhysicsStep) Follow(); }
    void OnLateFrame() override { if (mode == UpdateMode::LateFrame) Follow(); }

private:
    void Follow();
};

class AnimatorParameterSetter : public engine::Component {
public:
    engine::Ref<engine::Component> animator;
    std::string parameterName;
    int parameterHash = 0;
};
