#pragma once
// Money for the time away, offered on the first level of a session after more than a few
// minutes; the multiplier minigame multiplies it when its video is watched.
#include <chrono>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "presentation/menus/Menu.h"

class GameState;
class LevelController;
class RewardedMoneyMultiplierUI;

namespace Menus {

class OfflineEarningMenu : public CorvaneTools::Menus::Menu {
public:
    GameState* gameState = nullptr;
    engine::Ref<RewardedMoneyMultiplierUI> rvMultliplier;
    engine::Ref<engine::SceneObject> continue_bt;
    engine::Ref<engine::Text> reward_txt;
    engine::Ref<engine::SceneObject> currencyPanel;
    int minOfflineMinutesCap = 5;
    int maxOfflineMinutesCap = 15;
    int spinCount = 0;
    int returnMoney = 0;
    engine::Ref<LevelController> levelController;
    float moneyMultiplier = 1.0f;
    std::function<void()> OnMenuEnd;  // run once by the claim, then dropped

    // The wall clock (tests set their own).
    static inline std::function<std::chrono::system_clock::time_point()> now;

    // Seconds since the profile's last play; a last play in the future (a clock set back) counts
    // as no time away, with one line.
    double SecondsAway() const;
    bool DisplayEarning();
    int GetReturnMoney(double offlineDuration, int lastLevelIndex) const;
    bool Claimed() const { return claimed; }

    void ClickRvButton();
    void RvReward();
    void ClickToContinue();

protected:
    void OnShowStart() override;

private:
    void SetClaimButtonsInteractable(bool value);
    engine::Routine ClaimRoutine();
    bool claimed = false;
};

}  // namespace Menus
