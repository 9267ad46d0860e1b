// The entity collision world against Bullet on the same work, in one binary: 10,000 kinematic
// crowd bodies marching, 200 projectiles tested as swept segments, 1,000 ray casts of 50 units.
// Both sides move the same bodies the same way each step and report what they found; ours runs on
// one core here. Then the physics step of a 10,000-enemy battle frame with its contact buffers,
// and the memory one enemy takes with its physics body.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "battle/physics/ContactEventBuffers.h"
#include "battle/physics/ContactEventSystems.h"
#include "engine/ecs/System.h"
#include "engine/ecs/World.h"
#include "engine/physics/CollisionWorld.h"

using namespace engine;

namespace {

// Both scenes are sized from these constants, but the summary text spells out 10,000, 200 and
// 1,000 by hand, so a change here needs the printed lines changed too.
constexpr int kCrowd = 10000;
constexpr int kShots = 200;
constexpr int kRays = 1000;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kField = 50.0f;  // the crowd fills x, z in [-50, 50]: one soldier per square unit
constexpr float kCrowdSpeed = 1.5f;
constexpr float kShotSpeed = 40.0f;
constexpr float kCrowdRadius = 0.3f, kCrowdLength = 1.0f, kShotRadius = 0.1f;
// A body carries one bit as its own and a mask of what it meets. Soldiers name only the shot bit,
// so 10,000 soldiers never pair with one another, and the ground likewise meets shots alone.
// Bullet gets the same bits as group and mask.
constexpr uint32_t kGroundBit = 1, kShotBit = 2, kCrowdBit = 4;

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Takes a copy, so the caller's samples keep their order. For an even count it returns the upper
// of the two middle values: with 300 samples that is index 150. The median keeps a few slow steps
// from moving the figure.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The same starting layout and motion for both sides.
struct Layout {
    std::vector<glm::vec3> crowd, shots;
    std::vector<glm::vec3> rayFrom, rayTo;
    Layout() {
        // The seed is fixed and one generator feeds crowd, shots and rays in turn, so an extra
        // draw in an early loop shifts everything after it and makes results incomparable with
        // earlier runs.
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> field(-kField, kField), height(0.3f, 1.7f), unit(-1.0f, 1.0f);
        for (int i = 0; i < kCrowd; ++i) crowd.push_back({field(rng), 0.8f, field(rng)});
        // Shots start in staggered rows along z: i = 0 starts at -55, i = 54 at 53, and i = 55 is
        // back at -55. They therefore don't all reach the far end on the same step.
        for (int i = 0; i < kShots; ++i) shots.push_back({field(rng), height(rng), -kField - 5.0f + 2.0f * float(i % 55)});
        for (int i = 0; i < kRays; ++i) {
            // The z terms add up to -25 plus or minus 45, so rays start between -70 and 20, with x
            // within 25 of the middle. Some begin outside the crowd and run into it.
            const glm::vec3 from{field(rng) * 0.5f, 1.2f, -kField + field(rng) * 0.9f + kField * 0.5f};
            // The direction is nearly +z with a slight slope. Over 50 units the height changes by
            // at most about 1, so rays stay near soldier height.
            const glm::vec3 dir = glm::normalize(glm::vec3(unit(rng) * 0.3f, unit(rng) * 0.02f, 1.0f));
            rayFrom.push_back(from);
            rayTo.push_back(from + dir * 50.0f);
        }
    }
    // Crowd marches toward -z and comes back in at the far end; shots fly +z and are fired again.
    static void MoveCrowd(glm::vec3& p) {
        // A step is 1.5 / 60 = 0.025 units. A soldier who passes -50 is moved by the full field
        // length of 100, so -50.01 becomes 49.99 and the crowd's density holds.
        p.z -= kCrowdSpeed * kDt;
        if (p.z < -kField) p.z += 2.0f * kField;
    }
    // Returns true when the shot has wrapped, because the caller must not treat that jump as
    // flight. A step is about 0.667 units: a shot at 54.5 goes to 55.167, passes the limit of 55
    // and lands at -54.833.
    static bool MoveShot(glm::vec3& p) {
        p.z += kShotSpeed * kDt;
        if (p.z <= kField + 5.0f) return false;
        p.z -= 2.0f * kField + 10.0f;
        return true;
    }
};

// Built on the first call and then shared, so all scenes copy their starting positions from the
// same object.
const Layout& TheLayout() {
    static const Layout layout;
    return layout;
}

// Benchmarks fill this in as they finish and PrintSummary reads it after the last one. A figure
// left at 0 means its benchmark did not run, for example because of a command-line filter.
struct Figures {
    double oursContactsMs = 0, bulletContactsMs = 0, oursRaysMs = 0, bulletRaysMs = 0;
    double oursEvents = 0, bulletEvents = 0, oursRayHits = 0, bulletRayHits = 0;
    double stepMs = 0, stepParallelMs = 0, buffersMs = 0;
    double chunkBytes = 0, bufferHeap = 0, physicsBytes = 0;
    bool have = false;
};
Figures& Results() {
    static Figures f;
    return f;
}

// [SECTION] Ours

struct OurScene {
    World world;
    // Sequential keeps the comparison with Bullet on one core. BM_EnemyFramePhysics changes the
    // mode afterwards for its parallel run.
    CollisionWorld physics{{.jobs = JobMode::Sequential}};
    std::vector<Entity> crowd, shots;
    EntityQuery crowdQuery;

