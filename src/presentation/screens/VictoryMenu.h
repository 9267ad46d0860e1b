#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The victory screen; a plain menu until its behaviour is written.
class VictoryMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
