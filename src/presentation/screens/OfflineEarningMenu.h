#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The offline earnings screen; a plain menu until its behaviour is written.
class OfflineEarningMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