    OurScene() {
        const Layout& l = TheLayout();
        PhysicsCollider ground;
        ground.shape = ColliderShape::Box;
        // These are full sizes, while Bullet's box takes half of each. Centred at y = -0.5 with
        // height 1, the slab has its top at y = 0 on both sides.
        ground.boxSize = {2 * kField + 20, 1, 2 * kField + 20};
        ground.filter = {kGroundBit, kShotBit, 0};
        world.CreateEntity(Position{{0, -0.5f, 0}}, Rotation{}, ground);
        PhysicsCollider soldier;
        soldier.shape = ColliderShape::Capsule;
        soldier.radius = kCrowdRadius;
        // For the capsule the length travels in the y of boxSize; x and z stay 0.
        soldier.boxSize = {0, kCrowdLength, 0};
        soldier.filter = {kCrowdBit, kShotBit, 0};
        // The flag has a second use here: Move tells soldiers from shots by it, so a shot made a
        // trigger would march with the crowd.
        soldier.isTrigger = true;
        for (const glm::vec3& p : l.crowd) crowd.push_back(world.CreateEntity(Position{p}, Rotation{}, soldier, PhysicsVelocity{}));
        PhysicsCollider shot;
        shot.radius = kShotRadius;
        shot.filter = {kShotBit, kCrowdBit | kGroundBit, 0};
        shot.raiseCollisionEvents = true;
        for (const glm::vec3& p : l.shots) shots.push_back(world.CreateEntity(Position{p}, Rotation{}, shot, PhysicsVelocity{}));
        // The ground has no PhysicsVelocity, so the query passes it over and it never moves. Shots
        // do match, which is why Move still checks isTrigger.
        crowdQuery = world.Query().All<Position, PhysicsCollider, PhysicsVelocity>().Build();
        // An untimed step over the starting positions. BM_OursRays never steps the world itself
        // and relies on this one; for the contact benchmark it keeps the first sight of all bodies
        // out of the samples.
        physics.Step(world, kDt);
    }
    void Move() {
        crowdQuery.ForEach([](Position& p, const PhysicsCollider& c) {
            if (c.isTrigger) Layout::MoveCrowd(p.value);
        });
        // Shots go through their handles because a wrapped one has to be reported by entity, after
        // its new position is written. The Bullet side handles the same jump by resetting
        // shotFrom.
        for (Entity e : shots)
            if (Layout::MoveShot(world.Get<Position>(e).value)) physics.Teleported(e);
    }
};

// The sample covers moving the bodies as well as the step, matching BulletScene::Step, which also
// does both.
void BM_OursContacts(benchmark::State& state) {
    OurScene scene;
    std::vector<double> ms;
    size_t events = 0;
    for (auto _ : state) {
        const auto t = Clock::now();
        scene.Move();
        scene.physics.Step(scene.world, kDt);
        ms.push_back(MsSince(t));
        events += scene.physics.TriggerEvents().size() + scene.physics.CollisionEvents().size();
    }
    Results().oursContactsMs = Median(ms);
    Results().oursEvents = double(events) / double(state.iterations());
    state.counters["medianMs"] = Results().oursContactsMs;
    state.counters["eventsPerStep"] = Results().oursEvents;
}

void BM_OursRays(benchmark::State& state) {
    OurScene scene;
    const Layout& l = TheLayout();
    std::vector<double> ms;
    size_t hits = 0;
    for (auto _ : state) {
        const auto t = Clock::now();
        RayHit hit;
        // Nothing moves between iterations, so the same rays meet the same starting layout each
        // time. The filter presents a ray as a shot that looks for the crowd, which leaves shots
        // and ground out of the hits.
        for (int i = 0; i < kRays; ++i)
            hits += scene.physics.CastRay({l.rayFrom[size_t(i)], l.rayTo[size_t(i)], {kShotBit, kCrowdBit, 0}}, hit);
        ms.push_back(MsSince(t));
    }
    Results().oursRaysMs = Median(ms);
    Results().oursRayHits = double(hits) / double(state.iterations());
    state.counters["medianMs"] = Results().oursRaysMs;
    state.counters["hitsPer1000"] = Results().oursRayHits;
}

// [SECTION] Bullet

struct BulletScene {
    // The dispatcher takes the configuration's address and the world takes all three objects
    // before it. Members are built in declaration order, so these four must stay in this sequence.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    // Bullet's capsule height is the distance between the two cap centres, so the whole soldier is
    // 1.0 + 2 * 0.3 = 1.6 tall. Centred at y = 0.8, it stands on the ground.
    btCapsuleShape soldierShape{kCrowdRadius, kCrowdLength};
    btSphereShape shotShape{kShotRadius};
    btBoxShape groundShape{btVector3(kField + 10, 0.5f, kField + 10)};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> crowd, shots;
    // Positions are kept here in glm form so that both sides run the same Layout motion code.
    // shotFrom holds where each shot's sweep begins.
    std::vector<glm::vec3> crowdAt, shotAt, shotFrom;

