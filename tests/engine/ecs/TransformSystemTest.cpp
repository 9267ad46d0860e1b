// LocalToWorld from Position, Rotation, Scale and Parent, and the system's place at the end
// of the simulation group.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ecs/Components.h"
#include "engine/ecs/System.h"
#include "engine/ecs/TransformSystem.h"
#include "engine/ecs/World.h"

namespace engine {
namespace {

glm::vec3 Origin(const glm::mat4& m) {
    return glm::vec3(m[3]);
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformSystemTest, RootsChildrenAndGrandchildren) {
    World world;
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    Entity root = world.CreateEntity(Position{{10, 0, 0}}, Rotation{quarter}, Scale{2.0f}, LocalToWorld{});
    // A level-of-detail child at the owner's origin, with the owner's size once more.
    Entity child = world.CreateEntity(Parent{root}, Position{{0, 0, 1}}, Scale{2.0f}, LocalToWorld{});
    Entity grandchild = world.CreateEntity(Parent{child}, Position{{0, 1, 0}}, LocalToWorld{});
    // Only a LocalToWorld: set by hand and kept.
    const glm::mat4 manual = glm::translate(glm::mat4(1.0f), {5, 5, 5});
    Entity fixed = world.CreateEntity(LocalToWorld{manual});
    // Parent gone: the local matrix alone.
    Entity orphanParent = world.CreateEntity(Position{{1, 1, 1}}, LocalToWorld{});
    Entity orphan = world.CreateEntity(Parent{orphanParent}, Position{{0, 0, 3}}, LocalToWorld{});
    world.Destroy(orphanParent);

    UpdateLocalToWorld(world);

    ExpectNear(Origin(world.Get<LocalToWorld>(root).value), {10, 0, 0});
    // +z in the root turns to +x, times the root's scale 2.
    ExpectNear(Origin(world.Get<LocalToWorld>(child).value), {12, 0, 0});
    // The grandchild's +y is scaled by both: 2 * 2.
    ExpectNear(Origin(world.Get<LocalToWorld>(grandchild).value), {12, 4, 0});
    EXPECT_NEAR(glm::length(glm::vec3(world.Get<LocalToWorld>(child).value[0])), 4.0f, 1e-4f);
    EXPECT_EQ(world.Get<LocalToWorld>(fixed).value, manual);
    ExpectNear(Origin(world.Get<LocalToWorld>(orphan).value), {0, 0, 3});
}

// Unrotated children take a shorter path than the full product; both must give the product.
TEST(TransformSystemTest, ChildMatricesEqualTheProductWithOrWithoutRotation) {
    World world;
    const glm::quat tilt = glm::angleAxis(glm::radians(33.0f), glm::normalize(glm::vec3(1, 2, 3)));
    const glm::quat turn = glm::angleAxis(glm::radians(-70.0f), glm::vec3(0, 1, 0));
    Entity root = world.CreateEntity(Position{{3, -2, 7}}, Rotation{tilt}, Scale{1.7f});
    Entity plain =
        world.CreateEntity(Parent{root}, Position{{0.5f, 1, -2}}, Rotation{}, Scale{0.8f}, LocalToWorld{});
    Entity turned = world.CreateEntity(Parent{root}, Position{{0.5f, 1, -2}}, Rotation{turn}, Scale{0.8f},
                                       LocalToWorld{});
    UpdateLocalToWorld(world);
    auto trs = [](glm::vec3 p, glm::quat r, float s) {
        return glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(r) *
               glm::scale(glm::mat4(1.0f), glm::vec3(s));
    };
    const glm::mat4 parent = trs({3, -2, 7}, tilt, 1.7f);
    const glm::mat4 expected[] = {parent * trs({0.5f, 1, -2}, glm::quat(1, 0, 0, 0), 0.8f),
                                  parent * trs({0.5f, 1, -2}, turn, 0.8f)};
    const Entity children[] = {plain, turned};
    for (int c = 0; c < 2; ++c)
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR(world.Get<LocalToWorld>(children[c]).value[col][row], expected[c][col][row],
                            1e-5f)
                    << "child " << c << " [" << col << "][" << row << "]";
}

TEST(TransformSystemTest, ParentLoopStopsInsteadOfRecursingForever) {
    World world;
    Entity a = world.CreateEntity(Position{{1, 0, 0}}, LocalToWorld{});
    Entity b = world.CreateEntity(Parent{a}, Position{{1, 0, 0}}, LocalToWorld{});
    world.Add<Parent>(a, Parent{b});
    UpdateLocalToWorld(world);  // must return
    EXPECT_TRUE(std::isfinite(world.Get<LocalToWorld>(b).value[3].x));
}

struct Velocity {
    glm::vec3 value{0.0f};
};

// A game system in the order table: moves, and spawns through the end-of-simulation buffer.
class MoveAndSpawnSystem : public SystemBase {
public:
    Entity templateEntity;
    bool spawned = false;

protected:
    void OnUpdate() override {
        GetWorld().Query().All<Position, Velocity>().Build().ForEach(
            [](Position& p, const Velocity& v) { p.value += v.value; });
        if (!spawned) {
            EntityCommandBuffer& commands = GetWorld().EndSimulationCommands();
            Entity e = commands.Instantiate(templateEntity);
            commands.Set(e, Position{{0, 0, 50}});
            spawned = true;
        }
    }
};

TEST(TransformSystemTest, RunsAfterTheTableAndPlacesEntitiesSpawnedAtPlayback) {
    World world;
    auto& game = world.GetOrCreateSystem<MoveAndSpawnSystem>();
    world.GetOrCreateSystem<TransformSystem>();
    world.SetOrder(SystemGroup::Simulation, {SystemOrderEntry::Of<MoveAndSpawnSystem>()});
    game.templateEntity = world.CreateEntity(Position{{-7, 0, 0}}, LocalToWorld{}, Prefab{});
    Entity mover = world.CreateEntity(Position{}, Velocity{{1, 0, 0}}, LocalToWorld{});

    world.UpdateSimulationGroup(WorldTime{1.0f / 60.0f, 0.0});
    // The move of this frame is in the matrix: the transform ran after the game system.
    ExpectNear(Origin(world.Get<LocalToWorld>(mover).value), {1, 0, 0});
    // The copy made at playback is at its set position in the same frame, not the template's.
    bool found = false;
    world.Query().All<Position, LocalToWorld>().None<Velocity>().Build().ForEach(
        [&](const Position& p, const LocalToWorld& l) {
            found = true;
            ExpectNear(Origin(l.value), p.value);
            ExpectNear(p.value, {0, 0, 50});
        });
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace engine
