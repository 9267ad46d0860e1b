#include "presentation/screens/VictoryMenu.h"

#include "engine/ui/NumberFormat.h"
#include "engine/ui/Selectable.h"
#include "flow/level/EnemyCrowdChecker.h"
#include "flow/level/LevelController.h"
#include "flow/levels/LevelData.h"
#include "flow/levels/WaveSequence.h"
#include "flow/levels/WorldData.h"
#include "foundation/core/AssetLoadingList.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/CurrencyMenu.h"
#include "presentation/screens/RewardedMoneyMultiplierUI.h"
#include "presentation/screens/RewardedOffer.h"
#include "presentation/widgets/TweenWidgets.h"
#include "services/ads/Monetizer.h"
#include "services/analytics/LevelAnalytics.h"

namespace Menus {

void KillRecapUI::SetKills(int value, int total, int baseMoney, int& bonusMoney) {
    if (engine::Text* t = kill_txt.Get())
        t->SetText(engine::FormatText("{0} / {1}", {value, total}));
    PerfectKills = value >= total;
    if (engine::Image* i = standardIcon.Get()) i->Host().SetActive(!PerfectKills);
    if (engine::Image* i = perfectIcon.Get()) i->Host().SetActive(PerfectKills);
    if (engine::Image* i = background.Get()) i->color = PerfectKills ? perfectColor : defaultColor;
    bonusMoney = PerfectKills ? MultipliedMoney(perfectPercentageBonusMoney, baseMoney) : 0;
    if (engine::Text* t = perfectKillMoney_txt.Get()) t->SetText(MoneyGainText(bonusMoney));
    if (engine::SceneObject* panel = perfectKillMoneyPanel.Get()) panel->SetActive(PerfectKills);
}

namespace {

int WorldLevelCount(const LevelController& level) {
    CorvaneTools::Core::AssetLoadingList* levels = level.CurrentWorld ? level.CurrentWorld->LevelList() : nullptr;
    return levels ? levels->AssetCount() : 0;
}

}  // namespace

void VictoryMenu::OnShowStart() {
    Menu::OnShowStart();
    levelController = SceneLevel();
    LevelController* level = levelController.Get();
    if (engine::SceneObject* o = continue_bt.Get()) o->SetActive(false);
    claimed = false;
    paidMoney = 0;
    moneyMultiplier = 1.0f;
    SetClaimButtonsInteractable(true);
    const int lastLevel = LevelController::progression ? LevelController::progression->LastLevel() : 0;
    if (engine::Text* t = levelTextProgression.Get())
        t->SetText(engine::FormatText("战役 {0} / {1}<size=80%>\n完成</size>   ",
                                      {lastLevel + 1, level ? WorldLevelCount(*level) : 0}));
    levelMoney = level ? level->LevelMoney() : 0;
    int total = 0;
    if (level && level->CurrentLevelData)
        if (WaveSequence* sequence = level->CurrentLevelData->WaveSequence()) total = sequence->GetTotalEnemyCount();
    int bonus = 0;
    if (KillRecapUI* recap = killRecap.Get()) recap->SetKills(EnemyCrowdChecker::EnemyKilled, total, levelMoney, bonus);
    levelMoney = AddedMoney(levelMoney, bonus);
    if (engine::Text* t = reward_txt.Get()) t->SetText(MoneyGainText(levelMoney));
    if (engine::SceneObject* o = currencyPanel.Get()) o->SetActive(true);
    if (RewardedMoneyMultiplierUI* rv = rvMultliplier.Get()) {
        rv->baseMoneyReward = levelMoney;
        rv->Show(true);
        rv->PlayAnimationLoop();
    }
    LevelAnalytics::SendRewardedVideoEvent(Monetizer::RewardVideoType::EndLevelMoneyMultiplier, AdsStatus::Proposed);
}

void VictoryMenu::SetClaimButtonsInteractable(bool value) {
    for (engine::SceneObject* o : {continue_bt.Get(), rvMultliplier.Get() ? rvMultliplier.Get()->nothanksButton.Get()
                                                                           : nullptr})
        if (o)
            if (engine::Button* b = o->TryGetComponent<engine::Button>()) b->interactable = value;
}

void VictoryMenu::ClickToContinue() {
    if (claimed || !IsShownOrAlmost()) return;
    claimed = true;
    SetClaimButtonsInteractable(false);
    StartRoutine(ClaimRoutine());
}

void VictoryMenu::ClickRvButton() {
    if (claimed || !OfferCanPlayVideo("victoryMenu")) return;
    RewardedMoneyMultiplierUI* rv = rvMultliplier.Get();
    if (rv) {
        rv->StopAnimationLoop();
        rv->Show(false);
        moneyMultiplier = rv->GetMultiplierStatus();
    }
    if (engine::SceneObject* o = continue_bt.Get()) o->SetActive(true);
    engine::Ref<VictoryMenu> self = this;
    Monetizer::PlayRewardedVideo(Monetizer::RewardVideoType::EndLevelMoneyMultiplier, [self] {
        if (VictoryMenu* m = self.Get()) m->RvReward();
    });
}

void VictoryMenu::RvReward() {
    if (claimed) return;  // the claim already paid what was shown
    levelMoney = MultipliedMoney(moneyMultiplier, levelMoney);
    if (engine::Text* t = reward_txt.Get()) t->SetText(MoneyGainText(levelMoney));
    if (RewardedMoneyMultiplierUI* rv = rvMultliplier.Get())
        if (ScaleTween* pop = rv->finalMoneyTween.Get()) pop->PlayTween();
}

engine::Routine VictoryMenu::ClaimRoutine() {
    if (engine::SceneObject* o = currencyPanel.Get()) o->SetActive(false);
    if (LevelController* level = levelController.Get())
        if (level->ClaimVictory(levelMoney)) paidMoney = levelMoney;
    co_await engine::WaitSeconds{1.6};
    auto* manager = CorvaneTools::Menus::MenuManager::Instance();
    CurrencyMenu* currency = manager ? manager->menuList.CurrencyMenu() : nullptr;
    if (currency) currency->HideImmediately();
    LevelController* level = levelController.Get();
    if (!level) co_return;
    if (worldEnd) {
        if (Menu* bar = manager ? manager->GetMenu("worldProgressionBarMenu") : nullptr) bar->Hide();
        if (currency) currency->ShowImmediately();
        if (Menu* boss = manager ? manager->GetMenu("bossRewardMenu") : nullptr) boss->Show();
        Hide();  // last: the routine ends with its menu
    } else {
        level->ContinueAfterVictory();
    }
}

}  // namespace Menus
