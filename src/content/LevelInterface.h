#pragma once
// The interface of the game scene: one canvas with the menu manager and every menu of its list.
// The menus are plain until their screens are written; the level start, victory and fail menus
// carry the buttons the level loop needs, pressed by path:
//   "MenuManager/levelStartMenu/StartButton", "MenuManager/victoryMenu/ClaimButton",
//   "MenuManager/failMenu/RetryButton".
namespace content {

inline constexpr const char* kInterfaceRoot = "MenuManager";

// Builds it in the scene being built, unless the manager of an earlier load is still alive.
void BuildLevelInterface();

}  // namespace content
