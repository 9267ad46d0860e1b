#pragma once
// The in-battle offer: one battle bonus for a video, for a few seconds; never the same bonus
// twice in a row, a full heal only while the world run's health is low.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "meta/battlebonus/BattleBonusGenerator.h"
#include "presentation/menus/Menu.h"

class Bouncer;
class GameState;

namespace Menus {

class BattleBonusRvMenu : public CorvaneTools::Menus::Menu {
public:
    using EBattleBonus = BattleBonusGenerator::EBattleBonus;
    static constexpr float MIN_HEALTH_TO_HEAL = 50.0f;  // percent

    struct BattleBonusInfo {
        EBattleBonus BattleBonus = EBattleBonus::None;
        std::string Title;
        std::string Icon;  // sprite name
    };

    GameState* gameState = nullptr;
    std::vector<BattleBonusInfo> battleBonuses;
    BattleBonusInfo battleBonus;  // the current offer
    float timeToClick = 8.0f;
    engine::Ref<engine::Image> timerFill;
    engine::RoutineHandle timer;
    engine::Ref<engine::Button> button;
    bool pauseCounter = false;
    engine::Ref<Bouncer> bouncer;
    engine::Ref<engine::Image> bonusIcon;
    engine::Ref<engine::Text> bonusText;
    engine::Event<EBattleBonus> OnApply;

    // Something can be offered: the list is not empty.
    bool HasOffer() const { return !battleBonuses.empty(); }
    // The world run's health in percent (100 without a level).
    static float HealthPercentage();

    // False, keeping the current bonus, when no entry qualifies.
    bool RollBattleBonus();
    void RefreshBonus();
    void Click();
    void ContinueCounting();
    void ApplyBonus();

protected:
    void OnShowStart() override;
    void OnShowEnd() override;
    void OnHideStart() override;
    void OnHideEnd() override;

private:
    engine::Routine Countdown();
};

}  // namespace Menus
