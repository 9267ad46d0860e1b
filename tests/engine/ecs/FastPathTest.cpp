// The entity world's fast paths (direct creation, batched template copies, batched moves in
// command-buffer playback) must leave exactly what the one-at-a-time paths leave.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EcsTestSupport.h"
#include "engine/ecs/CommandBuffer.h"
#include "engine/ecs/World.h"

using namespace engine;
using namespace ecstest;

namespace {

struct Tracked {
    std::shared_ptr<int> removals;
    void OnComponentRemoved() {
        if (removals) ++*removals;
    }
};

// Every entity of the world in iteration order, with the values the tests look at.
struct Snapshot {
    std::vector<Entity> entities;
    std::vector<float> speeds;
    std::vector<float> healths;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take(World& world) {
    Snapshot s;
    EntityQuery all = world.Query().Universal().Build();
    s.entities = all.ToEntityArray();
    for (Entity e : s.entities) {
        const Speed* speed = world.TryGet<Speed>(e);
        const Health* health = world.TryGet<Health>(e);
        s.speeds.push_back(speed ? speed->value : -1.0f);
        s.healths.push_back(health ? health->value : -1.0f);
    }
    return s;
}

uint32_t CapacityOf(World& world, Entity e) {
    EntityQuery q = world.Query().Universal().Build();
    for (const ChunkView& c : q.Chunks())
        for (Entity x : c.Entities())
            if (x == e) return c.GetArchetype().capacity;
    return 0;
}

}  // namespace

TEST(FastPathTest, ConstComponentTypesShareThePlainTypesId) {
    World world;
    world.CreateEntity(Position{{1, 0, 0}}, Speed{2});
    EXPECT_EQ(TypeId<const Speed>(), TypeId<Speed>());
    EXPECT_EQ(TypeId<const Speed&>(), TypeId<Speed>());
    EntityQuery q = world.Query().All<Position, const Speed>().Build();
    EXPECT_EQ(q.Count(), 1u) << "a read-only type in a query matches the entities that have it";
    float sum = 0;
    q.ForEach([&](const Position& p, const Speed& s) { sum += p.value.x + s.value; });
    EXPECT_EQ(sum, 3.0f);
}

TEST(FastPathTest, ExactlyFullChunksAtEveryBoundary) {
    World world;
    Entity first = world.CreateEntity(Position{}, Speed{0});
    const uint32_t capacity = CapacityOf(world, first);
    ASSERT_GT(capacity, 1u);
    std::vector<Entity> es{first};
    for (uint32_t i = 1; i < capacity; ++i) es.push_back(world.CreateEntity(Position{}, Speed{float(i)}));
    EXPECT_EQ(world.ChunkCount(), 1u) << "exactly one full chunk";
    EXPECT_VALID(world);
    es.push_back(world.CreateEntity(Position{}, Speed{float(capacity)}));
    EXPECT_EQ(world.ChunkCount(), 2u);
    world.Destroy(es.back());
    es.pop_back();
    EXPECT_EQ(world.ChunkCount(), 1u) << "the emptied chunk goes back to the pool";
    world.Destroy(es.front());  // the last entity of the full chunk fills row 0
    EXPECT_EQ(world.Get<Speed>(es.back()).value, float(capacity - 1));
    EXPECT_EQ(world.Query().All<Speed>().Build().ToEntityArray().front(), es.back());
    EXPECT_VALID(world);

    // Template batches that end exactly on a chunk, one short of it and one past it.
    for (uint32_t count : {capacity, capacity - 1, capacity + 1, 2 * capacity}) {
        World fresh;
        Entity t = fresh.CreateEntity(Position{}, Speed{7}, Prefab{});
        std::vector<Entity> batch(count);
        fresh.Instantiate(t, batch);
        EXPECT_EQ(fresh.ChunkCount(), 1u + (count + capacity - 1) / capacity) << count;
        EXPECT_VALID(fresh);
        for (Entity e : batch) ASSERT_EQ(fresh.Get<Speed>(e).value, 7.0f);
        fresh.Destroy(batch);
        EXPECT_EQ(fresh.EntityCount(), 1u);
        EXPECT_VALID(fresh);
    }
}

TEST(FastPathTest, BatchInstantiateMatchesOneAtATime) {
    auto removals = std::make_shared<int>(0);
    auto build = [&](World& world) {
        Entity prefab = world.CreateEntity(Position{{1, 2, 3}}, Speed{4}, Tracked{removals}, Prefab{});
        world.AddBuffer<Hit>(prefab).Add(Hit{prefab, 9});
        // Freed slots first, so both worlds reuse indices in the same order.
        for (int i = 0; i < 50; ++i) world.Destroy(world.CreateEntity(Speed{}));
        return prefab;
    };
    World batched, single;
    Entity a = build(batched);
    Entity b = build(single);
    std::vector<Entity> copies(1500);
    batched.Instantiate(a, copies);
    for (size_t i = 0; i < copies.size(); ++i) ASSERT_EQ(single.Instantiate(b), copies[i]);
    EXPECT_EQ(Take(batched), Take(single));
    EXPECT_VALID(batched);
    for (Entity copy : copies) ASSERT_EQ(batched.GetBuffer<Hit>(copy)[0].state, 9);
    EXPECT_EQ(removals.use_count(), 1 + 2 * 1501) << "managed values are copied per instance";
    batched.Destroy(copies);
    EXPECT_EQ(*removals, 1500);
    EXPECT_VALID(batched);

    // With linked children: each copy's group and references point at its own copies.
    Entity root = batched.CreateEntity(Position{}, Prefab{});
    batched.AddBuffer<LinkedEntityGroup>(root).Add({root});
    Entity child = batched.CreateEntity(Parent{root}, Health{5}, Prefab{});
    batched.GetBuffer<LinkedEntityGroup>(root).Add({child});
    batched.Instantiate(root, copies);
    for (Entity copy : copies) {
        DynamicBuffer<LinkedEntityGroup> group = batched.GetBuffer<LinkedEntityGroup>(copy);
        ASSERT_EQ(group.Length(), 2u);
        ASSERT_EQ(group[0].value, copy);
        ASSERT_EQ(batched.Get<Parent>(group[1].value).value, copy);
        ASSERT_EQ(batched.Get<Health>(group[1].value).value, 5.0f);
    }
    batched.Destroy(copies);
    EXPECT_EQ(batched.EntityCount(), 3u) << "the three templates";
    EXPECT_VALID(batched);
}

// The same changes made directly and through a command buffer leave the same world, in the same order.
TEST(FastPathTest, BufferedStructuralChangesMatchDirectOnes) {
    auto removals = std::make_shared<int>(0);
    World direct, buffered;
    std::vector<Entity> es;
    for (World* w : {&direct, &buffered}) {
        es.clear();
        for (int i = 0; i < 3000; ++i) {
            Entity e = w->CreateEntity(Position{}, Speed{float(i)});
            if (i % 3 == 0) w->Add(e, Health{float(i)});
            if (i % 7 == 0) w->Add(e, Tracked{removals});  // a removal hook: moved one at a time
            es.push_back(e);
        }
    }
    EntityCommandBuffer commands;
    auto apply = [&](auto&& add, auto&& remove, auto&& destroy) {
        for (int i = 0; i < 3000; i += 2)
            if (i % 3) add(es[size_t(i)], Health{float(-i)});
        for (int i = 0; i < 3000; i += 3) remove(es[size_t(i)]);
        for (int i = 1; i < 3000; i += 50) destroy(es[size_t(i)]);
        add(es[4], Health{1});  // added and removed again in the same playback
        remove(es[4]);
        remove(es[10]);  // removed, then added back with a new value
        add(es[10], Health{2});
        add(es[14], Health{3});  // a second add of the same type only sets the value
        add(es[14], Health{4});
    };
    apply([&](Entity e, Health h) { direct.Add(e, h); }, [&](Entity e) { direct.Remove<Health>(e); },
          [&](Entity e) { direct.Destroy(e); });
    apply([&](Entity e, Health h) { commands.Add(e, h); }, [&](Entity e) { commands.Remove<Health>(e); },
          [&](Entity e) { commands.Destroy(e); });
    // Chains on one entity: each step starts from where the one before left it.
    for (int i = 2000; i < 2100; ++i) {
        const Entity e = es[size_t(i)];
        direct.Add(e, Enemy{});
        direct.AddBuffer<Hit>(e);
        direct.Remove<Speed>(e);
        commands.Add(e, Enemy{});
        commands.AddBuffer<Hit>(e);
        commands.Remove<Speed>(e);
    }
    commands.Playback(buffered);
    EXPECT_EQ(Take(direct), Take(buffered));
    EXPECT_FALSE(buffered.Has<Health>(es[4]));
    EXPECT_EQ(buffered.Get<Health>(es[10]).value, 2.0f);
    EXPECT_EQ(buffered.Get<Health>(es[14]).value, 4.0f);
    EXPECT_VALID(direct);
    EXPECT_VALID(buffered);
}

TEST(FastPathTest, DestroyDuringIterationThroughTheBufferLeavesHandlesGone) {
    World world;
    std::vector<Entity> es;
    for (int i = 0; i < 5000; ++i) es.push_back(world.CreateEntity(Position{}, Speed{float(i)}, Health{}));
    EntityCommandBuffer commands;
    world.Query().All<Speed>().Build().ForEach([&](Entity e, const Speed& s) {
        const int i = int(s.value);
        if (i % 4 == 0) commands.Destroy(e);
        if (i % 4 == 1) commands.Remove<Health>(e);
        if (i % 8 == 0) commands.Add(e, Enemy{});  // on an entity destroyed just before: skipped
    });
    commands.Playback(world);
    EXPECT_EQ(world.EntityCount(), 3750u);
    for (int i = 0; i < 5000; ++i) {
        const Entity e = es[size_t(i)];
        if (i % 4 == 0) {
            EXPECT_FALSE(world.Exists(e));
            EXPECT_EQ(world.TryGet<Speed>(e), nullptr);
            EXPECT_FALSE(world.Has<Position>(e));
            EXPECT_FALSE(world.Has<Enemy>(e));
        } else {
            ASSERT_EQ(world.Get<Speed>(e).value, float(i));
            EXPECT_EQ(world.Has<Health>(e), i % 4 != 1);
        }
    }
    // Reused slots carry a new version: the old handles stay gone.
    for (int i = 0; i < 1250; ++i) world.CreateEntity(Speed{-1});
    for (int i = 0; i < 5000; i += 4) EXPECT_FALSE(world.Exists(es[size_t(i)]));
    EXPECT_VALID(world);
}

TEST(FastPathTest, TryGetEachAnswersEveryComponentOfOneEntity) {
    World world;
    Entity e = world.CreateEntity(Position{{1, 2, 3}}, Speed{4}, Enemy{});
    Position* p;
    Speed* s;
    Health* h;
    ASSERT_TRUE(world.TryGetEach(e, p, s, h));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(h, nullptr) << "absent: null";
    EXPECT_EQ(p->value.y, 2.0f);
    EXPECT_EQ(s, world.TryGet<Speed>(e));
    world.Destroy(e);
    EXPECT_FALSE(world.TryGetEach(e, p, s, h));
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(s, nullptr);
    const Position* cp = nullptr;
    EXPECT_FALSE(world.TryGetEach(Entity{}, cp));
}

// Batched moves that empty whole chunks of the source and fill the destination to exactly full
// chunks leave the same rows, the same order and the same chunk pool as single moves.
TEST(FastPathTest, BatchedMovesAcrossChunkBoundariesMatchDirectOnes) {
    World probe;
    const uint32_t capacity = CapacityOf(probe, probe.CreateEntity(Position{}, Speed{}, Health{}));
    for (uint32_t count : {capacity - 1, capacity, capacity + 1, 2 * capacity, 3 * capacity + 7}) {
        World direct, buffered;
        std::vector<Entity> es;
        for (World* w : {&direct, &buffered}) {
            es.clear();
            for (uint32_t i = 0; i < count; ++i) es.push_back(w->CreateEntity(Position{}, Speed{float(i)}, Health{float(i)}));
        }
        EntityCommandBuffer commands;
        // From the back and the front alternately: many holes are filled by entities of the same batch.
        for (uint32_t k = 0; k < count; ++k) {
            const Entity e = es[k % 2 ? count - 1 - k / 2 : k / 2];
            direct.Remove<Health>(e);
            commands.Remove<Health>(e);
        }
        commands.Playback(buffered);
        EXPECT_EQ(Take(direct), Take(buffered)) << count;
        EXPECT_EQ(direct.ChunkCount(), buffered.ChunkCount()) << count;
        EXPECT_EQ(direct.PooledChunkCount(), buffered.PooledChunkCount()) << count;
        EXPECT_VALID(buffered);
        // And back again, each with its own value.
        for (uint32_t k = 0; k < count; ++k) {
            direct.Add(es[k], Health{float(k) + 0.5f});
            commands.Add(es[k], Health{float(k) + 0.5f});
        }
        commands.Playback(buffered);
        EXPECT_EQ(Take(direct), Take(buffered)) << count;
        EXPECT_VALID(buffered);
    }
}

// A managed value that ends with a batched move dies once, even when the row it leaves was filled
// by another entity of the same batch.
TEST(FastPathTest, BatchedRemovalOfManagedValuesReleasesEachOnce) {
    World world;
    auto shared = std::make_shared<int>(0);
    std::vector<Entity> es;
    for (int i = 0; i < 2000; ++i) es.push_back(world.CreateEntity(Speed{float(i)}, shared));
    EXPECT_EQ(shared.use_count(), 2001);
    EntityCommandBuffer commands;
    for (int k = 0; k < 1000; ++k) commands.Remove<std::shared_ptr<int>>(es[size_t(k % 2 ? 1999 - k / 2 : k / 2)]);
    commands.Playback(world);
    EXPECT_EQ(shared.use_count(), 1001);
    for (int k = 0; k < 2000; ++k) {
        const bool removed = k < 500 || k >= 1500;
        ASSERT_EQ(world.Has<std::shared_ptr<int>>(es[size_t(k)]), !removed) << k;
        if (!removed) ASSERT_EQ(world.Get<std::shared_ptr<int>>(es[size_t(k)]), shared);
        ASSERT_EQ(world.Get<Speed>(es[size_t(k)]).value, float(k));
    }
    EXPECT_VALID(world);
}

// Values holding entity references are remapped per entity, across the batch's replay blocks.
TEST(FastPathTest, BatchedAddsRemapPlaceholdersInEveryBlock) {
    World world;
    std::vector<Entity> es;
    for (int i = 0; i < 1500; ++i) es.push_back(world.CreateEntity(Speed{float(i)}));
    EntityCommandBuffer commands;
    std::vector<Entity> parents;
    for (int i = 0; i < 3; ++i) parents.push_back(commands.CreateEntity());
    for (int i = 0; i < 1500; ++i) commands.Add(es[size_t(i)], Parent{parents[size_t(i / 500)]});
    commands.Playback(world);
    std::vector<Entity> real;
    for (int i = 0; i < 1500; i += 500) real.push_back(world.Get<Parent>(es[size_t(i)]).value);
    for (Entity p : real) EXPECT_TRUE(world.Exists(p));
    EXPECT_NE(real[0], real[1]);
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(world.Get<Parent>(es[size_t(i)]).value, real[size_t(i / 500)]) << i;
    EXPECT_VALID(world);
}

TEST(FastPathTest, StaleAndForgedHandlesReadAsGone) {
    World world;
    const Entity alive = world.CreateEntity(Position{{1, 2, 3}}, Speed{4}, Enemy{});
    const Entity dead = world.CreateEntity(Position{}, Speed{5}, Enemy{});
    world.Destroy(dead);
    const Entity cases[] = {
        dead,                               // destroyed
        Entity{dead.index, dead.version + 1},  // the slot's next version, not handed out yet
        Entity{alive.index, alive.version + 1},
        Entity{},
        Entity{0, 1},
        Entity{1000000, 1},                 // past every record
    };
    for (const Entity& e : cases) {
        EXPECT_FALSE(world.Exists(e)) << e.index << "/" << e.version;
        EXPECT_EQ(world.TryGet<Speed>(e), nullptr);
        EXPECT_FALSE(world.Has<Speed>(e));
        EXPECT_FALSE(world.Has<Enemy>(e));
        EXPECT_EQ(world.GetRaw(e, TypeId<Speed>()), nullptr);
        EXPECT_FALSE(world.Destroy(e));
    }
    EXPECT_TRUE(world.Has<Enemy>(alive)) << "a tag is present without a column";
    EXPECT_FALSE(world.Has<Health>(alive));
    EXPECT_EQ(world.TryGet<Health>(alive), nullptr);
    EXPECT_EQ(world.Get<Position>(alive).value.z, 3.0f);
    const Entity reused = world.CreateEntity(Speed{6});
    EXPECT_EQ(reused.index, dead.index);
    EXPECT_NE(reused.version, dead.version);
    EXPECT_FALSE(world.Exists(dead));
    EXPECT_EQ(world.Get<Speed>(reused).value, 6.0f);
    EXPECT_VALID(world);
}
