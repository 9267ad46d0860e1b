/*
 * Checks a spawner that settles its hit by a ray during the call itself and returns a separate
 * moving entity as the visible shot. Each test places bodies, runs one frame so the collision
 * world knows them, then fires from (0, 1, 0) and reads health and splashes without stepping
 * again. Splashes are entities and no frame runs between shots, so their count carries over from
 * one shot to the next within a test.
 */
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/damage/CollisionLayers.h"
#include "battle/hybrid/HybridLinks.h"
#include "battle/projectile/ProjectileAuthoring.h"
#include "battle/projectile/ProjectileSpawner.h"
#include "battle/zone/Shield.h"
#include "content/BattleContent.h"
#include "engine/ecs/Components.h"

using engine::Entity;
using engine::FrameLoop;
using engine::PhysicsCollider;
using engine::Position;

namespace {

class RaycastSpawnerTest : public battletest::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        spawner = &engine::SceneObject::Create("Gatling").AddComponent<RaycastProjectileSpawner>();
        spawner->spawnTemplate = content::TracerTemplate();
        spawner->SetProjectileDamage(30.0f);
    }
    // The body is the Basic one for both kinds and only the tag differs, so a different outcome
    // for a big enemy comes from isBigEnemy and not from its size.
    Entity Enemy(glm::vec3 at, bool big = false) {
        const Entity e = World().CreateEntity(Position{at}, Health{100.0f, DamageType::Physic},
                                              EnemyTag{big, false}, ForceDestroy{});
        content::AddEnemyBody(e, World(), EnemyType::Basic);
        return e;
    }
    // A wide plate, thin along z, centred on the given point; it covers the shot's line at x 0 and
    // y 1. The caller picks the layer it belongs to, while rays and projectiles are both let
    // through to it by the second mask.
    Entity Obstacle(glm::vec3 at, uint32_t layer) {
        PhysicsCollider box;
        box.shape = engine::ColliderShape::Box;
        box.boxSize = {4, 4, 0.5f};
        box.filter = {layer, CollisionLayers::Ray | CollisionLayers::Projectile, 0};
        return World().CreateEntity(Position{at}, box);
    }
    // The direction must not be zero, because it is normalised here. The 100 is the speed of the
    // visible shot and has no part in when the hit lands.
    Entity Fire(glm::vec3 direction) {
        return spawner->SpawnProjectile({0, 1, 0}, glm::quat(1, 0, 0, 0), glm::normalize(direction), 100.0f);
    }
    // Counts the splashes of the whole world, those of earlier shots included.
    size_t Splashes() { return World().Query().All<SplashHit>().Build().Count(); }
    RaycastProjectileSpawner* spawner = nullptr;
};

TEST_F(RaycastSpawnerTest, TheFirstEnemyOnTheLineIsHurtAtOnceThroughTreesAndGround) {
    const Entity enemy = Enemy({0, 0, 20});
    // The tree stands half-way to the enemy and right on the line. If it stopped the ray, the
    // enemy would keep its 100 health.
    const Entity tree = Obstacle({0, 1, 10}, CollisionLayers::Environment);
    World().Add(tree, Tree{});
    FrameLoop::RunFrame();  // the collision world sees the bodies after a step
    const Entity visual = Fire({0, 0, 1});
    EXPECT_EQ(World().Get<Health>(enemy).Value, 70.0f);  // before any frame ran
    EXPECT_EQ(Splashes(), 1u);                           // a crowd enemy: the splash carries damage
    ASSERT_TRUE(World().Exists(visual));
    EXPECT_EQ(World().Get<MoveSpeed>(visual).Value, 100.0f);
    EXPECT_TRUE(World().Has<ProjectileHit>(visual));
}

TEST_F(RaycastSpawnerTest, BigEnemiesTakeExactlyTheDamageAndMissesHurtNothing) {
    const Entity big = Enemy({0, 0, 20}, true);
    FrameLoop::RunFrame();
    Fire({0, 0, 1});
    EXPECT_EQ(World().Get<Health>(big).Value, 70.0f);
    EXPECT_EQ(Splashes(), 0u);              // no damaging splash on a big enemy
    // Fired at a right angle to the first shot. The health stays at the 70 left by that shot, and
    // a visible shot is still made for a miss.
    const Entity visual = Fire({1, 0, 0});  // nothing that way
    EXPECT_TRUE(World().Exists(visual));
    EXPECT_EQ(World().Get<Health>(big).Value, 70.0f);
    EXPECT_EQ(Splashes(), 0u);
}

TEST_F(RaycastSpawnerTest, AShieldStopsTheShotAndAShieldWithoutItsObjectIsSkipped) {
    const Entity enemy = Enemy({0, 0, 20});
    const Entity shield = Obstacle({0, 1, 15}, CollisionLayers::Enemy);
    World().Add(shield, ShieldTag{});
    engine::SceneObject& holder = engine::SceneObject::Create("ShieldObject");
    Shield& s = holder.AddComponent<Shield>();
    // Ties the entity to the scene object that carries the Shield. The hit finds its way from the
    // body to hitCount through this link.
    World().Add(shield, MonoSyncRef{&holder});
    FrameLoop::RunFrame();
    Fire({0, 0, 1});
    EXPECT_EQ(World().Get<Health>(enemy).Value, 100.0f);
    EXPECT_EQ(s.hitCount, 1);
    // Destroyed at once and not at a frame's end, so the very next shot already meets the empty
    // link. The reference s must not be read from here on.
    engine::DestroyImmediate(holder);
    Fire({0, 0, 1});  // the link reads empty: skipped, the shot still ends at the shield
    EXPECT_EQ(World().Get<Health>(enemy).Value, 100.0f);
}

TEST_F(RaycastSpawnerTest, TheGroundMakesASplashOnlyWhenAsked) {
    Obstacle({0, 0, 10}, CollisionLayers::Environment);
    // The box is looked up again as the last entity with a collider, so this line counts on the
    // query listing it last.
    World().Add(World().Query().All<PhysicsCollider>().Build().ToEntityArray().back(),
                EnvironmentTag{EnvironmentObstacle::Ground});
    FrameLoop::RunFrame();
    Fire({0, 0, 1});
    EXPECT_EQ(Splashes(), 0u);
    // The flag is read when a shot is fired: the same spawner and ground give no splash before
    // this line and one after it, with no frame between.
    spawner->createSplashWhenHitGround = true;
    Fire({0, 0, 1});
    EXPECT_EQ(Splashes(), 1u);
}

}  // namespace
