/*
 * Runs a weapon as a small state machine of Rest, Fire and Reload. Fire and CancelFire only set
 * the mode and shouldFire; Tick then spends rounds, calls ExecuteShot and runs the reload, with
 * previousMode holding the mode the last Tick ended in. ExecuteShot picks position and direction
 * and leaves the launch to ProcessFire, which the pattern and airstrike weapons replace. The stats
 * functions set magazine, reload and damage values, and the skin functions swap the model and with
 * it the projectile.
 */
#include "battle/weapons/Weapon.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "battle/events/SceneEventHandler.h"
#include "battle/player/FpsAimer.h"
#include "battle/player/PlayerStats.h"
#include "battle/projectile/ProjectileSpawner.h"
#include "battle/weapons/WeaponSkinObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "flow/saves/PlayerSave.h"
#include "foundation/sound/Sound.h"
#include "foundation/utils/MathExtension.h"
#include "meta/databases/GameDataBase.h"
#include "meta/databases/WeaponAsset.h"

namespace {
const char* NameOf(WeaponType type) {
    for (const auto& entry : EnumNames(WeaponType{}))
        if (entry.value == type) return entry.name;
    // A value without a name entry still gives the log something to print.
    return "?";
}
const char* NameOf(WeaponSkin skin) {
    for (const auto& entry : EnumNames(WeaponSkin{}))
        if (entry.value == skin) return entry.name;
    return "?";
}
}  // namespace

// [SECTION] Values

float Weapon::ReloadCooldown() const {
    const float value = reloadCooldown * reloadCooldownMultiplier;
    // A value that is not finite or is below zero counts as no cooldown, and such a reload ends in
    // the tick that starts it.
    return std::isfinite(value) ? std::max(0.0f, value) : 0.0f;
}

float Weapon::ReloadProgress() const {
    const float cooldown = ReloadCooldown();
    // Can exceed 1 on the last step, because RunReload reports before it resets the timer: 1.1 s
    // of a 1 s cooldown gives 1.1.
    return cooldown <= 0.0f ? 1.0f : cooldownTimer / cooldown;
}

// [SECTION] Orders

void Weapon::Init(PlayerStats* stats) {
    playerStats = stats;
    ForceReload();
    ClearCurrentSkin();
    LoadSkin(defaultSkinTemplate);
}

void Weapon::ForceReload() {
    // Both cooldown events are sent though no time passes, so listeners that pair start with end
    // stay balanced.
    AtCooldownStart.Invoke();
    currentMode = Mode::Rest;
    magazine = MagazineSize();
    AtCooldownEnd.Invoke();
}

void Weapon::Setup(FpsAimer* aim, engine::SceneObject* barrel) {
    aimer = aim;
    // Null keeps the origin already set; with none at all, ExecuteShot shoots from the host
    // object.
    if (barrel) barrelOrigin = barrel;
    // The crosshair menu shows `crosshair` once the battle HUD exists.
}

void Weapon::Show(bool value) {
    // Only the graphics object is switched off here; the weapon's own state is handled by
    // CancelFire below.
    if (engine::SceneObject* graphics = weaponGraphics.Get()) graphics->SetActive(value);
    if (!value) {
        CancelFire();
        OnHide.Invoke();
    } else {
        OnShow.Invoke();
    }
}

void Weapon::Fire() {
    // An empty magazine only reports the failure; Tick is what starts the reload.
    if (magazine <= 0) {
        OnFailFiringBecauseCooldown.Invoke();
        return;
    }
    if (currentMode == Mode::Reload) {
        // Stats refilled the magazine during a reload: that reload is over, its clock too.
        cooldownTimer = 0.0f;
        currentMode = Mode::Rest;
        AtCooldownEnd.Invoke();
    }
    if (shouldFire) return;
    // Arms the weapon without shooting. The round leaves in a Tick once fireRateTimer has run
    // down, so calling Fire faster does not raise the rate.
    shouldFire = true;
    currentMode = Mode::Fire;
}

void Weapon::PrewarmFire() {
    if (currentMode == Mode::Reload || useContinuousShootingMode) return;
    OnPrewarmFire.Invoke();
}

