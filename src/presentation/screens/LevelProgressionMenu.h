#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The level progression panel; a plain menu until its behaviour is written.
class LevelProgressionMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
