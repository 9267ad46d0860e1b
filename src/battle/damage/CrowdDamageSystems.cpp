/*
 * Carries damage between the crowds through components and leaves removal to others. The two
 * trigger systems read contact buffers, subtract from Health and raise flags that a solver uses up
 * later: damagedThisFrame here, hitAnyEnemyThisFrame in the projectile solver. So each trigger
 * system has to run before its solver for the answer to come in the same frame. Strikes and arrows
 * are first gathered in member vectors and handed to SceneEventHandler after the query ends,
 * because creating entities during a query would disturb it.
 */
#include "battle/damage/CrowdDamageSystems.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/ecs/CoreSystems.h"
#include "battle/events/SceneEventHandler.h"
#include "battle/hybrid/HybridLinks.h"
#include "battle/physics/ContactEventBuffers.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/Jobs.h"

using engine::ChunkView;
using engine::Entity;

// [SECTION] Enemies touched

void EnemyTriggerEventSystem::OnCreate() {
    query = &GetEntityQuery(
        GetWorld().Query().All<Health, EnemyTag, engine::Position, TriggerEventBufferElement>());
}

// Each contact counts by itself: two carriers entering in one frame both subtract, and health can
// drop below zero, as nothing clamps it here.
void EnemyTriggerEventSystem::OnUpdate() {
    engine::World& world = GetWorld();
    // One job: it writes other entities' ProjectileHit through lookups.
    engine::ParallelForChunks(
        *query,
        [&world](const ChunkView& c) {
            Health* health = c.Get<Health>().data();
            const EnemyTag* tag = c.Get<const EnemyTag>().data();
            const auto buffers = c.GetBuffers<TriggerEventBufferElement>();
            const uint32_t n = c.Count();
            for (uint32_t i = 0; i < n; ++i) {
                for (const TriggerEventBufferElement& entry : buffers[i]) {
                    // Enter only, so a carrier that stays inside the enemy hurts it once and not
                    // on every frame of overlap.
                    if (entry.State != PhysicsEventState::Enter) continue;
                    // Skipping the whole entry also skips the flag below, so an arrow touching the
                    // chest is not made to burst by it.
                    if (tag[i].isChest && world.Has<AllyProjectileTag>(entry.Entity)) continue;
                    if (const Damage* damage = world.TryGet<Damage>(entry.Entity)) {
                        health[i].Value -= damage->Value;
                        health[i].lastDamageType = damage->Type;
                    }
                    // Written on the projectile's entity, not the enemy's;
                    // ProjectileCollisionSolverSystem turns the flag into a burst.
                    if (ProjectileHit* hit = world.TryGet<ProjectileHit>(entry.Entity);
                        hit && hit->triggerAnyEnemy)
                        hit->hitAnyEnemyThisFrame = true;
                }
            }
        },
        engine::JobMode::Sequential);
}

// [SECTION] Allies touched

void AllyTriggerEventSystem::OnCreate() {
    query = &GetEntityQuery(
        GetWorld().Query().All<DamageTarget, Health, AllyTag, engine::Position, TriggerEventBufferElement>());
}

void AllyTriggerEventSystem::OnUpdate() {
    engine::World& world = GetWorld();
    engine::ParallelForChunks(
        *query,
        [&world](const ChunkView& c) {
            DamageTarget* target = c.Get<DamageTarget>().data();
            Health* health = c.Get<Health>().data();
            const auto buffers = c.GetBuffers<TriggerEventBufferElement>();
            const uint32_t n = c.Count();
            for (uint32_t i = 0; i < n; ++i)
                for (const TriggerEventBufferElement& entry : buffers[i]) {
                    if (entry.State != PhysicsEventState::Enter || !world.Has<EnemyTag>(entry.Entity))
                        continue;
                    const EnemyZoneDamage* zone = world.TryGet<EnemyZoneDamage>(entry.Entity);
                    if (!zone) continue;
                    // Health takes the sum while damageTaken keeps a single value: enemies worth 1
                    // and then 3 entering together cost 4 health and leave damageTaken at 3.
                    health[i].Value -= float(zone->damage);
                    target[i].damageTaken = float(zone->damage);  // the last contact wins
                    target[i].damagedThisFrame = true;
                }
        },
        engine::JobMode::Sequential);
}

void AllyTriggerSolverSystem::OnCreate() {
    query = &GetEntityQuery(
        GetWorld().Query().All<DamageTarget, AllyTag, Health, engine::Position, ForceDestroy>());
}

// An ally answers once per frame, however many enemies touched it, because the contacts share one
// flag.
void AllyTriggerSolverSystem::OnUpdate() {
    engine::World& world = GetWorld();
    strikes.clear();
    barriers.clear();
    query->ForEach([&](Entity e, DamageTarget& target, const engine::Position& p) {
        if (!target.damagedThisFrame) return;
        // Cleared before the hub is looked up, so without a hub the strike is dropped and does not
        // wait for a later frame.
        target.damagedThisFrame = false;
        if (const AllyMeleeAttack* melee = world.TryGet<AllyMeleeAttack>(e); melee && melee->createSplash)
            strikes.push_back({p.value, melee->splashRadius, melee->attackDamage});
        if (world.Has<HybridBarrierAllyLink>(e)) barriers.push_back(e);
    });
    SceneEventHandler* hub = SceneEventHandler::Instance();
    if (hub)
        for (const Strike& s : strikes)
            hub->CreateSplashHitAt(s.position, s.radius, s.damage, DamageType::Physic, 0.05f);
    // The link is looked up again by entity, since a pointer taken inside the query might not
    // survive the entities the strikes create.
    for (Entity e : barriers)
        if (const HybridBarrierAllyLink* link = world.TryGet<HybridBarrierAllyLink>(e))
            if (BarrierAlly* barrier = link->linkedMono.Get()) barrier->PlayScaleTween();
}

