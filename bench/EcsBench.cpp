// Entity world timings: the forward-move loop against plain arrays, template batches, a crowd frame,
// and the byte size of a crowd enemy's components.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/ecs/CommandBuffer.h"
#include "engine/ecs/System.h"
#include "engine/ecs/World.h"

#include "support/AllocationCounter.h"

using bench::allocations;

using namespace engine;

namespace {

// Stand-ins with the game's field layouts.
struct MoveSpeed { float Value = 0; };
struct MoveForward { glm::vec3 forwardDirection{0}; };
struct OrientToward { glm::vec3 direction{0, 0, -1}; };
struct SinusoidDirection { float amplitude = 0; float period = 1; };
struct TimeToLive { float Value = 0; };
struct ForceDestroy { bool mustDestroy = false; };
struct Health { float Value = 1; int32_t lastDamageType = 0; };
struct EnemyTag { bool isBigEnemy = false; bool isChest = false; };
struct Damageable { bool Value = false; };
struct CrowdMember { int32_t type = 0; bool isAlly = false; };
struct SpawnGroup { int32_t spawner = 0; int32_t spawnGroup = 0; };
struct EnemyPreZone { bool hasHitPreZone = false; };
struct EnemyZoneDamage { int32_t damage = 1; bool destroyOnHitZone = true; bool hasHit = false; glm::vec3 hitZonePosition{0}; };
struct TriggerEventBufferElement {
    static constexpr uint32_t kBufferInlineCapacity = 2;
    Entity entity;
    int32_t state = 0;
    bool isStale = false;
};

constexpr float kDt = 1.0f / 60.0f;

// -- forward move: entity world vs plain arrays --

void BM_MoveForwardEntityWorld(benchmark::State& state) {
    World world;
    for (int i = 0; i < 100000; ++i)
        world.CreateEntity(Position{{float(i), 0, 0}}, Rotation{}, MoveSpeed{3.0f + float(i % 5)},
                           MoveForward{{0, 0, -1}});
    EntityQuery q = world.Query().All<Position, MoveSpeed, MoveForward>().Build();
    for (auto _ : state) {
        q.ForEachChunk([](const ChunkView& c) {
            Position* p = c.Get<Position>().data();
            const MoveSpeed* s = c.Get<const MoveSpeed>().data();
            const MoveForward* f = c.Get<const MoveForward>().data();
            const uint32_t n = c.Count();
            for (uint32_t i = 0; i < n; ++i) p[i].value += f[i].forwardDirection * (s[i].Value * kDt);
        });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_MoveForwardEntityWorld);

void BM_MoveForwardEntityWorldPerEntity(benchmark::State& state) {
    World world;
    for (int i = 0; i < 100000; ++i)
        world.CreateEntity(Position{{float(i), 0, 0}}, Rotation{}, MoveSpeed{3.0f + float(i % 5)},
                           MoveForward{{0, 0, -1}});
    EntityQuery q = world.Query().All<Position, MoveSpeed, MoveForward>().Build();
    for (auto _ : state) {
        q.ForEach([](Position& p, const MoveSpeed& s, const MoveForward& f) {
            p.value += f.forwardDirection * (s.Value * kDt);
        });
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_MoveForwardEntityWorldPerEntity);

void BM_MoveForwardPlainArrays(benchmark::State& state) {
    std::vector<Position> p(100000);
    std::vector<Rotation> r(100000);
    std::vector<MoveSpeed> s(100000);
    std::vector<MoveForward> f(100000);
    for (int i = 0; i < 100000; ++i) {
        p[i].value = {float(i), 0, 0};
        s[i].Value = 3.0f + float(i % 5);
        f[i].forwardDirection = {0, 0, -1};
    }
    benchmark::DoNotOptimize(r.data());
    for (auto _ : state) {
        Position* pp = p.data();
        const MoveSpeed* ps = s.data();
        const MoveForward* pf = f.data();
        for (size_t i = 0; i < 100000; ++i) pp[i].value += pf[i].forwardDirection * (ps[i].Value * kDt);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_MoveForwardPlainArrays);

// -- template batches --

Entity MakeCrowdTemplate(World& world) {
    Entity root = world.CreateEntity(Position{}, Rotation{}, Scale{}, PhysicsCollider{}, LodGroup{}, MoveSpeed{},
                                     MoveForward{}, EnemyTag{}, Damageable{}, CrowdMember{}, TimeToLive{20},
                                     Health{}, EnemyZoneDamage{}, EnemyPreZone{}, ForceDestroy{}, SpawnGroup{},
                                     Prefab{});
    world.AddBuffer<TriggerEventBufferElement>(root);
    world.AddBuffer<LinkedEntityGroup>(root).Add({root});
    for (uint32_t level = 0; level < 4; ++level) {
        Entity child = world.CreateEntity(Position{}, Rotation{}, Scale{}, LocalToWorld{}, Parent{root},
                                          LodMember{root, 1u << level}, RenderMesh{level, level, glm::vec4(1)},
                                          Prefab{});
        world.GetBuffer<LinkedEntityGroup>(root).Add({child});
    }
    return root;
}

void BM_InstantiateBatch1000With4Children(benchmark::State& state) {
    World world;
    Entity prefab = MakeCrowdTemplate(world);
    std::vector<Entity> batch(1000);
    world.Instantiate(prefab, batch);  // chunks and scratch exist from here on
    world.Destroy(batch);
    size_t allocationsInBatches = 0;
    for (auto _ : state) {
        size_t before = allocations.load();
        world.Instantiate(prefab, batch);
        allocationsInBatches += allocations.load() - before;
        state.PauseTiming();
        world.Destroy(batch);
        state.ResumeTiming();
    }
    state.counters["allocationsPerBatch"] = double(allocationsInBatches) / double(state.iterations());
    state.counters["entitiesPerBatch"] = 5000;
}
BENCHMARK(BM_InstantiateBatch1000With4Children)->Unit(benchmark::kMicrosecond);

// -- a crowd frame: move, weave, orient, timed destroy through the end-of-simulation buffer --

class MoveForwardSystem : public SystemBase {
    void OnCreate() override { q = &GetEntityQuery(GetWorld().Query().All<Position, MoveSpeed, MoveForward>()); }
    void OnUpdate() override {
        const float dt = Time().deltaTime;
        q->ForEachChunk([dt](const ChunkView& c) {
            Position* p = c.Get<Position>().data();
            const MoveSpeed* s = c.Get<const MoveSpeed>().data();
            const MoveForward* f = c.Get<const MoveForward>().data();
            for (uint32_t i = 0; i < c.Count(); ++i) p[i].value += f[i].forwardDirection * (s[i].Value * dt);
        });
    }
    EntityQuery* q = nullptr;
};

class SinusoidMovementSystem : public SystemBase {
    void OnCreate() override {
        q = &GetEntityQuery(GetWorld().Query().All<MoveForward, OrientToward, SinusoidDirection>());
    }
    void OnUpdate() override {
        const double t = Time().elapsedTime;
        const glm::vec3 d(0, 0, -1);
        q->ForEachChunk([t, d](const ChunkView& c) {
            MoveForward* f = c.Get<MoveForward>().data();
            OrientToward* o = c.Get<OrientToward>().data();
            const SinusoidDirection* s = c.Get<const SinusoidDirection>().data();
            for (uint32_t i = 0; i < c.Count(); ++i) {
                float x = s[i].amplitude * float(std::cos(t * 6.28 / double(s[i].period)));
                glm::vec3 v(x, d.y, d.z);
                f[i].forwardDirection = v;
                o[i].direction = v / glm::length(v);
            }
        });
    }
    EntityQuery* q = nullptr;
};

class OrientTowardSystem : public SystemBase {
    void OnCreate() override { q = &GetEntityQuery(GetWorld().Query().All<Rotation, OrientToward>()); }
    void OnUpdate() override {
        q->ForEachChunk([](const ChunkView& c) {
            Rotation* r = c.Get<Rotation>().data();
            const OrientToward* o = c.Get<const OrientToward>().data();
            for (uint32_t i = 0; i < c.Count(); ++i) {
                glm::vec3 forward = o[i].direction;
                glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
                glm::vec3 up = glm::cross(forward, right);
                r[i].value = glm::quat_cast(glm::mat3(right, up, forward));
            }
        });
    }
    EntityQuery* q = nullptr;
};

class TimedDestroySystem : public SystemBase {
    void OnCreate() override { q = &GetEntityQuery(GetWorld().Query().All<TimeToLive>()); }
    void OnUpdate() override {
        const float dt = Time().deltaTime;
        EntityCommandBuffer& commands = GetWorld().EndSimulationCommands();
        q->ForEachChunk([&](const ChunkView& c) {
            TimeToLive* ttl = c.Get<TimeToLive>().data();
            const Entity* es = c.Entities().data();
            for (uint32_t i = 0; i < c.Count(); ++i) {
                ttl[i].Value -= dt;
                if (ttl[i].Value <= 0) commands.Destroy(es[i]);
            }
        });
    }
    EntityQuery* q = nullptr;
};

void BM_CrowdFrame10000(benchmark::State& state) {
    World world;
    world.GetOrCreateSystem<MoveForwardSystem>();
    world.GetOrCreateSystem<SinusoidMovementSystem>();
    world.GetOrCreateSystem<OrientTowardSystem>();
    world.GetOrCreateSystem<TimedDestroySystem>();
    world.SetOrder(SystemGroup::Simulation,
                   {SystemOrderEntry::Of<MoveForwardSystem>(), SystemOrderEntry::Of<OrientTowardSystem>(),
                    SystemOrderEntry::Of<TimedDestroySystem>(), SystemOrderEntry::Of<SinusoidMovementSystem>()});
    Entity prefab = world.CreateEntity(Position{}, Rotation{}, MoveSpeed{3}, MoveForward{{0, 0, -1}}, OrientToward{},
                                       SinusoidDirection{1.5f, 2.0f}, TimeToLive{}, Prefab{});
    std::vector<Entity> spawned(10000);
    world.Instantiate(prefab, spawned);
    for (size_t i = 0; i < spawned.size(); ++i) {
        world.Get<TimeToLive>(spawned[i]).Value = 0.5f + float(i % 600) / 60.0f;  // about 17 expire per frame
        world.Get<Position>(spawned[i]).value = {float(i % 100), 0, float(i / 100)};
    }
    EntityQuery living = world.Query().All<TimeToLive>().Build();
    std::vector<Entity> refill;
    refill.reserve(10000);
    long frame = 0;
    size_t destroyed = 0;
    size_t frameAllocations = 0;
    for (auto _ : state) {
        ++frame;
        size_t allocationsBefore = allocations.load();
        size_t before = living.Count();
        world.UpdateSimulationGroup(WorldTime{kDt, double(frame) * kDt});
        size_t after = living.Count();
        destroyed += before - after;
        // The spawner keeps the crowd at 10,000.
        refill.resize(10000 - after);
        world.Instantiate(prefab, refill);
        for (Entity e : refill) world.Get<TimeToLive>(e).Value = 10.0f;
        if (frame > 10) frameAllocations += allocations.load() - allocationsBefore;
    }
    state.counters["destroyedPerFrame"] = double(destroyed) / double(state.iterations());
    state.counters["allocationsPerFrame"] = double(frameAllocations) / double(state.iterations());
}
BENCHMARK(BM_CrowdFrame10000)->Unit(benchmark::kMicrosecond);

// -- bytes of a typical crowd enemy (the root; its level-of-detail children are separate entities) --

void BM_CrowdEnemyFootprint(benchmark::State& state) {
    World world;
    Entity prefab = MakeCrowdTemplate(world);
    Entity enemy = world.Instantiate(prefab);
    const Archetype* archetype = nullptr;
    for (const auto& a : world.Archetypes())
        if (a->Has(TypeId<EnemyTag>()) && !a->isPrefab) archetype = a.get();
    for (auto _ : state) benchmark::DoNotOptimize(world.Get<Health>(enemy));
    uint32_t values = 0, buffers = 0;
    for (const ChunkColumn& c : archetype->columns)
        (c.info->kind == ComponentKind::Buffer ? buffers : values) += c.size;
    state.counters["valueBytes"] = values;
    state.counters["bufferBytes"] = buffers;
    state.counters["chunkBytesPerEntity"] = archetype->BytesPerEntity();
    state.counters["entitiesPerChunk"] = archetype->capacity;
}
BENCHMARK(BM_CrowdEnemyFootprint)->Iterations(1);

}  // namespace
