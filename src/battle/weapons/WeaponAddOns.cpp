/*
 * Turns a weapon's events into effects: particles, animator parameters, sound, haptic pulses and a
 * trajectory preview. WeaponHooks carries the whole mechanism. Bind() picks the weapon, On()
 * subscribes a handler and keeps its token, and Clear() hands the tokens back. The components
 * below run Bind() and then On() from a lifecycle callback, and their handlers capture this, so
 * Clear() has to run before the component goes away. Control flows one way: the weapon raises an
 * event and the handler drives an animator, an effect, a sound or a device.
 */
#include "battle/weapons/WeaponAddOns.h"

#include "battle/weapons/Weapon.h"
#include "battle/weapons/WeaponSkinObject.h"
#include "foundation/utils/Haptics.h"

// [SECTION] Hooks

void WeaponHooks::Bind(Weapon* target) {
    // Clear() unsubscribes through the weapon still held, so it has to come before the assignment;
    // afterwards the old tokens would be offered to the new weapon's events.
    Clear();
    weapon = target;
}

// With no weapon bound the handler is dropped without notice and is not attached later, so callers
// can bind a null weapon and still list their handlers. The event's member pointer is stored
// beside the token because Clear() needs both.
void WeaponHooks::On(WeaponEvent event, std::function<void()> handler) {
    Weapon* w = weapon.Get();
    if (!w) return;
    tokens.emplace_back(event, (w->*event).Subscribe([handler = std::move(handler)] { handler(); }));
}

Weapon* WeaponHooks::Bound() const {
    return weapon.Get();
}

// Forgets the tokens but keeps the weapon reference, so Bound() still answers the same weapon
// afterwards.
void WeaponHooks::Clear() {
    if (Weapon* w = weapon.Get())
        for (const auto& [event, token] : tokens) (w->*event).Unsubscribe(token);
    tokens.clear();
}

// [SECTION] Skin object

void WeaponSkinObject::Setup(Weapon* wearer) {
    // Dropping the earlier wearer first keeps a repeated Setup() from doubling the handlers. A
    // null wearer leaves the skin detached.
    UnSetup();
    weapon = wearer;
    if (!wearer) return;
    hooks.Bind(wearer);
    hooks.On(&Weapon::OnProjectileFire, [this] {
        PlayMuzzle();
        StopWarming();
    });
    hooks.On(&Weapon::OnCancelFire, [this] { CancelFire(); });
    // A shot refused during the cooldown also ends the muzzle effect, which a continuous weapon
    // may still be playing.
    hooks.On(&Weapon::OnFailFiringBecauseCooldown, [this] { StopMuzzle(); });
    hooks.On(&Weapon::OnPrewarmFire, [this] { PrewarmFire(); });
}

void WeaponSkinObject::UnSetup() {
    hooks.Clear();
    weapon = nullptr;
}

void WeaponSkinObject::PlayMuzzle() {
    for (const engine::Ref<engine::ParticleSystem>& p : muzzleParticles)
        if (engine::ParticleSystem* effect = p.Get()) effect->Play();
}

void WeaponSkinObject::StopMuzzle() {
    for (const engine::Ref<engine::ParticleSystem>& p : muzzleParticles)
        if (engine::ParticleSystem* effect = p.Get()) effect->Stop();
}

void WeaponSkinObject::CancelFire() {
    // Only a continuous weapon's muzzle effect is cut on release; a single shot's effect plays
    // out. Warming stops for both kinds.
    if (Weapon* w = weapon.Get(); w && w->IsContinuous()) StopMuzzle();
    StopWarming();
}

void WeaponSkinObject::PlayWarming() {
    for (const engine::Ref<engine::ParticleSystem>& p : warmingParticles)
        if (engine::ParticleSystem* effect = p.Get(); effect && !effect->IsPlaying()) effect->Play();
}

void WeaponSkinObject::StopWarming() {
    for (const engine::Ref<engine::ParticleSystem>& p : warmingParticles)
        if (engine::ParticleSystem* effect = p.Get()) effect->Stop();
}

// [SECTION] Animation

engine::Animator* WeaponAnimation::Animator() const {
    engine::AnimatorComponent* a = anim.Get();
    return a ? &a->Get() : nullptr;
}

void WeaponAnimation::OnEnabled() {
    // The weapon is looked up again at each enable, replacing whatever the reference held. With
    // none above this object, the On() calls below do nothing.
    weapon = Host().TryGetComponentInParent<Weapon>();
    hooks.Bind(weapon.Get());
    hooks.On(&Weapon::OnProjectileFire, [this] { Fire(); });
    hooks.On(&Weapon::OnCancelFire, [this] { StopFire(); });
    hooks.On(&Weapon::AtCooldownStart, [this] { Reload(); });
    hooks.On(&Weapon::AtCooldownEnd, [this] { StopReload(); });
    hooks.On(&Weapon::OnPrewarmFire, [this] { AnticipateFire(); });
}

void WeaponAnimation::Fire() {
    // Lowered before the null checks, so the next prewarm can trigger an anticipation even if this
    // shot had nothing to animate.
    isPrewarming = false;
    Weapon* w = weapon.Get();
    engine::Animator* a = Animator();
    if (!w || !a) return;
    // Continuous fire holds a bool until StopFire() lowers it; a single shot uses a trigger, which
    // needs no matching stop. The parameter named by shootProperty must therefore have the type
    // that suits the weapon.
    if (w->IsContinuous())
        a->SetBool(shootProperty, true);
    else
        a->SetTrigger(shootProperty);
}

