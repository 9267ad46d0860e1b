/*
 * Adds the console's game commands in the first frame, and only when a game state has been set.
 * The two that change the save go through that state: they alter or delete the save first and
 * reload the game scene last. A level argument that is no whole number ends with one console line,
 * before the save or the scene is touched.
 */
#include "devtools/console/ConsoleCmd.h"

#include <algorithm>
#include <string>

#include "devtools/GameReload.h"
#include "devtools/console/Console.h"
#include "engine/core/Log.h"
#include "flow/state/GameState.h"

namespace CorvaneTools::Consoles {

void ConsoleCmd::JumpToLevel(GameState& state, const std::string& argument) {
    const std::optional<int> level = ParseWholeNumber(argument);
    if (!level) {
        Console::Log("> level: not a whole number: " + argument, Console::kNotFoundColor);
        return;
    }
    // Level numbers start at 1; a number below it would store a negative level index.
    const int levelIndex = std::max(0, *level - 1);
    // "level 3" stores index 2, while "level 1" and "level 0" both store 0.
    state.SetProgressionAndSave(state.playerSave->LastWorld, levelIndex, false, 0);
    devtools::ReloadGameScene();
}

void ConsoleCmd::DeleteProfile(GameState& state) {
    state.playerSave->DeleteFile();
    engine::Log::Info("Console: profile deleted");
    devtools::ReloadGameScene();
}

void ConsoleCmd::OnFirstFrame() {
    if (!gameState) return;
    GameState* state = gameState;
    Console::AddCmd("hideui", Console::Action([] {}));
    Console::AddCmd("showui", Console::Action([] {}));
    Console::AddCmd("level", Console::ArgAction([state](const std::string& arg) { JumpToLevel(*state, arg); }));
    Console::AddCmd("clear", Console::Action([state] { DeleteProfile(*state); }));
}

}  // namespace CorvaneTools::Consoles
