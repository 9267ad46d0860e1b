#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The kill counter; a plain menu until its behaviour is written.
class KillCountMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
