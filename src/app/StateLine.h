#pragma once
// One line on the fight in progress, for --verbose: game time, the protected zone's health, the
// level timer, kills, the selected weapon with its magazine and mode. Empty outside play.
#include <string>

namespace app {

std::string FightStateLine();

}  // namespace app
