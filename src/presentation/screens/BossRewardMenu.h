#pragma once
// The boss reward at the end of a world: two cards to buy with money, a rewarded video for more
// money (which makes the cards affordable again), and a continue button once a bought card has
// landed. Continuing saves and reloads the game scene for the next world.
#include <array>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "meta/reward/BossReward.h"
#include "presentation/menus/Menu.h"
#include "presentation/screens/RewardCardView.h"

class GameState;

namespace Menus {

class BossRewardMenu : public CorvaneTools::Menus::Menu {
public:
    GameState* gameState = nullptr;
    BossRewardUI bossRewardUI;
    float bonusAppearingDelay = 0.15f;  // seconds between the cards' appearances
    engine::Ref<engine::SceneObject> continueButton, rvButton;
    engine::Ref<engine::Text> rvMoney_txt;
    int rvMoneyAmount = 500;
    std::array<RewardCardView, BossRewardUI::kSlotCount> cards;

    // The children and their buttons ("Slot0", "Slot1", "RvButton", "ContinueButton").
    static void Build(BossRewardMenu& menu);
    void SetGameState(GameState* state);

    void ShowContinueButton();
    void OnClickRVMoney();
    void EarnMoneyFromRV();
    void OnClickContinue();
    void OnClickSlot(int slot);

protected:
    void OnCreated() override;
    void OnShowStart() override;
    void OnFrame() override;

private:
    void RefreshCards();
};

}  // namespace Menus
