/*
 * Implements small scene components that act once at a callback or a little on every frame.
 * Scrollers write a texture offset to the material through SetOffset, while movers and rotators
 * change the host's transform by speed times elapsed time. SizeAnimation carries state: OnCreated
 * records the initial scale, Play starts the clock, and Step turns the clock into a scale and
 * handles the end of a pass.
 */
#include "presentation/effects/SceneDressing.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "presentation/effects/DeadBodies.h"

namespace {

// Texture offsets live on the material as "<texture>_Offset" (x, y), as the shaders would read them.
void SetOffset(engine::MeshRenderer* r, const std::string& texture, glm::vec2 offset) {
    // A null renderer is ignored, so a scroller whose host has no MeshRenderer does nothing.
    if (r) r->MaterialInstance().SetColor(texture + "_Offset", glm::vec4(offset, 0.0f, 0.0f));
}

}  // namespace

// [SECTION] Size animation

void SizeAnimation::OnCreated() {
    // Must come before Play, since Step and Stop build on this scale or return to it. It is read
    // once, so later outside changes to the scale are not picked up.
    initialSize = Host().LocalScale();
    if (playOnAwake) {
        if (current)
            Play(*current);
        else
            Play(true);
    }
}

void SizeAnimation::OnEnabled() {
    // Passing false keeps the timer, so a re-enabled animation goes on from where it was.
    if (playOnAwake) Play(false);
}

void SizeAnimation::Load(const SizeAnimationPreset& preset) {
    curve = preset.curve;
    duration = preset.duration;
    loop = preset.loop;
    mode = preset.mode;
}

void SizeAnimation::Play(bool restart) {
    // Copies the preset again at each start, so edits made to the component's own curve, duration,
    // loop or mode are overwritten while current is set.
    if (current) Load(*current);
    playing = true;
    if (restart) timer = 0.0f;
}

void SizeAnimation::Play(const SizeAnimationPreset& preset) {
    Load(preset);
    Play(true);
}

void SizeAnimation::Play(const std::string& name) {
    // Null entries are skipped and the first match is taken. An unknown name is only logged and
    // leaves the running state unchanged.
    for (const SizeAnimationPreset* p : presets)
        if (p && p->name == name) {
            Play(*p);
            return;
        }
    engine::Log::Info("No SizeAnimationPreset with name " + name + " found in component.");
}

void SizeAnimation::Stop() {
    playing = false;
    timer = 0.0f;
    Host().SetLocalScale(initialSize);
}

void SizeAnimation::OnFrame() { Step(engine::Time::DeltaTime()); }

void SizeAnimation::Step(float dt) {
    if (!playing) return;
    // The end is noticed one step after the timer passes duration. With duration 1 and steps of
    // 0.4 the timer reads 0.4, 0.8 and 1.2, that last step still sets a scale, and the fourth one
    // ends the pass.
    if (timer > duration) {
        // Cleared before the event is raised, so a handler that calls Play is not undone below.
        playing = false;
        onAnimationEnd.Invoke();
        if (loop || overrideLoop) {
            timer = 0.0f;
            if (current) Load(*current);
            playing = true;
        } else {
            Host().SetLocalScale(initialSize);
        }
        return;
    }
    timer += dt * speed;
    // A zero duration would divide by zero, so it goes straight to the end of the curve.
    const float t = duration > 0.0f ? timer / duration : 1.0f;
    const glm::vec3 c(curve.x.Evaluate(t), curve.y.Evaluate(t), curve.z.Evaluate(t));
    // With an initial size of 2, a curve value of 0.5 and intensity 1, ADD gives 2.5, APPLY 0.5
    // and MULTIPLY 1.
    switch (mode) {
        case SizeAnimationPreset::Mode::ADD:
            Host().SetLocalScale(initialSize + c * intensity);
            break;
        case SizeAnimationPreset::Mode::APPLY:
            Host().SetLocalScale(c * intensity);
            break;
        case SizeAnimationPreset::Mode::MULTIPLY:
            Host().SetLocalScale(c * initialSize * intensity);
            break;
    }
}

// [SECTION] Scrolling, rotating, moving

void AnimateOffset_Sky::OnFirstFrame() { rend = Host().TryGetComponent<engine::MeshRenderer>(); }
void AnimateOffset_Sky::OnFrame() {
    // Computed from total game time, not summed up, so the offset depends only on the clock: 0.01
    // after 50 seconds gives 0.5.
    SetOffset(rend.Get(), "_MainTex", {float(engine::Time::GameTime()) * scrollSpeed, 0.0f});
}

void MaterialMover::OnFirstFrame() { rend = Host().TryGetComponent<engine::MeshRenderer>(); }
void MaterialMover::OnFrame() {
    SetOffset(rend.Get(), "_MainTex", {0.0f, float(engine::Time::GameTime()) * scrollSpeed});
}

