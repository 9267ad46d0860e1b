/*
 * Swings a needle with a looping tween and turns its position into a multiplier and reward texts.
 * Each tween step stores the time in animationTime, which GetMultiplierStatus reads, so the
 * multiplier stays available after StopAnimationLoop has paused the swing.
 */
#include "presentation/screens/RewardedMoneyMultiplierUI.h"

#include "engine/ui/NumberFormat.h"
#include "presentation/screens/RewardedOffer.h"
#include "presentation/widgets/TweenWidgets.h"

void RewardedMoneyMultiplierUI::Show(bool value) {
    if (engine::SceneObject* o = rvButton.Get()) o->SetActive(value);
    if (engine::SceneObject* o = nothanksButton.Get()) o->SetActive(value);
    if (engine::Button* b = minigameButton.Get()) b->interactable = value;
    if (engine::Text* t = finalBonus_txt.Get()) t->Host().SetActive(!value);
}

void RewardedMoneyMultiplierUI::PlayAnimationLoop() {
    // A running loop is left alone; a paused one is killed and started over from time 0.
    if (tween.IsActive() && tween.IsPlaying()) return;
    tween.Kill();
    animatorEnabled = true;
    animationTime = 0.0f;
    SetAnimationTime(animationTime);
    RefreshTexts();
    // The callbacks hold a Ref instead of a bare pointer, so they can tell when the component is
    // gone.
    engine::Ref<RewardedMoneyMultiplierUI> self = this;
    tween = engine::Tweens::Main()
                .Value(0.0f, 1.0f, animationDuration,
                       [self](float t) {
                           if (RewardedMoneyMultiplierUI* ui = self.Get()) {
                               ui->animationTime = t;
                               ui->SetAnimationTime(t);
                               ui->RefreshTexts();
                           }
                       })
                .SetEase(animEasing)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetAlive([self] { return self.Get() != nullptr; });
}

void RewardedMoneyMultiplierUI::StopAnimationLoop() {
    animatorEnabled = false;
    tween.Pause();
    SetAnimationTime(animationTime);
    if (engine::Text* t = finalBonus_txt.Get())
        t->SetText("奖励X" + engine::FormatNumber(GetMultiplierStatus(), "0"));
}

// The first matching range wins: with 0 to 0.5 listed before 0.5 to 1, a time of exactly 0.5 takes
// the first one's multiplier. A time in no range gives 1.
float RewardedMoneyMultiplierUI::GetMultiplierStatus() const {
    for (const MultiplierRange& r : ranges)
        if (animationTime >= r.range.x && animationTime <= r.range.y) return r.multiplier;
    return 1.0f;
}

void RewardedMoneyMultiplierUI::SetAnimationTime(float time) {
    engine::RectTransform* n = needle.Get();
    if (!n || !n->Host().ActiveInHierarchy()) return;
    glm::vec2 at = n->AnchoredPosition();
    // On a track of 400 units, time 0.25 puts the needle at 100.
    at.x = time * needleTrack;  // from the track's left end
    n->SetAnchoredPosition(at);
}

void RewardedMoneyMultiplierUI::RefreshTexts() {
    const float multiplier = GetMultiplierStatus();
    if (engine::Text* t = rvMoneyRewardText.Get())
        t->SetText(engine::FormatInteger(Menus::MultipliedMoney(multiplier, baseMoneyReward), "0"));
    if (engine::Text* t = rvMultiplierRewardText.Get())
        t->SetText("领取X" + engine::FormatNumber(multiplier, "0"));
}
