#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The button that opens the arsenal; a plain menu until its behaviour is written.
class ShowArsenalMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