void OffsetAnimator::OnFirstFrame() {
    // Starts from the offset the material already has, so the texture does not jump on the first
    // frame. Without a material it starts at zero.
    if (engine::MeshRenderer* r = rnd.Get())
        startOffset = glm::vec2(r->EffectiveMaterial() ? r->EffectiveMaterial()->GetColor(textureName + "_Offset",
                                                                                           glm::vec4(0.0f))
                                                       : glm::vec4(0.0f));
}
void OffsetAnimator::OnFrame() {
    startOffset += offsetDirection * speed * engine::Time::DeltaTime();
    SetOffset(rnd.Get(), textureName, startOffset);
}

// The sky here is the renderer's two-colour gradient, which has no rotation to show; the value is kept.
void RotateSky::OnFrame() { rotation = float(engine::Time::GameTime()) * RotateSpeed; }

void Rotator::OnFrame() {
    engine::SceneObject& h = Host();
    // Multiplying on the right turns about the object's own up axis, not the world's. A speed of
    // 90 over 0.02 seconds adds 1.8 degrees.
    h.SetLocalRotation(h.LocalRotation() * glm::angleAxis(glm::radians(speed * engine::Time::DeltaTime()), glm::vec3(0, 1, 0)));
}

void ScaleProjectile::OnCreated() {
    Host().SetLocalScale(glm::vec3(iScale));
    engine::SceneObject& h = Host();
    // The tween can outlive this object, so it holds a Ref and SetAlive lets it end once the
    // object is gone.
    const engine::Ref<engine::SceneObject> ref(&h);
    engine::Tweens::Main()
        .Vector3([ref] { return ref.Get() ? ref.Get()->LocalScale() : glm::vec3(0.0f); },
                 [ref](glm::vec3 v) {
                     if (engine::SceneObject* o = ref.Get()) o->SetLocalScale(v);
                 },
                 glm::vec3(fScale), duration)
        .SetAlive([ref] { return ref.Get() != nullptr; });
}

void ScaleProjectile::OnDisabled() { Host().SetLocalScale(glm::vec3(iScale)); }

void WheelController::OnFrame() {
    if (!isRotating) return;
    const glm::vec3 degrees = rotateDirection * rotateSpeed * engine::Time::DeltaTime();
    Host().SetLocalRotation(Host().LocalRotation() * glm::quat(glm::radians(degrees)));
}

void MoveContinuouslyForward::OnFrame() {
    engine::SceneObject& h = Host();
    h.SetPosition(h.Position() + h.Forward() * speed * engine::Time::DeltaTime());
}

// [SECTION] Random looks and setters

void RandomColor::OnFirstFrame() {
    if (colors.empty()) return;
    const auto renderers = Host().GetComponents<engine::MeshRenderer>();
    // matIndex selects among the renderers on this host; an index out of range changes nothing.
    if (matIndex < 0 || matIndex >= int(renderers.size())) return;
    renderers[size_t(matIndex)]->MaterialInstance().SetColor("_Color",
                                                             colors[size_t(engine::Random::Range(0, int(colors.size())))]);
}

void RandomImage::OnEnabled() {
    if (rndSprites.empty()) return;
    const std::string& pick = rndSprites[size_t(engine::Random::Range(0, int(rndSprites.size())))];
    // An empty entry is a valid pick and leaves the present sprite in place.
    if (pick.empty()) return;
    if (engine::Image* image = Host().TryGetComponent<engine::Image>()) image->sprite = pick;
}

// The renderer draws opaque, then transparent; the queue is kept on the material for what reads it.
void ChangeRenderQueue::OnFirstFrame() {
    const auto renderers = Host().GetComponents<engine::MeshRenderer>();
    for (int i : matIndex)
        if (i >= 0 && i < int(renderers.size())) renderers[size_t(i)]->MaterialInstance().SetFloat("_RenderQueue", float(renderQueue));
    applied = renderQueue;
}

void Fitter::OnFrame() {
    engine::RectTransform* rect = self.Get();
    if (!rect) return;
    // Sums the heights of active direct children and keeps the width: children of 40 and 60 give
    // 100, and no active child gives 0. No spacing is added.
    float height = 0.0f;
    for (engine::SceneObject* child : Host().Children())
        if (child->ActiveSelf())
            if (engine::RectTransform* r = child->TryGetComponent<engine::RectTransform>()) height += r->SizeDelta().y;
    rect->SetSizeDelta({rect->SizeDelta().x, height});
}

void FollowTarget::Follow() {
    engine::SceneObject* target = Target.Get();
    if (!target) return;
    // The offset is in world axes and does not turn with the target, even when useRotation is on.
    Host().SetPosition(target->Position() + offset);
    if (useRotation) Host().SetRotation(target->Rotation());
}
