// Entity world timings: the speed table (move, a three-component system, create and destroy, template
// batches, structural change through a command buffer, look-ups by handle) at 10k, 100k and 1M against
// plain arrays in the same run, then template batches with children, a crowd frame, and the byte size
// of a crowd enemy's components.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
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
// The default is a unit vector, which OrientTowardSystem relies on: it uses the direction as a
// matrix column without normalising it.
struct OrientToward { glm::vec3 direction{0, 0, -1}; };
// SinusoidMovementSystem divides by period, so the default is 1 and a zero must not be stored
// here.
struct SinusoidDirection { float amplitude = 0; float period = 1; };
// Seconds left, counted down by TimedDestroySystem. The default of 0 expires at the first update,
// so spawned entities need a real value before then.
struct TimeToLive { float Value = 0; };
struct ForceDestroy { bool mustDestroy = false; };
struct Health { float Value = 1; int32_t lastDamageType = 0; };
// BM_CrowdEnemyFootprint also uses this type to pick the enemy's archetype out of the world's
// list.
struct EnemyTag { bool isBigEnemy = false; bool isChest = false; };
struct Damageable { bool Value = false; };
struct CrowdMember { int32_t type = 0; bool isAlly = false; };
struct SpawnGroup { int32_t spawner = 0; int32_t spawnGroup = 0; };
struct EnemyPreZone { bool hasHitPreZone = false; };
struct EnemyZoneDamage { int32_t damage = 1; bool destroyOnHitZone = true; bool hasHit = false; glm::vec3 hitZonePosition{0}; };
// Attached to the crowd root with AddBuffer, so its column counts towards bufferBytes and not
// valueBytes in the footprint figures.
struct TriggerEventBufferElement {
    static constexpr uint32_t kBufferInlineCapacity = 2;
    Entity entity;
    int32_t state = 0;
    bool isStale = false;
};

// One fixed step of a 60 Hz frame, shared by the crowd frame and the table cases so that both
// forms of a case do the same arithmetic.
constexpr float kDt = 1.0f / 60.0f;

// -- template batches --

Entity MakeCrowdTemplate(World& world) {
    // Builds a root and four children, all marked Prefab. The root's LinkedEntityGroup ties the
    // five together, so one instance of the template stands for five entities.
    Entity root = world.CreateEntity(Position{}, Rotation{}, Scale{}, PhysicsCollider{}, LodGroup{}, MoveSpeed{},
                                     MoveForward{}, EnemyTag{}, Damageable{}, CrowdMember{}, TimeToLive{20},
                                     Health{}, EnemyZoneDamage{}, EnemyPreZone{}, ForceDestroy{}, SpawnGroup{},
                                     Prefab{});
    world.AddBuffer<TriggerEventBufferElement>(root);
    // The root is the first entry of its own group; the children are appended after it in level
    // order.
    world.AddBuffer<LinkedEntityGroup>(root).Add({root});
    for (uint32_t level = 0; level < 4; ++level) {
        // Each child points back at the root through both Parent and LodMember. The shift gives
        // every level its own bit: 1, 2, 4 and 8.
        Entity child = world.CreateEntity(Position{}, Rotation{}, Scale{}, LocalToWorld{}, Parent{root},
                                          LodMember{root, 1u << level}, RenderMesh{level, level, glm::vec4(1)},
                                          Prefab{});
        // The buffer is looked up again on each pass, so no reference to it is held across the
        // CreateEntity call above.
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
        // The counter is read right around Instantiate, so allocations made by Destroy stay out of
        // the per-batch figure.
        size_t before = allocations.load();
        world.Instantiate(prefab, batch);
        allocationsInBatches += allocations.load() - before;
        // The batch has to go before the next pass or the world would grow with every iteration.
        // Pausing the clock leaves the timing to Instantiate alone.
        state.PauseTiming();
        world.Destroy(batch);
        state.ResumeTiming();
    }
    state.counters["allocationsPerBatch"] = double(allocationsInBatches) / double(state.iterations());
    // 1000 roots with four children each: 1000 x 5 entities. Change this with the batch size or
    // the child count.
    state.counters["entitiesPerBatch"] = 5000;
}
BENCHMARK(BM_InstantiateBatch1000With4Children)->Unit(benchmark::kMicrosecond);

// -- a crowd frame: move, weave, orient, timed destroy through the end-of-simulation buffer --

