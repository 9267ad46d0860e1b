/*
 * Steps a bare world through the game's own systems and checks their order, movement, facing,
 * weaving, lifetimes, removal and batch speeds. Frame() runs the initialization group, where
 * marked entities are removed, and then the simulation group, where they get marked; an entity
 * marked in one frame is therefore still there until the next one starts. There are no scene
 * objects and no real physics: one test puts a callback in the physics step to look at the world
 * from there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "battle/ecs/CoreSystems.h"
#include "battle/ecs/EntityComponents.h"
#include "battle/ecs/GameSystemOrder.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/World.h"

using engine::Entity;
using engine::Position;
using engine::Rotation;
using engine::World;
using engine::WorldTime;

namespace {

// At this step a speed of 60 moves an entity by the length of its direction in one frame.
constexpr float kDt = 1.0f / 60.0f;

// A world with the game's systems in the game's order, stepped frame by frame.
class GameWorldTest : public ::testing::Test {
protected:
    // The three steps depend on each other: the types are registered, then instances are made from
    // them, and only then can the instances be put in order.
    GameWorldTest() {
        RegisterGameSystems();
        world.CreateRegisteredSystems();
        ApplyGameSystemOrder(world);
    }
    // The counter goes up first, so the first frame has time 1/60 and not 0. Time is a product in
    // double and not a running sum, which lets a test work out exactly the same value from frame.
    void Frame() {
        ++frame;
        const WorldTime t{kDt, double(frame) * kDt};
        world.UpdateInitializationGroup(t);
        world.UpdateSimulationGroup(t);
    }
    Entity Walker(glm::vec3 dir, float speed) {
        return world.CreateEntity(Position{}, Rotation{}, MoveSpeed{speed}, MoveForward{dir});
    }
    World world;
    long frame = 0;
};

TEST(GameSystemOrderTest, TableHoldsEveryStepInOrderWithThePhysicsStepAt27) {
    auto order = GameSystemOrder();
    ASSERT_EQ(order.size(), 30u);
    // Each row's index equals its step number, so the lookups below are lookups by step.
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i].step, int(i));
    EXPECT_STREQ(order[0].name, "RemoveDestroyedEntitiesSystem");
    EXPECT_TRUE(order[27].physicsStep);
    EXPECT_STREQ(order[22].name, "ControlEntityBatchSpeedSystem");
    EXPECT_STREQ(order[29].name, "CollisionEventsSystem");
    // Row 13 names step 12 as the one it must follow.
    EXPECT_EQ(order[13].after, 12);
    int built = 0;
    for (const GameSystemStep& row : order) built += row.type != 0;
    EXPECT_EQ(built, 29);  // every row but the platform's physics step
}

// The order shows in the results: movement uses last frame's weaving direction, the batch speed
// lands after movement, the physics step sees both, the removal comes at the start of the next frame.
TEST_F(GameWorldTest, FrameOrderShowsInTheResults) {
    // One entity carries the components of several steps, so a single frame shows the order in
    // which they touch it. Its direction starts along x, which weaving replaces, and its speed
    // starts at 0, which the batch replaces.
    Entity e = world.CreateEntity(Position{}, Rotation{}, MoveSpeed{0.0f}, MoveForward{{1, 0, 0}},
                                  OrientToward{{1, 0, 0}}, SinusoidDirection{2.0f, 4.0f}, SpawnGroup{0, 7},
                                  TimeToLive{kDt * 1.5f}, ForceDestroy{});
    auto& batches = world.GetOrCreateSystem<ControlEntityBatchSpeedSystem>();
    batches.AddBatch(7, 60.0f);
    // Grants one update. Queuing a batch alone does not apply it.
    batches.Run(1);
    std::vector<std::string> trace;
    world.SetPhysicsStep([&](World& w) {
        // The callback runs in the third frame too, when the entity has already been removed at
        // the frame's start.
        if (!w.Exists(e)) return;
        trace.push_back("physics speed " + std::to_string(int(w.Get<MoveSpeed>(e).Value)) + " x " +
                        std::to_string(int(std::lround(w.Get<Position>(e).value.x * 100))));
    });
    Frame();
    // Speed 0 during movement (step 2), 60 after the batch step (22), seen by the physics step (27).
    EXPECT_EQ(trace.back(), "physics speed 60 x 0");
    // Facing came from the direction before weaving rewrote it (step 4 before step 10).
    EXPECT_NEAR((world.Get<Rotation>(e).value * glm::vec3(0, 0, 1)).x, 1.0f, 1e-5f);
    // Weaving has by now replaced the starting direction, whose z was 0, by one built on the
    // default of -1.
    EXPECT_NEAR(world.Get<MoveForward>(e).forwardDirection.z, -1.0f, 1e-6f);
    Frame();
    // Moved along the woven direction of frame 1 at speed 60 for one frame.
    const float x1 = 2.0f * float(std::cos(double(kDt) * 6.28 / 4.0));
    // x1 is 2 times cos(0.0262), about 1.9993, and a frame at speed 60 moves by exactly that much.
    // With the unwoven direction the position would be 1.
    EXPECT_NEAR(world.Get<Position>(e).value.x, x1 * 60.0f * kDt, 1e-4f);
    // The lifetime runs from 1.5 steps to 0.5 after the first frame and to -0.5 after the second,
    // where it is marked.
    EXPECT_TRUE(world.Get<ForceDestroy>(e).mustDestroy);  // 1.5 frames of life are gone
    EXPECT_TRUE(world.Exists(e));                         // still here until the next start of frame
    Frame();
    EXPECT_FALSE(world.Exists(e));
}

TEST_F(GameWorldTest, MovementNeedsSpeedAndDirectionAndLeavesRotation) {
    Entity still = Walker({0, 0, -1}, 0.0f);
    Entity pointless = Walker({0, 0, 0}, 5.0f);
    Entity runner = Walker({0, 0, -1}, 3.0f);
    const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    // The runner faces a full radian away from where it is heading. It must still move along its
    // direction, and the facing must come out untouched.
    world.Set(runner, Rotation{turned});
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(world.Get<Position>(still).value, glm::vec3(0));
    EXPECT_EQ(world.Get<Position>(pointless).value, glm::vec3(0));
    EXPECT_NEAR(world.Get<Position>(runner).value.z, -3.0f, 1e-4f);
    EXPECT_EQ(world.Get<Rotation>(runner).value, turned);
}

TEST_F(GameWorldTest, OrientTowardTurnsToTheDirectionAndKeepsTheLastFacingWhenUndefined) {
    struct Case {
        glm::vec3 direction;
        bool defined;
    };
    // The first three have length 1, so the resulting forward axis can be compared with them
    // directly. The last three are zero or vertical: their cross product with the up axis is zero,
    // which leaves no side axis to build a facing from.
    const Case cases[] = {{{1, 0, 0}, true},  {{0, 0, -1}, true}, {{0.6f, 0, 0.8f}, true},
                          {{0, 0, 0}, false}, {{0, 1, 0}, false}, {{0, -3, 0}, false}};
    const glm::quat previous = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    for (const Case& c : cases) {
        Entity e = world.CreateEntity(Rotation{previous}, OrientToward{c.direction});
        Frame();
        const glm::quat q = world.Get<Rotation>(e).value;
        EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.w));
        if (c.defined) {
            const glm::vec3 forward = q * glm::vec3(0, 0, 1);
            EXPECT_NEAR(glm::length(forward - c.direction), 0.0f, 1e-5f);
            // The up axis stays up, so the turn adds no roll.
            EXPECT_NEAR((q * glm::vec3(0, 1, 0)).y, 1.0f, 1e-5f);
        } else {
            EXPECT_EQ(q, previous);
        }
        world.Destroy(e);
    }
}

TEST_F(GameWorldTest, WeavingSharesThePhaseAndUses628InDoublePrecision) {
    Entity a = world.CreateEntity(MoveForward{}, OrientToward{}, SinusoidDirection{1.0f, 3.0f});
    Entity b = world.CreateEntity(MoveForward{}, OrientToward{}, SinusoidDirection{4.0f, 3.0f});
    // With no amplitude the direction stays at the default, straight down the field.
    Entity flat = world.CreateEntity(MoveForward{}, OrientToward{}, SinusoidDirection{0.0f, 3.0f});
    for (int i = 0; i < 37; ++i) Frame();
    const double t = double(frame) * kDt;
    // After 37 frames the time is 0.6167 s and the wave is cos(1.2909), about 0.276, so a swings
    // to 0.276 and b to 1.105. The phase comes from the world's time and not from an entity's age.
    // The constant is 6.28 and not a finer 2 pi; a different one would shift the result.
    const float wave = float(std::cos(t * 6.28 / 3.0));
    EXPECT_FLOAT_EQ(world.Get<MoveForward>(a).forwardDirection.x, 1.0f * wave);
    EXPECT_FLOAT_EQ(world.Get<MoveForward>(b).forwardDirection.x, 4.0f * wave);
    // Same period: same sign and phase, so a and b weave together.
    EXPECT_EQ(std::signbit(world.Get<MoveForward>(a).forwardDirection.x),
              std::signbit(world.Get<MoveForward>(b).forwardDirection.x));
    const glm::vec3 da = world.Get<OrientToward>(a).direction;
    EXPECT_NEAR(glm::length(da), 1.0f, 1e-6f);
    EXPECT_EQ(world.Get<MoveForward>(flat).forwardDirection, glm::vec3(0, 0, -1));
    EXPECT_EQ(world.Get<OrientToward>(flat).direction, glm::vec3(0, 0, -1));
}

// Runs of equal inputs share one computation; every entity still ends with exactly its own answer,
// including signed zeros and directions that define no facing.
TEST_F(GameWorldTest, WeaveAndFacingMatchTheirFormulaEntityByEntityAcrossRunsOfEqualInputs) {
    // The list holds equal neighbours, a return to an earlier value after another one, and a
    // change of the period alone. It also puts -0.0 next to 0.0: the two compare equal, so a
    // result reused on equality alone would carry the wrong sign.
    const SinusoidDirection weaves[] = {{0.4f, 2.0f}, {0.4f, 2.0f}, {1.5f, 2.0f}, {0.4f, 2.0f},
                                        {0.4f, 3.0f}, {-0.0f, 3.0f}, {0.0f, 3.0f}, {0.0f, 3.0f}};
    const glm::vec3 directions[] = {{1, 0, 0}, {1, 0, 0}, {0, 0, 0},        {0, 0, 0},  {1, 0, 0},
                                    {0.6f, 0, 0.8f}, {0, 1, 0}, {-0.0f, 0, -1}, {0, 0, -1}};
    const glm::quat previous = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    std::vector<Entity> weaving, facing;
    for (const SinusoidDirection& w : weaves) weaving.push_back(world.CreateEntity(MoveForward{}, OrientToward{}, w));
    for (const glm::vec3& d : directions) facing.push_back(world.CreateEntity(Rotation{previous}, OrientToward{d}));
    Frame();
    const double t = double(frame) * kDt;
    // Only x weaves; y and z are taken from this default.
    const glm::vec3 d = GlobalEcsSettings::defaultEnemyDirection;
    for (size_t i = 0; i < weaving.size(); ++i) {
        const float wave = float(std::cos(t * 6.28 / double(weaves[i].period)));
        const glm::vec3 v(weaves[i].amplitude * wave, d.y, d.z);
        EXPECT_EQ(world.Get<MoveForward>(weaving[i]).forwardDirection, v) << i;
        EXPECT_EQ(world.Get<OrientToward>(weaving[i]).direction, v / glm::length(v)) << i;
        // Needed beside the equality check above, because -0.0 equals 0.0 there and a lost sign
        // would pass.
        EXPECT_EQ(std::signbit(world.Get<MoveForward>(weaving[i]).forwardDirection.x), std::signbit(v.x)) << i;
    }
    const glm::vec3 up(0, 1, 0);
    for (size_t i = 0; i < facing.size(); ++i) {
        const glm::vec3 side = glm::cross(up, directions[i]);
        const float length2 = glm::dot(side, side);
        glm::quat expected = previous;
        // The limit applies to the squared length, so a side axis shorter than one millionth
        // counts as none and the previous rotation is expected. The zero vector and (0, 1, 0) end
        // up here.
        if (length2 > 1e-12f && std::isfinite(length2)) {
            const glm::vec3 right = side / std::sqrt(length2);
            // The columns are right, up and forward. For (1, 0, 0) the side is (0, 0, -1) and the
            // up axis comes out as (0, 1, 0). The comparison below is exact, so the operations and
            // their order have to match the system's.
            expected = glm::quat_cast(glm::mat3(right, glm::cross(directions[i], right), directions[i]));
        }
        EXPECT_EQ(world.Get<Rotation>(facing[i]).value, expected) << i;
    }
}

TEST_F(GameWorldTest, TimeToLiveOfZeroIsMarkedInTheFirstUpdateAndRemovedAtTheNextFrameStart) {
    Entity e = world.CreateEntity(Position{}, TimeToLive{0.0f}, ForceDestroy{});
    // The groups are run one at a time here, because the mark has to be seen between the update
    // that sets it and the removal that acts on it.
    world.UpdateSimulationGroup(WorldTime{kDt, kDt});
    EXPECT_TRUE(world.Get<ForceDestroy>(e).mustDestroy);
    EXPECT_LT(world.Get<TimeToLive>(e).Value, 0.0f);  // keeps counting below zero
    world.UpdateInitializationGroup(WorldTime{kDt, 2 * kDt});
    EXPECT_FALSE(world.Exists(e));
}

TEST_F(GameWorldTest, RemovalTakesLinkedChildrenAndLeavesUnmarkedEntities) {
    Entity parent = world.CreateEntity(Position{}, ForceDestroy{true});  // the pass sees placed entities
    Entity child = world.CreateEntity(Position{});
    auto group = world.AddBuffer<engine::LinkedEntityGroup>(parent);
    // The group lists the parent itself and then the child. The child has no ForceDestroy of its
    // own, so it can go only through this list.
    group.Add({parent});
    group.Add({child});
    // Has the component with the mark unset: it is the value that removes an entity, not the
    // presence of the component.
    Entity keeper = world.CreateEntity(Position{}, ForceDestroy{false});
    world.UpdateInitializationGroup(WorldTime{kDt, kDt});
    EXPECT_FALSE(world.Exists(parent));
    EXPECT_FALSE(world.Exists(child));
    EXPECT_TRUE(world.Exists(keeper));
}

TEST_F(GameWorldTest, TwoBatchSpeedsInOneFrameApplyTogetherAndTheSecondGrantRunsEmpty) {
    auto& batches = world.GetOrCreateSystem<ControlEntityBatchSpeedSystem>();
    Entity e3 = world.CreateEntity(MoveSpeed{0}, SpawnGroup{0, 3});
    Entity e4 = world.CreateEntity(MoveSpeed{0}, SpawnGroup{5, 4});  // spawner is not compared
    Entity e5 = world.CreateEntity(MoveSpeed{1}, SpawnGroup{0, 5});
    batches.AddBatch(3, 2.0f);
    batches.Run(1);
    batches.AddBatch(4, 6.0f);
    batches.Run(1);
    // One update empties the whole list, so both batches land on the first grant. The second grant
    // is then used up by an update with nothing to apply, which still counts.
    Frame();
    EXPECT_EQ(world.Get<MoveSpeed>(e3).Value, 2.0f);
    EXPECT_EQ(world.Get<MoveSpeed>(e4).Value, 6.0f);
    EXPECT_EQ(world.Get<MoveSpeed>(e5).Value, 1.0f);
    EXPECT_TRUE(batches.BatchList().empty());
    EXPECT_EQ(batches.UpdateCount(), 1);
    Frame();
    EXPECT_EQ(batches.UpdateCount(), 2);
    Frame();
    EXPECT_EQ(batches.UpdateCount(), 2);  // no grant left
    // A batch nobody belongs to still consumes one grant.
    batches.AddBatch(99, 1.0f);
    batches.Run(1);
    Frame();
    EXPECT_EQ(batches.UpdateCount(), 3);
    EXPECT_EQ(world.Get<MoveSpeed>(e3).Value, 2.0f);
}

TEST_F(GameWorldTest, BatchItemsWaitWhileNoEntityMatches) {
    auto& batches = world.GetOrCreateSystem<ControlEntityBatchSpeedSystem>();
    batches.AddBatch(0, 4.0f);
    batches.Run(1);
    Frame();
    Frame();
    // No entity has the components yet, so the system did not update in either frame; both the
    // grant and the queued item are kept.
    EXPECT_EQ(batches.UpdateCount(), 0);
    ASSERT_EQ(batches.BatchList().size(), 1u);
    // The first entity to match sets the waiting update off, with no new AddBatch or Run.
    Entity e = world.CreateEntity(MoveSpeed{0}, SpawnGroup{0, 0});
    Frame();
    EXPECT_EQ(world.Get<MoveSpeed>(e).Value, 4.0f);
    EXPECT_EQ(batches.UpdateCount(), 1);
}

TEST_F(GameWorldTest, DeleteAllSpawnsOfTypeMarksOnlyThatType) {
    Entity enemy = world.CreateEntity(Position{}, EnemyTag{}, ForceDestroy{});
    Entity ally = world.CreateEntity(Position{}, AllyTag{}, ForceDestroy{});
    // Has the tag but no ForceDestroy, so there is nothing to mark and it outlives the call.
    Entity bare = world.CreateEntity(EnemyTag{});
    DeleteAllSpawnsOfType<EnemyTag>(world);
    DeleteAllSpawnsOfType<ChestTag>(world);  // nobody has it: nothing changes
    EXPECT_TRUE(world.Get<ForceDestroy>(enemy).mustDestroy);
    EXPECT_FALSE(world.Get<ForceDestroy>(ally).mustDestroy);
    Frame();
    EXPECT_FALSE(world.Exists(enemy));
    EXPECT_TRUE(world.Exists(ally));
    EXPECT_TRUE(world.Exists(bare));
}

}  // namespace
