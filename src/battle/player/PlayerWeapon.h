#pragma once
// The player's weapon slot as the level loop sets it; the weapons themselves come later.
#include "engine/core/Component.h"

class PlayerWeapon : public engine::Component {
public:
    int defaultWeapon = 0;  // a WeaponType value
    int currentWeapon = 0;
    void ChangeWeapon(int weapon) { currentWeapon = weapon; }
};
