// Big enemies in a battle: one whole headless frame (frame callbacks with the agents' animators
// and gauges, routines, the entity systems with both syncs, the physics step, the interface
// layout) with 50 big enemies among 5,000 marching crowd enemies, on one core; and the same frame
// without the big enemies, so their share shows.
#include <benchmark/benchmark.h>

#include <chrono>

#include <tbb/global_control.h>

#include "battle/agents/SingleAgent.h"
#include "battle/ecs/EntityComponents.h"
#include "battle/ecs/GameSystemOrder.h"
#include "battle/ecs/WorldServices.h"
#include "battle/hybrid/HybridLinks.h"
#include "battle/hybrid/HybridSpawners.h"
#include "content/BattleContent.h"
#include "content/BigEnemies.h"
#include "engine/EngineModules.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ecs/Components.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/time/FrameLoop.h"

#include "support/BattleWorld.h"

using engine::Entity;
using engine::World;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kCrowd = 5000;
constexpr int kBig = 50;

using Battle = bench::BattleWorld;

Entity Soldier(World& world, glm::vec3 at) {
    const Entity e = world.CreateEntity(engine::Position{at}, engine::Rotation{}, MoveSpeed{3.0f},
                                        MoveForward{{0.0f, 0.0f, -1.0f}}, Health{100.0f, DamageType::Physic},
                                        EnemyTag{}, CrowdMember{}, ForceDestroy{},
                                        EnemyZoneDamage{1, true, false, glm::vec3(0.0f)});
    content::AddEnemyBody(e, world, EnemyType::Basic);
    return e;
}

glm::vec3 CrowdSlot(int i, float z0) {
    return {float(i % 100) * 0.8f - 40.0f, 0.0f, z0 + float(i / 100) * 2.0f};
}

// Argument: big enemies in the field (half of them striking the wall, half marching).
void BM_BigEnemyBattleFrame(benchmark::State& state) {
    Battle battle;
    World& world = World::Default();
    const int big = int(state.range(0));
    engine::SceneObject& host = engine::SceneObject::Create("HalfBossSpawner");
    HybridEnemySpawner& spawner = host.AddComponent<HybridEnemySpawner>();
    spawner.destroyLinkecMonoWhenEntityIs = true;
    spawner.spawnTemplate = content::HybridEnemyTemplate(EnemyType::HalfBoss, 0.5f, 1000000);
    engine::FrameLoop::RunFrame();  // the spawner converts its template
    for (int i = 0; i < big; ++i) {
        const Entity e = spawner.SpawnOne({float(i % 25) * 3.0f - 36.0f, 0.0f, 40.0f + float(i / 25) * 8.0f},
                                          {0.0f, 0.0f, -1.0f});
        world.Set(e, MoveSpeed{0.5f});
        if (i % 2 == 0)
            if (SingleEnemy* agent = world.Get<HybridEnemyLink>(e).linkedMono.Get()) agent->Attack();
    }
    for (int i = 0; i < kCrowd; ++i) Soldier(world, CrowdSlot(i, 30.0f));
    engine::EntityQuery crowd = world.Query().All<CrowdMember>().Build();
    engine::FrameLoop::StepFrames(300);  // past the gauges' delay, into the attack loops
    double total = 0, frames = 0;
    for (auto _ : state) {
        // Keep 5,000 soldiers marching (not timed): those at the wall are replaced at the back.
        for (size_t n = crowd.Count(); n < size_t(kCrowd); ++n) Soldier(world, CrowdSlot(int(n), 230.0f));
        const auto a = Clock::now();
        engine::FrameLoop::RunFrame();
        const auto b = Clock::now();
        total += std::chrono::duration<double, std::milli>(b - a).count();
        frames += 1;
        state.SetIterationTime(std::chrono::duration<double>(b - a).count());
    }
    state.counters["frame_ms"] = total / frames;
    state.counters["target_frame_ms"] = 2.5;
    state.counters["big_enemies"] = big;
    state.counters["crowd"] = double(crowd.Count());
    // What the timed frames held: live agents, their gauges shown, those striking the wall.
    int agents = 0, gauges = 0, attacking = 0;
    world.Query().All<HybridEnemyLink>().Build().ForEach([&](const HybridEnemyLink& link) {
        const SingleEnemy* agent = link.linkedMono.Get();
        if (!agent) return;
        ++agents;
        gauges += agent->uiCanvas.Get() && agent->uiCanvas.Get()->ActiveSelf();
        attacking += agent->isAttacking;
    });
    state.counters["agents"] = agents;
    state.counters["gauges_shown"] = gauges;
    state.counters["attacking"] = attacking;
}
BENCHMARK(BM_BigEnemyBattleFrame)->Arg(kBig)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
