#pragma once
// The model of one weapon skin, created under the weapon's graphics; it knows which skin it is
// and which weapon wears it, and plays its muzzle and warming effects on the weapon's events.
#include <vector>

#include "battle/weapons/WeaponHooks.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "meta/databases/GameEnums.h"

class Weapon;

// Where a particle effect will play: until the engine's particles exist it only keeps whether it
// plays (stopping lets live particles finish, so it only stops emission).
struct WeaponParticle {
    bool playing = false;
    void Play() { playing = true; }
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
};

class WeaponSkinObject : public engine::Component {
public:
    WeaponSkin skin = WeaponSkin::CannonBase;
    engine::Ref<engine::AnimatorComponent> anim;
    std::vector<WeaponParticle> muzzleParticles;
    std::vector<WeaponParticle> warmingParticles;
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
