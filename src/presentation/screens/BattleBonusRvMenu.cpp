/*
 * Runs a timed offer of one battle bonus in exchange for a rewarded video. Showing rolls the bonus
 * with the button locked; when the show ends, the button is wired and the countdown starts. A
 * click pauses both game and countdown, and then the video's outcome either applies the bonus and
 * hides the menu or resumes counting. The countdown hides the menu when time runs out.
 */
#include "presentation/screens/BattleBonusRvMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "flow/level/LevelController.h"
#include "flow/level/PauseManager.h"
#include "presentation/screens/RewardedOffer.h"
#include "presentation/widgets/Bouncer.h"
#include "services/ads/Monetizer.h"

namespace Menus {

float BattleBonusRvMenu::HealthPercentage() {
    return LevelController::progression ? LevelController::progression->HealthPercentage() : 100.0f;
}

void BattleBonusRvMenu::OnShowStart() {
    if (engine::Button* b = button.Get()) b->interactable = false;
    RollBattleBonus();
    if (engine::Image* fill = timerFill.Get()) fill->fillAmount = 1.0f;
    Menu::OnShowStart();
}

bool BattleBonusRvMenu::RollBattleBonus() {
    std::vector<const BattleBonusInfo*> candidates;
    // The comparison is strict: at 49.9 percent a full heal can be rolled, at exactly 50 it
    // cannot.
    const bool canHeal = HealthPercentage() < MIN_HEALTH_TO_HEAL;
    for (const BattleBonusInfo& info : battleBonuses) {
        // Skipping the current bonus means a list holding just that one entry leaves no
        // candidates, and the roll returns false.
        if (info.BattleBonus == battleBonus.BattleBonus) continue;
        if (info.BattleBonus == EBattleBonus::FullHeal && !canHeal) continue;
        candidates.push_back(&info);
    }
    if (candidates.empty()) return false;  // the current bonus stays
    battleBonus = *candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    RefreshBonus();
    return true;
}

void BattleBonusRvMenu::RefreshBonus() {
    if (engine::Image* i = bonusIcon.Get()) i->sprite = battleBonus.Icon;
    if (engine::Text* t = bonusText.Get()) t->SetText(battleBonus.Title);
}

void BattleBonusRvMenu::OnShowEnd() {
    Menu::OnShowEnd();
    if (engine::Button* b = button.Get()) {
        b->interactable = Monetizer::CanPlayRewardedVideo();
        b->onClick.Clear();  // one listener, however many shows
        b->onClick.Subscribe([this] { Click(); });
    }
    // Stops a countdown left from an earlier show, so two cannot drain the same gauge.
    StopRoutine(timer);
    pauseCounter = false;
    timer = StartRoutine(Countdown());
    if (Bouncer* b = bouncer.Get()) b->BounceLoop();
}

engine::Routine BattleBonusRvMenu::Countdown() {
    float elapsed = 0.0f;
    while (elapsed < timeToClick) {
        co_await engine::NextFrame{};
        if (!pauseCounter) elapsed += engine::Time::DeltaTime();
        // With 8 seconds to click and 2 elapsed the fill is 0.75. The clamp covers the last frame,
        // where elapsed can pass the limit.
        if (engine::Image* fill = timerFill.Get()) fill->fillAmount = std::max(0.0f, 1.0f - elapsed / timeToClick);
    }
    Hide();
}

void BattleBonusRvMenu::Click() {
    if (!OfferCanPlayVideo("battleBonusRvMenu")) return;
    if (PauseManager* pause = PauseManager::INSTANCE) pause->PauseGame();
    // Set before the video is requested, so a callback that runs during the call can clear it and
    // have the last word.
    pauseCounter = true;
    engine::Ref<BattleBonusRvMenu> self = this;
    const bool accepted = Monetizer::PlayRewardedVideo(
        Monetizer::RewardVideoType::BattleBonus,
        [self] {
            if (BattleBonusRvMenu* m = self.Get()) m->ApplyBonus();
        },
        [self] {
            if (BattleBonusRvMenu* m = self.Get()) m->ContinueCounting();
        });
    if (!accepted) ContinueCounting();  // the pause undone, the mute as it was
}

void BattleBonusRvMenu::ContinueCounting() {
    if (PauseManager* pause = PauseManager::INSTANCE) pause->ResumeGame();
    pauseCounter = false;
}

void BattleBonusRvMenu::ApplyBonus() {
    // The game resumes before the listeners run, so they apply the bonus to a running game.
    if (PauseManager* pause = PauseManager::INSTANCE) pause->ResumeGame();
    pauseCounter = false;
    OnApply.Invoke(battleBonus.BattleBonus);
    Hide();
}

void BattleBonusRvMenu::OnHideStart() {
    if (engine::Button* b = button.Get()) b->interactable = false;
    StopRoutine(timer);
    Menu::OnHideStart();
}

void BattleBonusRvMenu::OnHideEnd() {
    if (Bouncer* b = bouncer.Get()) b->Stop();
    Menu::OnHideEnd();
}

}  // namespace Menus
