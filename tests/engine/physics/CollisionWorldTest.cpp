/*
 * Checks the collision world by building small ECS worlds, stepping them at 60 steps a second and
 * reading back events, body state and query results. The helper functions make colliders, and the
 * fixture turns them into static, kinematic or dynamic bodies by the components it adds. A step
 * gathers the bodies from the world, and events and queries are then read from the collision
 * world, so a step has to come before them. Some tests build their own worlds instead of using the
 * fixture's, where they need a fresh one for each case or a chosen job mode. The largest tests
 * compare whole results: parallel against sequential steps, and grid ray casts against a plain
 * loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ecs/World.h"
#include "engine/physics/CollisionWorld.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

PhysicsCollider Sphere(float r, CollisionFilter f = {}) {
    PhysicsCollider c;
    c.shape = ColliderShape::Sphere;
    c.radius = r;
    c.filter = f;
    return c;
}
// Starts from a sphere for the radius and filter, then changes the shape. The length travels in
// boxSize.y, so a capsule reads a field that a sphere leaves alone.
PhysicsCollider Capsule(float r, float length, CollisionFilter f = {}) {
    PhysicsCollider c = Sphere(r, f);
    c.shape = ColliderShape::Capsule;
    c.boxSize = {0.0f, length, 0.0f};
    return c;
}
PhysicsCollider Box(glm::vec3 size, CollisionFilter f = {}) {
    PhysicsCollider c;
    c.shape = ColliderShape::Box;
    c.boxSize = size;
    c.filter = f;
    return c;
}
// Takes the collider by value and hands back the changed copy, so the helpers nest, as in
// Trigger(Sphere(1.0f)).
PhysicsCollider Trigger(PhysicsCollider c) {
    c.isTrigger = true;
    return c;
}
PhysicsCollider Reporting(PhysicsCollider c) {
    c.raiseCollisionEvents = true;
    return c;
}

// The components decide the kind of body: without a velocity it is static, with one it is
// kinematic, and with a velocity and a mass it is dynamic.
class CollisionWorldTest : public ::testing::Test {
protected:
    Entity Static(glm::vec3 p, const PhysicsCollider& c) { return world.CreateEntity(Position{p}, Rotation{}, c); }
    Entity Kinematic(glm::vec3 p, const PhysicsCollider& c, glm::vec3 v = glm::vec3(0.0f)) {
        return world.CreateEntity(Position{p}, Rotation{}, c, PhysicsVelocity{v});
    }
    // The mass component holds the inverse, so a mass of 2 is stored as 0.5. A mass of 0 must not
    // be passed, because it is divided by.
    Entity Dynamic(glm::vec3 p, const PhysicsCollider& c, glm::vec3 v = glm::vec3(0.0f), float mass = 1.0f) {
        return world.CreateEntity(Position{p}, Rotation{}, c, PhysicsVelocity{v}, PhysicsMass{1.0f / mass});
    }
    void Step() { physics.Step(world, kDt); }
    // Accepts the pair in either order, since which body comes first as entityA depends on body
    // order and not on which one the test thinks of as the trigger.
    bool Touching(Entity a, Entity b) const {
        for (const TriggerEvent& e : physics.TriggerEvents())
            if ((e.entityA == a && e.entityB == b) || (e.entityA == b && e.entityB == a)) return true;
        return false;
    }
    World world;
    CollisionWorld physics;
};

}  // namespace

TEST_F(CollisionWorldTest, AKinematicSphereInsideATriggerRaisesOneTriggerEventPerStep) {
    Entity zone = Static({0, 0, 0}, Trigger(Box({4, 2, 4})));
    Entity inside = Kinematic({1, 0, 1}, Sphere(0.5f));
    // The zone reaches x = 2 and this sphere begins at x = 4.5, so the two are well apart.
    Entity outside = Kinematic({5, 0, 0}, Sphere(0.5f));
    Step();
    ASSERT_EQ(physics.TriggerEvents().size(), 1u);
    EXPECT_TRUE(Touching(zone, inside));
    EXPECT_FALSE(Touching(zone, outside));
    EXPECT_TRUE(physics.CollisionEvents().empty());
    Step();
    // Still one and not two: a step replaces the events of the step before, so they must be read
    // before stepping again.
    EXPECT_EQ(physics.TriggerEvents().size(), 1u);
}

TEST_F(CollisionWorldTest, StaticBodiesNeverMeetEachOther) {
    Static({0, 0, 0}, Trigger(Sphere(1.0f)));
    // The spheres overlap deeply, with centres 0.5 apart and radii of 1, so only the static rule
    // can keep the list empty.
    Static({0.5f, 0, 0}, Sphere(1.0f));
    Step();
    EXPECT_TRUE(physics.TriggerEvents().empty());
}

TEST_F(CollisionWorldTest, FiltersDecideWhetherBodiesMeet) {
    // Each filter lists the bits it belongs to, the bits it collides with, and a group. In the
    // first row a belongs to 1 and looks for 2 while b belongs to 2 and looks for 1, so both sides
    // agree. An equal group other than 0 settles the matter before the bits are looked at.
    struct Case {
        CollisionFilter a, b;
        bool meet;
    };
    const Case cases[] = {
        {{1, 2, 0}, {2, 1, 0}, true},
        {{1, 2, 0}, {2, 2, 0}, false},              // b does not collide with a's bit
        {{0, 0, 0}, {~0u, ~0u, 0}, false},          // a filter that matches nothing
        {{1, 0, 3}, {2, 0, 3}, true},               // the same positive group always meets
        {{~0u, ~0u, -3}, {~0u, ~0u, -3}, false},    // the same negative group never
        {{~0u, ~0u, -3}, {~0u, ~0u, -4}, true},     // different groups: the bits decide
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FiltersMeet(c.a, c.b), c.meet);
        // A new pair of worlds for each row keeps the bodies of earlier rows out of the count. The
        // rule is tested twice, once as a plain function and once through a step.
        World w;
        CollisionWorld p;
        w.CreateEntity(Position{}, Trigger(Sphere(1.0f, c.a)), PhysicsVelocity{});
        w.CreateEntity(Position{{0.5f, 0, 0}}, Sphere(1.0f, c.b), PhysicsVelocity{});
        p.Step(w, kDt);
        EXPECT_EQ(p.TriggerEvents().size(), c.meet ? 1u : 0u) << c.a.belongsTo << " " << c.b.belongsTo;
    }
}

// A world made anew where a destroyed one stood is a different world: nothing cached for the
// old one may be used for it.
TEST_F(CollisionWorldTest, AWorldRemadeAtTheSameAddressIsGatheredAfresh) {
    CollisionWorld p;
    std::optional<World> w;
    for (int round = 0; round < 3; ++round) {
        // The optional builds each World in its own storage, so all three rounds have the same
        // address while p lives on. A cache keyed by address alone would mistake them for one
        // world.
        w.emplace();
        // Round 0 adds none, round 1 one and round 2 two far-off bodies ahead of the touching
        // pair. The pair's place in the body order shifts each time, so stale data would point at
        // the wrong bodies.
        for (int i = 0; i < round; ++i) w->CreateEntity(Position{{50.0f + 5.0f * i, 0, 0}}, Sphere(1.0f));
        w->CreateEntity(Position{}, Trigger(Sphere(1.0f)), PhysicsVelocity{});
        w->CreateEntity(Position{{0.5f, 0, 0}}, Sphere(1.0f), PhysicsVelocity{});
        p.Step(*w, kDt);
        EXPECT_EQ(p.TriggerEvents().size(), 1u) << "round " << round;
        w.reset();
    }
}

// A bullet moved by game code each frame (as the forward movement does) against a soldier 0.5
// units thick: exactly one step sees the contact, whatever the speed.
TEST_F(CollisionWorldTest, AFastProjectileNeverTunnelsThroughAThinSoldier) {
    for (float speed : {5.0f, 40.0f, 120.0f, 400.0f, 1500.0f}) {
        World w;
        CollisionWorld p;
        Entity soldier = w.CreateEntity(Position{{0, 1, 0}}, Rotation{}, Trigger(Capsule(0.25f, 1.2f)),
                                        PhysicsVelocity{});
        // The velocity stays zero because the loop writes the position itself. The step can learn
        // of the motion only by comparing the position with that of the step before.
        Entity bullet = w.CreateEntity(Position{{0, 1, -30}}, Rotation{}, Sphere(0.05f), PhysicsVelocity{});
        int stepsTouching = 0;
        // Enough frames to cover 60 units, from z = -30 to 30, plus two spare. At speed 120 that
        // is 30 + 2 = 32 frames; at 1500 it is 2 + 2 = 4, with 25 units to a frame.
        for (int frame = 0; frame < int(60.0f / speed * 60.0f) + 2; ++frame) {
            p.Step(w, kDt);
            for (const TriggerEvent& e : p.TriggerEvents())
                stepsTouching += (e.entityA == soldier && e.entityB == bullet) || (e.entityA == bullet && e.entityB == soldier);
            w.Get<Position>(bullet).value.z += speed * kDt;
        }
        EXPECT_GE(stepsTouching, 1) << "speed " << speed;
        // Slow bullets may overlap for several steps: at speed 5 the bullet moves 1/12 unit a step
        // through a contact range of 0.6. From 120 up it moves at least 2 units a step, so a
        // second event would be a repeat.
        if (speed >= 120.0f) {
            EXPECT_EQ(stepsTouching, 1) << "speed " << speed;
        }
    }
}

TEST_F(CollisionWorldTest, AProjectileMovedByItsOwnVelocityIsSweptToo) {
    Entity soldier = Kinematic({0, 0, 0}, Trigger(Sphere(0.2f)));
    // 300 units a second is 5 a step, twenty times the combined radii of 0.25. Ten steps carry the
    // bullet from z = -10 to about 40, which also shows that the trigger does not hold it up.
    Entity bullet = Kinematic({0, 0, -10}, Sphere(0.05f), {0, 0, 300});
    int touching = 0;
    for (int i = 0; i < 10; ++i) {
        Step();
        touching += Touching(soldier, bullet);
    }
    EXPECT_EQ(touching, 1);
    EXPECT_GT(world.Get<Position>(bullet).value.z, 30.0f);
}

TEST_F(CollisionWorldTest, CollisionEventsCarryTheNormalFromAToBAndDetails) {
    Entity ground = Static({0, -0.5f, 0}, Box({20, 1, 20}));
    // The ball's lowest point is at y = -0.2 and the ground's top at 0, so they overlap by 0.2.
    // The contact point is accepted anywhere between those two surfaces, hence -0.1 with a
    // tolerance of 0.11.
    Entity ball = Kinematic({2, 0.3f, 0}, Reporting(Sphere(0.5f)));
    Step();
    ASSERT_EQ(physics.CollisionEvents().size(), 1u);
    const CollisionEvent& e = physics.CollisionEvents()[0];
    EXPECT_EQ(e.entityA, ground);  // body order: the ground was created first
    EXPECT_EQ(e.entityB, ball);
    EXPECT_NEAR(e.normal.y, 1.0f, 1e-4f);
    const CollisionDetails d = physics.CalculateDetails(e);
    EXPECT_EQ(d.contactPointCount, 1u);
    EXPECT_NEAR(d.averageContactPoint.x, 2.0f, 1e-3f);
    EXPECT_NEAR(d.averageContactPoint.y, -0.1f, 0.11f);
}

TEST_F(CollisionWorldTest, SolidPairsWithoutEventsOrDynamicsReportNothing) {
    Static({0, -0.5f, 0}, Box({20, 1, 20}));
    // The same overlap as in the test above but without the reporting flag. Neither body is
    // dynamic, so there is nothing to solve and nothing to tell.
    Kinematic({2, 0.3f, 0}, Sphere(0.5f));
    Step();
    EXPECT_TRUE(physics.CollisionEvents().empty());
    EXPECT_TRUE(physics.TriggerEvents().empty());
}

TEST_F(CollisionWorldTest, ADynamicBallFallsRestsOnTheGroundAndReportsTheContact) {
    Entity ground = Static({0, -0.5f, 0}, Box({20, 1, 20}));
    Entity ball = Dynamic({0, 5, 0}, Reporting(Sphere(0.5f)), {0, 0, 0}, 2.0f);
    int firstContact = -1;
    for (int i = 0; i < 240; ++i) {
        Step();
        // Keeps the first step that reports a contact. The impulse is read in that same step,
        // while the event still belongs to the current list.
        if (firstContact < 0 && !physics.CollisionEvents().empty()) {
            firstContact = i;
            EXPECT_EQ(physics.CollisionEvents()[0].entityA, ground);
            EXPECT_GT(physics.CalculateDetails(physics.CollisionEvents()[0]).estimatedImpulse, 0.0f);
        }
    }
    // Free fall from 4.5 units above the contact takes about 0.96 s.
    EXPECT_NEAR(firstContact, 57, 4);
    EXPECT_NEAR(world.Get<Position>(ball).value.y, 0.5f, 0.03f);
    EXPECT_NEAR(world.Get<PhysicsVelocity>(ball).linear.y, 0.0f, 0.05f);
}

TEST_F(CollisionWorldTest, AFastBombDoesNotFallThroughThinGround) {
    Static({0, -0.05f, 0}, Box({50, 0.1f, 50}));
    // At 80 units a second the bomb moves about 1.33 a step, far more than the ground's thickness
    // of 0.1. It must end at y = 0.2, its radius above the ground's top at 0.
    Entity bomb = Dynamic({0, 3, 0}, Sphere(0.2f), {0, -80, 0});
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_NEAR(world.Get<Position>(bomb).value.y, 0.2f, 0.05f);
}

TEST_F(CollisionWorldTest, ImpulsesAndGravityFactorsMoveDynamicBodies) {
    // Gravity is off at first so that the impulse acts alone: 10 divided by a mass of 2 gives a
    // speed of 5.
    physics.SetGravity({0, 0, 0});
    Entity bomb = Dynamic({0, 0, 0}, Sphere(0.2f), {0, 0, 0}, 2.0f);
    ApplyLinearImpulse(world.Get<PhysicsVelocity>(bomb), world.Get<PhysicsMass>(bomb), {10, 0, 0});
    Step();
    EXPECT_NEAR(world.Get<PhysicsVelocity>(bomb).linear.x, 5.0f, 1e-5f);
    EXPECT_NEAR(world.Get<Position>(bomb).value.x, 5.0f * kDt, 1e-5f);
    physics.SetGravity({0, -10, 0});
    // Half of a gravity of -10 acts, so one step adds -5 times the step length to the vertical
    // speed.
    world.Add(bomb, PhysicsGravityFactor{0.5f});
    Step();
    EXPECT_NEAR(world.Get<PhysicsVelocity>(bomb).linear.y, -5.0f * kDt, 1e-5f);
}

TEST_F(CollisionWorldTest, RayCastsFindTheClosestAndEveryHitThroughTheFilter) {
    const CollisionFilter enemies{4, ~0u, 0}, ground{1, ~0u, 0};
    Entity near = Kinematic({0, 1, 5}, Trigger(Capsule(0.3f, 1.0f, enemies)));
    Entity far = Kinematic({0, 1, 10}, Trigger(Sphere(0.5f, enemies)));
    Entity wall = Static({0, 1, 15}, Box({4, 4, 1}, ground));
    Kinematic({3, 1, 7}, Sphere(0.5f, enemies));  // off the line
    // The ray casts take no world, so they see the bodies as this step left them.
    Step();
    RayHit hit;
    // The query's filter works like a body's: it belongs to 2 and looks for 4, which leaves the
    // wall out. The capsule is hit although it is a trigger, at z = 5 - 0.3 = 4.7.
    ASSERT_TRUE(physics.CastRay({{0, 1, 0}, {0, 1, 20}, {2, 4, 0}}, hit));
    EXPECT_EQ(hit.entity, near);
    EXPECT_NEAR(hit.position.z, 4.7f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.fraction, 4.7f / 20.0f, 1e-4f);
    std::vector<RayHit> all;
    // With all bits wanted the wall counts too. The hits come back nearest first, and the wall's
    // front face is at 15 - 0.5 = 14.5.
    EXPECT_EQ(physics.CastRayAll({{0, 1, 0}, {0, 1, 20}, {2, ~0u, 0}}, all), 3u);
    EXPECT_EQ(all[0].entity, near);
    EXPECT_EQ(all[1].entity, far);
    EXPECT_EQ(all[2].entity, wall);
    EXPECT_NEAR(all[2].position.z, 14.5f, 1e-3f);
    ASSERT_TRUE(physics.CastRay({{0, 1, 0}, {0, 1, 20}, {2, 1, 0}}, hit));
    EXPECT_EQ(hit.entity, wall);
    EXPECT_FALSE(physics.CastRay({{0, 1, 0}, {0, 1, 4}, {2, ~0u, 0}}, hit));  // too short
    EXPECT_FALSE(physics.CastRay({{0, 1, 0}, {0, 1, 20}, {2, 0, 0}}, hit));   // matches nothing
}

TEST_F(CollisionWorldTest, DistanceAndOverlapQueries) {
    Entity a = Kinematic({0, 0, 0}, Sphere(0.5f, {4, ~0u, 0}));
    Entity b = Static({3, 0, 0}, Box({1, 1, 1}, {4, ~0u, 0}));
    Step();
    DistanceHit hit;
    // The point lies 1.0 from both surfaces, the sphere's at x = 0.5 and the box's at x = 2.5. The
    // tie goes to a, which was created first.
    ASSERT_TRUE(physics.CalculateDistance({{1.5f, 0, 0}, 5.0f, {2, 4, 0}}, hit));
    EXPECT_EQ(hit.entity, a);
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
    std::vector<DistanceHit> hits;
    EXPECT_EQ(physics.OverlapSphere({1.5f, 0, 0}, 1.1f, {2, 4, 0}, hits), 2u);
    EXPECT_EQ(hits[0].entity, a);
    EXPECT_EQ(hits[1].entity, b);
    EXPECT_NEAR(hits[1].distance, 1.0f, 1e-4f);
    // Distance is measured to the surface, so a radius of 0.9 falls short of both bodies while 1.1
    // reached both.
    EXPECT_EQ(physics.OverlapSphere({1.5f, 0, 0}, 0.9f, {2, 4, 0}, hits), 0u);
    EXPECT_FALSE(physics.CalculateDistance({{1.5f, 0, 0}, 5.0f, {2, 1, 0}}, hit));
}

TEST_F(CollisionWorldTest, BadBodiesAreLeftOutWithOneLineEach) {
    ScopedLogCapture log;
    Entity zero = Kinematic({0, 0, 0}, Sphere(0.0f));
    Entity negative = Kinematic({0, 0, 0}, Capsule(-1.0f, 1.0f));
    // The shape here is fine; the velocity alone keeps the body out.
    Entity nan = Kinematic({0, 0, 0}, Sphere(0.5f), {std::numeric_limits<float>::quiet_NaN(), 0, 0});
    Entity flat = Static({0, 0, 0}, Box({1, 0, 1}));
    Entity good = Kinematic({0, 0, 0}, Sphere(0.5f));
    Entity zone = Static({0, 0, 0}, Trigger(Sphere(2.0f)));
    for (int i = 0; i < 3; ++i) Step();
    // Three steps but four warnings: each bad body is named once and not again on later steps.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains("Physics: entity " + std::to_string(zero.index) + ":" + std::to_string(zero.version) +
                             " left out of the collision world: collider radius 0 is not above 0"));
    EXPECT_TRUE(log.ContainsSubstring("collider radius -1 is not above 0"));
    EXPECT_TRUE(log.ContainsSubstring("velocity is not a number"));
    EXPECT_TRUE(log.ContainsSubstring("box size 1 x 0 x 1 is not above 0"));
    EXPECT_EQ(physics.BodyCount(), 2u);
    EXPECT_TRUE(Touching(zone, good));
    EXPECT_TRUE(std::isnan(world.Get<PhysicsVelocity>(nan).linear.x));  // left as it was
    (void)negative;
    (void)flat;
}

// Many bodies on several threads and on one give the same streams, event for event.
TEST_F(CollisionWorldTest, ParallelAndSequentialStepsGiveIdenticalStreams) {
    // Builds the same scene from the same seed each time, so the job mode is the sole difference
    // between two runs.
    auto run = [](JobMode mode) {
        World w;
        CollisionWorld p({.jobs = mode});
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(-20.0f, 20.0f);
        // Crowd bodies look for shots and ground but not for each other, which spares the 3000
        // capsules pairs among themselves.
        const CollisionFilter crowd{4, 2 | 1, 0}, shots{2, 4 | 1, 0}, ground{1, ~0u, 0};
        w.CreateEntity(Position{{0, -0.5f, 0}}, Rotation{}, Box({60, 1, 60}, ground));
        for (int i = 0; i < 3000; ++i)
            w.CreateEntity(Position{{u(rng), 0.9f, u(rng)}}, Rotation{}, Trigger(Capsule(0.3f, 1.2f, crowd)),
                           PhysicsVelocity{{0, 0, -1}});
        for (int i = 0; i < 200; ++i)
            w.CreateEntity(Position{{u(rng), 1.0f + 0.01f * i, -25}}, Rotation{}, Reporting(Sphere(0.1f, shots)),
                           PhysicsVelocity{{0, -1, 40}}, PhysicsMass{1.0f});
        std::vector<uint64_t> stream;
        for (int s = 0; s < 30; ++s) {
            p.Step(w, kDt);
            // Packs both body indices into one number, the first in the upper 32 bits, so the
            // order within a pair counts as well as the order of the events.
            for (const TriggerEvent& e : p.TriggerEvents()) stream.push_back((uint64_t(e.bodyA) << 32) | e.bodyB);
            // Marks the end of the triggers, as ~1 below marks the end of the step. An event that
            // slipped into another list or step would therefore change the stream.
            stream.push_back(~0ull);
            for (const CollisionEvent& e : p.CollisionEvents()) {
                stream.push_back((uint64_t(e.bodyA) << 32) | e.bodyB);
                stream.push_back(uint64_t(std::lround(e.normal.y * 1e6)));
            }
            stream.push_back(~1ull);
        }
        return stream;
    };
    const std::vector<uint64_t> sequential = run(JobMode::Sequential);
    const std::vector<uint64_t> parallel = run(JobMode::Parallel);
    // The markers alone give 30 x 2 = 60 entries, so more than 200 proves that real events were
    // compared and not two empty runs.
    EXPECT_GT(sequential.size(), 200u);
    EXPECT_EQ(sequential, parallel);
}

TEST_F(CollisionWorldTest, AttachedWorldsStepAtThePhysicsRowAndFindTheirCollisionWorld) {
    EXPECT_EQ(CollisionWorld::For(world), nullptr);
    physics.Attach(world);
    EXPECT_EQ(CollisionWorld::For(world), &physics);
    // Attaching ties the collision world to the world, but the step also needs its row in the
    // system order. Updating the group then runs it without a direct call to Step.
    world.SetOrder(SystemGroup::Simulation, {SystemOrderEntry::PhysicsStep()});
    Entity zone = Static({0, 0, 0}, Trigger(Sphere(1.0f)));
    Entity body = Kinematic({0.5f, 0, 0}, Sphere(0.5f));
    world.UpdateSimulationGroup(WorldTime{kDt, 0.0});
    EXPECT_TRUE(Touching(zone, body));
}

// The grid walk against a plain loop over every sphere, including bodies that the step moved
// out of their cells and a body too large for the grid.
TEST_F(CollisionWorldTest, GridRayCastsMatchAPlainLoopOverEveryBody) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-30.0f, 30.0f), r(0.1f, 1.5f);
    struct Ball {
        Entity e;
        glm::vec3 c;
        float radius;
    };
    std::vector<Ball> balls;
    for (int i = 0; i < 1500; ++i) {
        const glm::vec3 c{u(rng), u(rng) * 0.1f, u(rng)};
        const float radius = r(rng);
        const glm::vec3 v = i % 10 == 0 ? glm::vec3(0, 0, 300) : glm::vec3(0);  // 5 units per step
        // Records where the ball will be after the step, c + v * kDt, because the rays are cast
        // then. The ball's place in the vector gives its filter bit, i % 3, which the loop below
        // works out again from the address.
        balls.push_back({Kinematic(c, Sphere(radius, {1u << (i % 3), ~0u, 0}), v), c + v * kDt, radius});
    }
    balls.push_back({Static({0, 0, 0}, Sphere(200.0f, {8, ~0u, 0})), {0, 0, 0}, 200.0f});
    Step();
    for (int k = 0; k < 300; ++k) {
        const glm::vec3 a{u(rng), u(rng) * 0.1f, u(rng)}, b{u(rng), u(rng) * 0.1f, u(rng)};
        // Every fourth ray looks for the huge sphere alone. The others take one or two of the
        // small bits: k = 0 gives 3, k = 1 gives 2 and k = 2 gives 6.
        const uint32_t mask = k % 4 == 3 ? 8u : (1u << (k % 3)) | 2u;
        // Hits lie between 0 and 1, so 2 stands for no hit yet.
        float best = 2.0f;
        Entity expected;
        for (const Ball& ball : balls) {
            if (!(mask & (ball.radius == 200.0f ? 8u : 1u << (uint32_t(&ball - balls.data()) % 3)))) continue;
            const glm::vec3 d = b - a, m = a - ball.c;
            const float qa = glm::dot(d, d), qb = glm::dot(m, d), qc = glm::dot(m, m) - ball.radius * ball.radius;
            float t;
            // The start is inside the sphere, which counts as a hit at once. This holds for each
            // ray against the huge sphere, since the starts lie within about 43 units of its
            // centre and its radius is 200.
            if (qc <= 0.0f) {
                t = 0.0f;
            } else {
                const float disc = qb * qb - qa * qc;
                // A negative discriminant means the line misses. A positive qb means the ray
                // starts outside and heads away, so its roots lie behind the start.
                if (disc < 0.0f || qb > 0.0f) continue;
                t = (-qb - std::sqrt(disc)) / qa;
            }
            if (t <= 1.0f && t < best) {
                best = t;
                expected = ball.e;
            }
        }
        RayHit hit;
        const bool found = physics.CastRay({a, b, {~0u, mask, 0}}, hit);
        EXPECT_EQ(found, !expected.IsNull()) << k;
        if (found && !expected.IsNull()) {
            // The fraction is compared and not the entity: a ray that starts inside two balls gets
            // 0 from both, and either would be a right answer.
            EXPECT_NEAR(hit.fraction, best, 1e-4f) << k;
            if (std::abs(hit.fraction - best) > 1e-4f) ADD_FAILURE() << "ray " << k;
        }
        std::vector<RayHit> all;
        physics.CastRayAll({a, b, {~0u, mask, 0}}, all);
        if (found) {
            ASSERT_FALSE(all.empty());
            EXPECT_EQ(all[0].fraction, hit.fraction);
        }
    }
}
