#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The money video offer; a plain menu until its behaviour is written.
class MoneyBonusRvMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
