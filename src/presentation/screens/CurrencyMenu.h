#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The currency display; a plain menu until its behaviour is written.
class CurrencyMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
