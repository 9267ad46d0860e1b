/*
 * Applies bonuses to the player and keeps the lasting ones in the world save. AddBonus handles a
 * newly chosen bonus, and RefreshBonusStats rebuilds stats and allies from the saved list through
 * ApplySkillBonus. The battle bonuses below act at once on health, enemies, ammunition or damage.
 */
#include "battle/player/PlayerBonus.h"

#include "battle/events/SceneEventHandler.h"
#include "battle/player/GamePlayerHandler.h"
#include "battle/player/PlayerStats.h"
#include "engine/core/Find.h"
#include "engine/routine/Routine.h"
#include "flow/level/LevelController.h"
#include "flow/state/GameState.h"
#include "meta/databases/GameDataBase.h"

void PlayerBonus::ApplySkillBonus(SkillBonusType type) {
    // Money is paid when the card is chosen, never again.
    if (type == SkillBonusType::Currency || type == SkillBonusType::CurrencyMax) return;
    GameDataBase* database = GameDataBase::Instance();
    // Both a missing database and a type without an asset end in a null pointer, which selects the
    // fallback below.
    const SkillBonus* asset = database ? database->skillBonusDataBase.GetAssetFromType(type) : nullptr;
    if (asset) {
        // The flag is false when a held bonus is reapplied and true in AddBonus, where it is newly
        // gained.
        asset->BonusEffect(*this, false);
    } else {
        SkillBonus(type).BonusEffect(*this, false);  // the default values
    }
}

void PlayerBonus::AddBonus(const GameplayBonus& bonus) {
    bonus.BonusEffect(*this, true);
    // Without a save the effect above still holds, but nothing is recorded.
    if (!gameState || !gameState->worldSave) return;
    // One-time bonuses and weapons are not added to the held list, yet the saving below still runs
    // for them.
    if (!bonus.oneTimeBonus && !bonus.IsWeapon())
        if (const auto* skill = dynamic_cast<const SkillBonus*>(&bonus)) {
            // Recording must come before the refresh, which rebuilds everything from the save's
            // list.
            gameState->worldSave->AddBonus(skill->type);
            // From a reset, so the lasting effect counts once.
            RefreshBonusStats();
        }
    gameState->worldSave->Save();
    gameState->SaveAll();
}

void PlayerBonus::RefreshBonusStats() {
    // Stats and allies are cleared first, otherwise each refresh would stack the held bonuses on
    // top of themselves.
    if (PlayerStats* s = stats.Get()) s->ResetStats();
    if (PlayerAllies* allies = playerAllies.Get()) allies->ResetAllies();
    if (!gameState) return;
    // The loop runs over a copy, so an effect that alters the saved list cannot disturb it.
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

void PlayerBattleBonus::SlowdownAllEnemies() {
    if (SceneEventHandler* events = SceneEventHandler::Instance())
        events->SlowAllEnemiesAndReset(kSlowdownCoefficient, kSlowdownSeconds);
}

namespace {
engine::Routine RefreshWeaponsLater() {
    co_await engine::WaitSeconds{0.5};
    // The level is looked up after the wait, so the one present at that moment is refreshed, if
    // there is one.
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
    // The multiplier is set before ApplyStats so that the call works with the new value. It is
    // assigned, not multiplied, so a repeated bonus stays at 2.
    s->GlobalDamageMultiplier = 2;
    if (GamePlayerHandler* player = Host().TryGetComponentInParent<GamePlayerHandler>()) s->ApplyStats(*player);
}
