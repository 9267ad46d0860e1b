#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The currency bonus video offer; a plain menu until its behaviour is written.
class CurrencyBonusRvMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
