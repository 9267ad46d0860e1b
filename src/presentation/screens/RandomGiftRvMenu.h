#pragma once
// The gift of every tenth level: a video opens it; it holds a locked skin, else a weapon level,
// else a few thousand money, drawn only once the video was watched.
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "presentation/menus/Menu.h"

class Bouncer;
class GameDataBase;
class GameState;
class StarGrading;

namespace Menus {

class RandomGiftRvMenu : public CorvaneTools::Menus::Menu {
public:
    static constexpr float SKIP_WAIT_TIME = 2.0f;
    enum class GiftKind { None, Skin, Weapon, Money };

    GameDataBase* gameDataBase = nullptr;  // falls back to the shared database
    GameState* gameState = nullptr;
    engine::Ref<engine::Button> getButton, skipButton, closeButton;
    engine::Ref<engine::CanvasGroup> getCanvasGroup, skipCanvasGroup, rewardCanvasGroup, continueCanvasGroup;
    engine::Ref<Bouncer> getBouncer, bouncer;
    engine::RoutineHandle waiter;
    engine::Ref<engine::Image> giftIcon;
    engine::Ref<engine::Image> rewardBackgroundA, rewardBackgroundB;
    engine::Ref<engine::Text> rewardText, rewardDescription;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<StarGrading> starGrading;
    std::string currencySprite;

    GameDataBase* GameDataBaseRef();
    GiftKind LastGift() const { return lastGift; }
    bool SkipReady() const;
    bool CloseReady() const;

    void WatchRv();
    void GetGift();
    void Canceled();
    void Skip();
    void SetReward();

protected:
    void OnShowStart() override;
    void OnShowEnd() override;
    void OnHideStart() override;

private:
    engine::Routine SkipWait();
    void SetMoneyCard(int money);
    bool opened = false;
    GiftKind lastGift = GiftKind::None;
};

}  // namespace Menus