class MoveForwardSystem : public SystemBase {
    // The query is obtained once and its address kept, so OnUpdate does not build it again every
    // frame.
    void OnCreate() override { q = &GetEntityQuery(GetWorld().Query().All<Position, MoveSpeed, MoveForward>()); }
    void OnUpdate() override {
        const float dt = Time().deltaTime;
        q->ForEachChunk([dt](const ChunkView& c) {
            Position* p = c.Get<Position>().data();
            const MoveSpeed* s = c.Get<const MoveSpeed>().data();
            const MoveForward* f = c.Get<const MoveForward>().data();
            // The brackets make speed times dt a single scalar before it scales the vector. At
            // speed 3 and dt 1/60 an entity facing (0, 0, -1) moves 0.05 along -z.
            for (uint32_t i = 0; i < c.Count(); ++i) p[i].value += f[i].forwardDirection * (s[i].Value * dt);
        });
    }
    EntityQuery* q = nullptr;
};

// Works out the weave from elapsed time and not from the previous direction, so no error builds up
// from frame to frame. It writes two components: MoveForward for the next move and OrientToward
// for the next turn.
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
                // With amplitude 1.5 and period 2, x is 1.5 at t = 0 and about -1.5 at t = 1, half
                // a period later. The angle is computed in double because t keeps growing.
                float x = s[i].amplitude * float(std::cos(t * 6.28 / double(s[i].period)));
                glm::vec3 v(x, d.y, d.z);
                // Stored without normalising, so the sideways part adds to the speed while the
                // step along -z stays the same.
                f[i].forwardDirection = v;
                // The facing must be a unit vector. The division cannot be by zero, since z is -1
                // and the length is therefore at least 1.
                o[i].direction = v / glm::length(v);
            }
        });
    }
    EntityQuery* q = nullptr;
};

// Turns a facing direction into a rotation by building three perpendicular axes and converting
// that matrix to a quaternion.
class OrientTowardSystem : public SystemBase {
    void OnCreate() override { q = &GetEntityQuery(GetWorld().Query().All<Rotation, OrientToward>()); }
    void OnUpdate() override {
        q->ForEachChunk([](const ChunkView& c) {
            Rotation* r = c.Get<Rotation>().data();
            const OrientToward* o = c.Get<const OrientToward>().data();
            for (uint32_t i = 0; i < c.Count(); ++i) {
                glm::vec3 forward = o[i].direction;
                // Fails for a direction parallel to the y axis, where the cross product is zero
                // and has no direction. The weave keeps y at 0, so this crowd does not reach that
                // case.
                glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), forward));
                // Needs no normalising: forward and right are perpendicular unit vectors. For
                // forward (0, 0, -1), right is (-1, 0, 0) and up comes out as (0, 1, 0).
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
        // Destruction goes through the end-of-simulation buffer, so the chunks being walked below
        // are not changed in the middle of the walk.
        EntityCommandBuffer& commands = GetWorld().EndSimulationCommands();
        q->ForEachChunk([&](const ChunkView& c) {
            TimeToLive* ttl = c.Get<TimeToLive>().data();
            const Entity* es = c.Entities().data();
            for (uint32_t i = 0; i < c.Count(); ++i) {
                ttl[i].Value -= dt;
                // A value of exactly zero counts as expired.
                if (ttl[i].Value <= 0) commands.Destroy(es[i]);
            }
        });
    }
    EntityQuery* q = nullptr;
};

