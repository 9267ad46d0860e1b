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
