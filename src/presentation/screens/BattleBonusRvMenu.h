#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The battle-bonus video offer; a plain menu until its behaviour is written.
class BattleBonusRvMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
