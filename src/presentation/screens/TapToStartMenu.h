#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The "tap to start" overlay; its look is all its own.
class TapToStartMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
