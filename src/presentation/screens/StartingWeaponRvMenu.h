#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The starting weapon offer; a plain menu until its behaviour is written.
class StartingWeaponRvMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
