#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The weapon-equipped feedback; a plain menu until its behaviour is written.
class EquippedFeedbackMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
