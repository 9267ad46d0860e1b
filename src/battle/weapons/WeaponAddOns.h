/*
 * Each class here owns a WeaponHooks and turns the bound weapon's events into one kind of output.
 * They differ in how they reach the weapon: the animation and the gatling spin search the parents,
 * the haptics and the trajectory look on their own object, and the continuous sound uses the
 * reference it was given. Small flags carry state from one event to the next.
 */
#pragma once
// The small components that give a weapon its look and feel from its events: animator
// parameters, the gatling's spin, a continuous fire sound, haptic pulses and the ballistic
// preview. None of them holds a game rule. Each subscribes when enabled (or created) and drops
// its handlers when disabled (or destroyed).
#include <memory>
#include <string>

#include "battle/weapons/Trajectory.h"
#include "battle/weapons/WeaponHooks.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/haptics/HapticFeedback.h"
#include "engine/routine/Routine.h"
#include "foundation/sound/Sound.h"
#include "foundation/sound/SoundData.h"
#include "meta/databases/GameEnums.h"

class Weapon;

class WeaponAnimation : public engine::Component {
public:
    engine::Ref<engine::AnimatorComponent> anim;
    // Opt-in: while false, prewarm events leave the animator alone. Continuous weapons never
    // anticipate.
    bool anticipateFire = false;
    engine::Ref<Weapon> weapon;
    // These three names must match parameters of the animator's controller. The shooting one is
    // set as a bool for continuous weapons and as a trigger for the others.
    std::string reloadProperty = "Reloading";
    std::string shootProperty = "Shooting";
    std::string anticipateProperty = "Anticipating";
    // True from an anticipation until the next shot.
    bool isPrewarming = false;

    void Fire();
    void StopFire();
    void Reload();
    void StopReload();
    void AnticipateFire();

protected:
    void OnEnabled() override;
    void OnDisabled() override { hooks.Clear(); }

private:
    engine::Animator* Animator() const;
    WeaponHooks hooks;
};

class RotateGatling : public engine::Component {
public:
    engine::Ref<engine::AnimatorComponent> anim;
    engine::Ref<Weapon> weapon;

protected:
    void OnEnabled() override;
    void OnDisabled() override { hooks.Clear(); }

private:
    void SetRotate(bool value);
    WeaponHooks hooks;
};

class ContinuousWeaponSound : public engine::Component {
public:
    static constexpr float kFadeOut = 0.1f;  // seconds
    // Has to be set before this component is enabled, since OnEnabled() binds to it without a
    // search.
    engine::Ref<Weapon> weapon;
    std::shared_ptr<CorvaneTools::SoundManager::SoundData> sound;
    engine::Ref<CorvaneTools::SoundManager::Sound> soundsource;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override { hooks.Clear(); }

private:
    WeaponHooks hooks;
};

class WeaponHaptics : public engine::Component {
public:
    engine::Ref<Weapon> weapon;
    // Picks the haptic pattern when the component is enabled, so it should agree with the type of
    // the weapon on the same object.
    WeaponType type = WeaponType::Cannon;
    // Raised by the first shot of a burst and lowered by OnCancelFire; in between, further shots
    // give no pulse.
    bool isGatlingFiring = false;
    bool isLaserFiring = false;

    void MediumImpact();
    void StartGatlingHaptic();
    void StopGatlingHaptic() { isGatlingFiring = false; }
    void StartLaserHaptic();
    void StopLaserHaptic() { isLaserFiring = false; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override { hooks.Clear(); }

private:
    static void Pulse(engine::HapticImpact kind);
    WeaponHooks hooks;
};

class WeaponTrajectory : public engine::Component {
public:
    engine::Ref<Trajectory> trajectory;
    engine::Ref<TrajectoryDisplay> display;
    int refreshRate = 30;  // refreshes per second of scaled time
    engine::Ref<Weapon> weapon;

    void Begin();
    void End();
    bool IsRunning() const { return running; }

protected:
    void OnCreated() override;
    // The hooks last from creation to destruction, so disabling this component does not
    // unsubscribe it from show and hide.
    void OnDestroyed() override { hooks.Clear(); }

private:
    engine::Routine Refresh();
    WeaponHooks hooks;
    bool running = false;
};
