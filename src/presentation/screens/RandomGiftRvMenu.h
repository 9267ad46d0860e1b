#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The periodic gift offer; a plain menu until its behaviour is written.
class RandomGiftRvMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
