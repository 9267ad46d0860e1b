#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The aiming crosshair; a plain menu until its behaviour is written.
class CrosshairMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
