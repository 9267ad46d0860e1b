#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The bonus card choice; a plain menu until its behaviour is written.
class BonusChoiceMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