// [SECTION] Splashes

void SplashHitSolverSystem::OnCreate() {
    damageable = &GetEntityQuery(GetWorld().Query().All<Health, engine::Position, EnemyTag>());
    damaging = &GetEntityQuery(GetWorld().Query().All<SplashHit, engine::Position, Damage>());
}

// Copies the splashes into one flat list first, so the job over the enemies needs no lookups into
// other entities.
void SplashHitSolverSystem::OnUpdate() {
    splashes.clear();
    damaging->ForEachChunk([this](const ChunkView& c) {
        const SplashHit* hit = c.Get<const SplashHit>().data();
        const engine::Position* p = c.Get<const engine::Position>().data();
        const Damage* damage = c.Get<const Damage>().data();
        for (uint32_t i = 0; i < c.Count(); ++i)
            splashes.push_back({p[i].value, hit[i].radius * hit[i].radius, damage[i].Value, damage[i].Type});
    });
    if (splashes.empty()) return;
    const std::vector<Splash>& all = splashes;
    // Chunks can be worked on side by side: each writes only its own enemies' Health, and the list
    // is only read.
    engine::ParallelForChunks(*damageable, [&all](const ChunkView& c) {
        Health* health = c.Get<Health>().data();
        const engine::Position* p = c.Get<const engine::Position>().data();
        const uint32_t n = c.Count();
        for (uint32_t i = 0; i < n; ++i) {
            float sum = 0.0f;
            DamageType type = DamageType::Physic;
            const glm::vec3 at = p[i].value;
            for (const Splash& s : all) {
                const glm::vec3 d = at - s.position;
                // Compares squares to avoid a root: radius 5 is kept as 25, so an enemy at offset
                // (3, 0, 4) is just inside.
                if (glm::dot(d, d) <= s.radius2) {
                    sum += s.damage;
                    type = s.type;
                }
            }
            // One write per enemy: splashes of 10 and 25 over it take 35 at once. An enemy outside
            // every splash keeps its earlier lastDamageType.
            if (sum > 0.0f) {
                health[i].Value -= sum;
                health[i].lastDamageType = type;
            }
        }
    });
}

// [SECTION] Archers

void RangeAttackSystem::OnCreate() {
    query = &GetEntityQuery(GetWorld().Query().All<RangeAttack, engine::Position>());
}

void RangeAttackSystem::OnUpdate() {
    const float dt = Time().deltaTime;
    shots.clear();
    query->ForEach([&](RangeAttack& attack, const engine::Position& p) {
        attack.lifeTime += dt;
        // shootTimer stands still until the phase has passed, so the period comes on top of it:
        // phase 2 and frequency 1, from zero timers, give the first arrow just after 3 seconds.
        if (attack.phase >= attack.lifeTime) return;
        attack.shootTimer += dt;
        // The dt floor with a strict comparison keeps an archer from firing on two frames in a
        // row, however high its frequency. A frequency of 0 gives an infinite period, and it never
        // fires.
        if (!(attack.shootTimer > std::max(1.0f / attack.frequency, dt))) return;
        attack.shootTimer = 0.0f;
        // Two draws per shot, angle first, from the shared generator: adding or reordering a draw
        // changes every later shot.
        const float u1 = random.NextFloat();
        const float u2 = random.NextFloat();
        // Maps a draw in [0, 1) to [-1, 1): with 45 and 5, a draw of 0 gives 40 degrees and 0.5
        // gives 45.
        const float angle = attack.angle + attack.angleVariance * (2.0f * u1 - 1.0f);
        const float velocity = attack.velocity + attack.velocityVariance * (2.0f * u2 - 1.0f);
        // Turning about negative x lifts a +z direction towards +y, so a larger angle aims higher.
        const glm::vec3 direction = glm::angleAxis(glm::radians(angle), glm::vec3(-1.0f, 0.0f, 0.0f)) *
                                    GlobalEcsSettings::defaultAllyDirection;
        shots.push_back({p.value + attack.shootOriginOffset, direction, velocity});
    });
    // Arrows are entities: made once the query is done.
    if (SceneEventHandler* hub = SceneEventHandler::Instance())
        for (const Shot& s : shots) hub->SpawnAndFireArrow(s.position, s.direction, s.velocity);
}

// [SECTION] Big enemies

void BigEnemyHealthSystem::OnCreate() {
    query = &GetEntityQuery(GetWorld().Query().All<Health, EnemyTag, HybridEnemyLink>());
}

void BigEnemyHealthSystem::OnUpdate() {
    query->ForEach([](const Health& health, const HybridEnemyLink& link) {
        // The link may have lost its scene-side enemy; such an entity is passed over.
        if (SingleEnemy* enemy = link.linkedMono.Get()) enemy->SetHealth(health.Value);
    });
}
