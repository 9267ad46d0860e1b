#pragma once
// The menus between two levels, on the world map: the world caption, the level caption with the
// start button (and the bare level caption), the options panel, the arsenal button and the money offer.
#include "presentation/menus/MenuList.h"
#include "presentation/screens/CurrencyBonusRvMenu.h"
#include "presentation/screens/GameOptionsMenu.h"
#include "presentation/screens/LevelProgressionMenu.h"
#include "presentation/screens/LevelStartMenu.h"
#include "presentation/screens/ShowArsenalMenu.h"
#include "presentation/screens/WorldDisplayMenu.h"

class GameState;

namespace BetweenLevelMenus {

// The children and bindings of the six menus (already in the list). Buttons, by path below the
// interface root: "levelStartMenu/StartButton", "gameOptionsMenu/Panel/FoldToggle",
// "gameOptionsMenu/Panel/Items/SoundToggle", ".../HapticsToggle", ".../ConsentButton",
// "showArsenalMenu/ArsenalButton", "currencyBonusRvMenu/Offer/Video/WatchButton".
void Build(CorvaneTools::Menus::MenuList& list);
// The run's records, for the money offer and the option toggles.
void SetGameState(CorvaneTools::Menus::MenuList& list, GameState* state);

inline constexpr const char* kMoneyOfferWatchButton = "currencyBonusRvMenu/Offer/Video/WatchButton";
inline constexpr const char* kOptionsFoldToggle = "gameOptionsMenu/Panel/FoldToggle";

}  // namespace BetweenLevelMenus
