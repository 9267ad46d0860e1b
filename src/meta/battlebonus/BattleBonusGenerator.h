#pragma once
// From the third cumulated level on, a few seconds after the player starts playing, the in-battle
// rewarded offer opens; a watched video's bonus is applied through the player's battle bonuses.
// The wait ends with the level, so no offer comes over the end screens.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class LevelController;
class PlayerBattleBonus;
namespace Menus {
class BattleBonusRvMenu;
}

class BattleBonusGenerator : public engine::Component {
public:
    enum class EBattleBonus { None = 0, Airstrike = 1, FullHeal = 2, InfiniteAmmo = 3, SlowdownAllEnemies = 4, DamageBonus = 5 };
    static constexpr glm::vec2 DEFAULT_BOUNDS{5.0f, 10.0f};

    engine::Ref<LevelController> levelController;
    engine::Ref<PlayerBattleBonus> playerBattleBonus;
    glm::vec2 delayBounds = DEFAULT_BOUNDS;
    engine::RoutineHandle delayer;
    bool waiting = false;  // a wait routine is running

    void InitializeBattleBonus();
    void ApplyBattleBonus(EBattleBonus bonus);
    void StopWaiting();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    LevelController* Level();
    PlayerBattleBonus* Player();
    engine::Routine WaitAndShow(float delay);
    engine::Ref<Menus::BattleBonusRvMenu> menu;
    engine::SubscriptionToken applyToken = 0;
    engine::Subscription startPlaying, levelEnd;
};
