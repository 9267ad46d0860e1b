/*
 * Keeps the selected index, the visible weapon and the switch report in step. ChangeWeapon
 * validates the index, notes the old weapon's state, shows one weapon and hides the rest, then
 * reports the change to listeners and to analytics.
 */
#include "battle/weapons/PlayerWeapon.h"

#include <string>

#include "battle/player/FpsAimer.h"
#include "battle/player/PlayerStats.h"
#include "engine/core/Log.h"
#include "services/analytics/LevelAnalytics.h"

Weapon* PlayerWeapon::currentWeapon() const {
    const auto index = static_cast<std::size_t>(current);
    // A rack shorter than the current type gives null instead of a read past the end.
    return index < weaponListA.size() ? weaponListA[index].Get() : nullptr;
}

void PlayerWeapon::OnFirstFrame() {
    for (const engine::Ref<Weapon>& weapon : weaponListA)
        if (Weapon* w = weapon.Get()) w->Init(playerStats.Get());
}

void PlayerWeapon::ChangeWeapon(int index) {
    if (index < 0 || index >= static_cast<int>(weaponListA.size())) {
        engine::Log::Error("PlayerWeapon: no weapon at index " + std::to_string(index) + " (the rack holds " +
                           std::to_string(weaponListA.size()) + "); the switch is ignored");
        return;
    }
    const WeaponType previous = current;
    // Read before the switch hides it: hiding cancels fire, which rests a reloading weapon's mode
    // (its reload still finishes in the background).
    Weapon* before = currentWeapon();
    const bool previousInCooldown = before && before->CurrentMode() == Weapon::Mode::Reload;
    current = static_cast<WeaponType>(index);
    for (std::size_t i = 0; i < weaponListA.size(); ++i)
        if (Weapon* w = weaponListA[i].Get()) w->Show(static_cast<int>(i) == index);
    Weapon* selected = currentWeapon();
    // The null barrel leaves the weapon's own barrel origin in place; only the aimer is replaced.
    if (selected) selected->Setup(aimer.Get(), nullptr);
    WeaponSwitch change;
    change.selectedWeapon = selected;
    change.selectedWeaponType = current;
    change.previousWeaponType = previous;
    change.isPreviousWeaponInCooldown = previousInCooldown;
    // Sent after the new weapon is shown and set up. selectedWeapon is null when the slot's
    // reference is empty.
    OnChangeWeapon.Invoke(change);
    LevelAnalytics::SendWeaponSwitchEvent(static_cast<int>(change.selectedWeaponType),
                                          static_cast<int>(change.previousWeaponType),
                                          change.isPreviousWeaponInCooldown);
}
