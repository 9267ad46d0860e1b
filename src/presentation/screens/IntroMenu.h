#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The level intro; a plain menu until its behaviour is written.
class IntroMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