void Weapon::CancelFire() {
    shouldFire = false;
    // Set even during a reload. cooldownTimer is left alone, and with an empty magazine the next
    // Tick returns to Reload and carries on from where it stood.
    currentMode = Mode::Rest;
    if (useContinuousShootingMode)
        if (CorvaneTools::SoundManager::Sound* sound = fireSound.Get()) sound->Stop();
    OnCancelFire.Invoke();
    // previousMode still holds the last Tick's mode, so the end is announced only if that Tick
    // ended in Fire.
    if (useContinuousShootingMode && previousMode == Mode::Fire) AtContinuousShootingEnd.Invoke();
}

// [SECTION] Frame

void Weapon::OnFrame() {
    Tick(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
}

void Weapon::Tick(float deltaTime, float unscaledDeltaTime) {
    // The fire rate runs on scaled time and the reload on unscaled time, so slow motion slows the
    // shots but not the reload.
    fireRateTimer -= deltaTime;
    if (currentMode == Mode::Fire) {
        if (magazine <= 0) {
            currentMode = Mode::Reload;
            OnFailFiringBecauseCooldown.Invoke();
            // A listener of the event may have changed the mode; the reload is then not run in
            // this tick.
            if (currentMode != Mode::Reload) {
                previousMode = currentMode;
                return;
            }
        } else {
            if (fireRateTimer <= 0.0f) {
                // Taken before the shot, so listeners of OnProjectileFire already see the reduced
                // count.
                --magazine;
                // Set rather than added to, so idle time does not build up extra shots. With a
                // delay of 0.1 and ticks of 0.03, the next shot comes on the fourth tick.
                fireRateTimer = minDelayBetweenShots;
                ExecuteShot();
                // Other weapons drop the order after one shot and need a new Fire call for the
                // next.
                if (!useContinuousShootingMode) CancelFire();
            }
            if (currentMode != Mode::Reload) {
                previousMode = currentMode;
                return;
            }
        }
    } else if (magazine <= 0) {
        // An empty magazine starts the reload at rest too, without any order.
        currentMode = Mode::Reload;
    } else if (currentMode != Mode::Reload) {
        previousMode = currentMode;
        return;
    }
    RunReload(unscaledDeltaTime);
    previousMode = currentMode;
}

void Weapon::RunReload(float unscaledDeltaTime) {
    // Zero marks the first step of a reload. Completion puts the timer back to exactly zero, so
    // the equality test is reliable.
    if (cooldownTimer == 0.0f) {
        AtCooldownStart.Invoke();
        if (previousMode == Mode::Fire) OnCancelFire.Invoke();
    }
    cooldownTimer += unscaledDeltaTime;
    OnReloadProgress.Invoke(ReloadProgress());
    if (cooldownTimer >= ReloadCooldown()) {
        cooldownTimer = 0.0f;
        magazine = MagazineSize();
        // shouldFire survives the reload, so a weapon still ordered to fire goes straight back to
        // Fire. Magazine and mode are set before the event, so its listeners see a loaded weapon.
        currentMode = shouldFire ? Mode::Fire : Mode::Rest;
        AtCooldownEnd.Invoke();
    }
}

// [SECTION] Shots

void Weapon::ExecuteShot() {
    if (CorvaneTools::SoundManager::Sound* sound = fireSound.Get()) {
        // CancelFire stops the sound of a continuous weapon, while a one-shot sound is left to
        // play out.
        if (useContinuousShootingMode)
            sound->Play();
        else
            sound->PlayOneShot(1.0f);
    }
    engine::SceneObject& barrel = barrelOrigin.Get() ? *barrelOrigin.Get() : Host();
    const glm::vec3 position = barrel.Position();
    FpsAimer* aim = aimer.Get();
    const glm::vec3 direction =
        useCrosshHairForDirection && aim ? aim->GetDirectionToAim(position) : barrel.Forward();
    ProcessFire(position, direction);
    OnProjectileFire.Invoke();
    // previousMode is not updated until the end of Tick, so a burst is announced at a shot whose
    // preceding Tick did not end in Fire.
    if (useContinuousShootingMode && previousMode != Mode::Fire) AtContinuousShootingStart.Invoke();
    PlayRecoil();
}

void Weapon::ProcessFire(glm::vec3 position, glm::vec3 direction) {
    ProjectileSpawner* spawner = projectileSpawner.Get();
    if (!spawner) return;
    // A nearly vertical shot would be parallel to the usual up and leave the rotation undefined.
    const glm::vec3 up = std::abs(direction.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    spawner->SpawnProjectile(position, glm::quatLookAtLH(direction, up), direction, velocity);
}

void Weapon::PlayRecoil() {
    // A kick still playing is left to finish, so rapid fire does not restart it halfway.
    if (recoilTween.IsActive() && recoilTween.IsPlaying()) return;
    engine::SceneObject* pivot = recoilPivot.Get();
    if (!pivot || recoilDuration <= 0.0f) return;
    // The callbacks hold a reference that can turn null, not a raw pointer, so a tween that
    // outlives the pivot does nothing.
    engine::Ref<engine::SceneObject> target = pivot;
    auto get = [target] {
        engine::SceneObject* p = target.Get();
        return p ? p->LocalPosition().z : 0.0f;
    };
    auto set = [target](float z) {
        if (engine::SceneObject* p = target.Get()) {
            glm::vec3 at = p->LocalPosition();
            at.z = z;
            p->SetLocalPosition(at);
        }
    };
    set(0.0f);
    recoilTween = engine::Tweens::Main().Float(get, set, recoilDelta, recoilDuration);
    if (recoilCurve.keys.empty())
        recoilTween.SetEase(engine::Ease::OutQuad);
    else
        recoilTween.SetEase(recoilCurve);
    // Two loops take z from 0 to recoilDelta and back, each way lasting recoilDuration: 0.05 s
    // makes a kick of 0.1 s.
    recoilTween.SetLoops(2, engine::LoopType::Yoyo);
}

void Weapon::OnDestroyed() {
    // The tween belongs to the shared Tweens::Main set and would otherwise run on after the
    // weapon.
    if (recoilTween.IsActive()) recoilTween.Kill(false);
}

void PatternWeapon::ProcessFire(glm::vec3 position, glm::vec3 direction) {
    // The whole pattern costs one round and sends one OnProjectileFire, since Tick and ExecuteShot
    // run once around it.
    for (int i = 0; i < patternCount; ++i) {
        glm::vec3 spread = Tinkerkit::MathExtension::RandomVector3(true, direction, angleDispersion);
        const float length = glm::length(spread);
        // A spread vector of almost no length cannot be normalised, so that projectile goes
        // straight.
        Weapon::ProcessFire(position, length > 1e-6f ? spread / length : direction);
    }
}

void AirstrikeWeapon::ProcessFire(glm::vec3, glm::vec3) {
    SceneEventHandler* events = SceneEventHandler::Instance();
    if (!events) return;
    WeaponSkin skin = WeaponSkin::AirBombingBase;
    if (WeaponSkinObject* object = CurrentSkinObject.Get()) {
        skin = object->skin;
    } else if (!loggedNoSkin) {
        // Keeps later strikes from repeating the warning.
        loggedNoSkin = true;
        engine::Log::Warning("AirstrikeWeapon: no skin object; the strike uses AirBombingBase");
    }
    events->CallAirStrike(projectileSpawner.Get(), CurrentWeaponLevel, skin);
}

// [SECTION] Stats

const WeaponUpgrade* Weapon::UpdateWeaponValues(const WeaponAsset& asset, int level) {
    const WeaponUpgrade* upgrade = asset.GetUpgrade(level);
    // A level without an upgrade leaves every value as it was; RefreshWeaponStats then skips the
    // damage too.
    if (!upgrade) return nullptr;
    CurrentWeaponLevel = level;
    magazineSize = upgrade->magasineSize;
    magasineFlatBonus = asset.magasineFlatBonus;
    reloadCooldown = upgrade->reloadCooldown;
    if (ProjectileSpawner* spawner = projectileSpawner.Get())
        spawner->SetProjectileDamage(static_cast<float>(upgrade->damage));
    return upgrade;
}

void Weapon::RefreshWeaponStats(const PlayerStats& stats, const WeaponAsset& asset, int weaponLevel) {
    const WeaponUpgrade* upgrade = UpdateWeaponValues(asset, weaponLevel);
    // A reduction of 20 with multiplier 1 gives 0.8, so a 2 s reload takes 1.6 s.
    reloadCooldownMultiplier = stats.reloadSpeedMultiplier.value * (100.0f - stats.CooldownReductionPercentage) / 100.0f;
    magazineSkillBonusMultiplier = stats.ammoCountMultiplier.value;
    if (upgrade)
        if (ProjectileSpawner* spawner = projectileSpawner.Get()) {
            const float scaled = stats.damageMultiplier.value * static_cast<float>(upgrade->damage);
            // Replaces the plain damage set by UpdateWeaponValues. Rounding comes before the
            // global multiplier: 7 * 1.2 = 8.4 becomes 8, and doubled gives 16.
            spawner->SetProjectileDamage(std::nearbyint(scaled) * static_cast<float>(stats.GlobalDamageMultiplier));
        }
    // Only whole steps above 1 count: a multiplier of 1.5 adds nothing, 2 adds one flat bonus and
    // 3 adds two.
    additionalMagazineSize = static_cast<int>(std::floor(magazineSkillBonusMultiplier - 1.0f)) * magasineFlatBonus;
    magazine = magazineSize + additionalMagazineSize;
}

// [SECTION] Skins

void Weapon::ChangeProjectile(const TemplateRef& projectileTemplate) {
    // An empty template keeps the present projectile, which is how a skin without a specific one
    // is handled.
    if (!projectileTemplate) return;
    if (ProjectileSpawner* spawner = projectileSpawner.Get()) spawner->SetProjectileTemplate(projectileTemplate);
}

void Weapon::ChangeProjectile(WeaponSkin skin) {
    GameDataBase* database = GameDataBase::Instance();
    WeaponSkinBonus* card = database ? database->weaponSkinDataBase.GetAssetFromType(skin) : nullptr;
    ChangeProjectile(card ? card->specificProjectile : TemplateRef{});
}

void Weapon::ClearCurrentSkin() {
    for (WeaponSkinObject* found : Host().GetComponentsInChildren<WeaponSkinObject>(true)) {
        found->UnSetup();
        engine::Destroy(found->Host());
        break;
    }
    if (WeaponSkinObject* current = CurrentSkinObject.Get()) {
        current->UnSetup();
        engine::Destroy(current->Host());
    }
    // If LoadSkin then gets an empty template the weapon stays without a skin, and an airstrike
    // uses its fallback.
    CurrentSkinObject = nullptr;
}

void Weapon::LoadSkin(const TemplateRef& skinTemplate) {
    if (!skinTemplate) return;
    // Placed under the graphics object so that Show hides the skin together with the weapon.
    engine::SceneObject* parent = weaponGraphics.Get() ? weaponGraphics.Get() : &Host();
    engine::SceneObject& copy = skinTemplate->Instantiate(parent);
    copy.SetActive(true);
    WeaponSkinObject* skinObject = copy.TryGetComponent<WeaponSkinObject>();
    // A template without the component gets a default one, so CurrentSkinObject is set after any
    // load.
    if (!skinObject) skinObject = &copy.AddComponent<WeaponSkinObject>();
    CurrentSkinObject = skinObject;
    skinObject->Setup(this);
    ChangeProjectile(skinObject->skin);
}

void Weapon::RefreshWeaponSkin(PlayerSave* save) {
    ClearCurrentSkin();
    WeaponItem* item = save ? save->GetWeaponItemByType(type) : nullptr;
    if (item) {
        if (WeaponSkinItem* current = item->GetCurrentSkinItem()) {
            GameDataBase* database = GameDataBase::Instance();
            WeaponSkinBonus* card = database ? database->weaponSkinDataBase.GetAssetFromType(current->skin) : nullptr;
            if (card) {
                LoadSkin(card->skinTemplate);
                return;
            }
            // The save names a skin, but the database or its card for that skin is absent.
            engine::Log::Error(std::string("skin ") + NameOf(current->skin) + " is not found in database");
            LoadSkin(defaultSkinTemplate);
            return;
        }
    }
    // Reached with no save, no item for this type, or an item without a current skin.
    engine::Log::Error(std::string("cant find weapon for ") + NameOf(type));
    LoadSkin(defaultSkinTemplate);
}
