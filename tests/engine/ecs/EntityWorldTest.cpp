/*
 * Checks the World's basic promises: component values follow an entity when its set of components
 * changes, handles to destroyed entities read as absent, and entity slots and chunks are reused.
 * The tests change a World directly, compare values and counts, and let Validate check its
 * internal consistency. A seeded script runs a long mix of operations to pin down iteration order.
 * Misuse that should assert is covered by death tests, which are disabled when NDEBUG is defined.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EcsTestSupport.h"
#include "engine/core/Random.h"
#include "engine/ecs/World.h"

using namespace engine;
using namespace ecstest;

TEST(EntityWorldTest, CreateAddGetDestroy) {
    World world;
    Entity e = world.CreateEntity(Position{{1, 2, 3}}, Speed{4});
    EXPECT_TRUE(world.Exists(e));
    EXPECT_EQ(world.Get<Position>(e).value.y, 2.0f);
    EXPECT_EQ(world.Get<Speed>(e).value, 4.0f);
    world.Set(e, Speed{5});
    EXPECT_EQ(world.TryGet<Speed>(e)->value, 5.0f);
    EXPECT_TRUE(world.Add<Enemy>(e));
    EXPECT_TRUE(world.Has<Enemy>(e));
    EXPECT_EQ(world.Get<Position>(e).value.z, 3.0f) << "values survive an archetype move";
    EXPECT_TRUE(world.Remove<Speed>(e));
    EXPECT_FALSE(world.Remove<Speed>(e)) << "tolerant remove reports absence";
    EXPECT_EQ(world.TryGet<Speed>(e), nullptr);
    EXPECT_VALID(world);
    EXPECT_TRUE(world.Destroy(e));
    EXPECT_FALSE(world.Exists(e));
    EXPECT_EQ(world.EntityCount(), 0u);
    EXPECT_VALID(world);
}

TEST(EntityWorldTest, StaleEntityReadsAbsentEverywhere) {
    World world;
    Entity old = world.CreateEntity(Position{}, Speed{1});
    world.AddBuffer<Hit>(old);
    world.Add<Enemy>(old);
    world.Destroy(old);
    // The new occupant gets the same components as the old one, so a lookup that ignored the
    // version would find real data and fail the checks below.
    Entity reused = world.CreateEntity(Position{}, Speed{2});
    world.AddBuffer<Hit>(reused);
    world.Add<Enemy>(reused);
    ASSERT_EQ(reused.index, old.index) << "the slot is reused";
    ASSERT_NE(reused.version, old.version);

    // Three kinds of dead handle: an old version of a slot now in use, the default entity, and an
    // index this world has not handed out.
    for (Entity stale : {old, Entity{}, Entity{9999, 1}}) {
        EXPECT_FALSE(world.Exists(stale));
        EXPECT_EQ(world.TryGet<Speed>(stale), nullptr);
        EXPECT_EQ(world.TryGet<Position>(stale), nullptr);
        EXPECT_FALSE(world.Has<Speed>(stale));
        EXPECT_FALSE(world.Has<Enemy>(stale));
        EXPECT_FALSE(world.GetBuffer<Hit>(stale).IsValid());
        EXPECT_FALSE(world.Add<Health>(stale));
        EXPECT_FALSE(world.Remove<Speed>(stale));
        EXPECT_FALSE(world.Destroy(stale));
    }
    // The stale Add, Remove and Destroy calls above must not have reached the entity that now
    // holds the slot.
    EXPECT_EQ(world.Get<Speed>(reused).value, 2.0f);
    EXPECT_VALID(world);
}

TEST(EntityWorldTest, DynamicBufferGrowsFromInlineToHeapAndKeepsOrder) {
    World world;
    Entity e = world.CreateEntity();
    DynamicBuffer<Hit> hits = world.AddBuffer<Hit>(e);
    // Hit sets kBufferInlineCapacity to 2, so the third Add below is the first that needs heap
    // storage.
    EXPECT_EQ(hits.Capacity(), 2u);
    for (int i = 0; i < 5; ++i) hits.Add(Hit{Entity{uint32_t(i + 1), 1}, i});
    EXPECT_GT(hits.Capacity(), 2u);
    // Removal shifts the later elements down. Filling the gap with the last element would give 0,
    // 4, 2, 3 instead of 0, 2, 3, 4.
    hits.RemoveAt(1);
    std::vector<int> states;
    for (const Hit& h : world.GetBuffer<Hit>(e)) states.push_back(h.state);
    EXPECT_EQ(states, (std::vector<int>{0, 2, 3, 4}));
    world.Add<Speed>(e);  // moves the buffer header to a new chunk
    EXPECT_EQ(world.GetBuffer<Hit>(e).Length(), 4u);
    EXPECT_EQ(world.GetBuffer<Hit>(e)[3].state, 4);
    EXPECT_VALID(world);
    world.Destroy(e);  // frees the heap storage (sanitizer build checks leaks)
}

struct Handle {
    std::shared_ptr<int> target;
    std::shared_ptr<int> removals;
    // A default or moved-from Handle has a null counter, so the hook tests it before counting.
    void OnComponentRemoved() {
        if (removals) ++*removals;
    }
};

TEST(EntityWorldTest, ManagedComponentsMoveAndRunTheirRemovalHook) {
    auto removals = std::make_shared<int>(0);
    auto target = std::make_shared<int>(7);
    {
        // The inner scope destroys the World while removals and target are still alive outside, so
        // the effect of its teardown can be measured.
        World world;
        std::vector<Entity> es;
        for (int i = 0; i < 3; ++i) es.push_back(world.CreateEntity(Handle{target, removals}));
        world.Add<Speed>(es[0]);  // archetype move: not a removal
        world.Destroy(es[1]);     // swap-back of another managed value: not a removal
        EXPECT_EQ(*removals, 1);
        EXPECT_EQ(*world.Get<Handle>(es[2]).target, 7);
        world.Remove<Handle>(es[0]);
        EXPECT_EQ(*removals, 2);
        EXPECT_EQ(target.use_count(), 2) << "one copy left, in es[2]";
        EXPECT_VALID(world);
    }
    EXPECT_EQ(*removals, 2) << "tearing the world down releases values without removal hooks";
    // Only the local pointer is left: teardown did destroy the Handle in es[2], even though its
    // hook did not run.
    EXPECT_EQ(target.use_count(), 1);
}

// Runs one seeded mix of creations, moves and destructions; returns the iteration order.
static std::vector<uint64_t> RunScript(uint64_t seed, bool validateEachStep, bool* allValid) {
    World world;
    // The generator is shared state, so it is seeded on every run. One more or one fewer draw
    // anywhere below would shift all later actions and change the expected hash.
    Random::InitState(seed);
    std::vector<Entity> alive;
    *allValid = true;
    for (int step = 0; step < 4000; ++step) {
        // The upper bound is exclusive, as the index draws below rely on: 0 to 4 create, 5 to 7
        // destroy, 8 and 9 toggle Enemy. An empty list forces a creation, so those index draws
        // have something to choose from.
        int action = Random::Range(0, 10);
        if (action < 5 || alive.empty()) {
            Entity e = world.CreateEntity(Position{{float(step), 0, 0}});
            if (Random::Range(0, 2)) world.Add<Speed>(e, Speed{float(step)});
            alive.push_back(e);
        } else if (action < 8) {
            size_t i = size_t(Random::Range(0, int(alive.size())));
            world.Destroy(alive[i]);
            // Overwriting with the last handle and popping avoids shifting the list; when i is
            // already the last index, the assignment changes nothing.
            alive[i] = alive.back();
            alive.pop_back();
        } else {
            Entity e = alive[size_t(Random::Range(0, int(alive.size())))];
            if (world.Has<Enemy>(e))
                world.Remove<Enemy>(e);
            else
                world.Add<Enemy>(e);
        }
        // Steps 0, 97, 194 and so on are validated, which keeps the run short. The second run
        // skips this, so equal orders also show that validating does not disturb iteration.
        if (validateEachStep && step % 97 == 0 && !world.Validate()) *allValid = false;
    }
    std::vector<uint64_t> order;
    EntityQuery all = world.Query().All<Position>().Build();
    // Packs the slot index into the high 32 bits and the creation step into the low ones. Steps
    // stay below 4000, which a float holds exactly, so the cast back loses nothing.
    all.ForEach([&](Entity e, const Position& p) { order.push_back((uint64_t(e.index) << 32) | uint32_t(p.value.x)); });
    EXPECT_EQ(order.size(), alive.size());
    if (!world.Validate()) *allValid = false;
    return order;
}

TEST(EntityWorldTest, SeededScriptIteratesInTheSameOrderEveryRun) {
    bool valid1 = false, valid2 = false;
    std::vector<uint64_t> first = RunScript(42, true, &valid1);
    std::vector<uint64_t> second = RunScript(42, false, &valid2);
    EXPECT_TRUE(valid1);
    EXPECT_TRUE(valid2);
    EXPECT_GT(first.size(), 700u) << "spans several chunks";
    EXPECT_EQ(first, second);
    // The same order on every build and machine: paste the new value when a change is intended.
    uint64_t hash = 1469598103934665603ull;
    // Each step builds on the hash so far, so a changed order changes the result as well as a
    // changed value. Unsigned overflow wraps by definition, so the arithmetic agrees across
    // platforms.
    for (uint64_t v : first) hash = (hash ^ v) * 1099511628211ull;
    EXPECT_EQ(hash, 0x19c8630f47d72fdfull) << "new hash 0x" << std::hex << hash;
}

TEST(EntityWorldTest, ChunksAreReturnedToThePoolAndReused) {
    World world;
    std::vector<Entity> es;
    for (int i = 0; i < 5000; ++i) es.push_back(world.CreateEntity(Position{}, Speed{}));
    size_t chunks = world.ChunkCount();
    EXPECT_GT(chunks, 1u);
    world.Destroy(es);
    EXPECT_EQ(world.ChunkCount(), 0u);
    EXPECT_EQ(world.PooledChunkCount(), chunks);
    // The same number of entities with the same components needs as many chunks as before, so
    // refilling must empty the pool exactly.
    for (int i = 0; i < 5000; ++i) world.CreateEntity(Position{}, Speed{});
    EXPECT_EQ(world.PooledChunkCount(), 0u);
    EXPECT_VALID(world);
}

ECS_DEBUG_TEST(EntityWorldDeathTest, StructuralChangeInsideQueryAsserts) {
    World world;
    world.CreateEntity(Position{});
    EntityQuery q = world.Query().All<Position>().Build();
    // The second argument is matched against the dying process's error output, so the assert
    // message has to keep mentioning the command buffer.
    EXPECT_DEATH(q.ForEach([&](Entity e, Position&) { world.Destroy(e); }), "command buffer");
}

ECS_DEBUG_TEST(EntityWorldDeathTest, GetOnStaleEntityAsserts) {
    World world;
    Entity e = world.CreateEntity(Position{});
    world.Destroy(e);
    // Get is the strict accessor: a stale handle stops the program here, where TryGet would answer
    // null.
    EXPECT_DEATH(world.Get<Position>(e), "stale");
}
