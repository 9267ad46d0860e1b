#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The options panel; a plain menu until its behaviour is written.
class GameOptionsMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
