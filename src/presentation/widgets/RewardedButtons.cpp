/*
 * Keeps buttons in step with whether a rewarded video is on offer. The base button calls one of
 * two virtual hooks with the state at enable, then lets the manager's events call them, and a
 * click shows the video and passes its result on. The sprite-switching button implements those
 * hooks with an icon, a button state and a stepped turn, and adds a progress image that drains.
 * The yes/no offer stands apart from that base and fades its refusal in after a delay.
 */
#include "presentation/widgets/RewardedButtons.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "services/ads/AdsManager.h"

namespace CorvaneTools::NimboAds {

// [SECTION] Rewarded button

void RewardedButton::OnEnabled() {
    // Without a watcher in the scene there is no video to offer.
    AdsManager* manager = AdsManager::Instance();
    // The state is asked for once here because the events tell of later changes, not of what
    // already holds.
    if (manager && manager->IsRewardedVideoAvailable())
        OnRewardedVideoAvailable();
    else
        OnRewardedVideoNotAvailable();
    if (!manager) return;
    // Kept so that OnDisabled can tell whether the manager it subscribed to still exists.
    subscribedTo = manager;
    available = engine::Subscribe(manager->OnRewardedVideoAvailable, [this] { OnRewardedVideoAvailable(); });
    notAvailable = engine::Subscribe(manager->OnRewardedVideoNotAvailable, [this] { OnRewardedVideoNotAvailable(); });
}

void RewardedButton::OnDisabled() {
    // The manager may have gone first; its events went with it.
    if (subscribedTo.Get()) {
        available.Reset();
        notAvailable.Reset();
    } else {
        available.Release();
        notAvailable.Release();
    }
    subscribedTo.Reset();
}

void RewardedButton::OnClick() {
    // Fires at every click, even when no video is available; OnClickAfterRewarded needs a video
    // request and its result.
    OnClickBeforeRewarded.Invoke();
    AdsManager* manager = AdsManager::Instance();
    if (!manager || !manager->IsRewardedVideoAvailable()) return;
    // The button may be destroyed while the video plays, so the result reaches it through a Ref
    // and is dropped if it has gone.
    engine::Ref<RewardedButton> self = this;
    manager->ShowRewardedVideo([self](bool result) {
        if (RewardedButton* button = self.Get()) button->OnClickAfterRewarded.Invoke(result);
    });
}

// [SECTION] Sprite-switching button

namespace RewardedButtons {

void RewardedButtonSwitchSprite::OnEnabled() {
    // The base calls the overridden hooks, so the icon and the button state are already set when
    // the progress image is handled.
    RewardedButton::OnEnabled();
    if (!showProgression)
        if (engine::Image* fill = imageProgression.Get()) fill->Host().SetActive(false);
    // This shows the progress image again even if the lines above have just hidden it.
    if (autoProgression) StartProgression(autoProgressionDuration);
}

void RewardedButtonSwitchSprite::OnDisabled() {
    RewardedButton::OnDisabled();
    // Clearing the flag makes the next enable hide the progress image, unless ShowProgression is
    // called before it or autoProgression is on.
    showProgression = false;
    progressionTween.Kill();
}

void RewardedButtonSwitchSprite::OnDestroyed() {
    progressionTween.Kill();
    // The turning tween's callbacks use this, while its alive test watches the icon alone, so it
    // has to end with the component.
    rotateTweener.Kill();
}

void RewardedButtonSwitchSprite::ShowProgression() {
    showProgression = true;
    if (engine::Image* fill = imageProgression.Get()) fill->Host().SetActive(true);
}

void RewardedButtonSwitchSprite::StartProgression(float duration) {
    ShowProgression();
    engine::Image* fill = imageProgression.Get();
    if (!fill) return;
    // Starts full and drains evenly: with a duration of 3, half is left after 1.5 seconds.
    fill->fillAmount = 1.0f;
    progressionTween.Kill();
    const engine::Ref<engine::Image> ref(fill);
    progressionTween = engine::Tweens::Main()
                           .Float([ref] { return ref->fillAmount; },
                                  [ref](float v) {
                                      if (engine::Image* f = ref.Get()) f->fillAmount = v;
                                  },
                                  0.0f, duration)
                           .From(1.0f)
                           .SetEase(engine::Ease::Linear)
                           .SetAlive([ref] { return ref.Get() != nullptr; });
}

void RewardedButtonSwitchSprite::OnRewardedVideoAvailable() {
    if (engine::Image* icon = image.Get()) {
        icon->sprite = spriteVideoAvailable;
        // The identity rotation (w comes first) sets the icon upright again after a stepped turn.
        icon->Host().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (engine::Button* b = button.Get()) b->interactable = true;
    rotateTweener.Kill();
}

void RewardedButtonSwitchSprite::OnRewardedVideoNotAvailable() {
    engine::Image* icon = image.Get();
    if (icon) icon->sprite = spriteVideoNotAvailable;
    if (engine::Button* b = button.Get()) b->interactable = false;
    // Eight steps make 45 degrees each; a step count of zero or less is taken as one, which avoids
    // dividing by zero.
    const float stepAngle = 360.0f / static_cast<float>(rotateStep > 0 ? rotateStep : 1);
    if (!rotateVideoNotAvailable || !icon) return;
    // This hook can run again while the icon is turning, and two tweens would then write the same
    // rotateValue.
    rotateTweener.Kill();
    const engine::Ref<engine::Image> ref(icon);
    const float turn = rotationDirection == RotationDirections::Right ? 360.0f : -360.0f;
    // Each repetition goes on from where the last one ended; the icon jumps from step to step.
    rotateTweener = engine::Tweens::Main()
                        .Float([this] { return rotateValue; },
                               [this, ref, stepAngle](float value) {
                                   rotateValue = value;
                                   engine::Image* target = ref.Get();
                                   if (!target) return;
                                   // Rounds down to a whole step: with 45 degree steps, 100
                                   // becomes 90. Floor goes toward minus infinity, so in the Left
                                   // direction -100 becomes -135.
                                   const float angle = std::floor(value / stepAngle) * stepAngle;
                                   target->Host().SetLocalRotation(
                                       glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f)));
                               },
                               turn, rotateSpeed)
                        .From(0.0f)
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Incremental)
                        .SetAlive([ref] { return ref.Get() != nullptr; });
}

}  // namespace RewardedButtons

// [SECTION] Yes / no offer

void ButtonYesNoRewarded::OnEnabled() {
    engine::CanvasGroup* group = noButtonCanvasGroup.Get();
    if (!group) return;
    // Invisible is not enough: the group must also refuse input, or the hidden button could be
    // pressed during the delay.
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
    reveal.Kill();
    const engine::Ref<engine::CanvasGroup> ref(group);
    // The fade lasts 0.25 seconds and runs on unscaled time, so a game slowed or paused through
    // its time scale does not hold the refusal back.
    reveal = engine::Tweens::Main()
                 .Float([ref] { return ref->alpha; },
                        [ref](float alpha) {
                            engine::CanvasGroup* g = ref.Get();
                            if (!g) return;
                            g->alpha = alpha;
                            // Input is accepted from the first step of the fade, not from its end.
                            g->interactable = g->blocksRaycasts = true;
                        },
                        1.0f, 0.25f)
                 .SetDelay(noButtonDelay)
                 .SetUpdate(engine::TweenUpdate::Unscaled)
                 .SetAlive([ref] { return ref.Get() != nullptr; });
}

void ButtonYesNoRewarded::OnDisabled() {
    // Stops a reveal still waiting or fading; the next enable starts over from alpha 0.
    reveal.Kill();
}

}  // namespace CorvaneTools::NimboAds
