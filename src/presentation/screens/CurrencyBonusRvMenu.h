#pragma once
// The money offer on the world map: a rewarded video multiplies the balance. A countdown closes
// it; the countdown holds while the video runs (a video that cannot play calls nothing back, so it
// holds until the level starts) and while the arsenal or its on-boarding covers the map.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "presentation/menus/Menu.h"

class GameState;
class Bouncer;

namespace Menus {

class CurrencyBonusRvMenu : public CorvaneTools::Menus::Menu {
public:
    GameState* gameState = nullptr;
    float moneyMultiplier = 3.0f;
    float timeToClick = 8.0f;  // seconds of game time
    engine::Ref<engine::Image> timerFill;
    engine::RoutineHandle timer;
    engine::Ref<engine::Button> button;
    bool pauseCounter = false;
    engine::Ref<Bouncer> bouncer, innerBouncer;
    engine::Ref<engine::CanvasGroup> rvCanvasGroup;
    engine::RoutineHandle waiter;

    void Click();
    void ContinueCounting() { pauseCounter = false; }
    void MultiplyMoney();

protected:
    void OnShowStart() override;
    void OnShowEnd() override;
    void OnHideStart() override;
    void OnHideEnd() override;

private:
    engine::Routine Countdown();
    engine::Routine CloseAfterReward();
    engine::SubscriptionToken clickToken{};
};

}  // namespace Menus
