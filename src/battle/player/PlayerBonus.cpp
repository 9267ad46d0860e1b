#include "battle/player/PlayerBonus.h"

#include "battle/events/SceneEventHandler.h"
#include "battle/player/GamePlayerHandler.h"
#include "battle/player/PlayerStats.h"
#include "engine/core/Find.h"
#include "engine/routine/Routine.h"
#include "flow/level/LevelController.h"
#include "flow/state/GameState.h"

void PlayerBonus::ApplySkillBonus(SkillBonusType type) {
    PlayerStats* s = stats.Get();
    PlayerAllies* allies = playerAllies.Get();
    switch (type) {
        case SkillBonusType::Ammo:
            if (s) s->ammoCountMultiplier.AddPercentage(100.0f);
            break;
        case SkillBonusType::Damage:
            if (s) s->damageMultiplier.AddPercentage(25.0f);
            break;
        case SkillBonusType::Reload:
            if (s) s->reloadSpeedMultiplier.AddPercentage(-25.0f);
            break;
        case SkillBonusType::Heal:
            if (gameState) gameState->worldSave->health.HealByPercentage(25.0f);
            break;
        case SkillBonusType::KnightAlly:
            if (allies) allies->OwnKnightAlly = true;
            break;
        case SkillBonusType::ArcherAlly:
            if (allies) allies->OwnArcherAlly = true;
            break;
        case SkillBonusType::GiantAlly:
            if (allies) allies->OwnGiantAlly = true;
            break;
        case SkillBonusType::BarrierAlly:
            if (allies) allies->OwnBarriers = true;
            break;
        case SkillBonusType::CanonTowerAlly:
            if (allies) allies->OwnCanonTower = true;
            break;
        case SkillBonusType::Currency:
        case SkillBonusType::CurrencyMax:
            break;  // money is paid when the card is chosen, not re-applied
    }
}

void PlayerBonus::RefreshBonusStats() {
    if (PlayerStats* s = stats.Get()) s->ResetStats();
    if (PlayerAllies* allies = playerAllies.Get()) allies->ResetAllies();
    if (!gameState) return;
    const std::vector<SkillBonusType> held = gameState->worldSave->worldUnlockedBonus;
    for (SkillBonusType type : held) ApplySkillBonus(type);
}

void PlayerBattleBonus::FullHeal() {
    if (gameState) gameState->worldSave->health.HealByPercentage(100.0f);
}

void PlayerBattleBonus::AirsStrike() {
    if (SceneEventHandler* events = SceneEventHandler::Instance())
        events->CallAirStrike(bombSpawner.Get(), 9, WeaponSkin::AirBombingBase);
}

namespace {
engine::Routine RefreshWeaponsLater() {
    co_await engine::WaitSeconds{0.5};
    if (LevelController* level = engine::FindFirst<LevelController>()) level->RefreshWeapons();
}
}  // namespace

void PlayerBattleBonus::InfiniteAmmo() {
    if (PlayerStats* s = playerStats.Get()) s->CooldownReductionPercentage = 100.0f;
    StartRoutine(RefreshWeaponsLater());
}

void PlayerBattleBonus::IncreaseAllDamage() {
    PlayerStats* s = playerStats.Get();
    if (!s) return;
    s->GlobalDamageMultiplier = 2;
    if (GamePlayerHandler* player = Host().TryGetComponentInParent<GamePlayerHandler>()) s->ApplyStats(*player);
}
