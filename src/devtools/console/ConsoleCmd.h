#pragma once
// The game's console commands, registered when the game scene starts: "hideui", "showui",
// "level n" (jump to level n of the current world) and "clear" (delete the profile).
// The game scene is rebuilt on every load, so later registrations are refused and the
// first ones keep working: they hold the run's game state, never this component.
#include <string>

#include "engine/core/Component.h"

class GameState;

namespace CorvaneTools::Consoles {

class ConsoleCmd : public engine::Component {
public:
    GameState* gameState = nullptr;  // the run's; not owned

    // The level index "level" jumps to; none (with one line) for a text that is no whole number.
    static void JumpToLevel(GameState& gameState, const std::string& argument);
    static void DeleteProfile(GameState& gameState);

protected:
    void OnFirstFrame() override;
};

}  // namespace CorvaneTools::Consoles
