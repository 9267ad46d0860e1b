/*
 * Checks which entities a query selects and what its iteration hands out. The fixture gives each
 * test a new world with six entities that differ in their tags and in Speed, and the tests compare
 * query results with those handles. The expected counts and sets build on these six, so another
 * fixture entity can change them.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "EcsTestSupport.h"
#include "engine/ecs/World.h"

using namespace engine;
using namespace ecstest;

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        moving = world.CreateEntity(Position{}, Speed{1});
        enemy = world.CreateEntity(Position{}, Speed{2}, Enemy{});
        ally = world.CreateEntity(Position{}, Ally{});
        still = world.CreateEntity(Position{});
        prefab = world.CreateEntity(Position{}, Speed{3}, Prefab{});
        disabled = world.CreateEntity(Position{}, Speed{4}, Disabled{});
    }
    // Returns a set because the order of entities across archetypes is not part of the check. A
    // set would hide an entity returned twice, which is why the caller compares Count() as well.
    std::set<uint32_t> Indices(EntityQuery q) {
        std::set<uint32_t> out;
        for (Entity e : q.ToEntityArray()) out.insert(e.index);
        return out;
    }
    World world;
    Entity moving, enemy, ally, still, prefab, disabled;
};

TEST_F(QueryTest, FiltersAndTemplateVisibility) {
    struct Case {
        const char* name;
        EntityQuery query;
        std::set<uint32_t> expected;
    };
    // None drops an entity that has even one of the listed types: moving has Speed without Enemy
    // and is still left out. Naming Prefab in All makes templates visible without the option,
    // while IncludePrefab leaves the disabled entity hidden although it has Speed.
    Case cases[] = {
        {"all", world.Query().All<Position, Speed>().Build(), {moving.index, enemy.index}},
        {"none", world.Query().All<Position>().None<Enemy, Speed>().Build(), {ally.index, still.index}},
        {"any", world.Query().All<Position>().Any<Enemy, Ally>().Build(), {enemy.index, ally.index}},
        {"prefab option", world.Query().All<Speed>().IncludePrefab().Build(), {moving.index, enemy.index, prefab.index}},
        {"asking for Prefab", world.Query().All<Prefab>().Build(), {prefab.index}},
        {"universal",
         world.Query().Universal().Build(),
         {moving.index, enemy.index, ally.index, still.index, prefab.index, disabled.index}},
    };
    for (Case& c : cases) {
        EXPECT_EQ(Indices(c.query), c.expected) << c.name;
        EXPECT_EQ(c.query.Count(), c.expected.size()) << c.name;
        EXPECT_EQ(c.query.IsEmpty(), c.expected.empty()) << c.name;
    }
}

TEST_F(QueryTest, CachedQuerySeesArchetypesCreatedLater) {
    // Built once and kept through the changes below. At first it matches moving alone: enemy is
    // filtered out, prefab and disabled are hidden.
    EntityQuery q = world.Query().All<Speed>().None<Enemy>().Build();
    EXPECT_EQ(q.Count(), 1u);
    Entity late = world.CreateEntity(Speed{}, Health{});
    EXPECT_EQ(q.Count(), 2u);
    // Moves late to an archetype that None rejects, so the count falls without a new Build().
    world.Add<Enemy>(late);
    EXPECT_EQ(q.Count(), 1u);
    world.Destroy(moving);
    EXPECT_TRUE(q.IsEmpty());
}

TEST_F(QueryTest, ForEachAndChunkArraysWriteTheSameData) {
    EntityQuery q = world.Query().All<Position, Speed>().Build();
    q.ForEachChunk([](const ChunkView& chunk) {
        std::span<Position> p = chunk.Get<Position>();
        std::span<const Speed> s = chunk.Get<const Speed>();
        for (size_t i = 0; i < p.size(); ++i) p[i].value.x += s[i].value;
    });
    // Both loops must reach the same storage: enemy has speed 2, so the chunk loop adds 2 to x and
    // this one 20 to y.
    q.ForEach([](Entity, Position& p, const Speed& s) { p.value.y += s.value * 10; });
    EXPECT_EQ(world.Get<Position>(enemy).value, glm::vec3(2, 20, 0));
    EXPECT_EQ(world.Get<Position>(moving).value, glm::vec3(1, 10, 0));
    EXPECT_EQ(world.Get<Position>(prefab).value, glm::vec3(0)) << "templates are not iterated";
}

TEST_F(QueryTest, ForEachHandsOutBuffersAndLookupsReachOtherEntities) {
    world.AddBuffer<Hit>(enemy).Add(Hit{moving, 1});
    world.AddBuffer<Hit>(ally);
    ComponentLookup<Speed> speeds(world);
    float total = 0;
    world.Query().All<Hit>().Build().ForEach([&](DynamicBuffer<Hit> hits) {
        for (const Hit& h : hits)
            if (speeds.Has(h.other)) total += speeds[h.other].value;
        // Added after the loop, so the buffer does not grow while it is walked. The handle is
        // passed by value, yet the lengths below show that the new element lands in the entity's
        // own buffer.
        hits.Add(Hit{});
    });
    EXPECT_EQ(total, 1.0f);
    EXPECT_EQ(world.GetBuffer<Hit>(enemy).Length(), 2u);
    EXPECT_EQ(world.GetBuffer<Hit>(ally).Length(), 1u);
    EXPECT_EQ(speeds.TryGet(still), nullptr);
}
