#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// A test panel; a plain menu until its behaviour is written.
class TestMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
