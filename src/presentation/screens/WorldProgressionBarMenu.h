#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The world progression bar; a plain menu until its behaviour is written.
class WorldProgressionBarMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
