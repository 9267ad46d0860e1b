/*
 * Builds the tween sequence behind each kind of menu transition, attaches the caller's completion
 * and keeps the result in playSequence. The fade, move and scale kinds animate the menu's body;
 * where their main part is missing they wait for duration instead, so the completion still comes
 * and a menu does not stay in its passing state. SetToFrom and SetToTo put the start or end values
 * in place without a tween, and Menu uses SetToFrom after a hide.
 */
#include "presentation/menus/Transition.h"

#include "engine/anim/AnimatorComponent.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiTweens.h"
#include "presentation/menus/Menu.h"

namespace CorvaneTools::Menus::Transitions {

namespace {

engine::Tweens& Manager() {
    return engine::Tweens::Main();
}

engine::Tween Finish(engine::Tween sequence, std::function<void()> done) {
    // An empty function is not attached, so the sequence never ends in a call to nothing.
    if (done) sequence.OnComplete(std::move(done));
    return sequence;
}

engine::CanvasGroup* GroupOf(Menu& menu) {
    // A menu without a body and a body without a group both give nullptr, and callers treat the
    // two alike.
    return menu.Body() ? menu.Body()->CanvasGroup() : nullptr;
}
engine::RectTransform* RectOf(Menu& menu) {
    return menu.Body() ? menu.Body()->RectTransform() : nullptr;
}

// The alpha part shared by the move and scale kinds: fadeDuration and fadeDelay are fractions of duration.
void InsertFade(engine::Tween& sequence, Menu& menu, float duration, float from, float to, engine::Ease ease,
                float fadeDuration, float fadeDelay) {
    // With duration 0.5, fadeDelay 0.2 and fadeDuration 0.6, the fade starts at 0.1 and lasts 0.3,
    // alongside the move or scale.
    if (engine::CanvasGroup* group = GroupOf(menu))
        sequence.Insert(
            duration * fadeDelay,
            engine::TweenAlpha(Manager(), *group, to, duration * fadeDuration).From(from).SetEase(ease));
}

glm::vec2 Scaled(Menu& menu, glm::vec2 fraction) {
    // Fractions are of the rect's own size: (-1, 0) on a rect of 800 by 600 gives (-800, 0), one
    // full width to the left whatever the resolution.
    engine::RectTransform* rect = RectOf(menu);
    return rect ? fraction * rect->RectSize() : glm::vec2(0.0f);
}

}  // namespace

// [SECTION] Animator

void Animator::Play(Menu& menu, std::function<void()> done) {
    // The parameter is set at once and the sequence merely waits. Nothing asks the animator when
    // it has finished, so duration has to cover the animation. Without an animator the wait still
    // runs.
    if (auto* host = menu.Host().TryGetComponentInChildren<engine::AnimatorComponent>()) {
        engine::Animator& animator = host->Get();
        switch (parameterType) {
            case ParameterTypes::Float:
                animator.SetFloat(parameterName, parameterValueFloat);
                break;
            case ParameterTypes::Int:
                animator.SetInteger(parameterName, parameterValueInt);
                break;
            case ParameterTypes::Bool:
                animator.SetBool(parameterName, parameterValueBool);
                break;
            case ParameterTypes::Trigger:
                animator.SetTrigger(parameterName);
                break;
        }
    }
    playSequence = Finish(Manager().Sequence().AppendInterval(duration), std::move(done));
}

// [SECTION] Fade

void Fade::Play(Menu& menu, std::function<void()> done) {
    engine::Tween sequence = Manager().Sequence();
    if (engine::CanvasGroup* group = GroupOf(menu))
        sequence.Append(
            engine::TweenAlpha(Manager(), *group, fadeTo, duration).From(fadeFrom).SetEase(fadeEase));
    else
        sequence.AppendInterval(duration);
    playSequence = Finish(sequence, std::move(done));
}

void Fade::SetToFrom(Menu& menu) {
    // After a fade out from 1 to 0 this brings alpha back to 1 on the hidden menu; otherwise a
    // next show that does not fade would leave it invisible.
    if (engine::CanvasGroup* group = GroupOf(menu)) group->alpha = fadeFrom;
}

void Fade::SetToTo(Menu& menu) {
    if (engine::CanvasGroup* group = GroupOf(menu)) group->alpha = fadeTo;
}

// [SECTION] MoveFade

void MoveFade::Play(Menu& menu, std::function<void()> done) {
    engine::Tween sequence = Manager().Sequence();
    // Both ends are computed once, while the tween is built, so a resize during the move does not
    // change its path.
    if (engine::RectTransform* rect = RectOf(menu))
        sequence.Append(engine::TweenAnchoredPosition(Manager(), *rect, Scaled(menu, moveTo), duration)
                            .From(Scaled(menu, moveFrom))
                            .SetEase(moveEase));
    else
        sequence.AppendInterval(duration);
    // Stands outside the test above, so a body with a canvas group but no rect still fades.
    InsertFade(sequence, menu, duration, fadeFrom, fadeTo, fadeEase, fadeDuration, fadeDelay);
    playSequence = Finish(sequence, std::move(done));
}

void MoveFade::SetToFrom(Menu& menu) {
    // Uses the rect's size at this moment, which may differ from the one Play used.
    if (engine::RectTransform* rect = RectOf(menu)) rect->SetAnchoredPosition(Scaled(menu, moveFrom));
    if (engine::CanvasGroup* group = GroupOf(menu)) group->alpha = fadeFrom;
}

void MoveFade::SetToTo(Menu& menu) {
    if (engine::RectTransform* rect = RectOf(menu)) rect->SetAnchoredPosition(Scaled(menu, moveTo));
    if (engine::CanvasGroup* group = GroupOf(menu)) group->alpha = fadeTo;
}

// [SECTION] ScaleFade

void ScaleFade::Play(Menu& menu, std::function<void()> done) {
    engine::Tween sequence = Manager().Sequence();
    // One number serves all three axes, and the scale is set on the rect's object, so its children
    // scale with it.
    if (engine::RectTransform* rect = RectOf(menu))
        sequence.Append(engine::TweenLocalScale(Manager(), rect->Host(), glm::vec3(scaleTo), duration)
                            .From(glm::vec3(scaleFrom))
                            .SetEase(scaleEase));
    else
        sequence.AppendInterval(duration);
    InsertFade(sequence, menu, duration, fadeFrom, fadeTo, fadeEase, fadeDuration, fadeDelay);
    playSequence = Finish(sequence, std::move(done));
}

void ScaleFade::SetToFrom(Menu& menu) {
    // After a hide that shrinks from 1 to 0 this restores 1, so a next show without scaling is not
    // left at size 0.
    if (engine::RectTransform* rect = RectOf(menu)) rect->Host().SetLocalScale(glm::vec3(scaleFrom));
    if (engine::CanvasGroup* group = GroupOf(menu)) group->alpha = fadeFrom;
}

void ScaleFade::SetToTo(Menu& menu) {
    if (engine::RectTransform* rect = RectOf(menu)) rect->Host().SetLocalScale(glm::vec3(scaleTo));
    if (engine::CanvasGroup* group = GroupOf(menu)) group->alpha = fadeTo;
}

// [SECTION] Wait

void Wait::Play(Menu&, std::function<void()> done) {
    // Leaves the menu's look alone and only delays the completion; during that time Menu keeps its
    // passing state and any block it took.
    playSequence = Finish(Manager().Sequence().AppendInterval(duration), std::move(done));
}

}  // namespace CorvaneTools::Menus::Transitions
