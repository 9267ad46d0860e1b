#pragma once
// The flying chest's money offer: a few thousand for a video, while the game stands paused.
// The chest shows it; skipping or the reward hides it and the game resumes.
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "presentation/menus/Menu.h"

class Bouncer;
class GameState;

namespace Menus {

class MoneyBonusRvMenu : public CorvaneTools::Menus::Menu {
public:
    static constexpr float SKIP_WAIT_TIME = 2.0f;

    GameState* gameState = nullptr;
    glm::ivec2 kMoneyBounds{0, 1};  // thousands, upper bound excluded
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::CanvasGroup> skipCanvasGroup;
    engine::Ref<engine::Button> getButton, skipButton;
    engine::Ref<Bouncer> getBouncer;
    engine::RoutineHandle waiter;
    int amount = 0;

    // The skip button shows once its wait is over.
    bool SkipReady() const;

    void WatchRv();
    void GetMoney();
    void Canceled();
    void Skip();

protected:
    void OnEnabled() override;
    void OnShowStart() override;
    void OnShowEnd() override;
    void OnHideStart() override;

private:
    engine::Routine SkipWait();
    bool paid = false;
};

}  // namespace Menus
