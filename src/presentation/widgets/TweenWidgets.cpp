/*
 * Drives scale, canvas alpha, material colour and position through tweens on the main manager. A
 * scale, fade or colour component keeps its tween handle in `tween`, so a later stop can reach it,
 * while a move keeps none and reports back through a completion callback. Enabling puts start
 * values in place and may start play; disabling a scale or fade component kills its tween, and
 * disabling a mover returns it to where it was created.
 */
#include "presentation/widgets/TweenWidgets.h"

#include "engine/ui/UiTweens.h"

namespace {

// The tween's loops are yoyo legs on game time; the start value is applied at once.
void Shape(engine::Tween& tween, engine::Ease ease, int loops, float delay) {
    tween.SetEase(ease).SetLoops(loops, engine::LoopType::Yoyo).SetDelay(delay);
}

}  // namespace

// [SECTION] ScaleTween

void ScaleTween::OnEnabled() {
    // The start scale is set even when autoStart is off, so the object waits at `from`.
    if (forceFromScaleOnEnable) Host().SetLocalScale(glm::vec3(from));
    if (autoStart) PlayTween();
}

void ScaleTween::OnDisabled() { StopTween(true, true); }

// Serves both directions: PlayReverse swaps the ends. A call during play is dropped, so a reverse
// request does not turn a running tween around.
void ScaleTween::Play(float start, float end) {
    if (tween.IsActive() && tween.IsPlaying()) return;
    tween = engine::TweenLocalScale(engine::Tweens::Main(), Host(), glm::vec3(end), duration);
    tween.From(glm::vec3(start));
    Shape(tween, easing, loop, delay);
}

void ScaleTween::PlayTween() { Play(from, to); }
void ScaleTween::PlayReverse() { Play(to, from); }

void ScaleTween::StopTween(bool kill, bool reset) {
    if (tween.IsActive()) {
        tween.Pause();
        if (kill) tween.Kill();
    }
    // Runs even with no active tween, and goes to `from` after a reverse play too.
    if (reset) Host().SetLocalScale(glm::vec3(from));
}

void ScaleTween::SetToStart() {
    StopTween(true, true);
    Host().SetLocalScale(glm::vec3(from));
}

void ScaleTween::SetToEnd() {
    // Kill first, then write: a tween still running would overwrite the end scale.
    StopTween(true, true);
    Host().SetLocalScale(glm::vec3(to));
}

// [SECTION] FadeTween

void FadeTween::OnEnabled() {
    cgroup = Host().TryGetComponent<engine::CanvasGroup>();
    if (engine::CanvasGroup* group = cgroup.Get()) group->alpha = from;
    if (autoStart) PlayTween();
}

void FadeTween::OnDisabled() { StopTween(true); }

void FadeTween::PlayTween() {
    if (tween.IsActive() && tween.IsPlaying()) return;
    engine::CanvasGroup* group = cgroup.Get();
    // Without a CanvasGroup on the object, play does nothing.
    if (group == nullptr) return;
    tween = engine::TweenAlpha(engine::Tweens::Main(), *group, to, duration);
    tween.From(from);
    Shape(tween, easing, loop, delay);
}

void FadeTween::StopTween(bool kill) {
    if (!tween.IsActive()) return;
    tween.Pause();
    if (kill) tween.Kill();
}

// [SECTION] ColorTween

void ColorTween::OnEnabled() {
    if (startOnEnable) PlayTween();
}

void ColorTween::PlayTween() {
    engine::MeshRenderer* renderer = rnd.Get();
    if (renderer == nullptr) return;
    renderer->MaterialInstance();  // the copy exists before the first read
    const engine::Ref<engine::MeshRenderer> ref(renderer);
    // The lambdas take copies, so changing `property` later does not redirect a running tween.
    const std::string name = property;
    tween = engine::Tweens::Main()
                .Vector4([ref, name] { return ref->MaterialInstance().GetColor(name); },
                         [ref, name](glm::vec4 c) {
                             if (engine::MeshRenderer* r = ref.Get()) r->MaterialInstance().SetColor(name, c);
                         },
                         endColor, duration)
                .SetTarget(engine::TweenTargetId(*renderer))
                .SetAlive([ref] { return ref.Get() != nullptr; });
    // Without useFrom the tween starts from the colour the material has now.
    if (useFrom) tween.From(startColor);
    tween.SetLoops(loop, type).SetEase(ease);
}

void ColorTween::StopTween(bool reset) {
    if (tween.IsActive()) tween.Kill();
    // Writes startColor whether or not useFrom is set.
    if (reset)
        if (engine::MeshRenderer* renderer = rnd.Get()) renderer->MaterialInstance().SetColor(property, startColor);
}

// [SECTION] MoveTo

void MoveTo::OnCreated() { startPos = Host().Position(); }

void MoveTo::OnEnabled() { SetChildrenActive(true); }

void MoveTo::OnDisabled() { Host().SetPosition(startPos); }

void MoveTo::SetChildrenActive(bool value) {
    for (engine::SceneObject* child : Host().Children()) child->SetActive(value);
}

void MoveTo::Play() {
    engine::SceneObject* goal = target.Get();
    if (goal == nullptr) return;
    // The callback holds a Ref, not `this`, because the component may be gone on arrival.
    const engine::Ref<MoveTo> self(this);
    engine::TweenPosition(engine::Tweens::Main(), Host(), goal->Position(), duration)
        .SetEase(easing)
        .OnComplete([self] {
            if (MoveTo* move = self.Get()) move->SetChildrenActive(false);
        });
}

// [SECTION] ResetScaleOnDisable

void ResetScaleOnDisable::OnDisabled() { Host().SetLocalScale(glm::vec3(scale)); }
