/*
 * Runs the iris as one tween sequence per half, built by Build and kept in transition. In and Out
 * go through SetActive(true) first, which stops routines, shows the display and kills a tween
 * still running; SetIn and SetOut only start the tween and expect the display to be shown already.
 * The one-shot callbacks fire when the sequence completes, and the opening half then hides the
 * display.
 */
#include "presentation/fx/UnMaskTransition.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/UiTweens.h"

void UnMaskTransition::OnCreated() {
    Singleton::OnCreated();
    SetActive(false);
}

void UnMaskTransition::SetActive(bool value) {
    StopAllRoutines();
    if (engine::SceneObject* shown = display.Get()) shown->SetActive(value);
    if (transition.IsActive()) transition.Kill();
}

void UnMaskTransition::In() {
    SetActive(true);
    SetIn(0.0f);
}

void UnMaskTransition::Out() {
    SetActive(true);
    SetOut(0.0f);
}

void UnMaskTransition::SetIn(float delay) { Build(true, delay); }
void UnMaskTransition::SetOut(float delay) { Build(false, delay); }

void UnMaskTransition::Build(bool closing, float delay) {
    engine::Tweens& tweens = engine::Tweens::Main();
    const float fromScale = closing ? scaleLimits.y : scaleLimits.x;
    const float toScale = closing ? scaleLimits.x : scaleLimits.y;
    const float angle = closing ? rotationAngleLimits.x : rotationAngleLimits.y;
    engine::Tween sequence = tweens.Sequence();
    if (engine::SceneObject* target = transformTarget.Get()) {
        engine::Tween scale = engine::TweenLocalScale(tweens, *target, glm::vec3(toScale), duration);
        scale.From(glm::vec3(fromScale)).SetEase(easing);
        const glm::quat turn = glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1));
        engine::Tween rotation = engine::TweenLocalRotation(tweens, *target, turn, duration);
        rotation.SetEase(easing);
        sequence.Insert(0.0f, scale).Join(rotation);
    } else {
        sequence.AppendInterval(duration);  // no art: the callbacks still come on time
    }
    const engine::Ref<UnMaskTransition> self(this);
    sequence.SetDelay(delay).OnComplete([self, closing] {
        UnMaskTransition* mask = self.Get();
        if (mask == nullptr) return;
        // The callback is taken out of its field before it runs, so it can set a new one for the
        // next transition without that being wiped.
        std::function<void()> done = std::exchange(closing ? mask->OnInEnd : mask->OnOutEnd, {});
        if (done) done();
        if (!closing)
            if (UnMaskTransition* still = self.Get()) still->SetActive(false);
    });
    transition = sequence;
}

void UnMaskTransition::InThenOut(float delay) {
    SetActive(true);
    StartRoutine(Inout(delay));
}

engine::Routine UnMaskTransition::Inout(float delay) {
    // SetIn rather than In, since In stops all routines, this one included. The delay counts from
    // the start of closing: 1 s with a 0.25 s half keeps the screen closed for about 0.75 s.
    SetIn(0.0f);
    co_await engine::WaitSeconds{delay};
    SetOut(0.0f);
}
