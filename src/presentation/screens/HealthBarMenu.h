#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The health bar; a plain menu until its behaviour is written.
class HealthBarMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
