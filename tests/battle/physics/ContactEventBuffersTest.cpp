#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/physics/ContactEventBuffers.h"
#include "battle/physics/ContactEventSystems.h"
#include "engine/ecs/System.h"
#include "engine/physics/CollisionWorld.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Reads the enemy's buffer the way a game system would: before the physics step.
class BufferReader : public SystemBase {
public:
    Entity target;
    std::vector<std::string> seen;

protected:
    void OnUpdate() override {
        std::string line;
        DynamicBuffer<TriggerEventBufferElement> buffer = GetWorld().GetBuffer<TriggerEventBufferElement>(target);
        for (const TriggerEventBufferElement& e : buffer) line += "ESX"[int(e.State)];
        seen.push_back(line.empty() ? "-" : line);
    }
};

// A world stepping its collision world, then the two buffer systems.
struct Rig {
    Rig() {
        physics.Attach(world);
        world.GetOrCreateSystem<TriggerEventsSystem>();
        world.GetOrCreateSystem<CollisionEventsSystem>();
        world.SetOrder(SystemGroup::Simulation, {SystemOrderEntry::PhysicsStep(), SystemOrderEntry::Of<TriggerEventsSystem>(),
                                                 SystemOrderEntry::Of<CollisionEventsSystem>()});
    }
    World world;
    CollisionWorld physics;
};

class ContactBuffersTest : public ::testing::Test {
protected:
    void Frame() { rig->world.UpdateSimulationGroup(WorldTime{kDt, 0.0}); }
    void Restart() { rig = std::make_unique<Rig>(); }

    static PhysicsCollider Collider(ColliderShape shape, float radius, bool trigger, bool events = false) {
        PhysicsCollider c;
        c.shape = shape;
        c.radius = radius;
        c.boxSize = {20.0f, 1.0f, 20.0f};
        c.isTrigger = trigger;
        c.raiseCollisionEvents = events;
        return c;
    }
    Entity Enemy(glm::vec3 p) {
        Entity e = rig->world.CreateEntity(Position{p}, Rotation{}, Collider(ColliderShape::Sphere, 0.5f, true),
                                      PhysicsVelocity{});
        rig->world.AddBuffer<TriggerEventBufferElement>(e);
        return e;
    }
    Entity Projectile(glm::vec3 p, bool details) {
        Entity e = rig->world.CreateEntity(Position{p}, Rotation{}, Collider(ColliderShape::Sphere, 0.1f, false, true),
                                      PhysicsVelocity{}, CollisionEventsReceiverProperties{details});
        rig->world.AddBuffer<CollisionEventBufferElement>(e);
        return e;
    }
    Entity Ground() {
        Entity e = rig->world.CreateEntity(Position{{0, -0.5f, 0}}, Rotation{}, Collider(ColliderShape::Box, 0.5f, false),
                                      CollisionEventsReceiverProperties{false});
        rig->world.AddBuffer<CollisionEventBufferElement>(e);
        return e;
    }
    template <class E>
    std::string States(Entity e) {
        std::string s;
        for (const E& entry : rig->world.GetBuffer<E>(e)) s += "ESX"[int(entry.State)];
        return s.empty() ? "-" : s;
    }

    std::unique_ptr<Rig> rig = std::make_unique<Rig>();
};

}  // namespace

// One (entity, other) pair over several steps: contact pattern in, buffer states out.
TEST_F(ContactBuffersTest, EnterStayExitAcrossStepsFollowTheTable) {
    struct Case {
        const char* contacts;  // per step: 1 touching, 0 apart
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"11100", {"E", "S", "S", "X", "-"}},   // three steps on the ground, then apart
        {"10", {"E", "X"}},                      // one step: Enter, then Exit
        {"101", {"E", "X", "S"}},                // apart for exactly one step: no second Enter
        {"1001", {"E", "X", "-", "E"}},
        {"000", {"-", "-", "-"}},
    };
    for (const Case& c : cases) {
        Restart();
        Entity ground = Ground();
        Entity shot = Projectile({0, 5, 0}, true);
        std::vector<std::string> got;
        for (const char* k = c.contacts; *k; ++k) {
            rig->world.Get<Position>(shot).value.y = *k == '1' ? 0.05f : 5.0f;
            Frame();
            got.push_back(States<CollisionEventBufferElement>(shot));
            EXPECT_EQ(States<CollisionEventBufferElement>(ground), got.back()) << c.contacts;
        }
        EXPECT_EQ(got, c.expected) << c.contacts;
    }
}

