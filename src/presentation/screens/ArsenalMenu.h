#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The arsenal screen; a plain menu until its behaviour is written.
class ArsenalMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
