#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The boss reward at the end of a world; a plain menu until its behaviour is written.
class BossRewardMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
