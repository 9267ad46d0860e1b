#pragma once
// The boss reward at the end of a world. For now only its way on: continuing saves and loads
// the next level.
#include "presentation/menus/Menu.h"

class GameState;

namespace Menus {

class BossRewardMenu : public CorvaneTools::Menus::Menu {
public:
    GameState* gameState = nullptr;

    // Once per show: later presses are ignored.
    void OnClickContinue();
    bool Continued() const { return continued; }

protected:
    void OnShowStart() override;

private:
    bool continued = false;
};

}  // namespace Menus
