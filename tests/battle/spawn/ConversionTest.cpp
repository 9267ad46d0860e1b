/*
 * Checks how scene objects become entities and where the world's systems run within a frame. One
 * test gives an object a single authoring component per case and looks for the matching data on
 * its entity; another converts a three-level hierarchy and follows its links through instantiation
 * and destruction. The last runs whole frames while a component callback and a routine write what
 * they see into one shared trace, so the order and content of its lines reveal when entities are
 * removed and moved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SpawnTestSupport.h"
#include "battle/ecs/EntityAuthorings.h"
#include "battle/ecs/EntityConversion.h"
#include "engine/ecs/Components.h"
#include "engine/routine/Routine.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using engine::Entity;
using engine::SceneObject;

namespace {

class ConversionTest : public spawntest::GameSceneTest {};

TEST_F(ConversionTest, EachSingleComponentAuthoringAddsItsComponent) {
    // Pairs a function that authors the object with one that inspects the entity, so a new
    // authoring component needs only a new row.
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> author;
        std::function<bool(engine::World&, Entity)> check;
    };
    const Case cases[] = {
        {"ForceDestroy", [](SceneObject& o) { o.AddComponent<ForceDestroyAuthoring>().mustDestroy = true; },
         [](engine::World& w, Entity e) { return w.Get<ForceDestroy>(e).mustDestroy; }},
        {"OrientToward",
         [](SceneObject& o) {
             o.AddComponent<OrientTowardAuthoring>().direction = {1, 0, 0};
         },
         [](engine::World& w, Entity e) { return w.Get<OrientToward>(e).direction == glm::vec3(1, 0, 0); }},
        {"SinusoidDirection",
         [](SceneObject& o) {
             auto& a = o.AddComponent<SinusoidDirectionAuthoring>();
             a.amplitude = 2;
             a.period = 3;
         },
         [](engine::World& w, Entity e) {
             return w.Get<SinusoidDirection>(e).amplitude == 2 && w.Get<SinusoidDirection>(e).period == 3;
         }},
        {"ChestTag", [](SceneObject& o) { o.AddComponent<ChestTagAuthoring>(); },
         [](engine::World& w, Entity e) { return w.Has<ChestTag>(e); }},
        {"EnvironmentTag",
         [](SceneObject& o) {
             o.AddComponent<EnvironmentTagAuthoring>().type = EnvironmentObstacle::Mountains;
         },
         [](engine::World& w, Entity e) {
             return w.Get<EnvironmentTag>(e).type == EnvironmentObstacle::Mountains;
         }},
        {"CrowdMember",
         [](SceneObject& o) {
             auto& a = o.AddComponent<CrowdMemberAuthoring>();
             a.type = CrowdMember::EnemyBodyType::Horseman;
             a.isAlly = true;
         },
         [](engine::World& w, Entity e) {
             return w.Get<CrowdMember>(e).type == CrowdMember::EnemyBodyType::Horseman &&
                    w.Get<CrowdMember>(e).isAlly;
         }},
        {"AllyProjectileTag", [](SceneObject& o) { o.AddComponent<AllyProjectileTagAuthoring>(); },
         [](engine::World& w, Entity e) { return w.Has<AllyProjectileTag>(e); }},
        {"ProjectileStopperTag", [](SceneObject& o) { o.AddComponent<ProjectileStopperTagAuthoring>(); },
         [](engine::World& w, Entity e) { return w.Has<ProjectileStopperTag>(e); }},
    };
    for (const Case& c : cases) {
        SceneObject& o = SceneObject::Create(c.name);
        c.author(o);
        // Converted as a live entity; the default, used by the hierarchy test, makes a template
        // marked with Prefab.
        Entity e = ConvertToEntity(o, World(), {.asTemplate = false});
        EXPECT_TRUE(c.check(World(), e)) << c.name;
    }
}

TEST_F(ConversionTest, HierarchiesBecomeLinkedTemplates) {
    SceneObject& root = SceneObject::Create("Root");
    root.SetPosition({1, 2, 3});
    // The entity's scale is a single number, so the object is scaled evenly on all axes.
    root.SetLocalScale(glm::vec3(2.0f));
    SceneObject& child = SceneObject::Create("Child", root);
    child.SetLocalPosition({0, 1, 0});
    child.AddComponent<ChestTagAuthoring>();
    SceneObject::Create("Grandchild", child);
    Entity t = ConvertToEntity(root, World());
    EXPECT_TRUE(World().Has<engine::Prefab>(t));
    EXPECT_EQ(World().Get<engine::Position>(t).value, glm::vec3(1, 2, 3));
    EXPECT_EQ(World().Get<engine::Scale>(t).value, 2.0f);
    auto group = World().GetBuffer<engine::LinkedEntityGroup>(t);
    // The group lists the root first, then the child and the grandchild, so a parent comes before
    // its own children.
    ASSERT_EQ(group.Length(), 3u);
    Entity c = group[1].value;
    EXPECT_EQ(World().Get<engine::Parent>(c).value, t);
    // The child keeps its position relative to the parent; in world space, with the root's offset
    // and scale of 2, it would be (1, 4, 3).
    EXPECT_EQ(World().Get<engine::Position>(c).value, glm::vec3(0, 1, 0));
    EXPECT_TRUE(World().Has<ChestTag>(c));
    EXPECT_EQ(World().Get<engine::Parent>(group[2].value).value, c);
    EXPECT_TRUE(World().Query().All<ChestTag>().Build().IsEmpty());  // templates stay hidden

    Entity copy = World().Instantiate(t);
    // The tag sits on the child, so finding one shows that instantiating the root copied its
    // linked entities too.
    EXPECT_EQ(World().Query().All<ChestTag>().Build().Count(), 1u);
    // Destroying the copied root must take its children along, or the tagged child would still be
    // found.
    World().Destroy(copy);
    EXPECT_TRUE(World().Query().All<ChestTag>().Build().IsEmpty());
}

// The two groups sit in the frame: removal before the frame callbacks, the simulation after the
// routines, on the frame's scaled time.
class Watcher : public engine::Component {
public:
    // Borrowed from the test and used without a check, so it has to be set before the first frame
    // runs.
    std::vector<std::string>* trace = nullptr;
    Entity marked, walker;

protected:
    void OnFrame() override {
        engine::World& w = engine::World::Default();
        trace->push_back(std::string("frame: marked ") + (w.Exists(marked) ? "alive" : "gone") +
                         ", walker z " + std::to_string(int(w.Get<engine::Position>(walker).value.z)));
    }
};

// Waits before its first write, so starting it adds no line to the trace. It never ends by itself
// and keeps a reference to the trace, which must outlive the frames it runs in.
engine::Routine WatchWalker(std::vector<std::string>& trace, Entity walker) {
    for (;;) {
        co_await engine::NextFrame{};
        trace.push_back("routine: walker z " +
                        std::to_string(int(engine::World::Default().Get<engine::Position>(walker).value.z)));
    }
}

TEST_F(ConversionTest, GroupsRunAtTheirPlacesInTheFrame) {
    std::vector<std::string> trace;
    Entity marked = World().CreateEntity(engine::Position{}, ForceDestroy{true});
    // At 60 units a second along z, a frame of 1/60 s moves the walker by 1, which the traces can
    // show as a whole number.
    Entity walker = World().CreateEntity(engine::Position{}, engine::Rotation{}, MoveSpeed{60.0f},
                                         MoveForward{{0, 0, 1}});
    auto& watcher = SceneObject::Create("Watcher").AddComponent<Watcher>();
    watcher.trace = &trace;
    watcher.marked = marked;
    watcher.walker = walker;
    watcher.StartRoutine(WatchWalker(trace, walker));
    engine::FrameLoop::RunFrame();
    // The marked entity is gone before the first callback, while the walker is still at 0 for both
    // observers, because the simulation has yet to run in this frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"frame: marked gone, walker z 0", "routine: walker z 0"}));
    engine::FrameLoop::RunFrame();
    // The 1 is the move made at the end of the first frame; the second frame's own move comes
    // after this line was written.
    EXPECT_EQ(trace.back(), "routine: walker z 1");
    // The world's clock must follow the game clock exactly, not keep a time of its own.
    EXPECT_DOUBLE_EQ(World().Time().elapsedTime, engine::Time::GameTime());
}

}  // namespace
