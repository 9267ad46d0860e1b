#pragma once
// The level driver's view of the saved records: the profile and the world save of GameState.
#include "flow/level/LevelProgression.h"
#include "flow/state/GameState.h"

class GameStateLevelProgression : public LevelProgression {
public:
    // The run's game state, which outlives this; the game starter and the player load it.
    explicit GameStateLevelProgression(GameState& state) : state(&state) {}

    GameState& State() { return *state; }

    int WorldToLoad() const override { return state->playerSave->WorldToLoad; }
    int LevelToLoad() const override { return state->playerSave->LevelToLoad; }
    void SetWorldToLoad(int world) override { state->playerSave->WorldToLoad = world; }
    void SetLevelToLoad(int level) override { state->playerSave->LevelToLoad = level; }
    int LastLevel() const override { return state->playerSave->LastLevel; }
    int LastWorld() const override { return state->playerSave->LastWorld; }
    int WorldLoop() const override { return state->playerSave->WorldLoop; }
    int CumulatedLevel() const override { return state->playerSave->CumulatedLevel(); }
    int UpgradeCount() const override { return state->playerSave->upgradeCount; }
    bool TakeInfiniteAmmoNextGame() override;
    void SetInfiniteAmmoNextGame() override { state->playerSave->giveInfiniteAmmoNextGame = true; }
    void SetProgressionAndSave(int worldIndex, int levelIndex, bool worldLoop, int worldCount) override {
        state->SetProgressionAndSave(worldIndex, levelIndex, worldLoop, worldCount);
    }
    void IncrementLevelToLoad(int worldLevelCount, bool& reachEndLevel) override {
        state->IncrementLevelToLoad(worldLevelCount, reachEndLevel);
    }
    void SaveAll() override { state->SaveAll(); }
    int Money() const override { return state->playerSave->Money(); }
    void GainLevelMoney(int amount) override;
    // The file goes and the record starts over, as the next load of a missing file would.
    void DeleteWorldSave() override;
    void SaveWorldSave() override { state->worldSave->Save(); }
    bool BonusChoiceDone(int level) override { return state->worldSave->GetLevelSave(level).bonusChoiceDone; }
    void SetBonusChoiceDone(int level) override {
        state->worldSave->GetLevelSave(level).bonusChoiceDone = true;
    }
    float HealthPercentage() const override;
    void SetDefaultHealth() override { state->worldSave->health.SetDefaultHealth(); }
    bool OwnsWeapon(int weapon) const override;
    void StartRunWithWeapon(int weapon) override;
    std::vector<int> CarriedWeapons() const override;

private:
    GameState* state;  // not owned
};