// Runs four systems over 10,000 entities per frame, then replaces the ones that expired so that
// each frame starts with the same load. Counting, refilling and setting the new lifetimes are
// inside the timed loop.
void BM_CrowdFrame10000(benchmark::State& state) {
    World world;
    world.GetOrCreateSystem<MoveForwardSystem>();
    world.GetOrCreateSystem<SinusoidMovementSystem>();
    world.GetOrCreateSystem<OrientTowardSystem>();
    world.GetOrCreateSystem<TimedDestroySystem>();
    // The weave comes last, so moving and orienting use the direction written in the frame before.
    // In the first frame they use the template's own values.
    world.SetOrder(SystemGroup::Simulation,
                   {SystemOrderEntry::Of<MoveForwardSystem>(), SystemOrderEntry::Of<OrientTowardSystem>(),
                    SystemOrderEntry::Of<TimedDestroySystem>(), SystemOrderEntry::Of<SinusoidMovementSystem>()});
    // TimeToLive is left at 0 in the template, which is why both the first crowd and the refills
    // set it right after Instantiate.
    Entity prefab = world.CreateEntity(Position{}, Rotation{}, MoveSpeed{3}, MoveForward{{0, 0, -1}}, OrientToward{},
                                       SinusoidDirection{1.5f, 2.0f}, TimeToLive{}, Prefab{});
    std::vector<Entity> spawned(10000);
    world.Instantiate(prefab, spawned);
    for (size_t i = 0; i < spawned.size(); ++i) {
        // Spreads lifetimes from 0.5 s to about 10.5 s in steps of one frame. 10,000 entities over
        // 600 steps give the 17 or so per frame, starting after roughly 30 frames.
        world.Get<TimeToLive>(spawned[i]).Value = 0.5f + float(i % 600) / 60.0f;  // about 17 expire per frame
        world.Get<Position>(spawned[i]).value = {float(i % 100), 0, float(i / 100)};
    }
    EntityQuery living = world.Query().All<TimeToLive>().Build();
    std::vector<Entity> refill;
    // Reserved for the largest possible refill, so the resize inside the loop does not allocate
    // and disturb the allocation count.
    refill.reserve(10000);
    long frame = 0;
    size_t destroyed = 0;
    size_t frameAllocations = 0;
    for (auto _ : state) {
        ++frame;
        size_t allocationsBefore = allocations.load();
        // Counted on both sides of the update; the difference is what the systems destroyed. This
        // depends on the recorded destroys being carried out before UpdateSimulationGroup returns.
        size_t before = living.Count();
        world.UpdateSimulationGroup(WorldTime{kDt, double(frame) * kDt});
        size_t after = living.Count();
        destroyed += before - after;
        // The spawner keeps the crowd at 10,000.
        refill.resize(10000 - after);
        world.Instantiate(prefab, refill);
        // Refilled entities copy the template's zero lifetime and would expire in the next update
        // without this. Their position stays as the template has it.
        for (Entity e : refill) world.Get<TimeToLive>(e).Value = 10.0f;
        // The first ten frames are left out of the allocation total, as storage may still be
        // growing then.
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
    // An instance is needed for the search below: prefab archetypes are skipped there, and the
    // pointer stays null if nothing else carries EnemyTag.
    Entity enemy = world.Instantiate(prefab);
    const Archetype* archetype = nullptr;
    for (const auto& a : world.Archetypes())
        if (a->Has(TypeId<EnemyTag>()) && !a->isPrefab) archetype = a.get();
    for (auto _ : state) benchmark::DoNotOptimize(world.Get<Health>(enemy));
    uint32_t values = 0, buffers = 0;
    // Splits the column sizes into buffer and plain component bytes. Both are sums over one entity
    // of the root's archetype.
    for (const ChunkColumn& c : archetype->columns)
        (c.info->kind == ComponentKind::Buffer ? buffers : values) += c.size;
    state.counters["valueBytes"] = values;
    state.counters["bufferBytes"] = buffers;
    state.counters["chunkBytesPerEntity"] = archetype->BytesPerEntity();
    state.counters["entitiesPerChunk"] = archetype->capacity;
}
// A single iteration is enough, because the result is the counters and not the time.
BENCHMARK(BM_CrowdEnemyFootprint)->Iterations(1);

// -- the speed table: each case at 10k, 100k and 1M, against plain arrays in the same run --
//
// Every repetition runs the entity-world form and then a hand-written plain-array form of the same
// work; the row shows the median of each, their ratio and the goal. The plain forms are what a
// careful engineer would write: constants, local pointers, nothing kept in memory that a register holds.

struct Velocity { glm::vec3 value{0}; };
struct Life { float value = 100; };
struct Marked { float value = 0; };

using Clock = std::chrono::steady_clock;

// Uses a steady clock, so changes to the system time cannot distort a measurement.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Takes the vector by value because it sorts it; the caller's samples keep their order. For an
// even count it returns the upper of the two middle values, so four samples give the third
// smallest. No samples give 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Ratio compares the world time with the plain time, Nanoseconds limits the world time per item,
// and None reports the figures without a verdict.
enum class GoalKind { Ratio, Nanoseconds, None };

struct TableRow {
    std::string name;
    int count = 0;
    double worldNs = 0;  // per item
    double plainNs = 0;
    GoalKind goalKind = GoalKind::None;
    double goal = 0;
};
// Shared by the whole run: Report appends a row for each finished case and PrintTable reads them
// at the end. As a local static it exists from the first call on.
std::vector<TableRow>& Table() {
    static std::vector<TableRow> rows;
    return rows;
}

// Times pairs of repetitions; the row's figures are per item.
struct PairTimer {
    std::vector<double> world, plain;
    // Turns median seconds into nanoseconds per item: 0.001 s over 10,000 items is 100 ns. The
    // count is the number of entities shown in the table, while items is the divisor and must not
    // be zero. The two differ where a case touches just some of the entities, or some more than
    // once.
    void Report(benchmark::State& state, std::string name, int count, double items, GoalKind kind, double goal) {
        TableRow row{std::move(name), count, Median(world) * 1e9 / items, Median(plain) * 1e9 / items, kind, goal};
        state.counters["worldNs"] = row.worldNs;
        state.counters["plainNs"] = row.plainNs;
        // A plain time of zero gives a ratio of 0 instead of a division by zero.
        state.counters["ratio"] = row.plainNs > 0 ? row.worldNs / row.plainNs : 0;
        if (kind != GoalKind::None) state.counters[kind == GoalKind::Ratio ? "goalRatio" : "goalNs"] = goal;
        Table().push_back(std::move(row));
    }
};

// -- move: position += velocity * dt --

void BM_TableMove(benchmark::State& state) {
    const int n = int(state.range(0));
    World world;
    for (int i = 0; i < n; ++i) world.CreateEntity(Position{{float(i), 0, 0}}, Velocity{{0, 0, -1.0f - float(i % 5)}});
    EntityQuery q = world.Query().All<Position, Velocity>().Build();
    // Same positions and velocities as the entities above, so both forms do equal work on equal
    // data.
    std::vector<glm::vec3> p(static_cast<size_t>(n)), v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        p[size_t(i)] = {float(i), 0, 0};
        v[size_t(i)] = {0, 0, -1.0f - float(i % 5)};
    }
    PairTimer timer;
    for (auto _ : state) {
        auto start = Clock::now();
        q.ForEach([](Position& pos, const Velocity& vel) { pos.value += vel.value * kDt; });
        // Makes the compiler treat the results as used, so the writes are done before the clock is
        // read and the loop is not removed.
        benchmark::ClobberMemory();
        timer.world.push_back(SecondsSince(start));
        start = Clock::now();
        // Local pointers spare the loop from reloading the vector's data pointer after each store.
        glm::vec3* pp = p.data();
        const glm::vec3* pv = v.data();
        for (int i = 0; i < n; ++i) pp[i] += pv[i] * kDt;
        benchmark::ClobberMemory();
        timer.plain.push_back(SecondsSince(start));
    }
    // The allowed ratio is wider at a million entities: 1.35 against 1.15 below that.
    timer.Report(state, "move", n, n, GoalKind::Ratio, n >= 1000000 ? 1.35 : 1.15);
}

