/*
 * Checks when systems run, in which order, and at what point their recorded commands take effect.
 * The small systems below either count their updates or append a string to a shared journal, which
 * the fixture points at its own list of lines. Comparing that list with an expected one checks
 * both the calls and their order. Queries obtained in OnCreate through GetEntityQuery decide
 * whether a system updates at all, while queries built inside OnUpdate have no such effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EcsTestSupport.h"
#include "engine/ecs/System.h"
#include "engine/ecs/World.h"

using namespace engine;
using namespace ecstest;

namespace {

// Set by the fixture for the length of one test and null otherwise. The systems use it without a
// check, so those that write to it may update only inside such a test.
std::vector<std::string>* journal = nullptr;

// The number makes each instance a type of its own, so one template supplies as many distinct
// systems as an order table needs; Recorder<3> writes "S3".
template <int N>
class Recorder : public SystemBase {
protected:
    void OnUpdate() override { journal->push_back("S" + std::to_string(N)); }
};

class NeedsSpeed : public SystemBase {
public:
    int updates = 0;

protected:
    // The returned query is not kept: asking for it is enough to make updates depend on a match.
    void OnCreate() override { GetEntityQuery(GetWorld().Query().All<Speed>()); }
    void OnUpdate() override { ++updates; }
};

class TwoQueries : public SystemBase {
public:
    int updates = 0;

protected:
    void OnCreate() override {
        GetEntityQuery(GetWorld().Query().All<Speed>());
        GetEntityQuery(GetWorld().Query().All<Health>());
    }
    void OnUpdate() override { ++updates; }
};

// Marks, then destroys through its post-update buffer; a later system must see the result.
class Reaper : public SystemBase {
public:
    static constexpr SystemGroup kGroup = SystemGroup::Initialization;

protected:
    // Keeps the address of the returned query, which therefore has to stay in place as long as the
    // system uses it.
    void OnCreate() override { query = &GetEntityQuery(GetWorld().Query().All<Health>()); }
    void OnUpdate() override {
        query->ForEach([&](Entity e, const Health& h) {
            if (h.value <= 0) {
                // Recorded and not carried out here, since a direct destroy would change the
                // chunks that ForEach is walking.
                PostUpdateCommands().Destroy(e);
                journal->push_back("reap");
            }
        });
    }
    EntityQuery* query = nullptr;
};

// Builds its query on the spot and asks for none in OnCreate, so it runs even when nothing matches
// and can report "count 0".
class Counter : public SystemBase {
public:
    static constexpr SystemGroup kGroup = SystemGroup::Initialization;

protected:
    void OnUpdate() override {
        journal->push_back("count " + std::to_string(GetWorld().Query().All<Health>().Build().Count()));
    }
};

class Expirer : public SystemBase {
protected:
    void OnCreate() override { query = &GetEntityQuery(GetWorld().Query().All<Speed>()); }
    void OnUpdate() override {
        // Records into the world's buffer for the end of the group, not into the system's own, so
        // the entity outlives this system's update.
        query->ForEach([&](Entity e) { GetWorld().EndSimulationCommands().Destroy(e); });
    }
    EntityQuery* query = nullptr;
};

class SpeedReader : public SystemBase {
protected:
    void OnUpdate() override {
        journal->push_back("speeds " + std::to_string(GetWorld().Query().All<Speed>().Build().Count()));
    }
};

struct Journal : ::testing::Test {
    void SetUp() override { journal = &lines; }
    // Clears the pointer before the fixture and its lines are destroyed, so it cannot dangle into
    // the next test.
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> lines;
};

}  // namespace

using SystemTest = Journal;

TEST_F(SystemTest, SystemWithQueriesUpdatesOnlyWhenOneMatches) {
    World world;
    NeedsSpeed& one = world.GetOrCreateSystem<NeedsSpeed>();
    TwoQueries& two = world.GetOrCreateSystem<TwoQueries>();
    world.GetOrCreateSystem<Recorder<1>>();  // no queries: always runs
    world.UpdateSimulationGroup();
    EXPECT_EQ(one.updates, 0);
    EXPECT_EQ(two.updates, 0);
    EXPECT_EQ(lines.size(), 1u);
    Entity e = world.CreateEntity(Health{});
    world.UpdateSimulationGroup();
    EXPECT_EQ(one.updates, 0);
    EXPECT_EQ(two.updates, 1) << "one of its queries matches";
    world.Add<Speed>(e);
    world.UpdateSimulationGroup();
    EXPECT_EQ(one.updates, 1);
    EXPECT_EQ(two.updates, 2);
    // Hides the entity from both queries, although its Speed and Health are still there.
    world.Add<Prefab>(e);
    world.UpdateSimulationGroup();
    EXPECT_EQ(one.updates, 1) << "templates do not count as matches";
}

TEST_F(SystemTest, OrderTableDecidesTheOrderAndPhysicsRunsAtItsRow) {
    World world;
    // Created in another order than they run.
    world.GetOrCreateSystem<Recorder<3>>();
    world.GetOrCreateSystem<Recorder<9>>();  // not in the table: after it
    world.GetOrCreateSystem<Recorder<1>>();
    world.GetOrCreateSystem<Recorder<2>>();
    world.SetOrder(SystemGroup::Simulation,
                   {SystemOrderEntry::Of<Recorder<1>>(), SystemOrderEntry::Of<Recorder<2>>(),
                    SystemOrderEntry::Of<Recorder<7>>(),  // never created: skipped
                    SystemOrderEntry::PhysicsStep(), SystemOrderEntry::Of<Recorder<3>>()});
    // Writes straight to the fixture's lines, so the physics entry falls between the system
    // entries at the place where the step ran.
    world.SetPhysicsStep([&](World&) { lines.push_back("physics"); });
    world.UpdateSimulationGroup();
    EXPECT_EQ(lines, (std::vector<std::string>{"S1", "S2", "physics", "S3", "S9"}));

    lines.clear();
    // A disabled system is passed over and the rows around it keep their order.
    world.GetExistingSystem<Recorder<2>>()->SetEnabled(false);
    world.UpdateSimulationGroup();
    EXPECT_EQ(lines, (std::vector<std::string>{"S1", "physics", "S3", "S9"}));

    lines.clear();
    world.SetAllSystemsEnabled(false);
    world.UpdateSimulationGroup();
    EXPECT_EQ(lines, (std::vector<std::string>{"physics"})) << "the physics step is not a system";
    // Also turns S2 back on, which was disabled by itself above. The list is not cleared here: one
    // "physics" from the last run plus S1, S2, physics, S3 and S9 make six lines.
    world.SetAllSystemsEnabled(true);
    world.UpdateSimulationGroup();
    EXPECT_EQ(lines.size(), 6u);
    // A row in the order table does not create the system it names.
    EXPECT_EQ(world.GetExistingSystem<Recorder<7>>(), nullptr);
}

TEST_F(SystemTest, PostUpdateBufferPlaysBackRightAfterItsSystem) {
    World world;
    world.GetOrCreateSystem<Reaper>();
    world.GetOrCreateSystem<Counter>();
    // Counter has to come second, as its count is what shows whether Reaper's destroy has already
    // been played back.
    world.SetOrder(SystemGroup::Initialization, {SystemOrderEntry::Of<Reaper>(), SystemOrderEntry::Of<Counter>()});
    world.CreateEntity(Health{0});
    world.CreateEntity(Health{5});
    world.UpdateInitializationGroup();
    // Only the entity with health 0 is reaped. A playback at the end of the group would give
    // "count 2".
    EXPECT_EQ(lines, (std::vector<std::string>{"reap", "count 1"}));
    EXPECT_VALID(world);
}

TEST_F(SystemTest, EndOfSimulationBufferPlaysBackLastInTheGroup) {
    World world;
    world.GetOrCreateSystem<Expirer>();
    world.GetOrCreateSystem<SpeedReader>();
    world.SetOrder(SystemGroup::Simulation, {SystemOrderEntry::Of<Expirer>(), SystemOrderEntry::Of<SpeedReader>()});
    world.CreateEntity(Speed{});
    world.UpdateSimulationGroup();
    EXPECT_EQ(lines, (std::vector<std::string>{"speeds 1"})) << "later systems still see it this frame";
    // The playback belongs to the group update itself: the entity is gone when the call returns.
    EXPECT_EQ(world.EntityCount(), 0u);
}

TEST_F(SystemTest, TimeReachesSystemsAndGroupsAreSeparate) {
    struct TimeReader : SystemBase {
        // Starts at a value the update cannot produce here, so a system that did not run fails the
        // test. The sum 10.0 + 0.5 covers both time fields in one check.
        double seen = -1;
        void OnUpdate() override { seen = Time().elapsedTime + Time().deltaTime; }
    };
    World world;
    TimeReader& reader = world.GetOrCreateSystem<TimeReader>();
    world.GetOrCreateSystem<Counter>();
    world.UpdateSimulationGroup(WorldTime{0.5f, 10.0});
    EXPECT_DOUBLE_EQ(reader.seen, 10.5);
    EXPECT_TRUE(lines.empty()) << "initialization systems do not run in the simulation group";
    world.UpdateInitializationGroup();
    EXPECT_EQ(lines, (std::vector<std::string>{"count 0"}));
}

TEST_F(SystemTest, DefaultWorldCreatesRegisteredSystemsExceptTheExcludedOne) {
    // The registry serves the whole process, so these calls must come before the default world is
    // built, and the exclusion is reset at the end.
    SystemRegistry::Register<Recorder<20>>("Recorder20");
    SystemRegistry::Register<Recorder<21>>("Recorder21");
    SystemRegistry::Exclude<Recorder<21>>();
    // Drops a default world that may exist from before; the next Default() then builds one from
    // the registrations above.
    World::DestroyDefault();
    World& world = World::Default();
    EXPECT_EQ(&world, &World::Default()) << "one world for the process";
    ASSERT_NE(world.GetExistingSystem<Recorder<20>>(), nullptr);
    EXPECT_EQ(world.GetExistingSystem<Recorder<20>>()->Name(), "Recorder20");
    EXPECT_EQ(world.GetExistingSystem<Recorder<21>>(), nullptr);
    world.UpdateSimulationGroup();
    EXPECT_EQ(lines, (std::vector<std::string>{"S20"}));
    // Ends the world while the journal is still set, so its Recorder cannot run in a later test
    // without one.
    World::DestroyDefault();
    SystemRegistry::SetExcluded(0);
}
