/*
 * Carries the level driver's requests to the player save and the world save held by GameState,
 * converting weapon types to and from plain ints.
 */
#include "flow/level/GameStateLevelProgression.h"

// Reading uses the flag up: a second call returns false until it is set again.
bool GameStateLevelProgression::TakeInfiniteAmmoNextGame() {
    bool value = state->playerSave->giveInfiniteAmmoNextGame;
    state->playerSave->giveInfiniteAmmoNextGame = false;
    return value;
}

void GameStateLevelProgression::GainLevelMoney(int amount) {
    state->playerSave->updateCurrencyDelay = 0.6f;  // the count starts as the burst's icons arrive
    state->playerSave->GainMoney(amount, PlayerSave::EconomyLocation::LevelVictoryEarning);
}

void GameStateLevelProgression::DeleteWorldSave() {
    state->worldSave->DeleteFile();
    state->worldSave->ResetData();
}

// Both sides become floats before the division, so a health of 50 out of 200 gives 25. Nothing
// clamps the result to 100.
float GameStateLevelProgression::HealthPercentage() const {
    return static_cast<float>(state->worldSave->health.health) /
           static_cast<float>(PlayerHealth::totalHealth) * 100.0f;
}

bool GameStateLevelProgression::OwnsWeapon(int weapon) const {
    return state->playerSave->OwnWeapon(static_cast<WeaponType>(weapon));
}

void GameStateLevelProgression::StartRunWithWeapon(int weapon) {
    state->worldSave->ClearWeapons();
    state->worldSave->UnlockWeapon(static_cast<WeaponType>(weapon));
}

std::vector<int> GameStateLevelProgression::CarriedWeapons() const {
    std::vector<int> weapons;
    for (WeaponType w : state->worldSave->GetUnlockWeaponList()) weapons.push_back(static_cast<int>(w));
    return weapons;
}
