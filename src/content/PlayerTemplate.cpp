/*
 * Assembles the player as a tree of scene objects and links their components to one another.
 * BuildPlayer makes the aim pivot, the camera rig and the stats first, since the weapon rack, the
 * bonuses and the handler take references to them. The rack loop then turns each weapon type into
 * an object with its weapon, barrel, spawner and skin; the numbers come from DesignOf and the
 * parts from the helper switches. The tree stays inactive until the last link is set. The wall of
 * the protected zone is looked up by name, so it has to be in the scene before the call.
 */
#include "content/PlayerTemplate.h"

#include <algorithm>
#include <array>
#include <string>

#include "battle/damage/CollisionLayers.h"
#include "battle/player/CameraHandler.h"
#include "battle/player/FPSAimController.h"
#include "battle/player/FpsAimer.h"
#include "battle/player/GamePlayerHandler.h"
#include "battle/player/PlayerBonus.h"
#include "battle/player/PlayerProtectedZone.h"
#include "battle/projectile/ProjectileSpawner.h"
#include "battle/weapons/Trajectory.h"
#include "battle/weapons/WeaponAddOns.h"
#include "battle/weapons/WeaponSkinObject.h"
#include "content/Allies.h"
#include "content/BattleContent.h"
#include "content/BattlefieldDressing.h"
#include "content/MoneyPickUps.h"
#include "content/ProjectileTwins.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Find.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/sound/Sound.h"
#include "meta/databases/GameEnums.h"
#include "presentation/effects/ScreenEffects.h"

