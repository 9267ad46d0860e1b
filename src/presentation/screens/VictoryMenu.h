#pragma once
// The victory screen: the level's money with a bonus for killing every enemy, the multiplier
// minigame paid by a rewarded video, and the claim that pays once and leads to the next level or,
// at the end of a world, to the boss reward.
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "presentation/menus/Menu.h"

class GameState;
class LevelController;
class RewardedMoneyMultiplierUI;

namespace Menus {

class KillRecapUI : public engine::Component {
public:
    engine::Ref<engine::Text> kill_txt;
    engine::Ref<engine::Image> standardIcon, perfectIcon, background;
    glm::vec4 defaultColor{0.2f, 0.25f, 0.35f, 0.9f};
    glm::vec4 perfectColor{0.85f, 0.6f, 0.1f, 0.95f};
    engine::Ref<engine::SceneObject> perfectKillMoneyPanel;
    engine::Ref<engine::Text> perfectKillMoney_txt;
    float perfectPercentageBonusMoney = 0.2f;
    bool PerfectKills = false;

    void SetKills(int value, int total, int baseMoney, int& bonusMoney);
};

class VictoryMenu : public CorvaneTools::Menus::Menu {
public:
    GameState* gameState = nullptr;
    engine::Ref<engine::Text> levelTextProgression, reward_txt;
    engine::Ref<KillRecapUI> killRecap;
    engine::Ref<engine::SceneObject> currencyPanel;
    engine::Ref<engine::SceneObject> continue_bt;  // the claim button, shown once the video is asked
    engine::Ref<RewardedMoneyMultiplierUI> rvMultliplier;
    int spinCount = 0;
    float moneyMultiplier = 1.0f;
    bool worldEnd = false;
    engine::Ref<LevelController> levelController;

    int levelMoney = 0;
    // One claim per show: later presses are ignored and the claim buttons stop being pressable.
    bool Claimed() const { return claimed; }
    int PaidMoney() const { return paidMoney; }

    void ClickToContinue();
    void ClickRvButton();
    void RvReward();

protected:
    void OnShowStart() override;

private:
    void SetClaimButtonsInteractable(bool value);
    engine::Routine ClaimRoutine();
    bool claimed = false;
    int paidMoney = 0;
};

}  // namespace Menus
