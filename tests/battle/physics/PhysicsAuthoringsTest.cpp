/*
 * Builds a projectile and a ground out of authoring components, converts both to template entities
 * and checks what data the conversion left on them. It then instantiates the two templates and
 * steps a collision world by hand until the first collision event, which tries the authored values
 * in a running simulation. The world and the collision world are locals, and the step is handed
 * the world directly, so no system order or frame loop takes part.
 */
#include <gtest/gtest.h>

#include "battle/ecs/EntityConversion.h"
#include "battle/physics/ContactEventBuffers.h"
#include "battle/physics/PhysicsAuthorings.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CollisionWorld.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class PhysicsAuthoringsTest : public testsupport::EngineTest {};

}  // namespace

// A projectile template as the content authors it: a reporting sphere, a dynamic body, a
// collision receiver asking for details; converted and instantiated, it falls, hits the ground and
// the ground hit shows in its collision buffer.
TEST_F(PhysicsAuthoringsTest, ConvertedTemplatesCarryTheirBodiesAndReceivers) {
    World world;
    CollisionWorld physics;
    SceneObject& shot = SceneObject::Create("Shot");
    shot.SetPosition({0, 2, 0});
    PhysicsShapeAuthoring& shape = shot.AddComponent<PhysicsShapeAuthoring>();
    shape.radius = 0.2f;
    shape.belongsTo = 2;
    shape.collidesWith = 1;
    shape.raiseCollisionEvents = true;
    PhysicsBodyAuthoring& body = shot.AddComponent<PhysicsBodyAuthoring>();
    body.mass = 2.0f;
    body.gravityFactor = 0.5f;
    shot.AddComponent<CollisionEventsReceiverAuthoring>().UseCollisionDetails = true;
    const Entity prefab = ConvertToEntity(shot, world);
    EXPECT_EQ(world.Get<PhysicsCollider>(prefab).filter.belongsTo, 2u);
    // The body stores the inverse of the authored mass: 1 / 2.0 = 0.5.
    EXPECT_FLOAT_EQ(world.Get<PhysicsMass>(prefab).inverseMass, 0.5f);
    EXPECT_FLOAT_EQ(world.Get<PhysicsGravityFactor>(prefab).value, 0.5f);
    EXPECT_TRUE(world.Get<CollisionEventsReceiverProperties>(prefab).UsesCollisionDetails);
    EXPECT_TRUE(world.GetBuffer<CollisionEventBufferElement>(prefab).IsValid());

    SceneObject& ground = SceneObject::Create("Ground");
    ground.SetPosition({0, -0.5f, 0});
    PhysicsShapeAuthoring& box = ground.AddComponent<PhysicsShapeAuthoring>();
    box.shape = ColliderShape::Box;
    box.boxSize = {10, 1, 10};
    // This is the category the projectile's collidesWith names; without the match the pair would
    // be filtered out.
    box.belongsTo = 1;
    ground.AddComponent<PhysicsBodyAuthoring>().motionType = BodyMotionType::Static;
    ground.AddComponent<TriggerEventsReceiverAuthoring>();
    const Entity groundPrefab = ConvertToEntity(ground, world);
    EXPECT_FALSE(world.Has<PhysicsVelocity>(groundPrefab));
    EXPECT_TRUE(world.GetBuffer<TriggerEventBufferElement>(groundPrefab).IsValid());

    const Entity e = world.Instantiate(prefab);
    world.Instantiate(groundPrefab);
    int firstHit = -1;
    // Stops at the first hit, so that step's events are still there for the checks below; 120
    // steps are two seconds of falling at most.
    for (int i = 0; i < 120 && firstHit < 0; ++i) {
        physics.Step(world, 1.0f / 60.0f);
        if (!physics.CollisionEvents().empty()) firstHit = i;
    }
    // Fails for no hit at all (-1) and also for a hit in the very first step, when the sphere
    // should still be near y 2.
    EXPECT_GT(firstHit, 0);
    // Templates are no bodies: only the copies meet.
    ASSERT_EQ(physics.CollisionEvents().size(), 1u);
    // Either side of the pair may be the projectile; the order is not part of the check.
    EXPECT_TRUE(physics.CollisionEvents()[0].entityA == e || physics.CollisionEvents()[0].entityB == e);
    // The box is 1 high and centred at -0.5, so its top is at 0 and a sphere of radius 0.2 touches
    // it with its centre near 0.2.
    EXPECT_NEAR(world.Get<Position>(e).value.y, 0.2f, 0.15f);
}
