#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The weapon choice; a plain menu until its behaviour is written.
class WeaponChoiceMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
