/*
 * Runs a scripted shooting test: it builds a field with one spawner for each way of firing, places
 * a standing crowd, fires a fixed series of volleys keyed to frame numbers, then reports the
 * totals. The scene builder fills a shared set of spawner references, and the frame code reads the
 * same set, so the scene has to be built before the range runs. Each shot helper returns how many
 * projectiles it really spawned, and those numbers add up in the report. At the last volley frame
 * the range counts the surviving enemies, prints one line and, if asked to, quits the application.
 */
#include "content/FiringRange.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include <glm/geometric.hpp>

#include "battle/damage/BattleMath.h"
#include "battle/ecs/WorldServices.h"
#include "battle/environment/CutTree.h"
#include "battle/events/AirStrike.h"
#include "battle/events/SceneEventHandler.h"
#include "battle/projectile/ProjectileSpawner.h"
#include "battle/projectile/ShapePatterns.h"
#include "content/BattleContent.h"
#include "content/BattlefieldDressing.h"
#include "content/ProjectileTwins.h"
#include "content/LevelTemplates.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/World.h"
#include "flow/level/EnemyCrowdChecker.h"
#include "flow/levels/EnemyWave.h"

namespace content {
namespace {

using Hordekit::EntitySpawner::EntitySpawner;

constexpr glm::vec3 kCrowdCentre{0.0f, 0.0f, 45.0f};
// Has the same x and z as the crowd's centre, raised to 0.6 so that direct shots meet bodies and
// not the ground. Move both points together.
constexpr glm::vec3 kAim{0.0f, 0.6f, 45.0f};
const char* const kFormation = "Formations/Block20x10";

// The single origin for every shot, for the spawners' own positions and for the tree search, so
// they stay in agreement if the player's eye moves.
glm::vec3 Muzzle() {
    return {0.0f, kPlayerEyeHeight - 0.4f, kPlayerEyeZ + 1.0f};
}

struct Spawners {
    engine::Ref<KinematicProjectileSpawner> kinematic;
    engine::Ref<PhysicProjectileSpawner> physic;
    engine::Ref<RaycastProjectileSpawner> raycast;
    engine::Ref<RaycastAreaEffectSpawner> area;
    engine::Ref<KinematicProjectileSpawner> bow;
    engine::Ref<PhysicProjectileSpawner> bombs;
    engine::Ref<EntitySpawner> crowd;
    engine::Ref<EntitySpawner> riders;
};
// One set for the whole process, created on the first call and kept after the scene is gone.
// Building another range overwrites it, so two ranges can't run side by side. The members are
// references, so their users check Get() for null.
Spawners& Range() {
    static Spawners spawners;
    return spawners;
}

// One shot toward a point: the projectile leaves the muzzle looking where it flies.
int ShootAt(ProjectileSpawner* spawner, glm::vec3 target, float speed) {
    // A missing spawner counts as no shot, and so does a null entity, which lets callers simply
    // add the results up. The target must not be the muzzle itself, because a zero vector has no
    // direction.
    if (!spawner) return 0;
    const glm::vec3 from = Muzzle();
    const glm::vec3 direction = glm::normalize(target - from);
    return spawner->SpawnProjectile(from, LookRotation(direction), direction, speed).IsNull() ? 0 : 1;
}

// A lob that lands about at the target under gravity 9.81: 30 degrees up.
int Lob(ProjectileSpawner* spawner, glm::vec3 target) {
    if (!spawner) return 0;
    const glm::vec3 from = Muzzle();
    glm::vec3 flat = target - from;
    flat.y = 0.0f;
    const float range = glm::length(flat);
    // 0.866 and 0.5 are the cosine and sine of 30 degrees. The flat part is divided by the range
    // to make it a unit vector, so the target must not lie straight above or below the muzzle.
    const glm::vec3 direction = glm::normalize(flat / range * 0.866f + glm::vec3(0.0f, 0.5f, 0.0f));
    // Range on flat ground from height h at 30 degrees: solve for the speed numerically enough.
    const float h = from.y - target.y;
    float speed = 10.0f;
    // Each pass works out the flight time t and the landing distance vx * t, then adds 2% speed if
    // that is short or takes off 1% if not. At level height, speed 10 lands at about 8.8, so a
    // range of 30 raises it to 10.2. Forty passes reach at most about 22, which limits the throw.
    // The root needs a target no more than about 1.27 above the muzzle at the starting speed; the
    // callers aim at the ground.
    for (int i = 0; i < 40; ++i) {
        const float vy = speed * 0.5f, vx = speed * 0.866f;
        const float t = (vy + std::sqrt(vy * vy + 2.0f * 9.81f * h)) / 9.81f;
        speed *= range / (vx * t) > 1.0f ? 1.02f : 0.99f;
    }
    return spawner->SpawnProjectile(from, LookRotation(direction), direction, speed).IsNull() ? 0 : 1;
}

// The dressing's tree closest to the muzzle among those the view shows (about 18 degrees either side).
const engine::SceneObject* NearestTree() {
    // Depends on the names "Battlefield" and "Tree" and looks only at direct children. Gives null
    // when there is no field or no tree in view.
    const engine::SceneObject* field = engine::FindByName("Battlefield");
    const engine::SceneObject* best = nullptr;
    float bestDistance = 0.0f;
    if (field)
        for (const engine::SceneObject* prop : field->Children()) {
            if (prop->Name() != "Tree") continue;
            const glm::vec3 at = prop->Position() - Muzzle();
            // Skips trees level with or behind the muzzle and those too far to the side: at 20
            // ahead, a tree may stand up to 6 to the left or right.
            if (at.z <= 0.0f || std::abs(at.x) > 0.3f * at.z) continue;
            const float d = glm::length(prop->Position() - Muzzle());
            if (!best || d < bestDistance) {
                best = prop;
                bestDistance = d;
            }
        }
    return best;
}

template <class Spawner>
Spawner& AddSpawner(const char* name, TemplateRef projectile, float damage) {
    // Each spawner gets its own object, placed at the muzzle. The template is taken by value and
    // moved in, so the caller's copy is not tied to it.
    engine::SceneObject& host = engine::SceneObject::Create(name);
    host.SetPosition(Muzzle());
    Spawner& spawner = host.AddComponent<Spawner>();
    spawner.spawnTemplate = std::move(projectile);
    spawner.SetProjectileDamage(damage);
    return spawner;
}

}  // namespace

std::string FiringRangeReport::Text() const {
    char text[200];
    // snprintf cuts the text to fit and always ends it, so long numbers can't overrun the buffer.
    // The formats must keep matching the field types: %lld for trees and strikes needs long long.
    std::snprintf(text, sizeof text,
                  "firing range: volleys %d projectiles %d kills %d enemies left %d health left %.1f trees %lld "
                  "strikes %lld",
                  volleys, projectiles, kills, enemiesLeft, healthLeft, treesKnocked, airStrikes);
    return text;
}

FiringRange& BuildFiringRangeScene(bool quitAtEnd) {
    BuildBattlefieldDressing({.withCamera = true});
    engine::SceneObject::Create("WorldEntityCleaner").AddComponent<WorldEntityCleaner>();
    BuildBattleEffects();
    BuildBattlefieldBodies();
    Spawners& s = Range();
    s.kinematic = &AddSpawner<KinematicProjectileSpawner>("Cannon", ShellTemplate(), 60.0f);
    s.physic = &AddSpawner<PhysicProjectileSpawner>("GrenadeLauncher", GrenadeTemplate(), 80.0f);
    s.raycast = &AddSpawner<RaycastProjectileSpawner>("Gatling", TracerTemplate(), 45.0f);
    s.area = &AddSpawner<RaycastAreaEffectSpawner>("FlameThrower", TracerTemplate(), 20.0f);
    s.area.Get()->damageType = DamageType::Fire;
    s.bow = &AddSpawner<KinematicProjectileSpawner>("Bow", ShellTemplate(), 30.0f);
    // Never fired directly by the range; the air strike is given this spawner for its bombs.
    s.bombs = &AddSpawner<PhysicProjectileSpawner>("AirBombing", GrenadeTemplate(), 60.0f);
    // The twins are attached once the spawners exist, and each kind gets its own, which is how the
    // cannon and the bow look different although both use ShellTemplate.
    UseTwin(*s.kinematic.Get(), CanonballTwinTemplate());
    UseTwin(*s.physic.Get(), GrenadeTwinTemplate());
    UseTwin(*s.bow.Get(), ArrowTwinTemplate());
    UseTwin(*s.bombs.Get(), NukeTwinTemplate());
    engine::SceneObject& crowd = engine::SceneObject::Create("CrowdSpawner");
    s.crowd = &crowd.AddComponent<EntitySpawner>();
    s.crowd.Get()->spawnTemplate = EnemyTemplateFor(EnemyType::Basic);
    engine::SceneObject& riders = engine::SceneObject::Create("RiderSpawner");
    s.riders = &riders.AddComponent<EntitySpawner>();
    s.riders.Get()->spawnTemplate = EnemyTemplateFor(EnemyType::Horseman);
    // Created last, when all the spawner references it will read are filled.
    FiringRange& range = engine::SceneObject::Create("FiringRange").AddComponent<FiringRange>();
    range.quitAtEnd = quitAtEnd;
    return range;
}

void FiringRange::OnFirstFrame() {
    // The kill counter is set back to zero, while the tree and strike counters run on, so their
    // starting values are kept and subtracted at the end. With 4 strikes before and 5 after, the
    // report says 1.
    EnemyCrowdChecker::EnemyKilled = 0;
    treesAtStart = CutTree::knockedCount;
    strikesAtStart = AirStrike::launchCount;
}

void FiringRange::OnFrame() {
    // Counted before use, so the first call fires as frame 1 and the crowd comes on the second.
    // The last volley frame still fires before the totals are taken.
    ++frame;
    if (done) return;
    Fire(frame);
    if (frame >= kVolleyFrames) Finish();
}

// The script follows frame numbers and not time, so the order of volleys is the same at any frame
// rate.
void FiringRange::Fire(int f) {
    Spawners& s = Range();
    int fired = 0;
    // Each call is one volley even when nothing spawned, so volleys can rise while the projectile
    // count stays put.
    auto shots = [&](int n) {
        report.volleys += 1;
        fired += n;
    };
    if (f == 2) {
        // The crowd stands: a real formation of footmen, a line of riders behind.
        EnemyWave* wave = LoadEnemyWave(kFormation);
        int count = 0;
        // Without a formation the list is empty and count stays 0: an error is logged, no footmen
        // appear, but the riders still come.
        std::vector<glm::vec3> positions =
            wave ? wave->GetSpawnPositions(kCrowdCentre, count, true) : std::vector<glm::vec3>{};
        if (!wave) engine::Log::Error(std::string("firing range: no formation ") + kFormation);
        engine::World& world = engine::World::Default();
        for (int i = 0; i < count && i < int(positions.size()); ++i)
            if (EntitySpawner* crowd = s.crowd.Get()) {
                const engine::Entity e = crowd->SpawnOne(positions[size_t(i)]);
                // The spawned enemy would use its template's speed, so it is set to zero to keep
                // the target still. The check covers a spawn that gave no entity.
                if (world.Exists(e)) world.Set(e, MoveSpeed{0.0f});
            }
        // Twelve riders 2 apart, from x = -11 to 11, at z = 45 + 14 = 59.
        for (int i = 0; i < 12; ++i)
            if (EntitySpawner* riders = s.riders.Get()) {
                const engine::Entity e =
                    riders->SpawnOne(kCrowdCentre + glm::vec3(-11.0f + 2.0f * float(i), 0.0f, 14.0f));
                if (world.Exists(e)) world.Set(e, MoveSpeed{0.0f});
            }
        // Leaves before the totals below, so placing the crowd counts neither as a volley nor as
        // projectiles.
        return;
    }
    ProjectileSpawner* cannon = s.kinematic.Get();
    const float shellSpeed = 90.0f;
    switch (f) {
        case 20:  // single
            shots(ShootAt(cannon, kAim, shellSpeed));
            break;
        case 50: {  // spread
            RandomPlanPattern spread;
            spread.count = 8;
            spread.Size = {14.0f, 2.0f};
            int n = 0;
            for (const glm::vec3& p : spread.GetShapePositions()) n += ShootAt(cannon, kAim + p, shellSpeed);
            shots(n);
            break;
        }
        case 80: {  // circle, laid on the ground around the aim
            CirclePattern circle;
            circle.count = 9;
            circle.radius = 6.0f;
            int n = 0;
            for (const glm::vec3& p : circle.GetShapePositions())
                n += ShootAt(cannon, kAim + glm::vec3(p.x, 0.0f, p.y), shellSpeed);
            shots(n);
            break;
        }
        case 110: {  // line across the formation
            LinePattern line;
            line.count = 7;
            // The aim is shifted by -12 below, half of this length; change both together to keep
            // the line's place. The ray line at frame 215 pairs 30 with -15 in the same way.
            line.Length = 24.0f;
            int n = 0;
            for (const glm::vec3& p : line.GetShapePositions())
                n += ShootAt(cannon, kAim + glm::vec3(-12.0f, 0.0f, 3.0f) + p, shellSpeed);
            shots(n);
            break;
        }
        case 140:  // a grenade under gravity
            shots(Lob(s.physic.Get(), kCrowdCentre + glm::vec3(4.0f, 0.0f, 0.0f)));
            break;
        case 170: {  // a ring of grenades
            CirclePattern circle;
            circle.count = 5;
            circle.radius = 7.0f;
            int n = 0;
            for (const glm::vec3& p : circle.GetShapePositions())
                n += Lob(s.physic.Get(), kCrowdCentre + glm::vec3(p.x, 0.0f, p.y - 2.0f));
            shots(n);
            break;
        }
        case 200:  // ray cast, then a line of them
            shots(ShootAt(s.raycast.Get(), kAim + glm::vec3(-5.0f, 0.0f, 0.0f), 200.0f));
            break;
        case 215: {
            LinePattern line;
            line.count = 10;
            line.Length = 30.0f;
            int n = 0;
            for (const glm::vec3& p : line.GetShapePositions())
                n += ShootAt(s.raycast.Get(), kAim + glm::vec3(-15.0f, 0.0f, 8.0f) + p, 200.0f);
            shots(n);
            break;
        }
        case 240:  // burning ground
            shots(ShootAt(s.area.Get(), kCrowdCentre + glm::vec3(6.0f, 0.2f, -4.0f), 200.0f));
            break;
        case 250: {  // a volley of arrows short of the crowd: they stay in the ground
            int n = 0;
            // Six arrows at x = -10, -6 and so on up to 10, all aimed at z = 33, 12 short of the
            // crowd's centre.
            for (int i = 0; i < 6; ++i)
                n += ShootAt(s.bow.Get(), kCrowdCentre + glm::vec3(-10.0f + 4.0f * float(i), 0.0f, -12.0f), 70.0f);
            shots(n);
            break;
        }
        // With no tree in view nothing is fired and no volley is counted. The aim is 2 above the
        // tree's position, so the shell meets it above its base.
        case 255:  // a shell into the nearest tree: it falls
            if (const engine::SceneObject* tree = NearestTree())
                shots(ShootAt(cannon, tree->Position() + glm::vec3(0.0f, 2.0f, 0.0f), shellSpeed));
            break;
        case 265:  // the air strike crosses the field
            if (SceneEventHandler* hub = SceneEventHandler::Instance()) {
                hub->CallAirStrike(s.bombs.Get(), 3, WeaponSkin::AirBombingBase);
                // Counted by hand because the strike drops its own bombs: they don't enter the
                // projectile total, and only the strike count shows them.
                report.volleys += 1;
            }
            break;
        // Fires on frames 270, 280 and so on to 360, ten shots in all. The two remainders move the
        // aim over five columns and three rows: frame 270 gives 27 % 5 = 2 and 27 % 3 = 0, the
        // middle of the near row; frame 280 gives x = 4 and 5 farther back.
        default:
            // Then a steady fire down the middle until the volley ends.
            if (f > 260 && f <= 360 && f % 10 == 0)
                shots(ShootAt(
                    cannon,
                    kAim + glm::vec3(float((f / 10) % 5) * 4.0f - 8.0f, 0.0f, float((f / 10) % 3) * 5.0f),
                    shellSpeed));
            break;
    }
    report.projectiles += fired;
}

void FiringRange::Finish() {
    // Set first, so later frames return early and the report is made only once.
    done = true;
    report.kills = EnemyCrowdChecker::EnemyKilled;
    report.treesKnocked = CutTree::knockedCount - treesAtStart;
    report.airStrikes = AirStrike::launchCount - strikesAtStart;
    // Both sums start from zero because the query below adds to them, one enemy at a time.
    report.enemiesLeft = 0;
    report.healthLeft = 0.0;
    engine::World::Default().Query().All<EnemyTag, Health>().Build().ForEach([this](const Health& h) {
        ++report.enemiesLeft;
        report.healthLeft += double(h.Value);
    });
    std::printf("%s\n", report.Text().c_str());
    // Flushed at once so that the line is out before a possible quit, even when the output goes to
    // a pipe or a file.
    std::fflush(stdout);
    engine::Log::Info(report.Text());
    if (quitAtEnd) engine::Application::Quit();
}

}  // namespace content
