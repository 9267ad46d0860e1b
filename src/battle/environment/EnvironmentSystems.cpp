/*
 * Carries a projectile's contact with a tree through to a falling cut tree, in four systems that
 * hand over by component flags and short-lived splash entities. Trigger events mark the tree, the
 * next system turns each marked tree into one splash, the splash solver writes a push into the
 * bendable entities within reach, and the bend solver asks the hub for a cut tree. Each flag is
 * cleared by the system that consumes it. Work that goes through the hub waits until the query has
 * finished.
 */
#include "battle/environment/EnvironmentSystems.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "battle/events/SceneEventHandler.h"
#include "battle/physics/ContactEventBuffers.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/Jobs.h"

using engine::ChunkView;
using engine::Entity;

// [SECTION] Trees hit by projectiles

void TreeTriggerEventSystem::OnCreate() {
    query = &GetEntityQuery(GetWorld().Query().All<Tree, TriggerEventBufferElement>());
}

void TreeTriggerEventSystem::OnUpdate() {
    engine::World& world = GetWorld();
    engine::ParallelForChunks(
        *query,
        [&world](const ChunkView& c) {
            Tree* tree = c.Get<Tree>().data();
            const auto buffers = c.GetBuffers<TriggerEventBufferElement>();
            for (uint32_t i = 0; i < c.Count(); ++i)
                for (const TriggerEventBufferElement& entry : buffers[i]) {
                    // Only entering counts, so a projectile that stays inside the trigger does not
                    // hit again.
                    if (entry.State != PhysicsEventState::Enter || !world.Has<ProjectileTag>(entry.Entity))
                        continue;
                    const engine::Position* at = world.TryGet<engine::Position>(entry.Entity);
                    // Either lookup may be null: without a Position the hit is placed at the
                    // origin, without a ProjectileHit its force is 0, and the tree is marked all
                    // the same.
                    const ProjectileHit* hit = world.TryGet<ProjectileHit>(entry.Entity);
                    // The last projectile of the frame wins.
                    tree[i].hitPosition = at ? at->value : glm::vec3(0.0f);
                    tree[i].isHitThisFrame = true;
                    tree[i].hitForce = hit ? hit->hitImpactForce : 0.0f;
                }
        },
        engine::JobMode::Sequential);
}

void TreeTriggerSolverSystem::OnCreate() {
    query = &GetEntityQuery(GetWorld().Query().All<Tree>());
}

void TreeTriggerSolverSystem::OnUpdate() {
    hits.clear();
    query->ForEach([this](Tree& tree) {
        if (!tree.isHitThisFrame) return;
        // Cleared even when there is no hub below, so a hit is used up now rather than firing in a
        // later frame.
        tree.isHitThisFrame = false;
        hits.push_back(tree);
    });
    // Splash entities are made once the query is done.
    SceneEventHandler* hub = SceneEventHandler::Instance();
    if (!hub) return;
    for (const Tree& tree : hits) hub->CreatePhysicSplashAt(tree.hitPosition, kHitSplashRadius, tree.hitForce);
}

// [SECTION] Physics splashes

void PhysicSplashSolverSystem::OnCreate() {
    splashes = &GetEntityQuery(GetWorld().Query().All<PhysicSplash, engine::Position>());
    bendables = &GetEntityQuery(GetWorld().Query().All<PhysicBend, engine::Position>());
}

void PhysicSplashSolverSystem::OnUpdate() {
    centres.clear();
    values.clear();
    splashes->ForEach([this](const PhysicSplash& splash, const engine::Position& p) {
        centres.push_back(p.value);
        values.push_back(splash);
    });
    if (centres.empty()) return;
    // The jobs hold plain pointers, so neither vector may change until they finish. Entry k of
    // both arrays describes the same splash.
    const glm::vec3* s = centres.data();
    const PhysicSplash* v = values.data();
    const size_t n = centres.size();
    engine::ParallelForChunks(*bendables, [s, v, n](const ChunkView& c) {
        PhysicBend* bend = c.Get<PhysicBend>().data();
        const engine::Position* position = c.Get<const engine::Position>().data();
        for (uint32_t i = 0; i < c.Count(); ++i) {
            const glm::vec3 p = position[i].value;
            for (size_t k = 0; k < n; ++k) {
                const glm::vec3 away = p - s[k];
                const float d2 = glm::dot(away, away);
                // Comparing squares saves the root for misses, and the edge counts as inside: at
                // offset (3, 0, 4) d2 is 25, which a radius of 5 still reaches. The negated test
                // also skips a NaN distance.
                if (!(d2 <= v[k].radius * v[k].radius)) continue;
                // Centred exactly on the entity, the push goes straight up.
                const glm::vec3 direction = d2 > 0.0f ? away / std::sqrt(d2) : glm::vec3(0.0f, 1.0f, 0.0f);
                bend[i].isAffectedByForceThisFrame = true;
                // Pushes are not summed and do not weaken with distance: when several splashes
                // reach an entity, the last one gathered overwrites the others.
                bend[i].force = direction * v[k].force;
                bend[i].forceEpicenter = s[k];
            }
        }
    });
}

// [SECTION] Bent entities

void PhysicBendSolverSystem::OnCreate() {
    query = &GetEntityQuery(
        GetWorld().Query().All<PhysicBend, engine::Position, engine::Rotation, ForceDestroy>());
}

void PhysicBendSolverSystem::OnUpdate() {
    engine::World& world = GetWorld();
    falls.clear();
    query->ForEach([&](Entity e, PhysicBend& bend, const engine::Position& p, const engine::Rotation& r,
                       const ForceDestroy& destroy) {
        if (!bend.isAffectedByForceThisFrame) return;
        // Cleared before both tests below, so a push on a dying entity, or on a bendable that is
        // not a tree, is dropped instead of waiting.
        bend.isAffectedByForceThisFrame = false;
        // A tree already going falls once.
        if (destroy.mustDestroy) return;
        if (const Tree* tree = world.TryGet<Tree>(e))
            falls.push_back({e, tree->treeIndex, p.value, r.value, bend.force, bend.forceEpicenter});
    });
    SceneEventHandler* hub = SceneEventHandler::Instance();
    for (const Fall& f : falls) {
        // Without a hub or a cut-tree template the tree stays standing rather than vanish.
        if (!hub || !hub->CreateCutTree(f.treeIndex, f.position, f.rotation, f.force, f.epicenter)) continue;
        // Set only once the cut tree exists. Until the entity is gone, this also makes the check
        // above ignore further pushes.
        world.Get<ForceDestroy>(f.entity).mustDestroy = true;
    }
}
