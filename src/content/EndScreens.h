#pragma once
// The look and the buttons of the end-of-level screens and the rewarded offers, and the run's
// records they pay into.
class GameState;
namespace CorvaneTools::Menus {
struct MenuList;
}

namespace content {

// Fills the menus with their elements; buttons are direct children of their menu, pressed by
// "<menu>/<Button>".
void BuildEndScreens(const CorvaneTools::Menus::MenuList& list);
// The run's records (the interface is built before the game state is known in tests).
void BindEndScreens(const CorvaneTools::Menus::MenuList& list, GameState* gameState);

}  // namespace content
