#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The failure screen; a plain menu until its behaviour is written.
class FailMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
