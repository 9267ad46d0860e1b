/*
 * Takes projectiles from contact to effect in stages that share ProjectileHit. The collision and
 * expiry systems only record points and raise flags; EnemyTriggerEventSystem raises one more for
 * crowd hits. The solver then gathers the flagged projectiles, plays effects, creates splashes,
 * clears the flags and asks for destruction through ForceDestroy. It has to run after the systems
 * that raise flags, or their hits wait for its next run. The last system passes positions on to
 * the scene-side twins.
 */
#include "battle/damage/ProjectileSystems.h"

#include "battle/damage/BattleMath.h"
#include "battle/events/SceneEventHandler.h"
#include "battle/physics/ContactEventBuffers.h"
#include "battle/projectile/Projectile.h"
#include "battle/projectile/ProjectileSpawner.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/Jobs.h"
#include "foundation/pool/EffectPoolers.h"

using engine::ChunkView;
using engine::Entity;

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Up hint for marks lying on the ground: they look along y, which is parallel to kUp, so kUp could
// not settle their turn.
constexpr glm::vec3 kSide{1.0f, 0.0f, 0.0f};

// Does nothing for a projectile that has no link or whose twin is gone.
void FirstHit(engine::World& world, Entity projectile, bool bigEnemy) {
    const HybridProjectileLink* link = world.TryGet<HybridProjectileLink>(projectile);
    Projectile* twin = link ? link->linkedMono.Get() : nullptr;
    if (twin) twin->FirstHit(bigEnemy);
}

void GroundMark(glm::vec3 at, glm::quat rotation, float size) {
    if (GroundImpactPooler* marks = GroundImpactPooler::Instance()) marks->CreateInstance(at, rotation, size);
}

}  // namespace

// [SECTION] Event stage

void ProjectileCollisionEventSystem::OnCreate() {
    query = &GetEntityQuery(GetWorld()
                                .Query()
                                .All<ProjectileHit, ForceDestroy, ProjectileTag, engine::Position,
                                     CollisionEventBufferElement>());
}

