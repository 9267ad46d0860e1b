/*
 * Shows the reward cards after a boss and links them to bossRewardUI, which holds the slots and
 * decides what a press does. Build creates the cards and the two buttons, OnShowStart starts a new
 * round, and OnFrame ticks the rules and redraws the cards. Continue stays hidden until
 * bossRewardUI reports the end of selection. Pressing it saves, hides the menu and hands control
 * back to the LevelController. A rewarded video can add money in between, which may change what
 * the cards cost state shows.
 */
#include "presentation/screens/BossRewardMenu.h"

#include <string>

#include "engine/core/Find.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/level/LevelController.h"
#include "flow/state/GameState.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/CurrencyMenu.h"
#include "presentation/widgets/HudSprites.h"
#include "services/ads/Monetizer.h"
#include "services/ads/RewardedDisplay.h"
#include "services/analytics/LevelAnalytics.h"

namespace Menus {
namespace {

// Null when there is no menu manager or no currency menu. Callers then skip the visual effect,
// while the money itself is handled elsewhere.
CurrencyMenu* Currency() {
    auto* menus = CorvaneTools::Menus::MenuManager::Instance();
    return menus ? menus->menuList.currencyMenu.Get() : nullptr;
}

engine::SceneObject& Panel(engine::SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 at,
                           glm::vec2 size) {
    return RectChild(parent, name, anchor, anchor, at, size);
}

// Both buttons hang from the bottom centre and are 170 high; Build puts them at 280 and 480,
// leaving 30 units between them. labelOut is for a caller that has to change the text later.
engine::Button& TextButton(engine::SceneObject& parent, const char* name, const char* sprite, const char* label,
                           glm::vec2 at, engine::Text** labelOut = nullptr) {
    engine::SceneObject& object = Panel(parent, name, {0.5f, 0.0f}, at, {560, 170});
    object.AddComponent<engine::Image>().sprite = sprite;
    engine::SceneObject& textObject = Panel(object, "Label", {0.5f, 0.5f}, {0, 0}, {540, 150});
    auto& text = textObject.AddComponent<engine::Text>();
    text.fontSize = 56;
    text.SetText(label);
    if (labelOut) *labelOut = &text;
    return object.AddComponent<engine::Button>();
}

}  // namespace

void BossRewardMenu::OnCreated() {
    CorvaneTools::Menus::Menu::OnCreated();
    // This handler holds the menu directly, unlike those in Build that go through a Ref, so the
    // subscription must not outlive the menu.
    bossRewardUI.OnSelectionEnd.Subscribe([this] { ShowContinueButton(); });
}

void BossRewardMenu::SetGameState(GameState* state) {
    gameState = state;
    bossRewardUI.gameState = state;
}

void BossRewardMenu::Build(BossRewardMenu& menu) {
    engine::SceneObject& host = menu.Host();
    // Above the head-up menus still shown (the health bar), under the money counter.
    host.AddComponent<engine::Canvas>().sortingOrder = 2;
    host.AddComponent<engine::GraphicRaycaster>();
    auto& shade = host.AddComponent<engine::Image>();
    shade.color = {0.05f, 0.07f, 0.12f, 0.85f};
    engine::SceneObject& titleObject = Panel(host, "Title", {0.5f, 1.0f}, {0, -620}, {1000, 160});
    auto& title = titleObject.AddComponent<engine::Text>();
    title.fontSize = 84;
    title.SetText("首领奖励");
    for (int i = 0; i < BossRewardUI::kSlotCount; ++i) {
        // The names Slot0 and Slot1 follow the slot index that the press handler passes on. The x
        // positions 300 and 780 lie evenly around the middle, 540.
        const std::string name = "Slot" + std::to_string(i);
        // Two cards side by side in the middle of the 1080-wide screen.
        menu.cards[static_cast<std::size_t>(i)] = RewardCardView::Build(
            host, name.c_str(), {300.0f + 480.0f * static_cast<float>(i), 900.0f}, {420, 600});
        engine::Ref<BossRewardMenu> self = &menu;
        if (engine::Button* button = menu.cards[static_cast<std::size_t>(i)].button.Get())
            button->onClick.Subscribe([self, i] {
                if (BossRewardMenu* m = self.Get()) m->OnClickSlot(i);
            });
    }
    engine::Ref<BossRewardMenu> self = &menu;
    engine::Text* rvLabel = nullptr;
    engine::Button& rv = TextButton(host, "RvButton", HudSprites::ButtonGreen, "+500", {0, 480}, &rvLabel);
    rv.onClick.Subscribe([self] {
        if (BossRewardMenu* m = self.Get()) m->OnClickRVMoney();
    });
    // Ties the button to the availability of a rewarded video.
    auto& display = rv.Host().AddComponent<RewardedDisplay>();
    display.clickButton = &rv;
    menu.rvButton = rv.Host();
    // Kept because OnShowStart replaces the "+500" written here with the real rvMoneyAmount.
    menu.rvMoney_txt = rvLabel;
    engine::Button& next = TextButton(host, "ContinueButton", HudSprites::ButtonBlue, "继续", {0, 280});
    next.onClick.Subscribe([self] {
        if (BossRewardMenu* m = self.Get()) m->OnClickContinue();
    });
    menu.continueButton = next.Host();
    next.Host().SetActive(false);
}

void BossRewardMenu::OnShowStart() {
    CorvaneTools::Menus::Menu::OnShowStart();
    // Hidden again on each opening, since an earlier round may have left it visible.
    if (engine::SceneObject* button = continueButton.Get()) button->SetActive(false);
    bossRewardUI.gameState = gameState;
    // Both effects are in place before the round starts below. They look up the currency menu when
    // they run, so it may come or go between rounds. The amount passed to pay is ignored, because
    // this effect needs just the burst point.
    bossRewardUI.effects.pay = [](int) {
        if (CurrencyMenu* currency = Currency()) currency->Pay(CurrencyMenu::DefaultBurstPoint());
    };
    bossRewardUI.effects.moneyBurst = [](int money) {
        if (CurrencyMenu* currency = Currency()) currency->ShowAndSpawnMoney(money);
    };
    bossRewardUI.SetBonusForEachSlot(bonusAppearingDelay);
    if (engine::SceneObject* button = rvButton.Get()) button->SetActive(true);
    if (engine::Text* text = rvMoney_txt.Get()) text->SetText("+" + std::to_string(rvMoneyAmount));
    LevelAnalytics::SendRewardedVideoEvent(Monetizer::RewardVideoType::MoreMoneyForBossReward, AdsStatus::Proposed);
    RefreshCards();
}

void BossRewardMenu::OnFrame() {
    bossRewardUI.Tick(engine::Time::DeltaTime());
    RefreshCards();
}

// Copies the slot states and scales into the cards. It also runs right after a press, so the
// result shows without waiting for the next frame.
void BossRewardMenu::RefreshCards() {
    for (int i = 0; i < BossRewardUI::kSlotCount; ++i)
        cards[static_cast<std::size_t>(i)].Show(bossRewardUI.bonusSlots[static_cast<std::size_t>(i)],
                                                bossRewardUI.SlotScale(i));
}

void BossRewardMenu::OnClickSlot(int slot) {
    // A press that arrives while the menu is closed or closing must not choose a card.
    if (!IsShownOrAlmost()) return;
    bossRewardUI.OnClickBonus(slot);
    RefreshCards();
}

void BossRewardMenu::ShowContinueButton() {
    if (engine::SceneObject* button = continueButton.Get()) button->SetActive(true);
}

// The video may end after the menu is gone, so the callback goes through a Ref and pays out only
// if the menu still exists.
void BossRewardMenu::OnClickRVMoney() {
    engine::Ref<BossRewardMenu> self = this;
    Monetizer::PlayRewardedVideo(Monetizer::RewardVideoType::MoreMoneyForBossReward, [self] {
        if (BossRewardMenu* m = self.Get()) m->EarnMoneyFromRV();
    });
}

void BossRewardMenu::EarnMoneyFromRV() {
    PlayerSave* profile = gameState ? gameState->playerSave.get() : nullptr;
    if (!profile) return;
    // Set before the gain so that the delay is already in force when the balance changes.
    profile->updateCurrencyDelay = 0.6f;
    profile->GainMoney(rvMoneyAmount, PlayerSave::EconomyLocation::RvMoneyEarning);
    // The burst takes a fixed 15, whatever rvMoneyAmount is; the credit itself was made by
    // GainMoney above.
    if (CurrencyMenu* currency = Currency()) currency->ShowAndSpawnMoney(15);
    // Must follow the gain, because the cards' cost state has to be worked out from the new
    // balance.
    bossRewardUI.RefreshCostState();
}

void BossRewardMenu::OnClickContinue() {
    // Once the menu has been hidden below, a second press stops here and can't continue the level
    // twice.
    if (!IsShownOrAlmost()) return;
    // Saving comes before the level moves on, so the rewards of this screen are stored first. The
    // menu is hidden next, so it is out of the way when the level takes over.
    if (gameState) gameState->SaveAll();
    HideImmediately();
    if (LevelController* level = engine::FindFirst<LevelController>()) level->ContinueAfterBossReward();
}

}  // namespace Menus
