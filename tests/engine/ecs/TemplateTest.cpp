/*
 * Checks that instantiating a template copies its linked children too and points their references
 * at the new root. MakeTemplate builds the root and lists it with its children in a
 * LinkedEntityGroup; the children refer back through Parent and LodMember. That list drives both
 * the copy and the destroy of a whole group. The last test copies a plain live entity instead, to
 * check buffers and chunk growth.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EcsTestSupport.h"
#include "engine/ecs/World.h"

using namespace engine;
using namespace ecstest;

// A template with four level-of-detail children, as the crowd spawners build them.
static Entity MakeTemplate(World& world, std::vector<Entity>* children = nullptr) {
    Entity root = world.CreateEntity(Position{}, Speed{3}, LodGroup{}, Prefab{});
    world.AddBuffer<Hit>(root);
    // The root goes in first, so in a copy element 0 is the new root and the child of a level sits
    // at level + 1.
    world.AddBuffer<LinkedEntityGroup>(root).Add({root});
    for (uint32_t level = 0; level < 4; ++level) {
        // Mask (1, 2, 4, 8) and mesh id (0 to 3) differ by level, so children copied in the wrong
        // order would be noticed.
        Entity child = world.CreateEntity(Parent{root}, LodMember{root, 1u << level},
                                          RenderMesh{level, 10 + level, glm::vec4(1)}, LocalToWorld{}, Prefab{});
        // Fetches the buffer again on each pass, so no handle is held across the CreateEntity
        // above.
        world.GetBuffer<LinkedEntityGroup>(root).Add({child});
        if (children) children->push_back(child);
    }
    return root;
}

TEST(TemplateTest, InstantiateCopiesComponentsAndRemapsLinkedChildren) {
    World world;
    std::vector<Entity> templateChildren;
    Entity prefab = MakeTemplate(world, &templateChildren);
    world.GetBuffer<Hit>(prefab).Add(Hit{prefab, 5});  // a reference outside the remap set stays as is
    Entity copy = world.Instantiate(prefab);
    ASSERT_TRUE(world.Exists(copy));
    EXPECT_FALSE(world.Has<Prefab>(copy));
    EXPECT_EQ(world.Get<Speed>(copy).value, 3.0f);
    EXPECT_EQ(world.GetBuffer<Hit>(copy)[0].state, 5);

    DynamicBuffer<LinkedEntityGroup> group = world.GetBuffer<LinkedEntityGroup>(copy);
    ASSERT_EQ(group.Length(), 5u);
    EXPECT_EQ(group[0].value, copy);
    for (uint32_t level = 0; level < 4; ++level) {
        Entity child = group[level + 1].value;
        EXPECT_NE(child, templateChildren[level]);
        EXPECT_FALSE(world.Has<Prefab>(child));
        EXPECT_EQ(world.Get<Parent>(child).value, copy);
        EXPECT_EQ(world.Get<LodMember>(child).group, copy);
        EXPECT_EQ(world.Get<LodMember>(child).mask, 1u << level);
        EXPECT_EQ(world.Get<RenderMesh>(child).meshId, level);
    }
    // Eight entities have LodMember now, but the four of the template still carry Prefab.
    EXPECT_EQ(world.Query().All<LodMember>().Build().Count(), 4u) << "template children stay hidden";
    EXPECT_VALID(world);
}

TEST(TemplateTest, BatchInstantiateAndLinkedGroupDestroy) {
    World world;
    Entity prefab = MakeTemplate(world);
    std::vector<Entity> batch(300);
    // The size of the vector sets the number of copies: 300 roots and 300 * 4 = 1200 children.
    world.Instantiate(prefab, batch);
    EXPECT_EQ(world.Query().All<Speed>().Build().Count(), 300u);
    EXPECT_EQ(world.Query().All<LodMember>().Build().Count(), 1200u);
    for (size_t i = 0; i < batch.size(); ++i) {
        DynamicBuffer<LinkedEntityGroup> group = world.GetBuffer<LinkedEntityGroup>(batch[i]);
        ASSERT_EQ(group.Length(), 5u);
        // Children must point at the root of their own copy, not at the template or at another
        // root of the batch.
        for (uint32_t m = 1; m < 5; ++m) ASSERT_EQ(world.Get<Parent>(group[m].value).value, batch[i]);
    }
    EXPECT_VALID(world);

    std::vector<Entity> firstChildren;
    // Copies the handles out first, because the group buffer goes away together with its root.
    for (const LinkedEntityGroup& m : world.GetBuffer<LinkedEntityGroup>(batch[0])) firstChildren.push_back(m.value);
    world.Destroy(batch[0]);
    for (Entity child : firstChildren) EXPECT_FALSE(world.Exists(child));
    // Just one group is gone: 1200 - 4 = 1196.
    EXPECT_EQ(world.Query().All<LodMember>().Build().Count(), 1196u);
    EXPECT_TRUE(world.Exists(prefab));
    EXPECT_VALID(world);

    world.DestroyAllEntities();
    EXPECT_EQ(world.EntityCount(), 0u);
    EXPECT_FALSE(world.Exists(prefab));
    EXPECT_VALID(world);
}

TEST(TemplateTest, InstantiatingAStaleTemplateGivesEmptyEntities) {
    World world;
    Entity prefab = MakeTemplate(world);
    // Takes the linked children along, which is why the world is empty at the end.
    world.Destroy(prefab);
    // Filled with a non-null value, so null entities afterwards prove that the call wrote to the
    // whole output.
    std::vector<Entity> out(3, Entity{1, 1});
    world.Instantiate(prefab, out);
    for (Entity e : out) EXPECT_TRUE(e.IsNull());
    EXPECT_EQ(world.EntityCount(), 0u);
}

TEST(TemplateTest, CopyingALiveEntityIntoItsOwnGrowingArchetype) {
    World world;
    Entity source = world.CreateEntity(Position{{1, 2, 3}}, Speed{9});
    world.AddBuffer<Hit>(source);
    for (int i = 0; i < 3; ++i) world.GetBuffer<Hit>(source).Add(Hit{source, i});  // on the heap
    std::vector<Entity> copies(2000);  // several new chunks of the source's own archetype
    // The source is no template and shares its archetype with the copies, so the storage being
    // read from grows during the call.
    world.Instantiate(source, copies);
    // Emptying the source must leave the copies at three hits; shared storage would show up here.
    world.GetBuffer<Hit>(source).Clear();
    for (Entity e : copies) {
        ASSERT_EQ(world.Get<Position>(e).value, glm::vec3(1, 2, 3));
        ASSERT_EQ(world.GetBuffer<Hit>(e).Length(), 3u) << "each copy owns its own heap storage";
        ASSERT_EQ(world.GetBuffer<Hit>(e)[2].state, 2);
    }
    EXPECT_VALID(world);
}
