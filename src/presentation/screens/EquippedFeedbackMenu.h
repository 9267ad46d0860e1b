#pragma once
// The card that says a weapon was unlocked by videos: "equipped" when the world run carries it
// already, "unlocked" when the run was full (four weapons) and it waits for the next world.
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "meta/databases/GameEnums.h"
#include "presentation/menus/Menu.h"

class Bouncer;
class GameDataBase;
class GameState;

namespace Menus {

class EquippedFeedbackMenu : public CorvaneTools::Menus::Menu {
public:
    ::GameDataBase* gameDatabase = nullptr;  // falls back to GameDataBase::Instance()
    GameState* gameState = nullptr;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::CanvasGroup> equippedCanvasGroup;
    engine::Ref<engine::CanvasGroup> unlockedCanvasGroup;
    engine::Ref<Bouncer> bouncer;
    WeaponType weaponType = WeaponType::Gatling;

    ::GameDataBase* GameDataBase();
    void Setup(WeaponType weapon);
    void Continue();

protected:
    void OnShowStart() override;
    void OnShowEnd() override;
};

}  // namespace Menus