// -- a three-component system over the half of the entities that have the third component --

void BM_TableThreeComponentsHalf(benchmark::State& state) {
    const int n = int(state.range(0));
    World world;
    for (int i = 0; i < n; ++i) {
        Entity e = world.CreateEntity(Position{{float(i), 0, 0}}, Velocity{{0, 0, -1}});
        // Entities with an even index gain Life, so the query matches 0, 2, 4 and so on, while the
        // others stay in the world without being visited.
        if (i % 2 == 0) world.Add(e, Life{100});
    }
    EntityQuery q = world.Query().All<Position, Velocity, Life>().Build();
    // Rounds up, since index 0 is even: n = 5 gives 3 matches, namely 0, 2 and 4. The plain arrays
    // hold just these, with x set to 2 * i to agree.
    const int half = (n + 1) / 2;
    std::vector<glm::vec3> p(static_cast<size_t>(half)), v(static_cast<size_t>(half), glm::vec3(0, 0, -1));
    std::vector<float> life(static_cast<size_t>(half), 100.0f);
    for (int i = 0; i < half; ++i) p[size_t(i)] = {float(2 * i), 0, 0};
    PairTimer timer;
    for (auto _ : state) {
        auto start = Clock::now();
        q.ForEach([](Position& pos, const Velocity& vel, Life& l) {
            pos.value += vel.value * kDt;
            l.value -= kDt;
        });
        benchmark::ClobberMemory();
        timer.world.push_back(SecondsSince(start));
        start = Clock::now();
        glm::vec3* pp = p.data();
        const glm::vec3* pv = v.data();
        float* pl = life.data();
        for (int i = 0; i < half; ++i) {
            pp[i] += pv[i] * kDt;
            pl[i] -= kDt;
        }
        benchmark::ClobberMemory();
        timer.plain.push_back(SecondsSince(start));
    }
    // The time is divided by half, the number of entities visited, though the row shows n. The
    // goal applies from a million entities up.
    timer.Report(state, "three components, half", n, half, n >= 1000000 ? GoalKind::Ratio : GoalKind::None, 1.3);
}

