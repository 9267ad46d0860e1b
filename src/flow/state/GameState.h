#pragma once
// Holds the two save records for the whole run, with the session flags (not persisted).
#include <memory>

#include "flow/saves/PlayerSave.h"
#include "flow/saves/PlayerWorldSave.h"

class GameState {
public:
    // Authored locations: two distinct files in the data folder.
    GameState();

    bool logOperations = false;
    std::unique_ptr<PlayerSave> playerSave;
    std::unique_ptr<PlayerWorldSave> worldSave;
    int CurrentScene = 0;  // the SceneLoader::GameScene value last loaded
    bool NewSessionLoad = false;
    bool SendAbTestBannerEvent = false;

    // Loads the profile only; the world save is loaded by the player when it initialises.
    void LoadAll();
    // Writes the profile only.
    void SaveAll();
    void SetProgressionAndSave(int worldIndex, int levelIndex, bool worldLoop, int worldCount);
    void IncrementLevelToLoad(int worldLevelCount, bool& reachEndLevel);
};