void ProjectileCollisionEventSystem::OnUpdate() {
    engine::World& world = GetWorld();
    engine::ParallelForChunks(
        *query,
        [&world](const ChunkView& c) {
            ProjectileHit* hit = c.Get<ProjectileHit>().data();
            ForceDestroy* destroy = c.Get<ForceDestroy>().data();
            const engine::Position* position = c.Get<const engine::Position>().data();
            const auto buffers = c.GetBuffers<CollisionEventBufferElement>();
            const uint32_t n = c.Count();
            for (uint32_t i = 0; i < n; ++i)
                for (const CollisionEventBufferElement& entry : buffers[i]) {
                    const Entity other = entry.Entity;
                    // A pair without details has no contact point: the projectile's own position
                    // stands for it rather than a default one.
                    hit[i].hitPoint =
                        entry.HasCollisionDetails ? entry.AverageContactPointPosition : position[i].value;
                    // Point and normal hold one contact only: each entry overwrites them, whatever
                    // its state, so the last in the buffer decides where the solver plays its
                    // effects.
                    hit[i].hitNormal = entry.Normal;
                    // Stay counts for obstacles, so a projectile resting on the ground is flagged
                    // again each frame; the solver's hitObstacleCount keeps the effects from
                    // repeating.
                    const bool touching =
                        entry.State == PhysicsEventState::Enter || entry.State == PhysicsEventState::Stay;
                    if (touching)
                        if (const EnvironmentTag* environment = world.TryGet<EnvironmentTag>(other)) {
                            const engine::Position* at = world.TryGet<engine::Position>(other);
                            const engine::Rotation* turn = world.TryGet<engine::Rotation>(other);
                            // Copies the obstacle's tag and pose, so the solver need not look the
                            // other entity up; a missing position or rotation becomes the origin
                            // or identity.
                            hit[i].obstacleHitData = {*environment, at ? at->value : glm::vec3(0.0f),
                                                      turn ? turn->value : glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
                            hit[i].hitObstacleThisFrame = true;
                        }
                    // What follows happens once per contact, on the frame it begins.
                    if (entry.State != PhysicsEventState::Enter) continue;
                    if (world.Has<ProjectileStopperTag>(other)) destroy[i].mustDestroy = true;
                    // The shield is tested first: an entity with both tags counts as a shield, so
                    // it shows blocked text and no damage number.
                    if (world.Has<ShieldTag>(other))
                        hit[i].hitShieldThisFrame = true;
                    else if (world.Has<EnemyTag>(other))
                        hit[i].hitBigEnemyThisFrame = true;
                }
        },
        engine::JobMode::Sequential);
}

void ProjectileExpireSolverSystem::OnCreate() {
    query = &GetEntityQuery(
        GetWorld().Query().All<ProjectileHit, ExploseOnExpire, ProjectileTag, engine::Position>());
}

void ProjectileExpireSolverSystem::OnUpdate() {
    const float dt = Time().deltaTime;
    engine::ParallelForChunks(
        *query,
        [dt](const ChunkView& c) {
            ProjectileHit* hit = c.Get<ProjectileHit>().data();
            ExploseOnExpire* fuse = c.Get<ExploseOnExpire>().data();
            const engine::Position* position = c.Get<const engine::Position>().data();
            for (uint32_t i = 0; i < c.Count(); ++i) {
                fuse[i].lifeTime -= dt;
                // Zero counts as expired: a fuse of 0.05 with steps of 0.02 goes 0.03, 0.01, -0.01
                // and blows on the third frame.
                if (fuse[i].lifeTime > 0.0f) continue;
                // An expiry has no contact, so the projectile's own position and an upward normal
                // stand in for one.
                hit[i].hitPoint = position[i].value;
                hit[i].hitNormal = kUp;
                hit[i].makeItExplode = true;
            }
        },
        engine::JobMode::Sequential);
}

// [SECTION] Solver

void ProjectileCollisionSolverSystem::OnCreate() {
    query = &GetEntityQuery(
        GetWorld().Query().All<ProjectileHit, ProjectileTag, Damage, engine::Position, ForceDestroy>());
}

void ProjectileCollisionSolverSystem::OnUpdate() {
    flagged.clear();
    query->ForEach([this](Entity e, const ProjectileHit& hit) {
        if (hit.hitObstacleThisFrame || hit.hitShieldThisFrame || hit.hitBigEnemyThisFrame ||
            hit.makeItExplode || hit.hitAnyEnemyThisFrame)
            flagged.push_back(e);
    });
    // Effects and splash entities are made outside the query.
    for (Entity e : flagged) Solve(e);
}

// The branches are not exclusive: a projectile that met ground and a big enemy in one frame goes
// through both. Each works on a local copy of ProjectileHit, which stays valid while new entities
// move the stored one.
void ProjectileCollisionSolverSystem::Solve(Entity e) {
    engine::World& world = GetWorld();
    SceneEventHandler* hub = SceneEventHandler::Instance();
    // Splash entities are structural changes: the references below are re-read after each.
    const glm::vec3 p = world.Get<engine::Position>(e).value;
    const float damage = world.Get<Damage>(e).Value;
    ProjectileHit hit = world.Get<ProjectileHit>(e);
    bool destroy = false;
    const glm::vec3 H = hit.hitPoint;
    const glm::vec3 N = hit.hitNormal;

    if (hit.hitObstacleThisFrame) {
        hit.hitObstacleThisFrame = false;
        // Counts every frame of contact but plays the effects only at zero: three frames on the
        // ground take the count from 0 to 3 with one set of effects.
        if (hit.hitObstacleCount++ == 0) {
            if (hit.obstacleHitData.environmentHit.type == EnvironmentObstacle::Mountains) {
                if (hit.createMountainsExplosion && hub) hub->CreateMountainExplosion(H, N, 1.0f);
            } else {
                // Lifted 0.03 off the contact point to stay above the surface, and facing into it
                // along -N.
                GroundMark(H + glm::vec3(0.0f, 0.03f, 0.0f), LookRotation(-N, kSide), hit.groundImpactFxSize);
            }
            if (hit.explodeOnGroundImpact && hub)
                hub->CreateGroundExplosionFx(H, kUp, hit.explosionFxSize, hit.createSlowmo);
            if (hit.createSplashAtGroundImpact && hub) {
                // Deals a fixed 10, not the projectile's Damage, which only the burst branch
                // passes on.
                hub->CreateSplashHitAt(H, hit.splashRadius, 10.0f, DamageType::Physic, 0.05f);
                hub->CreatePhysicSplashAt(H, hit.splashRadius, hit.hitImpactForce);
            }
            FirstHit(world, e, false);
        }
        // Outside the count test, so it still applies on contacts after the first.
        if (hit.destroyOnGroundCollision) destroy = true;
    }
    if (hit.hitShieldThisFrame) {
        hit.hitShieldThisFrame = false;
        if (BlockedDamageTextPooler* text = BlockedDamageTextPooler::Instance())
            text->CreateInstance(H, 1.5f);
        if (hit.projectileType == ProjectileType::Bullet || hit.projectileType == ProjectileType::Arrow) {
            if (SmallShieldImpactPooler* impact = SmallShieldImpactPooler::Instance())
                impact->CreateInstance(H, LookRotation(N));
        } else if (hub) {
            hub->CreateBigEnemyImpact(H, N, 1.0f);
        }
        // Shields share the ground's setting; destroyOnBigEnemyCollision is not consulted for
        // them.
        if (hit.destroyOnGroundCollision) destroy = true;
    }
    if (hit.hitBigEnemyThisFrame) {
        hit.hitBigEnemyThisFrame = false;
        if (EnemyHitPooler* hits = EnemyHitPooler::Instance()) hits->CreateInstance(p);
        // Only shows the number: this solver writes no Health, which the trigger and splash
        // systems do.
        if (HitDamageNumberPooler* numbers = HitDamageNumberPooler::Instance())
            numbers->CreateInstance(p, damage, 0.0f);
        if (hub) {
            hub->CreateBigEnemyImpact(H, N, hit.explosionFxSize);
            if (hit.createSplash)
                hub->CreateSplashHitAt(H, hit.splashRadius, 10.0f, DamageType::Physic, 0.05f);
        }
        FirstHit(world, e, true);
        if (hit.destroyOnBigEnemyCollision) destroy = true;
        // Marks only a low hit, straight below the projectile at a fixed height of 0.03, which
        // takes the ground to be at y 0.
        if (p.y < 1.0f) GroundMark(glm::vec3(p.x, 0.03f, p.z), LookRotation(kUp, kSide), hit.explosionFxSize);
    }
    if (hit.makeItExplode || hit.hitAnyEnemyThisFrame) {
        // A crowd hit records no contact point: the burst is where the projectile is, not at a
        // stale or default hit point.
        const bool crowdHit = !hit.makeItExplode;
        // When a fuse and a crowd hit fall in one frame the fuse wins, and the recorded point and
        // normal are used.
        const glm::vec3 at = crowdHit ? p : H;
        const glm::vec3 normal = crowdHit ? kUp : N;
        hit.makeItExplode = false;
        hit.hitAnyEnemyThisFrame = false;
        if (crowdHit) {
            hit.hitPoint = at;
            hit.hitNormal = normal;
        }
        if (hub) {
            // Height picks the effect, and the mark below has its own limit: at y 1.5 there is a
            // ground explosion and a mark, at 2.5 an impact in the air and still a mark, at 4 the
            // impact alone.
            if (p.y < 2.0f)
                hub->CreateGroundExplosionFx(at, kUp, hit.explosionFxSize, hit.createSlowmo);
            else
                hub->CreateBigEnemyImpact(at, normal, hit.explosionFxSize);
            if (hit.createSplash) {
                hub->CreateSplashHitAt(at, hit.splashRadius, damage, DamageType::Physic, 0.05f);
                hub->CreatePhysicSplashAt(at, hit.splashRadius, hit.hitImpactForce);
            }
        }
        // A burst ends the projectile whatever its destroyOn settings say.
        destroy = true;
        if (p.y < 3.0f) GroundMark(glm::vec3(p.x, 0.03f, p.z), LookRotation(kUp, kSide), hit.explosionFxSize);
    }
    // Stores the cleared flags and the raised count; without this the same hit would be solved
    // again next frame.
    world.Set(e, hit);
    // Fetched only now, after the last entity was created. It is only ever set to true here, so a
    // request made by a stopper in the event stage stands.
    if (destroy) world.Get<ForceDestroy>(e).mustDestroy = true;
}

// [SECTION] Twins

void ProjectileUpdateSystem::OnCreate() {
    query = &GetEntityQuery(
        GetWorld().Query().All<ProjectileUpdateTag, engine::Position, HybridProjectileLink>());
}

void ProjectileUpdateSystem::OnUpdate() {
    query->ForEach([](const engine::Position& p, const HybridProjectileLink& link) {
        // The entity leads and the twin follows; an entity whose twin is gone is skipped.
        if (Projectile* twin = link.linkedMono.Get()) twin->UpdateProjectile(p.value);
    });
}