// The plain-array form of an entity table: dense columns, ids with versions, swap-back removal.
struct PlainTable {
    // Maps a handle's index to its current row. The version tells a live handle from an old one to
    // the same slot.
    struct Slot {
        uint32_t row = 0;
        uint32_t version = 1;
        bool alive = false;
    };
    // Starts with one slot that is not alive. Create takes new indexes from the size of this
    // vector, so the first is 1 and index 0 is not handed out.
    std::vector<Slot> slots{1};
    std::vector<uint32_t> freeSlots;
    std::vector<Entity> ids;
    std::vector<glm::vec3> position, velocity;
    std::vector<float> life;

    void Reserve(size_t n) {
        // One more than n, to leave room for the unused slot 0.
        slots.reserve(n + 1);
        freeSlots.reserve(n);
        ids.reserve(n);
        position.reserve(n);
        velocity.reserve(n);
        life.reserve(n);
    }
    // Reuses the slot freed last, if there is one, and otherwise adds one. The row goes at the end
    // of every column, so all columns stay the same length.
    Entity Create(const glm::vec3& p, const glm::vec3& v, float l) {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = uint32_t(slots.size());
            slots.emplace_back();
        }
        // The reference is taken after the slot vector may have grown; taken earlier, emplace_back
        // could leave it dangling.
        Slot& s = slots[index];
        s.row = uint32_t(ids.size());
        s.alive = true;
        Entity e{index, s.version};
        ids.push_back(e);
        position.push_back(p);
        velocity.push_back(v);
        life.push_back(l);
        return e;
    }
    // Returns false and changes nothing for an index out of range, a dead slot or an old version,
    // so destroying the same handle twice does no harm.
    bool Destroy(Entity e) {
        if (e.index >= slots.size()) return false;
        Slot& s = slots[e.index];
        if (!s.alive || s.version != e.version) return false;
        const uint32_t row = s.row, last = uint32_t(ids.size() - 1);
        // Fills the gap with the last row so the columns stay dense. Removing row 0 of A, B, C
        // leaves C, B. If the row is already the last, popping is enough.
        if (row != last) {
            ids[row] = ids[last];
            position[row] = position[last];
            velocity[row] = velocity[last];
            life[row] = life[last];
            // ids[row] already holds the moved entity here, so this updates that entity's slot and
            // not the one being destroyed.
            slots[ids[row].index].row = row;
        }
        ids.pop_back();
        position.pop_back();
        velocity.pop_back();
        life.pop_back();
        s.alive = false;
        // Makes old handles invalid before the index is reused: after handle {5, 1} is destroyed,
        // the next entity in slot 5 is {5, 2}.
        ++s.version;
        freeSlots.push_back(e.index);
        return true;
    }
};

// -- create one entity with three components, then destroy it --

void BM_TableCreateDestroy(benchmark::State& state) {
    const int n = int(state.range(0));
    World world;
    std::vector<Entity> es(static_cast<size_t>(n));
    // Warm: records, chunks and the archetype exist, as they do in a running game.
    for (int i = 0; i < n; ++i) es[size_t(i)] = world.CreateEntity(Position{}, Velocity{}, Life{});
    world.Destroy(es);
    PlainTable plain;
    plain.Reserve(static_cast<size_t>(n));
    // One loop feeds two rows of the table. Creating and destroying are timed apart, and every
    // pass leaves both forms empty for the next.
    PairTimer create, destroy;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < n; ++i)
            es[size_t(i)] = world.CreateEntity(Position{{float(i), 0, 0}}, Velocity{{0, 0, -1}}, Life{100});
        benchmark::ClobberMemory();
        create.world.push_back(SecondsSince(start));
        start = Clock::now();
        for (int i = 0; i < n; ++i) world.Destroy(es[size_t(i)]);
        benchmark::ClobberMemory();
        destroy.world.push_back(SecondsSince(start));

        start = Clock::now();
        // Overwrites the world's handles with the plain table's. This is fine because the world's
        // entities were all destroyed just above.
        for (int i = 0; i < n; ++i) es[size_t(i)] = plain.Create({float(i), 0, 0}, {0, 0, -1}, 100);
        benchmark::ClobberMemory();
        create.plain.push_back(SecondsSince(start));
        start = Clock::now();
        // Goes in creation order, so while several rows remain the plain table has to swap in its
        // last one. The freed slots come back in reverse order on the next pass.
        for (int i = 0; i < n; ++i) plain.Destroy(es[size_t(i)]);
        benchmark::ClobberMemory();
        destroy.plain.push_back(SecondsSince(start));
    }
    create.Report(state, "create, 3 components", n, n, GoalKind::Nanoseconds, 40);
    destroy.Report(state, "destroy, 3 components", n, n, GoalKind::Nanoseconds, 25);
}

