#pragma once
// The model of one weapon skin, created under the weapon's graphics; it knows which skin it is
// and which weapon wears it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "meta/databases/GameEnums.h"

class Weapon;

class WeaponSkinObject : public engine::Component {
public:
    WeaponSkin skin = WeaponSkin::CannonBase;
    engine::Ref<Weapon> weapon;

    void Setup(Weapon* wearer) { weapon = wearer; }
    void UnSetup() { weapon = nullptr; }
};
