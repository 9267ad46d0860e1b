/*
 * Drives the damage pipeline by writing contact events into entity buffers by hand, then running
 * frames and reading health, destroy flags, splashes and pooled effects. Trigger events sit on the
 * enemy and carry damage to it; collision events sit on the projectile and decide its impact
 * point, its effect and its end. An entity marked or brought to zero health in one frame can still
 * be read after it, and is gone after the next.
 */
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/physics/ContactEventBuffers.h"
#include "battle/projectile/Projectile.h"
#include "battle/projectile/ProjectileSpawner.h"
#include "engine/ecs/Components.h"

using engine::Entity;
using engine::FrameLoop;
using engine::Position;

namespace {

class ContactPipelineTest : public battletest::BattleTest {
protected:
    // The trigger buffer is what lets this enemy be hurt by touch. Enemies built directly in the
    // tests below have none and can only be reached by splashes.
    Entity Enemy(float health, bool chest = false) {
        const Entity e = World().CreateEntity(Position{{0, 0, 30}}, Health{health, DamageType::Physic},
                                              EnemyTag{false, chest}, ForceDestroy{});
        World().AddBuffer<TriggerEventBufferElement>(e);
        return e;
    }
    // Placed one unit above the enemies, so a test can tell the projectile's position from theirs.
    // It explodes on any enemy by default; tests about other causes switch that off first.
    Entity Projectile(float damage, DamageType type = DamageType::Physic) {
        ProjectileHit hit;
        hit.triggerAnyEnemy = true;
        hit.createSplash = true;
        hit.splashRadius = 3.0f;
        hit.explosionFxSize = 1.0f;
        const Entity e = World().CreateEntity(Position{{0, 1, 30}}, ProjectileTag{}, hit,
                                              Damage{damage, type}, ForceDestroy{}, TimeToLive{5.0f});
        World().AddBuffer<CollisionEventBufferElement>(e);
        return e;
    }
    // The event goes on the receiver and names the other entity, so the order of the arguments
    // matters: the enemy comes first, the projectile second.
    void Touch(Entity receiver, Entity other, PhysicsEventState state = PhysicsEventState::Enter) {
        World().GetBuffer<TriggerEventBufferElement>(receiver).Add({other, state, false});
    }
};

TEST_F(ContactPipelineTest, EnemiesLoseTheDamageOfWhatEntersThemAndKeepItsKind) {
    const Entity enemy = Enemy(10.0f);
    const Entity chest = Enemy(10.0f, true);
    const Entity shell = Projectile(10.0f, DamageType::Fire);
    const Entity arrow = Projectile(4.0f);
    World().Add(arrow, AllyProjectileTag{});
    Touch(enemy, shell);
    Touch(enemy, arrow, PhysicsEventState::Stay);  // only entries count
    Touch(chest, arrow);                           // arrows spare the chest
    Touch(chest, shell);
    FrameLoop::RunFrame();
    // The shell alone takes 10 - 10 = 0. Had the arrow's Stay event counted too, the result would
    // be 10 - 14 = -4, so the exact zero matters; the same holds for the chest and its arrow.
    EXPECT_EQ(World().Get<Health>(enemy).Value, 0.0f);
    EXPECT_EQ(World().Get<Health>(enemy).lastDamageType, DamageType::Fire);
    EXPECT_EQ(World().Get<Health>(chest).Value, 0.0f);
    // The shell that triggers on any enemy exploded into a splash and is going.
    EXPECT_TRUE(World().Get<ForceDestroy>(shell).mustDestroy);
    // The burst is where the shell is: a crowd hit records no contact point of its own.
    std::vector<glm::vec3> bursts;
    World().Query().All<SplashHit, Position>().Build().ForEach(
        [&](const Position& p) { bursts.push_back(p.value); });
    EXPECT_EQ(bursts, std::vector<glm::vec3>{glm::vec3(0, 1, 30)});
    FrameLoop::RunFrame();
    EXPECT_FALSE(World().Exists(enemy));  // health 0: dead at the next frame's start
    EXPECT_FALSE(World().Exists(shell));
}

TEST_F(ContactPipelineTest, SplashesHurtEveryEnemyInTheirRadiusOnEveryFrameTheyLive) {
    const Entity inside = Enemy(100.0f);
    const Entity edge =
        World().CreateEntity(Position{{5, 0, 0}}, Health{100.0f, DamageType::Physic}, EnemyTag{});
    const Entity beyond =
        World().CreateEntity(Position{{5.001f, 0, 0}}, Health{100.0f, DamageType::Physic}, EnemyTag{});
    const Entity ally =
        World().CreateEntity(Position{{0, 0, 0}}, Health{100.0f, DamageType::Physic}, AllyTag{});
    // The helper puts enemies at z = 30, outside both splashes, so this one is moved to the centre
    // before a frame runs.
    World().Get<Position>(inside).value = {0, 0, 0};
    hub->CreateSplashHitAt({0, 0, 0}, 5.0f, 10.0f, DamageType::Physic, 0.05f);
    hub->CreateSplashHitAt({0, 0, 0}, 1.0f, 5.0f, DamageType::Fire, 0.05f);
    // A life of 0.05 s covers three frames at 60 per second. Running six shows that the damage
    // also stops: the inner enemy loses 3 * (10 + 5) = 45, while the one at distance 5 is reached
    // by the wide splash alone and loses 3 * 10 = 30.
    for (int i = 0; i < 6; ++i) FrameLoop::RunFrame();
    EXPECT_EQ(World().Get<Health>(inside).Value, 100.0f - 3 * 15.0f);         // three frames of both
    EXPECT_EQ(World().Get<Health>(inside).lastDamageType, DamageType::Fire);  // the later one in array order
    EXPECT_EQ(World().Get<Health>(edge).Value, 70.0f);                        // the boundary is inside
    EXPECT_EQ(World().Get<Health>(beyond).Value, 100.0f);
    EXPECT_EQ(World().Get<Health>(ally).Value, 100.0f);  // splashes never hurt allies
}

TEST_F(ContactPipelineTest, ProjectilesExplodeWhenTheirFuseEnds) {
    const Entity shell = Projectile(20.0f);
    // The fuse of 3 s is shorter than the helper's 5 s time to live, so the fuse ends first, after
    // about 3 * 60 = 180 frames.
    World().Add(shell, ExploseOnExpire{3.0f});
    World().Get<ProjectileHit>(shell).triggerAnyEnemy = false;
    World().Get<Position>(shell).value = {0, 5, 40};  // above 2: the big-enemy impact
    int frames = 0;
    // The cap ends the loop if the shell never explodes, so the test fails on the frame count
    // instead of hanging.
    while (!World().Get<ForceDestroy>(shell).mustDestroy && frames < 400) {
        FrameLoop::RunFrame();
        ++frames;
    }
    EXPECT_NEAR(frames, 180, 1);
    EXPECT_EQ(World().Get<ProjectileHit>(shell).hitPoint, glm::vec3(0, 5, 40));
    EXPECT_EQ(World().Get<ProjectileHit>(shell).hitNormal, glm::vec3(0, 1, 0));
    EXPECT_EQ(Out(hub->bigEnemyHitFx), 1u);
    EXPECT_EQ(Out(hub->bigGroundHitFx), 0u);
}

TEST_F(ContactPipelineTest, GroundEffectsComeOnceAndBigEnemiesAndStoppersAreSeenOnEntry) {
    const Entity ground = World().CreateEntity(Position{}, EnvironmentTag{EnvironmentObstacle::Ground});
    const Entity big = World().CreateEntity(Position{{0, 0, 30}}, EnemyTag{true, false}, Health{500.0f});
    const Entity stopper = World().CreateEntity(Position{}, ProjectileStopperTag{});
    const Entity shell = Projectile(20.0f);
    World().Get<ProjectileHit>(shell).triggerAnyEnemy = false;
    World().Get<ProjectileHit>(shell).explodeOnGroundImpact = true;
    // Fetches the buffer anew at each use, so no reference is kept across a frame that may create
    // or destroy entities.
    auto buffer = [&] { return World().GetBuffer<CollisionEventBufferElement>(shell); };
    // Without details the hit point is the projectile's own position, not a default point.
    buffer().Add({ground, {0, 1, 0}, false, {9, 9, 9}, 0.0f, PhysicsEventState::Enter, false});
    FrameLoop::RunFrame();
    EXPECT_EQ(World().Get<ProjectileHit>(shell).hitPoint, glm::vec3(0, 1, 30));
    EXPECT_EQ(World().Get<ProjectileHit>(shell).hitObstacleCount, 1);
    EXPECT_EQ(Out(hub->bigGroundHitFx), 1u);
    // The event written before the last frame is still there, since frames do not empty this
    // buffer here. Changing its state in place turns the same contact into a lasting one, which
    // still raises the obstacle count.
    buffer()[0].State = PhysicsEventState::Stay;
    FrameLoop::RunFrame();
    EXPECT_EQ(World().Get<ProjectileHit>(shell).hitObstacleCount, 2);
    EXPECT_EQ(Out(hub->bigGroundHitFx), 1u);                     // the first contact only
    EXPECT_FALSE(World().Get<ForceDestroy>(shell).mustDestroy);  // not destroyed on ground
    // Without this the ground contact would be handled again together with the new one.
    buffer().Clear();
    buffer().Add({big, {0, 0, -1}, true, {0, 1, 29}, 1.0f, PhysicsEventState::Enter, false});
    FrameLoop::RunFrame();
    EXPECT_EQ(World().Get<ProjectileHit>(shell).hitPoint, glm::vec3(0, 1, 29));
    EXPECT_EQ(Out(hub->bigEnemyHitFx), 1u);
    EXPECT_EQ(World().Get<Health>(big).Value, 500.0f);  // damage comes through the trigger side
    buffer().Clear();
    buffer().Add({stopper, {0, 1, 0}, true, {}, 0.0f, PhysicsEventState::Enter, false});
    FrameLoop::RunFrame();
    EXPECT_TRUE(World().Get<ForceDestroy>(shell).mustDestroy);
}

}  // namespace