// -- instantiate a template in one batch, then destroy the batch --

void BM_TableInstantiateDestroy(benchmark::State& state) {
    const int n = int(state.range(0));
    World world;
    // Has four data components where PlainTable has three columns, so the plain form keeps its
    // rotations in a vector of its own.
    Entity prefab = world.CreateEntity(Position{{1, 2, 3}}, Velocity{{0, 0, -1}}, Life{50}, Rotation{}, Prefab{});
    std::vector<Entity> es(static_cast<size_t>(n));
    // A first batch before the loop, so that timed passes do not pay for setting up storage.
    world.Instantiate(prefab, es);
    world.Destroy(es);
    PlainTable plain;
    plain.Reserve(static_cast<size_t>(n));
    std::vector<glm::quat> rotation;
    rotation.reserve(static_cast<size_t>(n));
    const glm::vec3 p0{1, 2, 3}, v0{0, 0, -1};
    PairTimer instantiate, destroy;
    for (auto _ : state) {
        auto start = Clock::now();
        world.Instantiate(prefab, es);
        benchmark::ClobberMemory();
        instantiate.world.push_back(SecondsSince(start));
        start = Clock::now();
        world.Destroy(es);
        benchmark::ClobberMemory();
        destroy.world.push_back(SecondsSince(start));

        start = Clock::now();
        for (int i = 0; i < n; ++i) {
            es[size_t(i)] = plain.Create(p0, v0, 50);
            rotation.push_back(glm::quat(1, 0, 0, 0));
        }
        benchmark::ClobberMemory();
        instantiate.plain.push_back(SecondsSince(start));
        start = Clock::now();
        for (int i = 0; i < n; ++i) plain.Destroy(es[size_t(i)]);
        // Keeps its capacity, so the next pass appends without allocating. It belongs to the timed
        // destroy, as the other half of the push_back above.
        rotation.clear();
        benchmark::ClobberMemory();
        destroy.plain.push_back(SecondsSince(start));
    }
    instantiate.Report(state, "instantiate batch", n, n, GoalKind::Nanoseconds, 22);
    destroy.Report(state, "destroy batch", n, n, GoalKind::Nanoseconds, 22);
}

// -- add a component to 10 % of the entities and remove it from another 10 %, every frame --
//
// Entities fall in ten groups by creation index; five consecutive groups (wrapping) carry Marked.
// Each frame the window moves by one: the group after it gains Marked, its first group loses it.

// Plain form: two dense tables, with and without the column, rows moved between them by swap-back.
struct PlainTwoTables {
    // Where an entity id currently lives. Move must keep this right for the entity it moves and
    // for the one that fills the gap.
    struct Where {
        uint8_t table = 0;
        uint32_t row = 0;
    };
    std::vector<Where> where;
    std::vector<uint32_t> ids[2];
    std::vector<glm::vec3> position[2], velocity[2];
    std::vector<float> marked;  // table 1 only

    // Appends the row to the target table, then closes the gap in the source by swap-back. The
    // value is used for table 1 and ignored for table 0.
    void Move(uint32_t id, uint8_t to, float value) {
        Where& w = where[id];
        const uint8_t from = w.table;
        const uint32_t row = w.row;
        // The new row is the target's size before the push, so this must come before the push_back
        // below. The old table and row were copied out first.
        w = {to, uint32_t(ids[to].size())};
        ids[to].push_back(id);
        position[to].push_back(position[from][row]);
        velocity[to].push_back(velocity[from][row]);
        if (to == 1) marked.push_back(value);
        const uint32_t last = uint32_t(ids[from].size() - 1);
        if (row != last) {
            const uint32_t movedId = ids[from][last];
            ids[from][row] = movedId;
            position[from][row] = position[from][last];
            velocity[from][row] = velocity[from][last];
            // Only table 1 has this column, and it must shift together with ids[1] or the values
            // would end up with the wrong entities.
            if (from == 1) marked[row] = marked[last];
            where[movedId].row = row;
        }
        ids[from].pop_back();
        position[from].pop_back();
        velocity[from].pop_back();
        if (from == 1) marked.pop_back();
    }
};

