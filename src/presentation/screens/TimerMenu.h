#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The level timer; a plain menu until its behaviour is written.
class TimerMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
