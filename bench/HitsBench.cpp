// Hits, damage and death: a battle frame of 10,000 marching enemies with contact buffers, 200 live
// projectiles, splashes and the death pass on one core, split into its phases; and the frame that
// kills a whole 5,000-enemy wave, with the allocations it makes once the pools are warm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include <tbb/global_control.h>

#include "battle/damage/CollisionLayers.h"
#include "battle/ecs/EntityComponents.h"
#include "battle/ecs/GameSystemOrder.h"
#include "battle/ecs/WorldServices.h"
#include "battle/events/SceneEventHandler.h"
#include "battle/physics/ContactEventBuffers.h"
#include "content/BattleContent.h"
#include "engine/EngineModules.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ecs/Components.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "foundation/pool/EffectPoolers.h"

#include "support/AllocationCounter.h"
#include "support/BattleWorld.h"

using bench::allocations;
using engine::Entity;
using engine::World;
using Clock = std::chrono::steady_clock;

namespace {

// Times combat on the default entity world in two cases: a steady battle held at a fixed size, and
// a whole wave dying in one update. Both spawn enemies through the same helper and drive the
// world's update groups directly. The initialization group carries the death pass; the simulation
// group carries the game systems, the physics step and the contact handling. Clock readings around
// these stretches are summed over the iterations and divided by the frame count at the end.
constexpr int kEnemies = 10000;
constexpr int kProjectiles = 200;
constexpr int kWave = 5000;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

using Battle = bench::BattleWorld;

// Enemies walk towards negative z, against the shells. Health is the caller's choice, which lets
// the wave benchmark reuse this for enemies it is about to kill.
Entity Enemy(World& world, glm::vec3 at, float health) {
    const Entity e =
        world.CreateEntity(engine::Position{at}, engine::Rotation{}, MoveSpeed{3.0f},
                           MoveForward{{0.0f, 0.0f, -1.0f}}, Health{health, DamageType::Physic}, EnemyTag{},
                           CrowdMember{}, ForceDestroy{}, EnemyZoneDamage{1, true, false, glm::vec3(0.0f)});
    content::AddEnemyBody(e, world, EnemyType::Basic);
    return e;
}

// The filter lets a shell hit enemies and the environment but not other shells. Collision events
// need both halves set up here: the collider raises them, and the entity carries the receiver
// properties and the buffer that holds them.
Entity Shell(World& world, glm::vec3 at, glm::vec3 direction) {
    ProjectileHit hit;
    hit.triggerAnyEnemy = true;
    hit.createSplash = true;
    hit.splashRadius = 2.0f;
    hit.destroyOnGroundCollision = true;
    engine::PhysicsCollider collider;
    collider.radius = 0.3f;
    collider.filter = {CollisionLayers::Projectile, CollisionLayers::Enemy | CollisionLayers::Environment, 0};
    collider.raiseCollisionEvents = true;
    const Entity e = world.CreateEntity(engine::Position{at}, engine::Rotation{}, ProjectileTag{}, hit,
                                        Damage{40.0f, DamageType::Physic}, ForceDestroy{}, TimeToLive{2.5f},
                                        MoveSpeed{80.0f}, MoveForward{direction}, collider,
                                        engine::PhysicsVelocity{}, CollisionEventsReceiverProperties{true});
    world.AddBuffer<CollisionEventBufferElement>(e);
    return e;
}

// -- the battle frame --

void BM_BattleFrame(benchmark::State& state) {
    Battle battle;
    World& world = World::Default();
    // Rows of 100, 0.8 apart in x and 2 apart in z. Enemy 250 is column 50 of row 2, so it stands
    // at x = 50 * 0.8 - 40 = 0 and z = 30 + 2 * 2 = 34; the last row is at z = 228.
    for (int i = 0; i < kEnemies; ++i)
        Enemy(world, {float(i % 100) * 0.8f - 40.0f, 0.0f, 30.0f + float(i / 100) * 2.0f}, 100.0f);
    engine::EntityQuery projectiles = world.Query().All<ProjectileTag>().Build();
    engine::EntityQuery enemies = world.Query().All<EnemyTag>().Build();
    engine::EntityQuery splashes = world.Query().All<SplashHit>().Build();
    // The physics step timed inside the simulation group.
    Clock::time_point stepStart, stepEnd;
    // Wrapping the step puts two clock readings inside the simulation group, which the loop below
    // could not take from outside. The phase split relies on this callback running in each
    // simulation update.
    world.SetPhysicsStep([&](World& w) {
        stepStart = Clock::now();
        engine::CollisionWorld::Default().Step(w, w.Time().deltaTime);
        stepEnd = Clock::now();
    });
    // Runs on across frames, so new shells keep changing place: x repeats after 40 shots and z
    // after 7, and the pair only after 280. A full top-up of 200 therefore never puts two shells
    // on one spot.
    uint32_t shot = 0;
    double game = 0, physics = 0, contacts = 0, death = 0, frames = 0, live = 0, splashLive = 0;
    long long killed = 0;
    int frameIndex = 0;
    for (auto _ : state) {
        // Keep 200 shells and 10,000 enemies in the field (not timed).
        for (size_t n = projectiles.Count(); n < size_t(kProjectiles); ++n, ++shot)
            Shell(world, {float(shot % 40) - 20.0f, 1.0f, 14.0f + float(shot % 7)}, {0.0f, 0.0f, 1.0f});
        const size_t have = enemies.Count();
        // The shortfall since the last top-up is the number of enemies removed by the previous
        // frame. It must be read before the refill below; the first pass adds 0.
        killed += kEnemies - long(have);
        // Replacements enter at z = 230, one row behind the starting block, so they don't appear
        // among the enemies already under fire.
        for (size_t n = have; n < size_t(kEnemies); ++n)
            Enemy(world, {float(n % 100) * 0.8f - 40.0f, 0.0f, 230.0f}, 100.0f);
        ++frameIndex;
        // A fixed step of 1/60 s, so the simulated time doesn't depend on how fast the machine
        // runs the frame.
        const engine::WorldTime t{1.0f / 60.0f, frameIndex / 60.0};
        const auto a = Clock::now();
        world.UpdateInitializationGroup(t);
        const auto b = Clock::now();
        world.UpdateSimulationGroup(t);
        const auto c = Clock::now();
        // The four spans share their end points, so they add up to exactly c - a: the
        // initialization group, the simulation group up to the physics step, the step itself, and
        // the rest of the simulation group.
        death += Ms(b - a);
        game += Ms(stepStart - b);
        physics += Ms(stepEnd - stepStart);
        contacts += Ms(c - stepEnd);
        live += double(projectiles.Count());
        splashLive += double(splashes.Count());
        frames += 1;
        // With manual timing this value is the reported time, which leaves out the spawning above.
        state.SetIterationTime(std::chrono::duration<double>(c - a).count());
    }
    state.counters["frame_ms"] = (death + game + physics + contacts) / frames;
    // Printed beside the measured value for comparison; nothing here fails when it is exceeded.
    state.counters["target_frame_ms"] = 2.0;
    state.counters["physics_step_ms"] = physics / frames;
    state.counters["game_systems_ms"] = game / frames;
    state.counters["contact_buffers_ms"] = contacts / frames;
    state.counters["death_pass_ms"] = death / frames;
    state.counters["live_projectiles"] = live / frames;
    state.counters["live_splashes"] = splashLive / frames;
    state.counters["kills_per_frame"] = double(killed) / frames;
}
BENCHMARK(BM_BattleFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

// -- a 5,000-enemy wave killed in one frame --

// Argument 1: with dead bodies and hit effects; 0: the entity side alone.
void BM_KillWave(benchmark::State& state) {
    Battle battle;
    World& world = World::Default();
    // Must come before the warm-up wave, or the pools would already have handed out bodies and
    // effects for it.
    if (state.range(0) == 0) {
        battle.hub->explodedEnemiesTemplate.clear();
        if (EnemyHitPooler* hits = EnemyHitPooler::Instance()) hits->instancePool.clear();
    }
    auto wave = [&] {
        for (int i = 0; i < kWave; ++i) {
            const Entity e =
                Enemy(world, {float(i % 100) * 0.8f - 40.0f, 0.0f, 30.0f + float(i / 100) * 2.0f}, 100.0f);
            // Zero health leaves the enemy in the world until the next initialization group, so
            // all 5,000 deaths fall into the one timed update.
            world.Get<Health>(e).Value = 0.0f;
        }
    };
    // Turns the body lifetime from seconds into frames at 60 a second, plus two spare. A lifetime
    // of 2 s would give 122 frames.
    auto returnBodies = [] {
        engine::FrameLoop::StepFrames(int(SceneEventHandler::kDeadBodyLifetime * 60) + 2);
    };
    // Warm-up: the pools grow to one wave's bodies, and they all come back.
    wave();
    engine::FrameLoop::RunFrame();
    returnBodies();
    double perFrame = 0, frames = 0;
    size_t allocated = 0;
    for (auto _ : state) {
        wave();
        // Read after the wave is built, so creating the entities doesn't count as an allocation of
        // the death pass.
        const size_t before = allocations.load();
        const auto a = Clock::now();
        world.UpdateInitializationGroup();
        const auto b = Clock::now();
        allocated += allocations.load() - before;
        perFrame += Ms(b - a);
        frames += 1;
        state.SetIterationTime(std::chrono::duration<double>(b - a).count());
        state.PauseTiming();
        // The bodies have to be back before the next wave, otherwise the pools would have to grow
        // again and the allocation count would no longer describe warm pools.
        returnBodies();
        state.ResumeTiming();
    }
    state.counters["frame_ms"] = perFrame / frames;
    state.counters["target_frame_ms"] = 3.0;
    state.counters["allocations_per_wave"] = double(allocated) / frames;
    // Averaged over waves, then over enemies: 500 allocations a wave would show as 0.1.
    state.counters["allocations_per_dead"] = double(allocated) / frames / kWave;
    state.counters["target_allocations_per_dead"] = 0.0;
}
BENCHMARK(BM_KillWave)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