void WeaponAnimation::StopFire() {
    Weapon* w = weapon.Get();
    if (engine::Animator* a = Animator(); a && w && w->IsContinuous()) a->SetBool(shootProperty, false);
}

void WeaponAnimation::Reload() {
    if (engine::Animator* a = Animator()) a->SetBool(reloadProperty, true);
}

void WeaponAnimation::StopReload() {
    if (engine::Animator* a = Animator()) a->SetBool(reloadProperty, false);
}

void WeaponAnimation::AnticipateFire() {
    Weapon* w = weapon.Get();
    // isPrewarming limits the anticipation to one trigger until Fire() lowers the flag, however
    // often OnPrewarmFire is raised.
    if (!w || w->IsContinuous() || !anticipateFire || isPrewarming) return;
    isPrewarming = true;
    if (engine::Animator* a = Animator()) a->SetTrigger(anticipateProperty);
}

// [SECTION] Gatling spin

void RotateGatling::OnEnabled() {
    weapon = Host().TryGetComponentInParent<Weapon>();
    hooks.Bind(weapon.Get());
    hooks.On(&Weapon::OnProjectileFire, [this] { SetRotate(true); });
    hooks.On(&Weapon::OnCancelFire, [this] { SetRotate(false); });
}

void RotateGatling::SetRotate(bool value) {
    if (engine::AnimatorComponent* a = anim.Get()) a->Get().SetBool("rotate", value);
}

// [SECTION] Continuous sound

void ContinuousWeaponSound::OnCreated() {
    // Without sound data nothing is created here, and the handlers below skip an empty
    // soundsource.
    if (sound) soundsource = sound->CreateSound(&Host());
}

void ContinuousWeaponSound::OnEnabled() {
    hooks.Bind(weapon.Get());
    hooks.On(&Weapon::OnProjectileFire, [this] {
        if (CorvaneTools::SoundManager::Sound* s = soundsource.Get()) s->Play();
    });
    hooks.On(&Weapon::OnCancelFire, [this] {
        if (CorvaneTools::SoundManager::Sound* s = soundsource.Get()) s->FadeOut(kFadeOut, true);
    });
}

// [SECTION] Haptics

void WeaponHaptics::Pulse(engine::HapticImpact kind) {
    if (Haptics::IsDisable) return;
    engine::HapticFeedback::Play(kind);
}

void WeaponHaptics::OnCreated() {
    weapon = Host().TryGetComponent<Weapon>();
}

void WeaponHaptics::OnEnabled() {
    hooks.Bind(weapon.Get());
    // Chosen by this component's own type, not by asking the weapon, and read at enable time: a
    // later change takes effect at the next enable. Types not listed get no pulses.
    switch (type) {
        case WeaponType::Cannon:
        case WeaponType::Nuke:
            hooks.On(&Weapon::OnProjectileFire, [this] { MediumImpact(); });
            break;
        case WeaponType::Gatling:
            hooks.On(&Weapon::OnProjectileFire, [this] { StartGatlingHaptic(); });
            hooks.On(&Weapon::OnCancelFire, [this] { StopGatlingHaptic(); });
            break;
        default:
            break;
    }
}

void WeaponHaptics::MediumImpact() {
    Pulse(engine::HapticImpact::MediumImpact);
}

void WeaponHaptics::StartGatlingHaptic() {
    // One light pulse per burst.
    if (isGatlingFiring) return;
    isGatlingFiring = true;
    Pulse(engine::HapticImpact::LightImpact);
}

void WeaponHaptics::StartLaserHaptic() {
    if (isLaserFiring) return;
    isLaserFiring = true;
    Pulse(engine::HapticImpact::LightImpact);
}

// [SECTION] Trajectory preview

void WeaponTrajectory::OnCreated() {
    weapon = Host().TryGetComponent<Weapon>();
    Weapon* w = weapon.Get();
    // The weapon's velocity is read once, here; the preview's own Step is passed back unchanged.
    if (Trajectory* t = trajectory.Get(); t && w) t->Setup(0.0f, w->Velocity(), t->Step);
    hooks.Bind(w);
    hooks.On(&Weapon::OnShow, [this] { Begin(); });
    hooks.On(&Weapon::OnHide, [this] { End(); });
}

void WeaponTrajectory::Begin() {
    // Stopping the running loop first keeps two shows in a row from leaving two refresh loops.
    StopAllRoutines();
    running = true;
    StartRoutine(Refresh());
}

void WeaponTrajectory::End() {
    StopAllRoutines();
    running = false;
}

engine::Routine WeaponTrajectory::Refresh() {
    // A rate of 30 waits 1/30, about 0.033 s, between updates; zero or less gives a zero wait
    // instead of a division by zero. The rate is read once per Begin().
    const double period = refreshRate > 0 ? 1.0 / double(refreshRate) : 0.0;
    // Updates at once, then waits. The loop has no exit of its own: End() stops it through
    // StopAllRoutines().
    for (;;) {
        if (TrajectoryDisplay* d = display.Get()) d->UpdateDisplay();
        co_await engine::WaitSeconds{period};
    }
}
