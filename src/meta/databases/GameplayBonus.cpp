/*
 * Carries out what a chosen card does and prices weapon cards. Each card type has its own effect,
 * which reaches the player's stats, allies or saves through the PlayerBonus passed in. Skill cards
 * switch on their class, weapon cards unlock for the current world, and skin cards unlock in the
 * profile. A target that is absent makes the effect do nothing. Weapon prices come from an upgrade
 * table indexed by level, which can be filled from a base price.
 */
#include "meta/databases/GameplayBonus.h"

#include <cmath>

#include "battle/player/PlayerBonus.h"
#include "battle/player/PlayerStats.h"
#include "engine/core/Log.h"
#include "flow/state/GameState.h"

namespace {

constexpr engine::EnumName<SkillBonusClass> kClasses[] = {
    {SkillBonusClass::AmmoBonus, "AmmoBonus"},
    {SkillBonusClass::DamageBonus, "DamageBonus"},
    {SkillBonusClass::HealBonus, "HealBonus"},
    {SkillBonusClass::ReloadBonus, "ReloadBonus"},
    {SkillBonusClass::CurrencyBonus, "CurrencyBonus"},
    {SkillBonusClass::KnightAllyBonus, "KnightAllyBonus"},
    {SkillBonusClass::ArcherAllyBonus, "ArcherAllyBonus"},
    {SkillBonusClass::GiantAllyBonus, "GiantAllyBonus"},
    {SkillBonusClass::BarrierAllyBonus, "BarrierAllyBonus"},
    {SkillBonusClass::CanonTowerAllyBonus, "CanonTowerAllyBonus"},
};

}  // namespace

std::span<const engine::EnumName<SkillBonusClass>> EnumNames(SkillBonusClass) {
    return kClasses;
}

// Both currency types share one class, so the amount on the card is what can tell them apart. With
// no default case, a compiler can warn when a new type is not handled.
SkillBonusClass DefaultClassOf(SkillBonusType type) {
    switch (type) {
        case SkillBonusType::Ammo: return SkillBonusClass::AmmoBonus;
        case SkillBonusType::Damage: return SkillBonusClass::DamageBonus;
        case SkillBonusType::Heal: return SkillBonusClass::HealBonus;
        case SkillBonusType::Reload: return SkillBonusClass::ReloadBonus;
        case SkillBonusType::Currency:
        case SkillBonusType::CurrencyMax: return SkillBonusClass::CurrencyBonus;
        case SkillBonusType::KnightAlly: return SkillBonusClass::KnightAllyBonus;
        case SkillBonusType::ArcherAlly: return SkillBonusClass::ArcherAllyBonus;
        case SkillBonusType::GiantAlly: return SkillBonusClass::GiantAllyBonus;
        case SkillBonusType::BarrierAlly: return SkillBonusClass::BarrierAllyBonus;
        case SkillBonusType::CanonTowerAlly: return SkillBonusClass::CanonTowerAllyBonus;
    }
    // Reached only by a number outside the enumeration, such as a bad cast.
    return SkillBonusClass::AmmoBonus;
}

void SkillBonus::BonusEffect(PlayerBonus& player, bool withEffects) const {
    PlayerStats* stats = player.stats.Get();
    PlayerAllies* allies = player.playerAllies.Get();
    GameState* state = player.gameState;
    switch (bonusClass) {
        case SkillBonusClass::AmmoBonus:
            // The ammo bonus is fixed at 100, while damage, reload and heal take their percentage
            // from the card.
            if (stats) stats->ammoCountMultiplier.AddPercentage(100.0f);
            break;
        case SkillBonusClass::DamageBonus:
            if (stats) stats->damageMultiplier.AddPercentage(damageBonusPercentage);
            break;
        case SkillBonusClass::ReloadBonus:
            if (stats) {
                stats->reloadSpeedMultiplier.AddPercentage(reloadSpeedPercentage);
                // Past -100 points a reload would take negative time.
                if (stats->reloadSpeedMultiplier.value < 0.0f) stats->reloadSpeedMultiplier.SetValue(0.0f);
            }
            break;
        case SkillBonusClass::HealBonus:
            if (state && state->worldSave) state->worldSave->health.HealByPercentage(healPercentage);
            break;
        case SkillBonusClass::CurrencyBonus:
            if (state && state->playerSave) {
                // Set before the money is paid, so the delay is already in place when the gain is
                // processed.
                if (withEffects) state->playerSave->updateCurrencyDelay = 0.6f;
                state->playerSave->GainMoney(currencyAmount, PlayerSave::EconomyLocation::SkillEarning);
            }
            break;
        case SkillBonusClass::KnightAllyBonus:
            // Ally bonuses are plain flags, so taking the same one twice changes nothing more.
            if (allies) allies->OwnKnightAlly = true;
            break;
        case SkillBonusClass::ArcherAllyBonus:
            if (allies) allies->OwnArcherAlly = true;
            break;
        case SkillBonusClass::GiantAllyBonus:
            if (allies) allies->OwnGiantAlly = true;
            break;
        case SkillBonusClass::BarrierAllyBonus:
            if (allies) allies->OwnBarriers = true;
            break;
        case SkillBonusClass::CanonTowerAllyBonus:
            if (allies) allies->OwnCanonTower = true;
            break;
    }
}

// Levels count from 0 and are held to the table: with ten upgrades, -1 gives the first and 12 the
// last. Null comes back only for an empty table. The pointer leads into the vector and is lost
// when the table is resized.
const WeaponBonus::Upgrade* WeaponBonus::GetUpgrade(int level) const {
    if (upgrades.empty()) {
        engine::Log::Error("upgrades list is empty, at list put one, return null");
        return nullptr;
    }
    if (level < 0) return &upgrades.front();
    if (level >= static_cast<int>(upgrades.size())) {
        engine::Log::Info("no upgrade at this level, too high, return max upgrade available");
        return &upgrades.back();
    }
    return &upgrades[static_cast<std::size_t>(level)];
}

int WeaponBonus::GetMoneyValue(int level) const {
    if (const Upgrade* upgrade = GetUpgrade(level)) return upgrade->moneyValue;
    return moneyValue;  // the empty table was logged
}

// An existing table keeps its length, but its money values are overwritten; an empty one gets ten
// levels. Each level adds a tenth of the base price, and the result is cut down to a full hundred.
void WeaponBonus::PrefillUpgrades() {
    if (upgrades.empty()) upgrades.resize(10);
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        const double raw = (1.0 + 0.1 * static_cast<double>(i)) * basePrice;
        // Rounding first keeps a product like 1099.9999 from being cut to 1000. With a base price
        // of 250, level 1 gives 275 and is stored as 200, while level 2 gives 300 and stays 300.
        const int rounded = static_cast<int>(std::nearbyint(raw));  // halves to even
        upgrades[i].moneyValue = 100 * (rounded / 100);
    }
}

// Goes to the world save, not the profile, and does not write the saves itself.
void WeaponBonus::BonusEffect(PlayerBonus& player, bool) const {
    if (player.gameState && player.gameState->worldSave) player.gameState->worldSave->UnlockWeapon(weaponType);
}

void WeaponSkinBonus::BonusEffect(PlayerBonus& player, bool) const {
    if (!player.gameState || !player.gameState->playerSave) return;
    player.gameState->playerSave->UnlockWeaponSkin(skin);
    // The skin belongs to the profile, so it is saved at once rather than left to a later save.
    player.gameState->SaveAll();
}
