#include "battle/player/GamePlayerHandler.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "flow/state/GameState.h"

void GamePlayerHandler::Initialise() {
    if (gameState == nullptr) {
        engine::Log::Error("GamePlayerHandler: no game state; the world save is not loaded");
        return;
    }
    if (gameState->worldSave->Load())
        engine::Log::Info("Load player stats");
    else
        engine::Log::Info("No existing player stats, get default ones");
}

void GamePlayerHandler::OnCreated() {
    FirstInput = Host().TryGetComponent<PlayerFirstLevelInput>();
    if (!FirstInput.Get()) FirstInput = &Host().AddComponent<PlayerFirstLevelInput>();
    playerWeapon = Host().TryGetComponent<PlayerWeapon>();
    if (!playerWeapon.Get()) playerWeapon = &Host().AddComponent<PlayerWeapon>();
}

void GamePlayerHandler::StopPlaying() {
    isPlaying = false;
    if (gameState) gameState->worldSave->Save();
}
