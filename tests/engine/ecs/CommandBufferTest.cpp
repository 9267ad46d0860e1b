/*
 * Checks that an EntityCommandBuffer records changes without touching the World and applies them,
 * in recorded order, when Playback is called. The tests record commands on real entities or on
 * placeholders handed out by the buffer, play them back, then look at entity counts, component
 * values, warnings and shared_ptr use counts. Playback leaves the buffer empty, so the same one
 * can record another round.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EcsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ecs/CommandBuffer.h"
#include "engine/ecs/World.h"

using namespace engine;
using namespace ecstest;

TEST(CommandBufferTest, RecordsInsideAQueryAndPlaysBackInOrder) {
    World world;
    std::vector<Entity> es;
    for (int i = 0; i < 10; ++i) es.push_back(world.CreateEntity(Health{float(i)}));
    EntityCommandBuffer commands;
    // Entity i has health i: 0 to 2 are destroyed, 3 to 5 become enemies with ten times the
    // health, and 6 to 9 lose Health. That leaves 7 entities, with es[4] at 40.
    world.Query().All<Health>().Build().ForEach([&](Entity e, const Health& h) {
        if (h.value < 3) {
            commands.Destroy(e);
            commands.Destroy(e);  // both death passes may queue the same entity
        } else if (h.value < 6) {
            commands.Add(e, Enemy{});
            commands.Set(e, Health{h.value * 10});
        } else {
            commands.Remove<Health>(e);
        }
    });
    EXPECT_EQ(world.EntityCount(), 10u) << "nothing changes before playback";
    ScopedLogCapture log;
    commands.Playback(world);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a double destroy is silent";
    EXPECT_TRUE(commands.IsEmpty());
    EXPECT_EQ(world.EntityCount(), 7u);
    EXPECT_FALSE(world.Exists(es[0]));
    EXPECT_TRUE(world.Has<Enemy>(es[4]));
    EXPECT_EQ(world.Get<Health>(es[4]).value, 40.0f);
    EXPECT_FALSE(world.Has<Health>(es[8]));
    EXPECT_VALID(world);
}

TEST(CommandBufferTest, DeferredEntitiesResolveAtPlayback) {
    World world;
    Entity prefab = world.CreateEntity(Speed{7}, Prefab{});
    EntityCommandBuffer commands;
    // Both handles are placeholders: later commands on this buffer may name them, but the world
    // does not know them.
    Entity created = commands.CreateEntity();
    Entity copy = commands.Instantiate(prefab);
    EXPECT_FALSE(world.Exists(created));
    commands.Add(created, Position{{1, 0, 0}});
    commands.Add(created, Parent{copy});  // a reference to another placeholder
    commands.AddBuffer<Hit>(copy);
    commands.AppendToBuffer(copy, Hit{created, 1});
    commands.AppendToBuffer(copy, Hit{created, 2});
    commands.AppendToBuffer(copy, Hit{created, 3});  // beyond the inline capacity
    commands.Playback(world);

    // The placeholders cannot be looked up even after playback, so the test finds the created
    // entity by its Parent component. Parent's value was translated to the real copy, unlike the
    // entity stored inside a Hit.
    EntityQuery parents = world.Query().All<Parent>().Build();
    ASSERT_EQ(parents.Count(), 1u);
    Entity realCreated = parents.ToEntityArray()[0];
    Entity realCopy = world.Get<Parent>(realCreated).value;
    EXPECT_EQ(world.Get<Speed>(realCopy).value, 7.0f);
    DynamicBuffer<Hit> hits = world.GetBuffer<Hit>(realCopy);
    ASSERT_EQ(hits.Length(), 3u);
    EXPECT_EQ(hits[2].state, 3);
    EXPECT_EQ(hits[0].other, created) << "buffer elements are copied as recorded";
    EXPECT_VALID(world);
}

TEST(CommandBufferTest, CommandsOnDestroyedEntitiesAreSkippedWithOneWarning) {
    World world;
    Entity e = world.CreateEntity(Health{});
    EntityCommandBuffer commands;
    commands.Destroy(e);
    // This Set and the Add after it are the two skipped commands; they share one warning instead
    // of logging one each.
    commands.Set(e, Health{1});
    commands.Add(e, Enemy{});
    ScopedLogCapture log;
    commands.Playback(world);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.ContainsSubstring("2 command(s) on destroyed entities skipped"));
    EXPECT_EQ(world.EntityCount(), 0u);
}

TEST(CommandBufferTest, PerChunkBuffersMergeInChunkOrder) {
    World world;
    EntityCommandBuffer a, b, merged;
    Entity x = a.CreateEntity();
    a.Add(x, Speed{1});
    Entity y = b.CreateEntity();
    b.Add(y, Speed{2});
    b.Add(y, std::make_shared<int>(5));
    // Append order decides playback order, so the entity with speed 1 is created before the one
    // with speed 2. Commands from a and b must still reach separate entities after the merge.
    merged.Append(std::move(a));
    merged.Append(std::move(b));
    EXPECT_TRUE(b.IsEmpty());
    merged.Playback(world);
    std::vector<float> speeds;
    world.Query().All<Speed>().Build().ForEach([&](const Speed& s) { speeds.push_back(s.value); });
    EXPECT_EQ(speeds, (std::vector<float>{1, 2}));
    EntityQuery shared = world.Query().All<std::shared_ptr<int>>().Build();
    ASSERT_EQ(shared.Count(), 1u);
    EXPECT_EQ(*world.Get<std::shared_ptr<int>>(shared.ToEntityArray()[0]), 5);
}

// The counter lives outside the component, so it can be read after the Link is gone, and its use
// count tells how many Link values still exist.
struct Link {
    std::shared_ptr<int> removals;
    void OnComponentRemoved() { ++*removals; }
};

TEST(CommandBufferTest, ManagedValuesAndTheirHookThroughPlayback) {
    World world;
    auto removals = std::make_shared<int>(0);
    Entity a = world.CreateEntity(Health{});
    Entity b = world.CreateEntity(Health{});
    EntityCommandBuffer commands;
    commands.Add(a, Link{removals});
    commands.Add(b, Link{removals});
    commands.Playback(world);
    // The local pointer and one Link on each entity make 3; a higher count would mean that the
    // played-back buffer still held copies.
    EXPECT_EQ(removals.use_count(), 3);
    // This removal and the first destroy of b run the hook once each, giving 2. The repeated
    // destroy finds b gone and must not count again.
    commands.Remove<Link>(a);
    commands.Destroy(b);
    commands.Destroy(b);
    commands.Playback(world);
    EXPECT_EQ(*removals, 2) << "once per entity, however often it was destroyed";
    EXPECT_EQ(removals.use_count(), 1);
    EXPECT_VALID(world);
}
