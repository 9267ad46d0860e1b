/*
 * Turns two conditions, a destroy mark and health at or below zero, into recorded destructions and
 * their side effects. OnUpdate first copies what it needs from the chunks into two lists and only
 * then acts on them, so the chunk walks are over before scene code is called. Marked entities are
 * just destroyed, while each death goes through Kill. Components stay readable for the whole
 * update because the destructions wait in the post-update command buffer.
 */
#include "battle/damage/RemoveDestroyedEntitiesSystem.h"

#include "battle/events/SceneEventHandler.h"
#include "battle/hybrid/HybridLinks.h"
#include "engine/ecs/Components.h"
#include "flow/level/EnemyCrowdChecker.h"
#include "foundation/pool/EffectPoolers.h"

using engine::ChunkView;
using engine::Entity;

// Both queries require a Position, so an entity without one is collected by neither pass.
void RemoveDestroyedEntitiesSystem::OnCreate() {
    marked = &GetEntityQuery(GetWorld().Query().All<ForceDestroy, engine::Position>());
    living = &GetEntityQuery(GetWorld().Query().All<Health, engine::Position>());
}

void RemoveDestroyedEntitiesSystem::OnUpdate() {
    removals.clear();
    deaths.clear();
    marked->ForEachChunk([this](const ChunkView& c) {
        const ForceDestroy* fd = c.Get<const ForceDestroy>().data();
        const Entity* entities = c.Entities().data();
        const uint32_t n = c.Count();
        for (uint32_t i = 0; i < n; ++i)
            if (fd[i].mustDestroy) removals.push_back(entities[i]);
    });
    living->ForEachChunk([this](const ChunkView& c) {
        const Health* health = c.Get<const Health>().data();
        const engine::Position* position = c.Get<const engine::Position>().data();
        const Entity* entities = c.Entities().data();
        // What a death leads to is known per chunk: its components are the archetype's.
        const CrowdMember* crowd = c.TryGet<const CrowdMember>().data();
        const bool counts = c.Has<EnemyTag>() && !c.Has<ChestTag>();
        // Lets Kill skip three component lookups for an entity that has no link.
        const bool linked = c.Has<HybridEnemyLink>() || c.Has<HybridAllyLink>() || c.Has<HybridBarrierAllyLink>();
        const uint32_t n = c.Count();
        for (uint32_t i = 0; i < n; ++i)
            if (health[i].Value <= 0.0f)
                deaths.push_back({entities[i], position[i].value, health[i].lastDamageType, crowd != nullptr,
                                  crowd ? crowd[i] : CrowdMember{}, counts, linked});
    });

    engine::World& world = GetWorld();
    engine::EntityCommandBuffer& commands = PostUpdateCommands();
    for (Entity e : removals) {
        if (const MonoSyncTransform* sync = world.TryGet<MonoSyncTransform>(e)) sync->Remove();
        commands.Destroy(e);  // destroying twice (both passes) is one destruction
    }
    // The hit-effect ring restarts its oldest object on every death; within one frame only the
    // last ring-size restarts can show, so the earlier ones only advance the ring.
    EnemyHitPooler* hits = EnemyHitPooler::Instance();
    // Without a pooler, or with an empty pool, the ring is 0 and firstShown equals the number of
    // deaths, so no death gets an effect and the modulo below is never taken by zero.
    const size_t ring = hits ? hits->instancePool.size() : 0;
    const size_t firstShown = deaths.size() > ring ? deaths.size() - ring : 0;
    // With a ring of 8, 11 deaths and the index at 6, firstShown is 3 and the index becomes (6 +
    // 3) % 8 = 1; deaths 3 to 10 then get the eight effects.
    if (hits && ring > 0) hits->currentPoolIndex = int((size_t(hits->currentPoolIndex) + firstShown) % ring);
    for (size_t i = 0; i < deaths.size(); ++i) Kill(deaths[i], hits && i >= firstShown ? hits : nullptr);
}

void RemoveDestroyedEntitiesSystem::Kill(const Death& death, EnemyHitPooler* hits) {
    engine::World& world = GetWorld();
    const glm::vec3 p = death.position;
    // The hub stays null for an entity without CrowdMember or when there is no handler; only the
    // body is skipped then, the steps below still run.
    if (SceneEventHandler* hub = death.hasCrowdMember ? SceneEventHandler::Instance() : nullptr) {
        const CrowdMember& member = death.crowdMember;
        const bool horse = member.type == CrowdMember::EnemyBodyType::Horseman;
        if (death.lastDamageType == DamageType::Physic) {
            hub->SpawnCrowdExplosion(p, 0.1f, 1, member.isAlly, horse ? 1.0f : 0.5f);
            if (horse) hub->SpawnHorseDeadBody(p, 1, 1.0f);
        } else if (death.lastDamageType == DamageType::Fire) {
            hub->SpawnCrowdInFire(p, 0.1f, 1, 0.3f);
            if (horse) hub->SpawnHorseDeadBody(p, 1, 1.0f);
        }
    }
    if (hits) hits->CreateInstance(p + glm::vec3(0.0f, 1.0f, 0.0f));
    PostUpdateCommands().Destroy(death.entity);
    if (death.countsAsKill) EnemyCrowdChecker::IncrementKill();
    // The destroy above is only recorded, so the link components can still be read here.
    if (!death.linked) return;
    // Only the first link found dies.
    if (const HybridEnemyLink* enemy = world.TryGet<HybridEnemyLink>(death.entity)) {
        if (SingleEnemy* agent = enemy->linkedMono.Get()) agent->Die();
    } else if (const HybridAllyLink* ally = world.TryGet<HybridAllyLink>(death.entity)) {
        if (SingleAlly* agent = ally->linkedMono.Get()) agent->Die();
    } else if (const HybridBarrierAllyLink* barrier = world.TryGet<HybridBarrierAllyLink>(death.entity)) {
        if (BarrierAlly* agent = barrier->linkedMono.Get()) agent->Die();
    }
}
