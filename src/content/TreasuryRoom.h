#pragma once
// The chest room and the room keys as the game scene and the interface hold them: the head-up
// key row, the room (its camera, placeholder chests and top prize, its panel of buttons) and
// the key models carried and dropped by enemies.
class GameState;
class LevelController;

namespace Menus {
class CurrencyMenu;
}

namespace content {

// The row of key toggles under the money counter ("MenuManager/currencyMenu/KeysPanel").
void BuildKeysPanel(::Menus::CurrencyMenu& menu);

// The room beside the level driver; its panel is "TreasuryRoom/TreasuryCanvas/MainPanel" with
// "Prizes/Chest0".. "Chest8", "GetMoreKeysButton", "NoThanksButton" and "CloseButton".
void BuildTreasuryRoom(LevelController& level, GameState& gameState);

inline constexpr const char* kTreasuryPanelPath = "TreasuryRoom/TreasuryCanvas/MainPanel";

}  // namespace content
