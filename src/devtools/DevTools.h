#pragma once
// Wires the developer tools into the program; nothing in the game calls them.
class GameState;

namespace devtools {

struct DevToolsOptions {
    bool openConsole = false;  // the console shown from the start (developer mode for the run)
    bool openOverlay = false;  // the tuning overlay shown from the start (developer mode for the run)
    bool showFps = false;      // the frame-rate label
};

// Once, before the first scene: the console, the overlay and the panels that draw them in
// the window (when the developer interface is open).
void InstallDevTools(const DevToolsOptions& options);
// Each game scene: the console's game commands and the developer commands.
void AddGameSceneTools(GameState& gameState);
// Developer mode: the console's persistent key, or a switch for this run.
bool DeveloperMode();

}  // namespace devtools
