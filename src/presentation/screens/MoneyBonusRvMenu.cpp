/*
 * Offers a random sum for a video while the game is paused. The sum is drawn when the show starts;
 * the pause and the skip button's wait begin once it has ended. Reward and skip both go through
 * Hide, whose start stops the wait and resumes the game.
 */
#include "presentation/screens/MoneyBonusRvMenu.h"

#include "engine/core/Random.h"
#include "flow/level/PauseManager.h"
#include "flow/state/GameState.h"
#include "presentation/screens/RewardedOffer.h"
#include "presentation/widgets/Bouncer.h"
#include "services/ads/Monetizer.h"

namespace Menus {

void MoneyBonusRvMenu::OnEnabled() {
    Menu::OnEnabled();
    for (engine::Button* b : {getButton.Get(), skipButton.Get()})
        if (b) b->interactable = true;
}

void MoneyBonusRvMenu::OnShowStart() {
    if (engine::CanvasGroup* g = skipCanvasGroup.Get()) g->alpha = 0.0f;
    paid = false;
    // The upper bound is excluded: bounds of 2 and 5 give 2000, 3000 or 4000.
    amount = 1000 * engine::Random::Range(kMoneyBounds.x, kMoneyBounds.y);
    if (engine::Text* t = moneyText.Get()) t->SetText(SpacedMoneyText(amount));
    Menu::OnShowStart();
}

void MoneyBonusRvMenu::OnShowEnd() {
    // Ends a wait left from an earlier show, which could reveal the skip button too soon.
    StopRoutine(waiter);
    waiter = StartRoutine(SkipWait());
    if (Bouncer* b = getBouncer.Get()) b->BounceLoop();
    if (PauseManager* pause = PauseManager::INSTANCE) pause->PauseGame();
    Menu::OnShowEnd();
}

engine::Routine MoneyBonusRvMenu::SkipWait() {
    // Real time, because the game is paused right after this routine starts and game time could
    // not be relied on to end the wait.
    co_await engine::WaitRealSeconds{SKIP_WAIT_TIME};
    if (engine::CanvasGroup* g = skipCanvasGroup.Get()) g->alpha = 1.0f;
}

bool MoneyBonusRvMenu::SkipReady() const {
    const engine::CanvasGroup* g = skipCanvasGroup.Get();
    const engine::Button* b = skipButton.Get();
    // A missing canvas group counts as visible, a missing button as not ready.
    return IsShownOrAlmost() && (!g || g->alpha >= 1.0f) && b && b->interactable;
}

void MoneyBonusRvMenu::WatchRv() {
    if (paid) return;
    WatchOfferVideo(*this, "moneyBonusRvMenu", Monetizer::RewardVideoType::Gift, {getButton.Get(), skipButton.Get()},
                    &MoneyBonusRvMenu::GetMoney, &MoneyBonusRvMenu::Canceled);
}

void MoneyBonusRvMenu::GetMoney() {
    if (paid) return;
    // Marks the sum as paid before the money is added, so a repeated callback cannot pay twice.
    paid = true;
    if (gameState) gameState->playerSave->GainMoney(amount, PlayerSave::EconomyLocation::Gift);
    Hide();
}

void MoneyBonusRvMenu::Canceled() {
    // Gives both buttons back after a video without reward, so the player can try again or skip.
    for (engine::Button* b : {getButton.Get(), skipButton.Get()})
        if (b) b->interactable = true;
}

void MoneyBonusRvMenu::Skip() { Hide(); }

void MoneyBonusRvMenu::OnHideStart() {
    StopRoutine(waiter);
    if (Bouncer* b = getBouncer.Get()) b->Stop();
    if (PauseManager* pause = PauseManager::INSTANCE) pause->ResumeGame();
    Menu::OnHideStart();
}

}  // namespace Menus
