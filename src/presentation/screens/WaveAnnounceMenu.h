#pragma once
#include "presentation/menus/Menu.h"

namespace Menus {

// The wave announcement; a plain menu until its behaviour is written.
class WaveAnnounceMenu : public CorvaneTools::Menus::Menu {};

}  // namespace Menus