namespace content {

using engine::SceneObject;
using Kind = WeaponDesign::Kind;

const WeaponDesign& DesignOf(int weaponType) {
    // Cannon, Gatling, Nuke, FlameThrower, AirBombing, Laser, Bow, GrenadeLauncher, TrapGun.
    static const std::array<WeaponDesign, kWeaponTypeCount> designs{{
        {Kind::Single, false, 0.40f, 120.0f, 0, 0.0f, -0.12f},
        {Kind::Single, true, 0.07f, 300.0f, 0, 0.0f, -0.03f},
        {Kind::Single, false, 1.00f, 60.0f, 0, 0.0f, -0.20f},
        {Kind::Single, true, 0.05f, 40.0f, 0, 0.0f, -0.01f},
        {Kind::Airstrike, false, 1.00f, 0.0f, 0, 0.0f, 0.0f},
        {Kind::Single, true, 0.10f, 400.0f, 0, 0.0f, -0.02f},
        {Kind::Pattern, false, 0.30f, 90.0f, 3, 6.0f, -0.06f},
        {Kind::Single, false, 0.50f, 50.0f, 0, 0.0f, -0.10f},
        {Kind::Pattern, false, 0.45f, 70.0f, 5, 12.0f, -0.08f},
    }};
    // A negative type becomes a huge size_t, so the single upper-bound test catches it along with
    // a type past the end: -1 and 9 both give the Cannon's row.
    const auto index = static_cast<std::size_t>(weaponType);
    return designs[index < designs.size() ? index : 0];
}

namespace {

// Picks the component class from the design's kind and returns it as a Weapon, so the rack loop
// can fill the common fields the same way for all kinds. The two pattern fields are set here,
// while the concrete type is still known: Bow gets a count of 3 and a dispersion of 6.
Weapon& AddWeapon(SceneObject& host, const WeaponDesign& design) {
    switch (design.kind) {
        case Kind::Pattern: {
            PatternWeapon& w = host.AddComponent<PatternWeapon>();
            w.patternCount = design.patternCount;
            w.angleDispersion = design.angleDispersion;
            return w;
        }
        case Kind::Airstrike:
            return host.AddComponent<AirstrikeWeapon>();
        case Kind::Single:
            break;
    }
    return host.AddComponent<Weapon>();
}

// The projectile of each weapon: shells fly, grenades fall, tracers show a ray-cast hit.
TemplateRef ShotTemplate(WeaponType type) {
    // There is no default label, so a compiler with switch warnings on can point at a newly added
    // type. A value that matches no case ends up with the shell.
    switch (type) {
        case WeaponType::Gatling:
        case WeaponType::Laser:
        case WeaponType::FlameThrower:
            return TracerTemplate();
        case WeaponType::Nuke:
        case WeaponType::AirBombing:
        case WeaponType::GrenadeLauncher:
            return GrenadeTemplate();
        case WeaponType::Cannon:
        case WeaponType::Bow:
        case WeaponType::TrapGun:
            break;
    }
    return ShellTemplate();
}

// The spawner kind behind each weapon: continuous ray casts for the gatling and the laser, a
// burning area for the flame thrower, flying balls and arrows, physics bodies for what is thrown.
ProjectileSpawner& AddSpawner(SceneObject& host, WeaponType type) {
    switch (type) {
        case WeaponType::Gatling:
        case WeaponType::Laser:
            return host.AddComponent<RaycastProjectileSpawner>();
        // The fire settings belong to the area spawner, so they are set before it is returned as
        // the base type, through which the caller no longer reaches them directly.
        case WeaponType::FlameThrower: {
            RaycastAreaEffectSpawner& s = host.AddComponent<RaycastAreaEffectSpawner>();
            s.damageType = DamageType::Fire;
            s.createSplashWhenHitGround = true;
            return s;
        }
        case WeaponType::Nuke:
        case WeaponType::AirBombing:
        case WeaponType::GrenadeLauncher:
            return host.AddComponent<PhysicProjectileSpawner>();
        case WeaponType::Cannon:
        case WeaponType::Bow:
        case WeaponType::TrapGun:
            break;
    }
    return host.AddComponent<KinematicProjectileSpawner>();
}

// A burst at the barrel on every shot, and a glow while a single-shot weapon is held, blowing out
// along the barrel (an effect sprays around its up axis).
engine::ParticleSystem& AddBarrelEffect(SceneObject& root, const char* name) {
    // The 90 degree turn about x takes the up axis (0, 1, 0) to (0, 0, 1), which is forward along
    // the barrel. The offset equals that of the Barrel object in BuildPlayer, so a change to one
    // has to be made to the other.
    SceneObject& host = SceneObject::Create(name, root);
    host.SetLocalPosition(glm::vec3(0.0f, 0.05f, 0.9f));
    host.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    return host.AddComponent<engine::ParticleSystem>();
}

// A skin is a marker under the weapon's graphics until skin models exist, with its barrel effects.
TemplateRef SkinTemplate(WeaponSkin skin, const std::string& name) {
    return MakeTemplate(name, [skin](SceneObject& root) {
        WeaponSkinObject& object = root.AddComponent<WeaponSkinObject>();
        object.skin = skin;
        engine::ParticleSystem& muzzle = AddBarrelEffect(root, "MuzzleFlash");
        muzzle.duration = 0.05f;
        // With a rate of 0 nothing streams out; the six burst particles are the whole flash. The
        // cap of 24 leaves room for four overlapping bursts, while at the Gatling's 0.07 between
        // shots and a longest life of 0.12 about two overlap.
        muzzle.rate = 0.0f;
        muzzle.burst = 6;
        muzzle.lifetime = {0.05f, 0.12f};
        muzzle.speed = {2.0f, 5.0f};
        muzzle.size = {0.05f, 0.12f};
        muzzle.endSize = 0.3f;
        muzzle.startColor = {1.0f, 0.85f, 0.4f, 1.0f};
        muzzle.endColor = {1.0f, 0.4f, 0.1f, 0.0f};
        muzzle.coneAngle = 20.0f;
        muzzle.maxParticles = 24;
        engine::ParticleSystem& warming = AddBarrelEffect(root, "Warming");
        warming.loop = true;
        warming.duration = 0.5f;
        // At 30 particles a second living at most 0.25 s, about 7 or 8 are alive at once, under
        // the cap of 16. Raising the rate or the lifetime much further would run into that cap.
        warming.rate = 30.0f;
        warming.lifetime = {0.15f, 0.25f};
        warming.speed = {0.2f, 0.5f};
        warming.size = {0.03f, 0.06f};
        warming.startColor = {1.0f, 0.9f, 0.5f, 0.8f};
        warming.endColor = {1.0f, 0.6f, 0.2f, 0.0f};
        warming.coneAngle = 60.0f;
        warming.maxParticles = 16;
        object.muzzleParticles = {muzzle};
        object.warmingParticles = {warming};
    });
}

}  // namespace

SceneObject& BuildPlayer(GameState* gameState, glm::vec3 stand) {
    SceneObject& player = SceneObject::Create("Player");
    // Kept inactive while components are added and linked, because many fields are filled in after
    // AddComponent returns. Activating earlier would let components run with references that are
    // still empty.
    player.SetActive(false);
    player.SetPosition(stand);

    // Aim: a base turned toward the field, the pivot that yaw and pitch turn, the FPS camera on it.
    SceneObject& aimBase = SceneObject::Create("AimBase", player);
    // The height is local to the player, who stands on the platform top, so kPlatformTop is taken
    // off to bring the eye to kPlayerEyeHeight in the world. LookAt follows, since the direction
    // to the target depends on where the base is.
    aimBase.SetLocalPosition(glm::vec3(0.0f, kPlayerEyeHeight - kPlatformTop, 0.0f));
    aimBase.LookAt(kPlayerLookAt);
    SceneObject& pivot = SceneObject::Create("AimPivot", aimBase);
    FPSAimController& aim = pivot.AddComponent<FPSAimController>();
    aim.xSensitivity = aim.ySensitivity = 900.0f;
    aim.yawlimits = {-60.0f, 60.0f};
    aim.pitchlimits = {-25.0f, 35.0f};
    FpsAimer& aimer = pivot.AddComponent<FpsAimer>();
    AddPickUpCollectors(pivot, gameState);
    SceneObject& vcamObject = SceneObject::Create("FPSVirtualCamera", pivot);
    engine::VirtualCamera& vcam = vcamObject.AddComponent<engine::VirtualCamera>();
    vcam.fieldOfView = 60.0f;

    // The render camera follows the virtual camera; the weapon model rides with it.
    SceneObject& cameraObject = SceneObject::Create("MainCamera", player);
    // The camera object is a sibling of the aim base and not its child, so turning the pivot does
    // not move it directly; it starts at the same eye position, and the brain carries the view
    // over from the virtual camera.
    cameraObject.SetLocalPosition(aimBase.LocalPosition());
    engine::Camera& camera = AddPlayerView(cameraObject);
    engine::CameraBrain& brain = cameraObject.AddComponent<engine::CameraBrain>();
    CameraHandler& cameras = cameraObject.AddComponent<CameraHandler>();
    cameras._mainCamera = camera;
    cameras._cmController = brain;
    cameras._virtualCameras = {vcam};
    cameraObject.AddComponent<VirtualCameraShake>();
    cameraObject.AddComponent<PostProcessController>();

    PlayerStats& stats = player.AddComponent<PlayerStats>();
    PlayerDeath& death = player.AddComponent<PlayerDeath>();
    death.brainCam = brain;
    PlayerAllies& allies = player.AddComponent<PlayerAllies>();
    BuildAllySpawners(player, allies);
    PlayerBonus& bonus = player.AddComponent<PlayerBonus>();
    bonus.gameState = gameState;
    bonus.stats = stats;
    bonus.playerAllies = allies;
    PlayerBattleBonus& battleBonus = player.AddComponent<PlayerBattleBonus>();
    battleBonus.gameState = gameState;
    battleBonus.playerStats = stats;

    // The rack: one object per weapon type under the weapon model, each with its spawner.
    SceneObject* model = cameraObject.FindChild("Weapon");
    // The weapon model is searched for after AddPlayerView has run on the camera object. If there
    // is no such child, the rack hangs directly on the camera and model stays null, which also
    // leaves each recoilPivot null.
    SceneObject& rackRoot = SceneObject::Create("Weapons", model ? *model : cameraObject);
    PlayerWeapon& rack = player.AddComponent<PlayerWeapon>();
    rack.aimer = aimer;
    rack.playerStats = stats;
    rack.defaultWeapon = WeaponType::Gatling;
    // The enumerator's name is used as data too: it names the host object, the crosshair and the
    // skin template, as in CrosshairGatling and GatlingSkin. Renaming an enumerator therefore
    // changes these names as well.
    for (const auto& entry : EnumNames(WeaponType{})) {
        const int index = static_cast<int>(entry.value);
        const WeaponDesign& design = DesignOf(index);
        SceneObject& host = SceneObject::Create(entry.name, rackRoot);
        SceneObject& graphics = SceneObject::Create("Graphics", host);
        SceneObject& barrel = SceneObject::Create("Barrel", host);
        barrel.SetLocalPosition(glm::vec3(0.0f, 0.05f, 0.9f));
        Weapon& weapon = AddWeapon(host, design);
        weapon.type = entry.value;
        weapon.weaponGraphics = graphics;
        weapon.barrelOrigin = barrel;
        // All weapons share the one model as recoil pivot; what differs per weapon is the
        // distance, recoilDelta.
        weapon.recoilPivot = model;
        weapon.recoilDelta = design.recoilDelta;
        weapon.recoilDuration = 0.06f;
        weapon.useContinuousShootingMode = design.continuous;
        weapon.minDelayBetweenShots = design.minDelayBetweenShots;
        weapon.velocity = design.velocity;
        weapon.crosshair = std::string("Crosshair") + entry.name;
        weapon.fireSound = host.AddComponent<CorvaneTools::SoundManager::Sound>();
        ProjectileSpawner& spawner = AddSpawner(host, entry.value);
        spawner.spawnTemplate = ShotTemplate(entry.value);
        // For the ray-cast weapons the twin is null and UseTwin leaves the spawner as it is, so no
        // test is needed here.
        UseTwin(spawner, TwinTemplateFor(entry.value));
        host.AddComponent<WeaponHaptics>().type = entry.value;
        if (entry.value == WeaponType::GrenadeLauncher || entry.value == WeaponType::Nuke) {
            // The lob's arc from the barrel to where it meets the ground, while the weapon is out.
            Trajectory& arc = barrel.AddComponent<Trajectory>();
            // The mask holds just the environment layer, so the previewed arc is not cut short by
            // bodies on other layers.
            arc.mask = CollisionLayers::Environment;
            arc.Step = 2.0f;
            TrajectoryDisplay& line = barrel.AddComponent<TrajectoryDisplay>();
            line.Line.width = 0.06f;
            line.Line.colour = {1.0f, 1.0f, 1.0f, 1.0f};
            WeaponTrajectory& preview = host.AddComponent<WeaponTrajectory>();
            preview.trajectory = arc;
            preview.display = line;
        }
        weapon.projectileSpawner = spawner;
        // AirBombing is the one design of this kind, so the battle bonus receives its spawner. A
        // second airstrike row would overwrite the first one's spawner.
        if (design.kind == Kind::Airstrike) battleBonus.bombSpawner = spawner;
        // Skins come in blocks of three, so a block normally starts at index times 3: Gatling at 1
        // gives 3, Bow at 6 gives 18. AirBombing and Laser stand in the other order among the
        // skins, so the formula would give each the other's block; they use their named base
        // instead.
        const int baseSkin = [&] {
            // Three skins per weapon; the laser's block comes before the air bombing's.
            switch (entry.value) {
                case WeaponType::AirBombing: return static_cast<int>(WeaponSkin::AirBombingBase);
                case WeaponType::Laser: return static_cast<int>(WeaponSkin::LaserBase);
                default: return index * 3;
            }
        }();
        weapon.defaultSkinTemplate = SkinTemplate(static_cast<WeaponSkin>(baseSkin), std::string(entry.name) + "Skin");
        rack.weaponListA.push_back(weapon);
    }

    PlayerShootInput& shoot = player.AddComponent<PlayerShootInput>();
    PlayerControlInput& control = player.AddComponent<PlayerControlInput>();
    control.fpsController = aim;
    control.xRotationValue.lerpingTimeUp = control.yRotationValue.lerpingTimeUp = 0.08f;
    PlayerFirstLevelInput& first = player.AddComponent<PlayerFirstLevelInput>();

    // The zone at the wall: its stages sink the wall a little each.
    SceneObject& zoneObject = SceneObject::Create("PlayerProtectedZone", player);
    PlayerProtectedZone& zone = zoneObject.AddComponent<PlayerProtectedZone>();
    zone.wallUnitHealthTreshold = 250;
    // Without a wall in the scene the zone is still built, but nothing is subscribed and no wall
    // moves.
    if (SceneObject* wall = engine::FindByName("ProtectedZoneWall")) {
        zone.wall = wall;
        engine::Ref<SceneObject> wallRef = wall;
        // The handler holds a Ref and resolves it on each call, so a stage reported after the wall
        // is gone does nothing.
        zone.OnWallStage.Subscribe([wallRef](int stage) {
            if (SceneObject* w = wallRef.Get()) {
                glm::vec3 at = w->LocalPosition();
                // The height is computed from the stage and not added to the old one, so a
                // repeated stage does not sink the wall twice. Stage 5 gives -0.6 and anything
                // from 10 up stays at -1.2. This takes local y 0 as the wall's resting height.
                at.y = -0.12f * static_cast<float>(std::min(stage, 10));
                w->SetLocalPosition(at);
            }
        });
    }

    GamePlayerHandler& handler = player.AddComponent<GamePlayerHandler>();
    handler.gameState = gameState;
    handler.avatarTransform = player;
    // The handler takes the pivot object here, whereas the rack's field of the same name takes the
    // FpsAimer component on it.
    handler.aimer = pivot;
    handler.playerWeapon = rack;
    handler.death = death;
    handler.playerBonus = bonus;
    handler.stats = stats;
    handler.FirstInput = first;
    handler.controlInput = control;
    handler.shootInput = shoot;
    handler.mainCam = cameraObject;
    handler.camHandler = cameras;
    // The zone was built before the handler existed, so its link back is set here, ahead of the
    // activation below.
    zone.player = handler;
    player.SetActive(true);
    return player;
}

}  // namespace content