    btCollisionObject* Add(btCollisionShape* shape, glm::vec3 p, int group, int mask, bool kinematic) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        if (kinematic) {
            // The flag is added to those already set. Soldiers and shots are placed by code rather
            // than by forces, and switching deactivation off keeps Bullet from treating them as
            // asleep.
            o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            o->setActivationState(DISABLE_DEACTIVATION);
        }
        world.addCollisionObject(o.get(), group, mask);
        // The vector holds pointers, so the addresses handed out to crowd and shots stay valid
        // while it grows.
        objects.push_back(std::move(o));
        return objects.back().get();
    }
    BulletScene() {
        const Layout& l = TheLayout();
        Add(&groundShape, {0, -0.5f, 0}, kGroundBit, kShotBit, false);
        for (const glm::vec3& p : l.crowd) crowd.push_back(Add(&soldierShape, p, kCrowdBit, kShotBit, true));
        for (const glm::vec3& p : l.shots) shots.push_back(Add(&shotShape, p, kShotBit, kCrowdBit | kGroundBit, true));
        crowdAt = l.crowd;
        shotAt = l.shots;
        shotFrom = l.shots;
        world.performDiscreteCollisionDetection();
    }
    // Move, find the overlapping pairs, sweep the projectiles, read the touching manifolds.
    size_t Step() {
        for (size_t i = 0; i < crowd.size(); ++i) {
            Layout::MoveCrowd(crowdAt[i]);
            crowd[i]->getWorldTransform().setOrigin(btVector3(crowdAt[i].x, crowdAt[i].y, crowdAt[i].z));
        }
        for (size_t i = 0; i < shots.size(); ++i) {
            // The start is saved before the move. A wrapped shot gets its start set equal to its
            // end, and the sweep loop below skips it; otherwise it would sweep back through 110
            // units of crowd.
            shotFrom[i] = shotAt[i];
            if (Layout::MoveShot(shotAt[i])) shotFrom[i] = shotAt[i];
            shots[i]->getWorldTransform().setOrigin(btVector3(shotAt[i].x, shotAt[i].y, shotAt[i].z));
        }
        // This looks at end positions only. A shot passing 0.3 off a soldier's centre touches him
        // for 2 * sqrt(0.4² - 0.3²), about 0.53 units, less than the 0.667 it flies in a step, so
        // it can pass between two checks. The sweeps below find such hits.
        world.performDiscreteCollisionDetection();
        size_t found = 0;
        for (size_t i = 0; i < shots.size(); ++i) {
            if (shotFrom[i] == shotAt[i]) continue;
            const btTransform from(btQuaternion::getIdentity(), btVector3(shotFrom[i].x, shotFrom[i].y, shotFrom[i].z));
            const btTransform to(btQuaternion::getIdentity(), btVector3(shotAt[i].x, shotAt[i].y, shotAt[i].z));
            btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
            // The sweep asks for the crowd alone; shots touching the ground are counted from the
            // manifolds. It adds at most one per shot, however many soldiers lie on the path.
            cb.m_collisionFilterGroup = kShotBit;
            cb.m_collisionFilterMask = kCrowdBit;
            world.convexSweepTest(&shotShape, from, to, cb);
            found += cb.hasHit();
        }
        // Bullet keeps a manifold while two bodies are merely close, and its points can have a
        // positive distance. A pair therefore counts only if some point is at 0 or below, and the
        // break counts it once. A shot that sweeps into a soldier and ends up touching him adds to
        // both totals.
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int c = 0; c < manifold->getNumContacts(); ++c)
                if (manifold->getContactPoint(c).getDistance() <= 0.0f) {
                    ++found;
                    break;
                }
        }
        return found;
    }
};

