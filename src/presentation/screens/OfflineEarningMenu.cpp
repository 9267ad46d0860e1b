/*
 * Pays the player for time spent away. DisplayEarning tells whether the absence was long enough,
 * and showing the menu works out the sum and starts the multiplier animation. A video may raise
 * the sum, but no money moves until ClickToContinue, which starts ClaimRoutine to pay, save, hide
 * and call OnMenuEnd. The claimed flag closes each of these paths after that first claim.
 */
#include "presentation/screens/OfflineEarningMenu.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Selectable.h"
#include "flow/level/LevelController.h"
#include "flow/state/GameState.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/CurrencyMenu.h"
#include "presentation/screens/RewardedMoneyMultiplierUI.h"
#include "presentation/screens/RewardedOffer.h"
#include "presentation/widgets/TweenWidgets.h"
#include "services/ads/Monetizer.h"
#include "services/analytics/LevelAnalytics.h"

namespace Menus {

double OfflineEarningMenu::SecondsAway() const {
    if (!gameState) return 0.0;
    // A clock given in now replaces the system clock.
    const auto current = now ? now() : std::chrono::system_clock::now();
    const double seconds =
        std::chrono::duration<double>(current - gameState->playerSave->LastTimePlayed()).count();
    if (seconds >= 0.0) return seconds;
    // A clock 0.4 s behind the stored time is taken as zero without a warning; from one full
    // second on it is logged.
    if (seconds > -1.0) return 0.0;  // the stored time keeps whole seconds
    engine::Log::Warning("Offline earnings: the last play is " + engine::FormatNumber(-seconds, "0") +
                         " s in the future (clock set back?); counted as no time away");
    return 0.0;
}

bool OfflineEarningMenu::DisplayEarning() {
    const double seconds = SecondsAway();
    const double minutes = seconds / 60.0;
    engine::Log::Info(engine::FormatText("Time since last play : {0:0.0}, equal to {1:0} min, compared to {2:0} min",
                                         {seconds, minutes, minOfflineMinutesCap}));
    // Strictly more: an absence of exactly the minimum does not count.
    return minutes > minOfflineMinutesCap;
}

// Takes seconds and pays per whole minute, more with each level, plus a base of 100. With 5400 s,
// level index 2 and a cap of at least 90 minutes: 90 * (3 * 2 + 3) + 100 = 910, rounded up to 950.
// No time away still gives 100.
int OfflineEarningMenu::GetReturnMoney(double offlineDuration, int lastLevelIndex) const {
    // In doubles: years away or a wild level index saturate instead of wrapping.
    const double minutes = std::max(0.0, std::nearbyint(offlineDuration / 60.0));
    const double capped = std::min(static_cast<double>(maxOfflineMinutesCap), minutes);
    const double value = capped * (3.0 * std::max(0, lastLevelIndex) + 3.0) + 100.0;
    const double ceiled = std::ceil(value / 50.0) * 50.0;
    // Compared before the cast, since converting a double outside the range of int is undefined
    // behaviour.
    return ceiled >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(std::max(0.0, ceiled));
}

void OfflineEarningMenu::OnShowStart() {
    Menu::OnShowStart();
    levelController = SceneLevel();
    claimed = false;
    moneyMultiplier = 1.0f;
    SetClaimButtonsInteractable(true);
    // Hidden until the video is asked for; ClickRvButton brings it back.
    if (engine::SceneObject* o = continue_bt.Get()) o->SetActive(false);
    returnMoney = GetReturnMoney(SecondsAway(), gameState ? gameState->playerSave->LastLevel : 0);
    if (engine::Text* t = reward_txt.Get()) t->SetText(MoneyGainText(returnMoney));
    if (engine::SceneObject* o = currencyPanel.Get()) o->SetActive(true);
    if (RewardedMoneyMultiplierUI* rv = rvMultliplier.Get()) {
        rv->baseMoneyReward = returnMoney;
        rv->Show(true);
        rv->PlayAnimationLoop();
    }
    LevelAnalytics::SendRewardedVideoEvent(Monetizer::RewardVideoType::OfflineEarning, AdsStatus::Proposed);
}

void OfflineEarningMenu::SetClaimButtonsInteractable(bool value) {
    for (engine::SceneObject* o : {continue_bt.Get(), rvMultliplier.Get() ? rvMultliplier.Get()->nothanksButton.Get()
                                                                           : nullptr})
        if (o)
            if (engine::Button* b = o->TryGetComponent<engine::Button>()) b->interactable = value;
}

void OfflineEarningMenu::ClickRvButton() {
    if (claimed || !OfferCanPlayVideo("offlineEarningMenu")) return;
    if (RewardedMoneyMultiplierUI* rv = rvMultliplier.Get()) {
        // The loop stops before the multiplier is read, so the value is the one at the moment of
        // the press.
        rv->StopAnimationLoop();
        rv->Show(false);
        moneyMultiplier = rv->GetMultiplierStatus();
    }
    // Shown before the video plays, so a video that ends without a reward still leaves a way to
    // claim the unmultiplied sum.
    if (engine::SceneObject* o = continue_bt.Get()) o->SetActive(true);
    engine::Ref<OfflineEarningMenu> self = this;
    Monetizer::PlayRewardedVideo(Monetizer::RewardVideoType::OfflineEarning, [self] {
        if (OfflineEarningMenu* m = self.Get()) m->RvReward();
    });
}

void OfflineEarningMenu::RvReward() {
    // A reward that arrives after the claim changes nothing, as the sum is already being paid.
    if (claimed) return;
    returnMoney = MultipliedMoney(moneyMultiplier, returnMoney);
    if (engine::Text* t = reward_txt.Get()) t->SetText(MoneyGainText(returnMoney));
    if (RewardedMoneyMultiplierUI* rv = rvMultliplier.Get())
        if (ScaleTween* pop = rv->finalMoneyTween.Get()) pop->PlayTween();
}

void OfflineEarningMenu::ClickToContinue() {
    if (claimed || !IsShownOrAlmost()) return;
    claimed = true;
    SetClaimButtonsInteractable(false);
    StartRoutine(ClaimRoutine());
}

engine::Routine OfflineEarningMenu::ClaimRoutine() {
    if (engine::SceneObject* o = currencyPanel.Get()) o->SetActive(false);
    if (gameState) {
        // Set ahead of GainMoney so the delay is already in place when the balance changes.
        gameState->playerSave->updateCurrencyDelay = 0.6f;
        gameState->playerSave->GainMoney(returnMoney, PlayerSave::EconomyLocation::OfflineEarning);
    }
    auto* manager = CorvaneTools::Menus::MenuManager::Instance();
    if (CurrencyMenu* currency = manager ? manager->menuList.CurrencyMenu() : nullptr) currency->SpawnMoney();
    // Saved before the one-second wait, so the payment does not depend on the animation finishing.
    if (gameState) gameState->SaveAll();
    co_await engine::WaitSeconds{1.0};
    // Taken out and cleared before the call, so the callback runs once and may set a new OnMenuEnd
    // itself without losing it here.
    std::function<void()> end = std::move(OnMenuEnd);
    OnMenuEnd = nullptr;
    Hide();
    if (end) end();
}

}  // namespace Menus
