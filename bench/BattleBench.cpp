// Battle entity timings: the forward-move system against plain arrays, a 1,000-enemy batch with
// level-of-detail children, a marching crowd of 10,000 (with and without the transform pass), and
// the bytes of one crowd enemy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <tbb/global_control.h>

#include "battle/ecs/CoreSystems.h"
#include "battle/ecs/EntityAuthorings.h"
#include "battle/ecs/EntityComponents.h"
#include "battle/ecs/GameSystemOrder.h"
#include "battle/spawn/EntitySpawner.h"
#include "battle/spawn/SpawnMaterials.h"
#include "engine/EngineModules.h"
#include "engine/core/Runtime.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/TransformSystem.h"
#include "engine/time/FrameLoop.h"

#include "support/AllocationCounter.h"

using bench::allocations;

using namespace Hordekit::EntitySpawner;
using engine::Entity;
using engine::SceneObject;
using engine::World;

namespace {

// Measures entity code at three scales: one movement system in a bare world, waves from the
// massive spawner, and a full crowd held at constant size. The spawner benchmarks share
// CrowdScene, which rebuilds the default world and converts one enemy template before anything is
// spawned. Spawning goes through the spawner's routine, while the marching test steps the world's
// groups itself with an explicit time. Work that restores the starting state between iterations
// runs with the timer paused. The goal counters are constants printed beside the results, and
// nothing here enforces them.
constexpr float kDt = 1.0f / 60.0f;
constexpr int kMoveCount = 100000;

// -- forward move: the game's system against a hand-written loop over plain arrays --

void BM_MoveForwardSystem(benchmark::State& state) {
    World world;
    auto& system = world.GetOrCreateSystem<MoveForwardSystem>();
    world.SetOrder(engine::SystemGroup::Simulation, {engine::SystemOrderEntry::Of<MoveForwardSystem>()});
    // Speeds cycle through 3 to 7, so entity 7 gets 5 and should move 5/60, about 0.083, along
    // negative z in one step. The plain-array version uses the same data, which keeps the two
    // figures comparable.
    for (int i = 0; i < kMoveCount; ++i)
        world.CreateEntity(engine::Position{{float(i), 0, 0}}, engine::Rotation{},
                           MoveSpeed{3.0f + float(i % 5)}, MoveForward{{0, 0, -1}});
    // The time is set once, so every iteration advances by the same step.
    world.SetTime({kDt, 1.0});
    for (auto _ : state) {
        world.UpdateSimulationGroup();
        // Makes the compiler treat the written positions as observed, so the stores can't be
        // dropped.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(&system);
    state.SetItemsProcessed(state.iterations() * kMoveCount);
}
BENCHMARK(BM_MoveForwardSystem);

void BM_MoveForwardPlainArrays(benchmark::State& state) {
    std::vector<glm::vec3> position(kMoveCount);
    std::vector<glm::quat> rotation(kMoveCount);
    std::vector<float> speed(kMoveCount);
    std::vector<glm::vec3> forward(kMoveCount);
    for (int i = 0; i < kMoveCount; ++i) {
        position[size_t(i)] = {float(i), 0, 0};
        speed[size_t(i)] = 3.0f + float(i % 5);
        forward[size_t(i)] = {0, 0, -1};
    }
    // The loop never reads the rotations; this keeps their array from being optimized away.
    benchmark::DoNotOptimize(rotation.data());
    for (auto _ : state) {
        glm::vec3* p = position.data();
        const float* s = speed.data();
        const glm::vec3* f = forward.data();
        // A constant step, kept in a register as a hand-written loop would keep it.
        for (int i = 0; i < kMoveCount; ++i) p[i] += f[i] * (s[i] * kDt);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMoveCount);
}
BENCHMARK(BM_MoveForwardPlainArrays);

// -- a crowd enemy template as the enemy authoring would convert it --

class CrowdEnemyAuthoring : public SpawnAuthoring {
protected:
    // These are starting values for every enemy spawned from the template. MarchingCrowd later
    // overwrites the 20 s lifetime, so that its enemies expire at a controlled rate.
    void OnConvert(Entity e, World& w) override {
        w.Add(e, Health{10.0f, DamageType::Physic});
        w.Add(e, EnemyTag{false, false});
        w.Add(e, Damageable{false});
        w.Add(e, TimeToLive{20.0f});
        w.Add(e, MoveSpeed{3.0f});
        w.Add(e, MoveForward{});
        w.Add(e, EnemyZoneDamage{1, true, false, {}});
        w.Add(e, EnemyPreZone{});
    }
};

TemplateRef CrowdTemplate() {
    return MakeTemplate("Footman", [](SceneObject& o) {
        o.AddComponent<CrowdEnemyAuthoring>();
        o.AddComponent<CrowdMemberAuthoring>();
        auto& weave = o.AddComponent<SinusoidDirectionAuthoring>();
        weave.amplitude = 0.4f;
        weave.period = 2.0f;
        o.AddComponent<OrientTowardAuthoring>().direction = {0, 0, -1};
    });
}

struct CrowdScene {
    EntityMassiveSpawner* spawner = nullptr;
    // The old runtime and default world go first, so systems, entities and settings of an earlier
    // benchmark can't leak into this one. The template and modifiers must be in place before the
    // closing RunFrame, because that frame does the conversion.
    CrowdScene() {
        engine::Runtime::ResetForTests();
        World::DestroyDefault();
        engine::InstallEngineModules();
        InstallGameEntityWorld();
        SpawnMaterials::Clear();
        const uint32_t material = SpawnMaterials::Add(engine::MakeMaterial("Soldier"));
        SceneObject& host = SceneObject::Create("Enemy spawner");
        spawner = &host.AddComponent<EntityMassiveSpawner>();
        spawner->spawnTemplate = CrowdTemplate();
        host.AddComponent<SizeModifier>().sizeRange = {0.9f, 1.1f};
        auto& variants = host.AddComponent<MaterialVariantsModifier>();
        host.AddComponent<EntityLODHandler>();
        MaterialVariant v;
        v.count = 4;
        v.useLOD = true;
        // All four levels share one material and differ only in the second number, so each enemy
        // carries the full set of detail children without needing real assets.
        v.lodSettings.lod0 = {material, 1};
        v.lodSettings.lod1 = {material, 2};
        v.lodSettings.lod2 = {material, 3};
        v.lodSettings.lod3 = {material, 4};
        variants.Variants = {v};
        engine::FrameLoop::RunFrame();  // converts the template
    }
    ~CrowdScene() {
        engine::Runtime::ResetForTests();
        World::DestroyDefault();
    }
};

// Lays out rows of 50 along x, starting at z = 100. Index 123, for example, lands at x = 23, z =
// 102.
std::vector<glm::vec3> Grid(int count) {
    std::vector<glm::vec3> p;
    for (int i = 0; i < count; ++i) p.push_back({float(i % 50), 0.0f, 100.0f + float(i / 50)});
    return p;
}

// One wave of 1,000 spread over the default second; the counters give the largest frame's spawning
// time (the routines phase) and the allocations of the second wave, once chunks exist.
void BatchOf1000(benchmark::State& state, float seconds) {
    CrowdScene scene;
    EntityMassiveSpawner& spawner = *scene.spawner;
    const WavePositions wave = FixedPositions(Grid(1000));
    double largest = 0;
    size_t allocationsInWaves = 0;
    int waves = 0;
    for (auto _ : state) {
        // The counter is read before the start call, so the difference taken later covers the
        // whole wave, including everything else its frames allocate.
        const size_t before = allocations.load();
        // Frame 0 of the spread runs inside the start call.
        const auto start = std::chrono::steady_clock::now();
        spawner.StartRoutine(spawner.SpawnWave(wave, seconds, std::function<void()>{}));
        // The start call runs outside the frame loop, so its cost is clocked by hand and seeds the
        // maximum. Later frames report their routines phase instead.
        double frameMax = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        while (spawner.isSpawningABatch) {
            engine::FrameLoop::RunFrame();
            frameMax = std::max(frameMax, engine::FrameLoop::LastPhaseSeconds(engine::FramePhase::Routines));
        }
        // The first wave is left out of both figures, since it also pays for creating the chunks
        // that later waves can reuse.
        if (waves > 0) {
            largest = std::max(largest, frameMax);
            allocationsInWaves += allocations.load() - before;
        }
        ++waves;
        state.PauseTiming();
        // Flags the whole wave for destruction while the timer is paused, so the next wave starts
        // from an empty field and the clearing is not measured.
        World::Default().Query().All<EnemyTag>().Build().ForEach(
            [](ForceDestroy& f) { f.mustDestroy = true; });
        engine::FrameLoop::RunFrame();  // the removal pass
        state.ResumeTiming();
    }
    state.counters["largestFrameMs"] = largest * 1000.0;
    // Divides by the counted waves, one fewer than were run. With 8 iterations, 14,000 allocations
    // would give 14,000 / 7 = 2,000 a wave and 2 per entity. A single wave reports 0 rather than
    // dividing by zero.
    state.counters["allocationsPerEntity"] =
        waves > 1 ? double(allocationsInWaves) / double(waves - 1) / 1000.0 : 0.0;
    state.counters["allocationsPerWave"] = waves > 1 ? double(allocationsInWaves) / double(waves - 1) : 0.0;
    state.counters["goalAllocationsPerEntity"] = 0;
}
void BM_SpawnBatch1000WithLod(benchmark::State& state) {
    BatchOf1000(state, 1.0f);
}
BENCHMARK(BM_SpawnBatch1000WithLod)->Unit(benchmark::kMillisecond)->Iterations(8);
void BM_SpawnBatch1000WithLodInOneFrame(benchmark::State& state) {
    BatchOf1000(state, 0.0f);
}
BENCHMARK(BM_SpawnBatch1000WithLodInOneFrame)->Unit(benchmark::kMillisecond)->Iterations(8);

// -- a marching crowd of 10,000 on one core: removal, move, orient, timed destroy, weave, batch speed --

// With transforms: the whole frame, including the world matrices of the 40,000 level-of-detail
// children the transform system computes (it joined the frame when the engine modules did).
// Without: the frame the first figure measured, movement and crowd systems only.
void MarchingCrowd(benchmark::State& state, bool withTransforms) {
    // The limit holds for as long as this object lives. Declared before the scene, it also covers
    // the scene's setup and teardown.
    tbb::global_control oneCore(tbb::global_control::max_allowed_parallelism, 1);
    CrowdScene scene;
    World& world = World::Default();
    // The switch applies to the world this scene has just created, so it doesn't carry over to the
    // next run.
    if (auto* transforms = world.GetExistingSystem<engine::TransformSystem>()) transforms->SetEnabled(withTransforms);
    EntityMassiveSpawner& spawner = *scene.spawner;
    spawner.StartRoutine(spawner.SpawnWave(FixedPositions(Grid(10000)), 0.0f, std::function<void()>{}));
    auto& batches = *world.GetExistingSystem<ControlEntityBatchSpeedSystem>();
    batches.AddBatch(spawner.lastSpawnBatchIndex, 3.0f);
    batches.Run(1);
    engine::EntityQuery living = world.Query().All<EnemyTag>().Build();
    std::vector<Entity> all = living.ToEntityArray();
    // Staggers the lifetimes from 0.5 s to about 10.5 s in steps of one frame. With 600 distinct
    // values over 10,000 enemies, about 17 expire in each frame of that span, instead of all at
    // once.
    for (size_t i = 0; i < all.size(); ++i)
        world.Get<TimeToLive>(all[i]).Value = 0.5f + float(i % 600) / 60.0f;
    long frame = 0;
    double simulation = 0, initialization = 0;
    size_t removed = 0;
    for (auto _ : state) {
        ++frame;
        const engine::WorldTime t{kDt, double(frame) * kDt};
        // Counting on both sides of the initialization group attributes to it just the enemies
        // that vanish there. The two counts are part of the timed frame.
        const size_t before = living.Count();
        world.UpdateInitializationGroup(t);
        removed += before - living.Count();
        world.UpdateSimulationGroup(t);
        state.PauseTiming();
        // Keep the crowd at 10,000 with fresh spawns, outside the timed frame.
        for (size_t n = living.Count(); n < 10000; ++n) {
            Entity e = spawner.SpawnOne({float(n % 50), 0, 100});
            // A life of 10 s is 600 frames, the length of the initial stagger, so replacements
            // keep expiring at about the same rate in long runs.
            world.Get<TimeToLive>(e).Value = 10.0f;
            // SpawnOne is used outside a wave, so the newcomer is tied by hand to the wave's
            // batch, the one registered with the batch speed system.
            world.Add(e, SpawnGroup{0, spawner.lastSpawnBatchIndex});
            world.Get<MoveSpeed>(e).Value = 3.0f;
        }
        state.ResumeTiming();
    }
    (void)simulation;
    (void)initialization;
    state.counters["removedPerFrame"] = double(removed) / double(state.iterations());
    state.counters["goalMs"] = 0.6;
}
void BM_MarchingCrowd10000(benchmark::State& state) {
    MarchingCrowd(state, true);
}
BENCHMARK(BM_MarchingCrowd10000)->Unit(benchmark::kMicrosecond);
void BM_MarchingCrowd10000WithoutTransforms(benchmark::State& state) {
    MarchingCrowd(state, false);
}
BENCHMARK(BM_MarchingCrowd10000WithoutTransforms)->Unit(benchmark::kMicrosecond);

// -- bytes per crowd enemy (its level-of-detail children are separate entities) --

void BM_CrowdEnemyFootprint(benchmark::State& state) {
    CrowdScene scene;
    World& world = World::Default();
    Entity enemy = scene.spawner->SpawnOne({0, 0, 0});
    world.Add(enemy, SpawnGroup{0, 0});
    // The loop only satisfies the framework; the useful output is the counters and the label
    // below.
    for (auto _ : state) benchmark::DoNotOptimize(world.Get<Health>(enemy));
    // Finds the archetype holding the spawned enemy. The prefab test skips the template, and the
    // entity count skips archetypes left empty, such as one the enemy left when SpawnGroup was
    // added. The spawn above must have produced a match, because the pointer is used without a
    // check.
    const engine::Archetype* archetype = nullptr;
    for (const auto& a : world.Archetypes())
        if (a->Has(engine::TypeId<EnemyTag>()) && !a->isPrefab && a->entityCount > 0) archetype = a.get();
    // Buffer columns are summed apart from plain values. Columns of size zero add no bytes and are
    // left out of the label, but still count in componentCount.
    uint32_t values = 0, buffers = 0;
    for (const engine::ChunkColumn& c : archetype->columns)
        (c.info->kind == engine::ComponentKind::Buffer ? buffers : values) += c.size;
    state.counters["valueBytes"] = values;
    state.counters["bufferBytes"] = buffers;
    state.counters["componentCount"] = double(archetype->columns.size());
    std::string label;
    for (const engine::ChunkColumn& c : archetype->columns)
        if (c.size) label += c.info->name + ":" + std::to_string(c.size) + " ";
    state.SetLabel(label);
    state.counters["chunkBytesPerEntity"] = archetype->BytesPerEntity();
}
BENCHMARK(BM_CrowdEnemyFootprint)->Iterations(1);

}  // namespace
