#pragma once
// One gun of the player's rack: a magazine, a minimum delay between shots on the scaled clock, a
// reload on the unscaled clock, a recoil, a fire sound and a skin. Each shot goes to its projectile
// spawner with the barrel position and the aim direction.
#include <glm/vec3.hpp>

#include "battle/player/FpsAimer.h"
#include "battle/player/PlayerStats.h"
#include "battle/projectile/ProjectileSpawner.h"
#include "battle/weapons/WeaponSkinObject.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tweens.h"
#include "foundation/pool/ObjectTemplate.h"
#include "foundation/sound/Sound.h"
#include "meta/databases/GameEnums.h"

class PlayerSave;
class WeaponAsset;

class Weapon : public engine::Component {
public:
    enum class Mode { Rest = 0, Fire = 1, Reload = 2 };

    // Authored.
    WeaponType type = WeaponType::Cannon;
    engine::Ref<ProjectileSpawner> projectileSpawner;
    engine::Ref<engine::SceneObject> weaponGraphics;
    engine::Ref<PlayerStats> playerStats;
    TemplateRef defaultSkinTemplate;
    std::string crosshair;
    bool useCrosshHairForDirection = true;
    bool useContinuousShootingMode = false;
    float reloadCooldown = 1.0f;
    int magazineSize = 3;
    float minDelayBetweenShots = 0.05f;
    float reloadCooldownMultiplier = 1.0f;
    int magasineFlatBonus = 1;
    float magazineSkillBonusMultiplier = 0.0f;
    int additionalMagazineSize = 0;
    float velocity = 300.0f;
    engine::Ref<engine::SceneObject> barrelOrigin;
    engine::Ref<engine::SceneObject> recoilPivot;
    float recoilDelta = -0.05f;
    float recoilDuration = 0.06f;
    engine::AnimationCurve recoilCurve;  // no keys: out-quad
    engine::Ref<CorvaneTools::SoundManager::Sound> fireSound;

    engine::Event<> OnProjectileFire, OnCancelFire, AtCooldownStart, AtCooldownEnd;
    engine::Event<float> OnReloadProgress;
    engine::Event<> OnFailFiringBecauseCooldown, AtContinuousShootingStart, AtContinuousShootingEnd, OnPrewarmFire,
        OnShow, OnHide;

    engine::Ref<FpsAimer> aimer;
    int CurrentWeaponLevel = 0;
    engine::Ref<WeaponSkinObject> CurrentSkinObject;

    // Seconds of unscaled time; never below 0.
    float ReloadCooldown() const;
    int MagazineSize() const { return magazineSize + additionalMagazineSize; }
    float Velocity() const { return velocity; }
    engine::SceneObject* BarrelOrigin() const { return barrelOrigin.Get(); }
    WeaponType GetWeaponType() const { return type; }
    Mode CurrentMode() const { return currentMode; }
    Mode PreviousMode() const { return previousMode; }
    int magazineCount() const { return magazine; }
    bool IsContinuous() const { return useContinuousShootingMode; }
    float CooldownTimer() const { return cooldownTimer; }
    // Reload progress 0..1; 1 when reloads take no time.
    float ReloadProgress() const;

    void Init(PlayerStats* stats);
    void ForceReload();
    void Setup(FpsAimer* aim, engine::SceneObject* barrel);
    void Show(bool value);
    void Fire();
    void PrewarmFire();
    void StopFire() { CancelFire(); }
    void CancelFire();
    void RefreshWeaponStats(const PlayerStats& stats, const WeaponAsset& asset, int weaponLevel);
    // Answers the level's upgrade, or nullptr when the asset has none (nothing changed then).
    const struct WeaponUpgrade* UpdateWeaponValues(const WeaponAsset& asset, int level);
    virtual void RefreshWeaponSkin(PlayerSave* save);
    void ChangeProjectile(const TemplateRef& projectileTemplate);
    void ChangeProjectile(WeaponSkin skin);
    void ClearCurrentSkin();
    void LoadSkin(const TemplateRef& skinTemplate);

    // One frame of the weapon on explicit clocks (the frame callback passes the real ones).
    void Tick(float deltaTime, float unscaledDeltaTime);

protected:
    void OnFrame() override;
    void OnDestroyed() override;
    virtual void ProcessFire(glm::vec3 position, glm::vec3 direction);

private:
    void ExecuteShot();
    void RunReload(float unscaledDeltaTime);
    void PlayRecoil();

    bool shouldFire = false;
    float fireRateTimer = 0.0f;
    float cooldownTimer = 0.0f;
    engine::Tween recoilTween;
    Mode currentMode = Mode::Rest;
    Mode previousMode = Mode::Rest;
    int magazine = 0;
};

// A spread of count projectiles per shot within angleDispersion degrees, one magazine shot in all.
class PatternWeapon : public Weapon {
public:
    int patternCount = 3;  // the shot pattern's point count
    float angleDispersion = 10.0f;

protected:
    void ProcessFire(glm::vec3 position, glm::vec3 direction) override;
};

// Calls an air strike instead of spawning a projectile.
class AirstrikeWeapon : public Weapon {
protected:
    void ProcessFire(glm::vec3 position, glm::vec3 direction) override;

private:
    bool loggedNoSkin = false;
};