void BM_TableAddRemoveTenPercent(benchmark::State& state) {
    const int n = int(state.range(0));
    World world;
    std::vector<std::vector<Entity>> groups(10);
    PlainTwoTables plain;
    plain.where.resize(static_cast<size_t>(n));
    for (int t = 0; t < 2; ++t) {
        plain.ids[t].reserve(static_cast<size_t>(n));
        plain.position[t].reserve(static_cast<size_t>(n));
        plain.velocity[t].reserve(static_cast<size_t>(n));
    }
    plain.marked.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Entity e = world.CreateEntity(Position{{float(i), 0, 0}}, Velocity{{0, 0, -1}});
        // Groups are filled in index order, so element k of group g is entity k * 10 + g. The
        // plain form relies on this to name the same entities.
        groups[size_t(i % 10)].push_back(e);
        plain.where[size_t(i)] = {0, uint32_t(plain.ids[0].size())};
        plain.ids[0].push_back(uint32_t(i));
        plain.position[0].push_back({float(i), 0, 0});
        plain.velocity[0].push_back({0, 0, -1});
    }
    // Sets up the opening window, groups 0 to 4, in both forms. Element 2 of group 3 is plain id
    // 23.
    for (int g = 0; g < 5; ++g)
        for (size_t k = 0; k < groups[size_t(g)].size(); ++k) {
            world.Add(groups[size_t(g)][k], Marked{1});
            plain.Move(uint32_t(int(k) * 10 + g), 1, 1);
        }
    EntityCommandBuffer commands;
    // One group gains the component and one loses it per frame, so 10,000 entities make 2000
    // changes. Dividing by this gives a time per change and not per entity.
    const double changes = double(groups[0].size() + groups[5].size());
    PairTimer buffered, direct;
    int frame = 0;
    for (auto _ : state) {
        // Buffered frame: window [frame, frame + 5) -> [frame + 1, frame + 6).
        int gain = (frame + 5) % 10, lose = frame % 10;
        auto start = Clock::now();
        // Recording and playback are timed together, since the buffered form needs both to make a
        // change.
        for (Entity e : groups[size_t(gain)]) commands.Add(e, Marked{2});
        for (Entity e : groups[size_t(lose)]) commands.Remove<Marked>(e);
        commands.Playback(world);
        benchmark::ClobberMemory();
        buffered.world.push_back(SecondsSince(start));
        // The direct form takes the next step of the window, because the step just played back is
        // already done. If frame is 0 at the start, the buffered form adds to group 5 and removes
        // from 0, and the direct form adds to 6 and removes from 1.
        ++frame;
        // Direct frame, the next step of the window.
        gain = (frame + 5) % 10;
        lose = frame % 10;
        start = Clock::now();
        for (Entity e : groups[size_t(gain)]) world.Add(e, Marked{2});
        for (Entity e : groups[size_t(lose)]) world.Remove<Marked>(e);
        benchmark::ClobberMemory();
        direct.world.push_back(SecondsSince(start));
        // The plain tables take both steps.
        start = Clock::now();
        // Repeats the two steps the world has just taken. frame has moved on once by now, so frame
        // - 1 is the buffered step and frame the direct one.
        for (int step = 0; step < 2; ++step) {
            const int f = frame - 1 + step;
            const int g1 = (f + 5) % 10, g0 = f % 10;
            for (uint32_t id = uint32_t(g1); id < uint32_t(n); id += 10) plain.Move(id, 1, 2);
            for (uint32_t id = uint32_t(g0); id < uint32_t(n); id += 10) plain.Move(id, 0, 0);
        }
        benchmark::ClobberMemory();
        const double both = SecondsSince(start);
        // The plain form has no buffered variant, so its two steps are timed as one and half the
        // time goes to each row.
        buffered.plain.push_back(both / 2);
        direct.plain.push_back(both / 2);
        ++frame;
    }
    buffered.Report(state, "add/remove 10 %, buffered", n, changes, GoalKind::Nanoseconds, 25);
    direct.Report(state, "add/remove 10 %, direct", n, changes, GoalKind::None, 0);
}

// -- random look-up of one component by handle --

