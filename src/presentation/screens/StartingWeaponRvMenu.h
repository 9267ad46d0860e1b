/*
 * Declares the menu that offers one weapon for a video, holding its widget references, the weapon
 * on offer and whether it was given in this show.
 */
#pragma once
// After the very first level: a weapon for the world run, for a video.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "meta/databases/GameEnums.h"
#include "presentation/menus/Menu.h"

class Bouncer;
class GameState;

namespace Menus {

class StartingWeaponRvMenu : public CorvaneTools::Menus::Menu {
public:
    static constexpr float SKIP_WAIT_TIME = 2.0f;

    GameState* gameState = nullptr;
    WeaponType weaponType = WeaponType::Nuke;
    engine::Ref<engine::Button> getButton, skipButton, continueButton;
    engine::Ref<engine::CanvasGroup> skipCanvasGroup, getCanvasGroup, continueCanvasGroup, equippedCanvasGroup;
    engine::Ref<engine::Image> weaponIcon;
    engine::Ref<engine::Text> weaponText;
    engine::Ref<Bouncer> getBouncer, iconBouncer;
    engine::RoutineHandle waiter;

    // Call it before the menu is shown: the icon and title are read when the show starts, but the
    // grant reads the type later, so a change in between would give a different weapon from the
    // one displayed.
    void SetGiftWeapon(WeaponType weapon) { weaponType = weapon; }
    bool SkipReady() const;
    bool ContinueReady() const;
    bool Given() const { return given; }

    void WatchRv();
    void GetWeapon();
    void Canceled();
    void Skip();

protected:
    void OnShowStart() override;
    void OnShowEnd() override;
    void OnHideStart() override;

private:
    engine::Routine SkipWait();
    // Reset at each show start, so the menu can be offered again.
    bool given = false;
};

}  // namespace Menus