TEST_F(ContactBuffersTest, TwoProjectilesOnOneEnemyGiveTwoEnterEntriesInEventOrder) {
    Entity enemy = Enemy({0, 0, 0});
    Entity first = Projectile({0.3f, 0, 0}, false);
    Entity second = Projectile({-0.3f, 0, 0}, false);
    Frame();
    DynamicBuffer<TriggerEventBufferElement> buffer = rig->world.GetBuffer<TriggerEventBufferElement>(enemy);
    ASSERT_EQ(buffer.Length(), 2u);
    EXPECT_EQ(buffer[0].Entity, first);
    EXPECT_EQ(buffer[1].Entity, second);
    EXPECT_EQ(buffer[0].State, PhysicsEventState::Enter);
    EXPECT_EQ(buffer[1].State, PhysicsEventState::Enter);
    // The projectiles have no trigger buffer: nothing is written for them.
    EXPECT_FALSE(rig->world.GetBuffer<TriggerEventBufferElement>(first).IsValid());
}

TEST_F(ContactBuffersTest, BothReceiversGetTheSameNormalAndDetailsFollowTheFlags) {
    Entity ground = Ground();
    Entity asks = Projectile({0, 0.05f, 0}, true);
    Frame();
    auto groundEntry = rig->world.GetBuffer<CollisionEventBufferElement>(ground)[0];
    auto shotEntry = rig->world.GetBuffer<CollisionEventBufferElement>(asks)[0];
    EXPECT_EQ(groundEntry.Entity, asks);
    EXPECT_EQ(shotEntry.Entity, ground);
    EXPECT_EQ(groundEntry.Normal, shotEntry.Normal);
    EXPECT_NEAR(shotEntry.Normal.y, 1.0f, 1e-4f);
    EXPECT_TRUE(shotEntry.HasCollisionDetails);
    EXPECT_FALSE(groundEntry.HasCollisionDetails);
    EXPECT_NEAR(shotEntry.AverageContactPointPosition.y, 0.0f, 0.06f);
    // The details were computed for the pair, so the ground's entry carries them as well.
    EXPECT_EQ(groundEntry.AverageContactPointPosition, shotEntry.AverageContactPointPosition);
}

TEST_F(ContactBuffersTest, WithoutDetailsTheEntryHoldsItsOwnEntitysPosition) {
    Entity ground = Ground();
    Entity shot = Projectile({3, 0.05f, 2}, false);
    Frame();
    auto shotEntry = rig->world.GetBuffer<CollisionEventBufferElement>(shot)[0];
    EXPECT_FALSE(shotEntry.HasCollisionDetails);
    EXPECT_EQ(shotEntry.AverageContactPointPosition, glm::vec3(3, 0.05f, 2));
    EXPECT_EQ(rig->world.GetBuffer<CollisionEventBufferElement>(ground)[0].AverageContactPointPosition,
              glm::vec3(0, -0.5f, 0));
}

// A reader placed before the physics step, as every game system is, sees a contact one frame
// after the step that found it.
TEST_F(ContactBuffersTest, GameSystemsSeeContactsOneFrameLate) {
    BufferReader& reader = rig->world.GetOrCreateSystem<BufferReader>();
    rig->world.SetOrder(SystemGroup::Simulation,
                   {SystemOrderEntry::Of<BufferReader>(), SystemOrderEntry::PhysicsStep(),
                    SystemOrderEntry::Of<TriggerEventsSystem>(), SystemOrderEntry::Of<CollisionEventsSystem>()});
    Entity enemy = Enemy({0, 0, 0});
    reader.target = enemy;
    Entity shot = Projectile({0.2f, 0, 0}, false);
    Frame();  // the step finds the contact; the reader ran before it
    rig->world.Get<Position>(shot).value.x = 50.0f;
    Frame();  // the reader sees Enter; the step finds nothing
    Frame();  // the reader sees Exit
    Frame();
    EXPECT_EQ(reader.seen, (std::vector<std::string>{"-", "E", "X", "-"}));
}
