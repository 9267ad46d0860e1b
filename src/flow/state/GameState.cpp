/*
 * Keeps the player's progression in the PlayerSave record and writes it out. Both progression
 * methods change the record in memory and end in SaveAll, so callers need no separate save. The
 * world save is only created here; LoadAll and SaveAll leave it alone.
 */
#include "flow/state/GameState.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"

GameState::GameState()
    : playerSave(PlayerSave::Create("PlayerSave")), worldSave(PlayerWorldSave::Create("PlayerWorldSave")) {}

void GameState::LoadAll() {
    bool loaded = playerSave->Load();
    if (!loaded && logOperations)
        engine::Log::Info("[SAVE/LOAD] Create new player save from game state data");
    if (logOperations) engine::Log::Info("[SAVE/LOAD] Load all data");
}

void GameState::SaveAll() {
    playerSave->Save();
    if (logOperations) engine::Log::Info("[SAVE/LOAD] Save all data");
}

void GameState::SetProgressionAndSave(int worldIndex, int levelIndex, bool worldLoop, int worldCount) {
    PlayerSave& save = *playerSave;
    if (worldLoop && save.WorldLoop < INT_MAX) save.WorldLoop += 1;
    save.LastWorld = worldIndex;
    save.LastLevel = levelIndex;
    // WorldLoop is already raised at this point, so the new loop counts: world 2 of 10 with
    // WorldLoop 3 gives 2 + 10 * 3 = 32. The sum is 64-bit because the product can exceed int, and
    // the cap leaves room to multiply the result by kLevelsPerWorld later.
    long long cumulated =
        static_cast<long long>(worldIndex) + static_cast<long long>(worldCount) * save.WorldLoop;
    save.LastCumulatedWorld =
        static_cast<int>(std::min<long long>(cumulated, INT_MAX / PlayerSave::kLevelsPerWorld - 1));
    save.WorldToLoad = worldIndex;
    save.LevelToLoad = levelIndex;
    SaveAll();
}

void GameState::IncrementLevelToLoad(int worldLevelCount, bool& reachEndLevel) {
    PlayerSave& save = *playerSave;
    save.LevelToLoad += 1;
    // LevelToLoad is 0-based: with 5 levels, going from 4 to 5 meets the count, so the next world
    // starts at level 0.
    reachEndLevel = save.LevelToLoad >= worldLevelCount;
    if (reachEndLevel) {
        save.WorldToLoad += 1;
        save.LevelToLoad = 0;
    }
    SaveAll();
}
