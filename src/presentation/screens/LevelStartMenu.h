#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The level start panel; a plain menu until its behaviour is written.
class LevelStartMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
