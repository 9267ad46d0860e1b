#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The tap-to-start prompt; a plain menu until its behaviour is written.
class TapToStartMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
