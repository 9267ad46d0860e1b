#pragma once
// Skill bonuses of the world run (re-applied from a reset each time) and the one-off battle
// bonuses granted by rewarded videos; the ally flags the level design reads.
#include "battle/player/PlayerAllies.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "meta/databases/GameEnums.h"

class GameState;
class GameplayBonus;
class GamePlayerHandler;
class PlayerStats;
class ProjectileSpawner;

class PlayerBonus : public engine::Component {
public:
    GameState* gameState = nullptr;
    engine::Ref<PlayerStats> stats;
    engine::Ref<PlayerAllies> playerAllies;

    // Reset, then every bonus the world run holds once, in order (duplicates count).
    void RefreshBonusStats();
    // The lasting effect of one skill bonus on the stats and flags (no feedback), from its asset.
    void ApplySkillBonus(SkillBonusType type);
    // A card just chosen: its effect with feedback, then recorded in the world run unless it is
    // spent at once.
    void AddBonus(const GameplayBonus& bonus);

protected:
    void OnFirstFrame() override { RefreshBonusStats(); }
};

class PlayerBattleBonus : public engine::Component {
public:
    GameState* gameState = nullptr;
    engine::Ref<ProjectileSpawner> bombSpawner;
    engine::Ref<PlayerStats> playerStats;

    void FullHeal();
    void AirsStrike();
    // Reloads take no time for the rest of the level, from 0.5 s on (the stats are re-applied).
    void InfiniteAmmo();
    void IncreaseAllDamage();
    // Every enemy on the field at half speed for 30 s of game time, then back to what it had.
    static constexpr float kSlowdownCoefficient = 0.5f;
    static constexpr float kSlowdownSeconds = 30.0f;
    void SlowdownAllEnemies();
};
