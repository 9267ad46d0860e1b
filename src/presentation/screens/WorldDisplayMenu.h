#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The world display; a plain menu until its behaviour is written.
class WorldDisplayMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
