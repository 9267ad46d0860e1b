/*
 * Carries physics contacts from entities to scene objects in two stages. The event systems walk
 * the contact buffers and only write numbers and flags into components. The solver systems then
 * collect and reset those values, and call the scene objects once their queries have finished. A
 * flag stays up until its solver runs, so each event system should be updated before its solver
 * for the reaction to come in the same frame.
 */
#include "battle/zone/ZoneSystems.h"

#include "battle/events/SceneEventHandler.h"
#include "battle/hybrid/HybridLinks.h"
#include "battle/physics/ContactEventBuffers.h"
#include "battle/player/PlayerProtectedZone.h"
#include "battle/zone/Shield.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/Jobs.h"

using engine::ChunkView;
using engine::Entity;

// [SECTION] Zone

void ProtectedZoneTriggerEventSystem::OnCreate() {
    // An enemy must carry all four components to be matched, ForceDestroy included, because the
    // job writes its flag.
    zoneQuery = &GetEntityQuery(
        GetWorld().Query().All<EnemyZoneDamage, ForceDestroy, engine::Position, TriggerEventBufferElement>());
    preZoneQuery = &GetEntityQuery(GetWorld().Query().All<EnemyPreZone, TriggerEventBufferElement>());
}

void ProtectedZoneTriggerEventSystem::OnUpdate() {
    engine::World& world = GetWorld();
    // One worker each: the zone job adds into the zone entity through lookups.
    engine::ParallelForChunks(
        *zoneQuery,
        [&world](const ChunkView& c) {
            const EnemyZoneDamage* damage = c.Get<const EnemyZoneDamage>().data();
            ForceDestroy* destroy = c.Get<ForceDestroy>().data();
            const auto buffers = c.GetBuffers<TriggerEventBufferElement>();
            for (uint32_t i = 0; i < c.Count(); ++i)
                for (const TriggerEventBufferElement& entry : buffers[i]) {
                    // Only the moment of entry counts; accepting Stay as well would charge the
                    // same enemy again in each frame it spends inside.
                    if (entry.State != PhysicsEventState::Enter) continue;
                    ProtectedZone* zone = world.TryGet<ProtectedZone>(entry.Entity);
                    if (!zone) continue;
                    // Damage adds up on the zone entity: enemies worth 10 and 15 entering together
                    // leave 25 for the solver. This shared sum is why the job must stay
                    // sequential.
                    zone->damageTaken += damage[i].damage;
                    if (damage[i].destroyOnHitZone) destroy[i].mustDestroy = true;
                }
        },
        engine::JobMode::Sequential);
    engine::ParallelForChunks(
        *preZoneQuery,
        [&world](const ChunkView& c) {
            EnemyPreZone* pre = c.Get<EnemyPreZone>().data();
            const auto buffers = c.GetBuffers<TriggerEventBufferElement>();
            for (uint32_t i = 0; i < c.Count(); ++i)
                for (const TriggerEventBufferElement& entry : buffers[i])
                    if (entry.State == PhysicsEventState::Enter && world.Has<ProtectedPreZone>(entry.Entity))
                        pre[i].hasHitPreZone = true;
        },
        engine::JobMode::Sequential);
}

void ProtectedZoneTriggerSolverSystem::OnCreate() {
    zones = &GetEntityQuery(GetWorld().Query().All<ProtectedZone>());
    stoppers = &GetEntityQuery(GetWorld().Query().All<EnemyZoneDamage, EnemyPreZone, MoveSpeed>());
}

void ProtectedZoneTriggerSolverSystem::OnUpdate() {
    // The sums are taken out and reset before any scene call. If no hub or zone object exists, the
    // damage of that frame is dropped, not kept for later.
    damages.clear();
    zones->ForEach([this](ProtectedZone& zone) {
        if (zone.damageTaken <= 0) return;
        damages.push_back(zone.damageTaken);
        zone.damageTaken = 0;
    });
    if (!damages.empty()) {
        SceneEventHandler* hub = SceneEventHandler::Instance();
        PlayerProtectedZone* zone = hub ? hub->GetProtectedZone() : nullptr;
        if (zone)
            for (int damage : damages) zone->DamageOnEnter(damage);
    }
    engine::World& world = GetWorld();
    attackers.clear();
    stoppers->ForEach([&](Entity e, EnemyPreZone& pre, MoveSpeed& speed) {
        // The flag is lowered as it is read, so one entry gives one stop and one attack. Each
        // flagged enemy is halted, but only those with a HybridEnemyLink go on to attack.
        if (!pre.hasHitPreZone) return;
        pre.hasHitPreZone = false;
        speed.Value = 0.0f;
        if (world.Has<HybridEnemyLink>(e)) attackers.push_back(e);
    });
    // Attacks wait until the query is done, and the link is looked up again here, so an enemy
    // without its link or scene object by then is passed over.
    for (Entity e : attackers)
        if (const HybridEnemyLink* link = world.TryGet<HybridEnemyLink>(e))
            if (SingleEnemy* enemy = link->linkedMono.Get()) enemy->Attack();
}

// [SECTION] Shields

void ShieldCollisionEventSystem::OnCreate() {
    query = &GetEntityQuery(GetWorld().Query().All<ShieldTag, CollisionEventBufferElement>());
}

void ShieldCollisionEventSystem::OnUpdate() {
    engine::World& world = GetWorld();
    engine::ParallelForChunks(
        *query,
        [&world](const ChunkView& c) {
            ShieldTag* tag = c.Get<ShieldTag>().data();
            const auto buffers = c.GetBuffers<CollisionEventBufferElement>();
            // Unlike the zone, a lasting contact counts too, so a projectile resting on the shield
            // raises the flag in each frame it stays.
            for (uint32_t i = 0; i < c.Count(); ++i)
                for (const CollisionEventBufferElement& entry : buffers[i])
                    if ((entry.State == PhysicsEventState::Enter || entry.State == PhysicsEventState::Stay) &&
                        world.Has<ProjectileTag>(entry.Entity))
                        tag[i].hitThisFrame = true;
        },
        engine::JobMode::Sequential);
}

void ShieldCollisionSolverSystem::OnCreate() {
    query = &GetEntityQuery(GetWorld().Query().All<ShieldTag>());
}

void ShieldCollisionSolverSystem::OnUpdate() {
    hit.clear();
    query->ForEach([this](Entity e, ShieldTag& tag) {
        if (!tag.hitThisFrame) return;
        // Lowered before the reactions run. Three projectiles in one frame set the same flag and
        // lead to a single BeenHit().
        tag.hitThisFrame = false;
        hit.push_back(e);
    });
    engine::World& world = GetWorld();
    for (Entity e : hit) {
        // A shield whose scene object is gone (or carries no Shield) is skipped.
        const MonoSyncRef* ref = world.TryGet<MonoSyncRef>(e);
        engine::SceneObject* obj = ref ? ref->target.Get() : nullptr;
        if (Shield* shield = obj ? obj->TryGetComponent<Shield>() : nullptr) shield->BeenHit();
    }
}
