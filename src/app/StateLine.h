#pragma once
// One line on the fight in progress, for --verbose: game time, then what the HUD shows (the
// protected zone's health, the timer text, kills, the selected slot's weapon and magazine), then
// the weapon's mode. Empty outside play.
#include <string>

namespace app {

std::string FightStateLine();

}  // namespace app
