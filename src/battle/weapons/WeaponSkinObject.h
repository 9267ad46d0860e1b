#pragma once
// The model of one weapon skin, created under the weapon's graphics; it knows which skin it is
// and which weapon wears it, and plays its muzzle and warming effects on the weapon's events.
#include <vector>

#include "battle/weapons/WeaponHooks.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "meta/databases/GameEnums.h"

class Weapon;

class WeaponSkinObject : public engine::Component {
public:
    WeaponSkin skin = WeaponSkin::CannonBase;
    engine::Ref<engine::AnimatorComponent> anim;
    // Stopping an effect stops its emission; live particles finish.
    std::vector<engine::Ref<engine::ParticleSystem>> muzzleParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> warmingParticles;
    engine::Ref<Weapon> weapon;  // the wearer, while set up

    WeaponSkin Skin() const { return skin; }
    void Setup(Weapon* wearer);
    void UnSetup();

    void PlayMuzzle();
    void StopMuzzle();
    void CancelFire();
    void PrewarmFire() { PlayWarming(); }
    void PlayWarming();
    void StopWarming();

protected:
    void OnDestroyed() override { UnSetup(); }

private:
    WeaponHooks hooks;
};