void BM_TableRandomLookup(benchmark::State& state) {
    const int n = int(state.range(0));
    constexpr int kLookups = 100000;
    World world;
    std::vector<Entity> es(static_cast<size_t>(n));
    std::vector<glm::vec3> p(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        es[size_t(i)] = world.CreateEntity(Position{{float(i), 0, 0}}, Velocity{{0, 0, -1}});
        p[size_t(i)] = {float(i), 0, 0};
    }
    std::vector<Entity> handles(kLookups);
    std::vector<uint32_t> rows(kLookups);
    uint64_t seed = 12345;
    // A fixed seed gives the same look-ups in every run. The high bits are used because the low
    // bits of this kind of generator repeat quickly. handles and rows get the same index, so both
    // forms visit the same entities in the same order.
    for (int k = 0; k < kLookups; ++k) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const uint32_t i = uint32_t((seed >> 33) % uint64_t(n));
        handles[size_t(k)] = es[i];
        rows[size_t(k)] = i;
    }
    PairTimer timer;
    for (auto _ : state) {
        // As a contact pass does: read and change the component of the entity a handle names.
        auto start = Clock::now();
        // An entity picked more than once is raised once per pick, in both forms alike.
        for (Entity e : handles) world.Get<Position>(e).value.x += 1.0f;
        benchmark::ClobberMemory();
        timer.world.push_back(SecondsSince(start));
        start = Clock::now();
        glm::vec3* pp = p.data();
        for (uint32_t r : rows) pp[r].x += 1.0f;
        benchmark::ClobberMemory();
        timer.plain.push_back(SecondsSince(start));
    }
    // Divided by the number of look-ups, not by n. The allowed time grows with the world: 3, 6 and
    // 25 ns.
    timer.Report(state, "look-up by handle", n, kLookups, GoalKind::Nanoseconds,
                 n >= 1000000 ? 25 : n >= 100000 ? 6 : 3);
}

// Registers each case at three sizes with a fixed iteration count. The count is also the number of
// samples behind each median, so it is not left to the library to choose.
void RegisterTable() {
    struct Case {
        const char* name;
        void (*fn)(benchmark::State&);
        double itemsPerSecondOfWork;  // rough: sizes the repetition count
    };
    const Case cases[] = {
        {"BM_TableMove", BM_TableMove, 1e9},
        {"BM_TableThreeComponentsHalf", BM_TableThreeComponentsHalf, 1e9},
        {"BM_TableCreateDestroy", BM_TableCreateDestroy, 1e7},
        {"BM_TableInstantiateDestroy", BM_TableInstantiateDestroy, 1e7},
        {"BM_TableAddRemoveTenPercent", BM_TableAddRemoveTenPercent, 5e7},
        {"BM_TableRandomLookup", BM_TableRandomLookup, 1e8},
    };
    for (const Case& c : cases)
        for (int n : {10000, 100000, 1000000}) {
            // About a quarter second of each case, at least 7 pairs for a stable median.
            const double reps = std::clamp(0.25 * c.itemsPerSecondOfWork / double(n), 7.0, 2000.0);
            // At 1e9 items per second, 10,000 entities would give 25,000 repetitions, cut to 2000.
            // At 1e7 and a million entities the result is 2.5, raised to 7.
            benchmark::RegisterBenchmark(c.name, c.fn)->Arg(n)->Iterations(int64_t(reps))->Unit(benchmark::kMicrosecond);
        }
}

void PrintTable() {
    // Nothing is printed if no table case ran, for instance when a filter picked other benchmarks.
    if (Table().empty()) return;
    std::printf("\n%-28s %9s %12s %12s %8s   %s\n", "case", "entities", "world ns", "plain ns", "ratio", "goal");
    for (const TableRow& r : Table()) {
        const double ratio = r.plainNs > 0 ? r.worldNs / r.plainNs : 0;
        char goal[64] = "-";
        // Only the two branches below can change this. A row without a goal prints a dash and no
        // verdict.
        bool met = true;
        if (r.goalKind == GoalKind::Ratio) {
            std::snprintf(goal, sizeof goal, "at most %.2f x plain", r.goal);
            met = ratio <= r.goal;
        } else if (r.goalKind == GoalKind::Nanoseconds) {
            std::snprintf(goal, sizeof goal, "at most %.0f ns", r.goal);
            met = r.worldNs <= r.goal;
        }
        std::printf("%-28s %9d %12.2f %12.2f %7.2fx   %s%s\n", r.name.c_str(), r.count, r.worldNs, r.plainNs, ratio,
                    goal, r.goalKind == GoalKind::None ? "" : met ? "  (met)" : "  (missed)");
    }
}

}  // namespace

// The table cases must be registered before the run starts, and the table is printed last, once
// every row is in. A missed goal shows in the text but does not change the exit code.
int main(int argc, char** argv) {
    RegisterTable();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