void BM_BulletContacts(benchmark::State& state) {
    BulletScene scene;
    std::vector<double> ms;
    size_t events = 0;
    for (auto _ : state) {
        const auto t = Clock::now();
        events += scene.Step();
        ms.push_back(MsSince(t));
    }
    Results().bulletContactsMs = Median(ms);
    Results().bulletEvents = double(events) / double(state.iterations());
    state.counters["medianMs"] = Results().bulletContactsMs;
    state.counters["eventsPerStep"] = Results().bulletEvents;
}

void BM_BulletRays(benchmark::State& state) {
    BulletScene scene;
    const Layout& l = TheLayout();
    std::vector<double> ms;
    size_t hits = 0;
    for (auto _ : state) {
        const auto t = Clock::now();
        for (int i = 0; i < kRays; ++i) {
            const glm::vec3 a = l.rayFrom[size_t(i)], b = l.rayTo[size_t(i)];
            // A fresh callback for each ray, because it stores the closest hit so far and would
            // carry it over to the next.
            btCollisionWorld::ClosestRayResultCallback cb(btVector3(a.x, a.y, a.z), btVector3(b.x, b.y, b.z));
            // Without these Bullet's default group (1) meets nothing here.
            cb.m_collisionFilterGroup = kShotBit;
            cb.m_collisionFilterMask = kCrowdBit;
            scene.world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
            hits += cb.hasHit();
        }
        ms.push_back(MsSince(t));
    }
    Results().bulletRaysMs = Median(ms);
    Results().bulletRayHits = double(hits) / double(state.iterations());
    state.counters["medianMs"] = Results().bulletRaysMs;
    state.counters["hitsPer1000"] = Results().bulletRayHits;
}

// [SECTION] The battle frame's physics

