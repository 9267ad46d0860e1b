#pragma once
// The player's rack: one Weapon per WeaponType (list index = type), exactly one shown and taking
// fire orders. A switch is announced with what was selected before and whether it was reloading.
#include <vector>

#include "battle/weapons/Weapon.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "meta/databases/GameEnums.h"

class FpsAimer;
class PlayerStats;

class PlayerWeapon : public engine::Component {
public:
    struct WeaponSwitch {
        Weapon* selectedWeapon = nullptr;
        WeaponType selectedWeaponType = WeaponType::Cannon;
        WeaponType previousWeaponType = WeaponType::Cannon;
        bool isPreviousWeaponInCooldown = false;
    };

    engine::Ref<FpsAimer> aimer;
    engine::Ref<PlayerStats> playerStats;
    WeaponType defaultWeapon = WeaponType::Cannon;
    std::vector<engine::Ref<Weapon>> weaponListA;
    engine::Event<WeaponSwitch> OnChangeWeapon;

    const std::vector<engine::Ref<Weapon>>& weaponList() const { return weaponListA; }
    WeaponType currentWeaponType() const { return current; }
    Weapon* currentWeapon() const;

    // An index outside the list is refused with one line.
    void ChangeWeapon(int index);
    void ChangeWeapon(WeaponType weapon) { ChangeWeapon(static_cast<int>(weapon)); }

protected:
    void OnFirstFrame() override;

private:
    WeaponType current = WeaponType::Cannon;
};
