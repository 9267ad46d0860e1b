#include "flow/level/GameStateLevelProgression.h"

bool GameStateLevelProgression::TakeInfiniteAmmoNextGame() {
    bool value = state->playerSave->giveInfiniteAmmoNextGame;
    state->playerSave->giveInfiniteAmmoNextGame = false;
    return value;
}

void GameStateLevelProgression::DeleteWorldSave() {
    state->worldSave->DeleteFile();
    state->worldSave->ResetData();
}

float GameStateLevelProgression::HealthPercentage() const {
    return static_cast<float>(state->worldSave->health.health) / static_cast<float>(PlayerHealth::totalHealth) *
           100.0f;
}