// Enemies as the game makes them: trigger capsules with a trigger buffer; projectiles with a
// collision buffer asking for details.
void BM_EnemyFramePhysics(benchmark::State& state) {
    const bool parallel = state.range(0) != 0;
    OurScene scene;
    World& world = scene.world;
    for (Entity e : scene.crowd) world.AddBuffer<TriggerEventBufferElement>(e);
    for (Entity e : scene.shots) {
        world.Add(e, CollisionEventsReceiverProperties{true});
        world.AddBuffer<CollisionEventBufferElement>(e);
    }
    // The collision world and the two event systems have separate job modes, so all three are set;
    // missing one would mix sequential and parallel work in the same run.
    scene.physics.SetJobMode(parallel ? JobMode::Parallel : JobMode::Sequential);
    scene.physics.Attach(world);
    TriggerEventsSystem& triggers = world.GetOrCreateSystem<TriggerEventsSystem>();
    CollisionEventsSystem& collisions = world.GetOrCreateSystem<CollisionEventsSystem>();
    triggers.jobs = collisions.jobs = parallel ? JobMode::Parallel : JobMode::Sequential;
    world.SetOrder(SystemGroup::Simulation, {SystemOrderEntry::Of<TriggerEventsSystem>(),
                                             SystemOrderEntry::Of<CollisionEventsSystem>()});
    std::vector<double> stepMs, buffersMs;
    for (auto _ : state) {
        // Moving is outside both timers here, so stepMs is the physics step alone and is not
        // directly comparable with the contact benchmark's median.
        scene.Move();
        auto t = Clock::now();
        scene.physics.Step(world, kDt);
        stepMs.push_back(MsSince(t));
        t = Clock::now();
        world.UpdateSimulationGroup(WorldTime{kDt, 0.0});
        buffersMs.push_back(MsSince(t));
    }
    // The parallel run contributes just its step time. Buffer times, memory figures and the have
    // flag come from the sequential run, so without it the battle frame lines are not printed.
    if (parallel) {
        Results().stepParallelMs = Median(stepMs);
    } else {
        Results().stepMs = Median(stepMs);
        Results().buffersMs = Median(buffersMs);
        const Archetype* enemy = nullptr;
        // Only the crowd was given trigger buffers, so that element picks out its archetype. The
        // entity count passes over archetypes that hold nobody.
        for (const auto& a : world.Archetypes())
            if (a->Has(TypeId<TriggerEventBufferElement>()) && a->entityCount > 0) enemy = a.get();
        Results().chunkBytes = enemy ? enemy->BytesPerEntity() : 0;
        size_t heap = 0;
        for (Entity e : scene.crowd) {
            DynamicBuffer<TriggerEventBufferElement> b = world.GetBuffer<TriggerEventBufferElement>(e);
            // Up to the inline capacity the elements sit in the chunk and are already in
            // BytesPerEntity. Above it the whole capacity is counted, used or not.
            if (b.Capacity() > TriggerEventBufferElement::kBufferInlineCapacity)
                heap += b.Capacity() * sizeof(TriggerEventBufferElement);
        }
        Results().bufferHeap = double(heap) / kCrowd;
        // The average is over all 10,201 bodies: crowd, shots and the one ground slab.
        Results().physicsBytes = double(scene.physics.MemoryBytes()) / double(kCrowd + kShots + 1);
        Results().have = true;
    }
    state.counters["stepMs"] = Median(stepMs);
    state.counters["buffersMs"] = Median(buffersMs);
}

// Counts differ between the sides, but events and hits are divided by each run's own iterations.
// In 300 steps the crowd marches 7.5 units, in 100 steps 2.5.
BENCHMARK(BM_OursContacts)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletContacts)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursRays)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletRays)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnemyFramePhysics)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

void PrintSummary() {
    const Figures& f = Results();
    // These are sums of two medians, not the median of a combined step.
    const double ours = f.oursContactsMs + f.oursRaysMs, bullet = f.bulletContactsMs + f.bulletRaysMs;
    std::printf("\n%-44s %10s %10s %8s   %s\n", "work (median per step)", "ours ms", "Bullet ms", "ratio", "target");
    auto row = [](const char* name, double a, double b, const char* target) {
        // The ratio is Bullet's time over ours, so 2 ms against 10 ms prints 5.0x and just meets
        // the target. It prints 0 when our side has no time.
        std::printf("%-44s %10.3f %10.3f %7.1fx   %s\n", name, a, b, a > 0 ? b / a : 0.0, target);
    };
    row("10,000 crowd + 200 swept shots: contacts", f.oursContactsMs, f.bulletContactsMs, "");
    row("1,000 rays of 50 units", f.oursRaysMs, f.bulletRaysMs, "");
    row("all of it", ours, bullet, ours > 0 && bullet / ours >= 5.0 ? "at least 5x (met)" : "at least 5x (missed)");
    std::printf("found per step: ours %.1f events, Bullet %.1f contacts and sweeps; rays hit: ours %.0f, Bullet %.0f\n",
                f.oursEvents, f.bulletEvents, f.oursRayHits, f.bulletRayHits);
    if (!f.have) return;
    std::printf("\n10,000-enemy frame, one core: physics step %.3f ms, contact buffer systems %.3f ms "
                "(the whole battle frame: at most 2 ms); step on all cores %.3f ms\n",
                f.stepMs, f.buffersMs, f.stepParallelMs);
    std::printf("memory per enemy with its physics body: %.0f bytes in its chunk, %.1f bytes of buffer heap, "
                "%.0f bytes in the collision world (%zu per body record): %.0f bytes in all (report only)\n",
                f.chunkBytes, f.bufferHeap, f.physicsBytes, CollisionWorld::BodyBytes(),
                f.chunkBytes + f.bufferHeap + f.physicsBytes);
}

}  // namespace

// A main of its own is needed because the summary compares results across benchmarks and so has to
// follow the last of them.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
