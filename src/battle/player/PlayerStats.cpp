/*
 * Pushes the current multipliers into the owned weapons, so it has to run again after a change to
 * the stats, to ownership or to a weapon's level.
 */
#include "battle/player/PlayerStats.h"

#include "battle/player/GamePlayerHandler.h"
#include "battle/weapons/PlayerWeapon.h"
#include "flow/state/GameState.h"
#include "meta/databases/GameDataBase.h"

void PlayerStats::ApplyStats(GamePlayerHandler& player) {
    PlayerWeapon* rack = player.playerWeapon.Get();
    GameState* state = player.gameState;
    GameDataBase* database = GameDataBase::Instance();
    if (!rack || !state || !database) return;
    const auto& list = rack->weaponList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The position in the rack's list is taken as the WeaponType value, so the list must keep
        // the enum's order.
        const auto type = static_cast<WeaponType>(i);
        Weapon* weapon = list[i].Get();
        if (!weapon || !state->worldSave->OwnWeapon(type)) continue;
        const WeaponAsset* asset = database->weaponDataBase.GetAssetFromType(type);
        WeaponItem* item = state->playerSave->GetWeaponItemByType(type);
        // A weapon with no saved item gets the stats of level 0.
        if (asset) weapon->RefreshWeaponStats(*this, *asset, item ? item->level : 0);
        weapon->RefreshWeaponSkin(state->playerSave.get());
    }
}
