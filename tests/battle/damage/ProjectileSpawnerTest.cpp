/*
 * Checks how projectile spawners turn a template into an entity prototype and shoot copies of it,
 * and how the shape patterns lay out positions. A spawner converts its template during a frame or
 * when the template is changed, keeps the conversion for later use, and refuses shots that could
 * not work. Refusals return a null entity and log a single error for the template, however many
 * shots fail. The patterns need no world and are tested on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BattleTestSupport.h"
#include "battle/damage/BattleMath.h"
#include "battle/projectile/ProjectileAuthoring.h"
#include "battle/projectile/ProjectileSpawner.h"
#include "battle/projectile/ShapePatterns.h"
#include "engine/core/Log.h"
#include "engine/ecs/Components.h"

using engine::Entity;
using engine::FrameLoop;
using engine::PhysicsCollider;

namespace {

// A projectile template: the authoring, a collider (as given) and optionally ray-cast data.
class ColliderAuthoring : public engine::Component, public IConvertToEntity {
public:
    PhysicsCollider collider;
    // Runs when the template is converted. A template without this component yields an entity with
    // no collider, which the spawner must refuse.
    void Convert(Entity e, engine::World& w) override { w.Add(e, collider); }
};

TemplateRef ProjectileTemplate(const char* name, PhysicsCollider collider, float lifetime = 5.0f,
                               bool withCollider = true, bool raycast = false,
                               ProjectileType type = ProjectileType::Bullet) {
    // Captures the arguments by value, so the builder does not depend on the caller's variables
    // whenever it is run.
    return MakeTemplate(name, [=](engine::SceneObject& o) {
        o.AddComponent<ProjectileAuthoring>().lifetime = lifetime;
        if (withCollider) o.AddComponent<ColliderAuthoring>().collider = collider;
        // The splash values differ from the spawner's defaults of no splash and radius 2, so a
        // test can tell that they were read from the template.
        if (raycast) {
            RaycastProjectile& r = o.AddComponent<RaycastProjectile>();
            r.type = type;
            r.createSplashDamage = true;
            r.splashRadius = 4.0f;
        }
    });
}

class ProjectileSpawnerTest : public battletest::BattleTest {
protected:
    // Creates a spawner on its own object and sets the template before the first frame, which is
    // when the spawner picks it up. Errors from that conversion are logged inside this call, so a
    // log capture must be opened before it to see them.
    template <class T>
    T& Spawner(TemplateRef t) {
        T& s = engine::SceneObject::Create("Spawner").AddComponent<T>();
        s.spawnTemplate = std::move(t);
        FrameLoop::RunFrame();  // converts the template
        return s;
    }
    // The constructor takes w first, so this is the rotation that changes nothing.
    const glm::quat identity{1, 0, 0, 0};
};

TEST_F(ProjectileSpawnerTest, EachKindCarriesTheDamageAndItsMotion) {
    auto& kinematic = Spawner<KinematicProjectileSpawner>(ProjectileTemplate("Ball", {}));
    kinematic.SetProjectileDamage(25.0f);
    const Entity k = kinematic.SpawnProjectile({0, 1, 0}, identity, {0, 0, 1}, 80.0f);
    ASSERT_TRUE(World().Exists(k));
    EXPECT_EQ(World().Get<Damage>(k).Value, 25.0f);
    EXPECT_EQ(World().Get<MoveSpeed>(k).Value, 80.0f);
    EXPECT_EQ(World().Get<MoveForward>(k).forwardDirection, glm::vec3(0, 0, 1));
    EXPECT_TRUE(World().Has<ProjectileHit>(k));

    auto& physic = Spawner<PhysicProjectileSpawner>(ProjectileTemplate("Grenade", {}));
    const Entity p = physic.SpawnProjectile({0, 1, 0}, identity, {0, 1, 1}, 30.0f);
    // No frame has run since the shot, so the impulse is still waiting to be applied.
    const PhysicImpulse impulse = World().Get<PhysicImpulse>(p);
    EXPECT_TRUE(impulse.shouldApply);
    EXPECT_EQ(impulse.force, 30.0f);
    // This spawner was never given a damage, so 10 is its default; the 25 set on the other spawner
    // does not carry over.
    EXPECT_EQ(World().Get<Damage>(p).Value, 10.0f);
    // A thrown body moves by its impulse, so it gets no constant speed as well.
    EXPECT_FALSE(World().Has<MoveSpeed>(p));
}

TEST_F(ProjectileSpawnerTest, BadTemplatesAndShotsSpawnNothingWithOneLineNamingTheTemplate) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PhysicsCollider noRadius;
    noRadius.radius = 0.0f;
    PhysicsCollider deaf;
    deaf.filter.collidesWith = 0;
    struct Case {
        TemplateRef t;
        const char* says;
    } cases[] = {
        {ProjectileTemplate("NoCollider", {}, 5.0f, false), "NoCollider: the template has no collider"},
        {ProjectileTemplate("NoRadius", noRadius), "NoRadius: the collider's size"},
        {ProjectileTemplate("Deaf", deaf), "Deaf: the collision filter matches nothing"},
        {ProjectileTemplate("Instant", {}, 0.0f), "Instant: the projectile's lifetime is 0 or less"},
    };
    for (const Case& c : cases) {
        // Opened before the spawner is made, so the single expected error covers the conversion
        // and both shots together.
        engine::ScopedLogCapture log;
        auto& s = Spawner<KinematicProjectileSpawner>(c.t);
        // Taken after the conversion, which may add entities of its own. From here a refused shot
        // must leave nothing behind.
        const size_t before = World().EntityCount();
        EXPECT_TRUE(s.SpawnProjectile({}, identity, {0, 0, 1}, 10.0f).IsNull());
        EXPECT_TRUE(s.SpawnProjectile({}, identity, {0, 0, 1}, 10.0f).IsNull());
        EXPECT_EQ(World().EntityCount(), before);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.says;
        EXPECT_TRUE(log.ContainsSubstring(c.says)) << c.says;
    }
    auto& s = Spawner<KinematicProjectileSpawner>(ProjectileTemplate("Good", {}));
    engine::ScopedLogCapture log;
    const size_t before = World().EntityCount();
    // A direction that is not a number, one of zero length and a speed that is not a number are
    // each refused, yet the three together log one line.
    EXPECT_TRUE(s.SpawnProjectile({}, identity, {nan, 0, 1}, 10.0f).IsNull());
    EXPECT_TRUE(s.SpawnProjectile({}, identity, {0, 0, 0}, 10.0f).IsNull());
    EXPECT_TRUE(s.SpawnProjectile({}, identity, {0, 0, 1}, nan).IsNull());
    EXPECT_EQ(World().EntityCount(), before);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring("Good:"));
    EXPECT_FALSE(s.SpawnProjectile({}, identity, {0, 0, 1}, 10.0f).IsNull());  // sound shots still go
}

TEST_F(ProjectileSpawnerTest, ANewTemplateIsConvertedOnceAndReachesTheProjectiles) {
    const TemplateRef plain = ProjectileTemplate("Plain", {});
    const TemplateRef special = MakeTemplate("Special", [](engine::SceneObject& o) {
        ProjectileAuthoring& a = o.AddComponent<ProjectileAuthoring>();
        a.type = ProjectileType::Nuke;
        a.createSplash = true;
        o.AddComponent<ColliderAuthoring>();
    });
    auto& s = Spawner<KinematicProjectileSpawner>(plain);
    // No frame runs between this call and the shot, so the new template has to be usable as soon
    // as the call returns.
    s.SetProjectileTemplate(special);
    const Entity e = s.SpawnProjectile({}, identity, {0, 0, 1}, 10.0f);
    EXPECT_EQ(World().Get<ProjectileHit>(e).projectileType, ProjectileType::Nuke);
    const Entity templateEntity = s.spawnEntityTemplate;
    s.SetProjectileTemplate(plain);
    // The plain template sets no type, so its projectiles carry the default. This also shows that
    // nothing of the previous template stays behind.
    EXPECT_EQ(World().Get<ProjectileHit>(s.SpawnProjectile({}, identity, {0, 0, 1}, 10.0f)).projectileType,
              ProjectileType::CanonBall);
    s.SetProjectileTemplate(special);
    // Going away and back must give the very same prototype entity; a second conversion would give
    // a different one.
    EXPECT_EQ(s.spawnEntityTemplate, templateEntity);  // the cached conversion
}

TEST_F(ProjectileSpawnerTest, ARayCastTemplateWithoutItsDataIsSaidAndShootsWithDefaults) {
    // Must be open before the spawner is made, as the missing data is reported during the
    // conversion frame.
    engine::ScopedLogCapture log;
    auto& s = Spawner<RaycastProjectileSpawner>(ProjectileTemplate("Bare", {}));
    EXPECT_TRUE(log.ContainsSubstring(RaycastProjectileSpawner::kMissingRaycastProjectile));
    EXPECT_FALSE(s.raycastProjectile.createSplashDamage);
    EXPECT_EQ(s.raycastProjectile.splashRadius, 2.0f);
    EXPECT_EQ(s.raycastProjectile.type, ProjectileType::CanonBall);
    EXPECT_FALSE(s.SpawnProjectile({}, identity, {0, 0, 1}, 10.0f).IsNull());  // still shoots
    // Drops the first report, so the counts below belong to the later template changes alone.
    log.Clear();
    s.SetProjectileTemplate(ProjectileTemplate("Laser", {}, 5.0f, true, true, ProjectileType::Fire));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(s.raycastProjectile.createSplashDamage);
    EXPECT_EQ(s.raycastProjectile.type, ProjectileType::Fire);
    s.SetProjectileTemplate(ProjectileTemplate("Bare2", {}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // said again on the change
}

// -- patterns --

TEST(ShapePatternTest, CircleAndLineNeedTwoPointsForSpacingAndAnswerTheOriginForOne) {
    CirclePattern circle;
    circle.radius = 2.0f;
    LinePattern line;
    line.Length = 6.0f;
    // Deliberately not of unit length: the line's extent must come from its length of 6 and not be
    // multiplied by 3.
    line.direction = {0, 0, 3};
    for (int count : {-1, 0}) {
        circle.count = line.count = count;
        EXPECT_TRUE(circle.GetShapePositions().empty());
        EXPECT_TRUE(line.GetShapePositions().empty());
    }
    // Spacing divides by the count minus one, which is zero for a single point, so that count gets
    // an answer of its own.
    circle.count = line.count = 1;
    EXPECT_EQ(circle.GetShapePositions(), std::vector<glm::vec3>{glm::vec3(0.0f)});
    EXPECT_EQ(line.GetShapePositions(), std::vector<glm::vec3>{glm::vec3(0.0f)});
    // Five points make four steps of 360 / 4 = 90 degrees, so the last one lands on the first
    // again.
    circle.count = 5;
    const auto c = circle.GetShapePositions();
    EXPECT_NEAR(c[0].x, 2.0f, 1e-5f);
    EXPECT_NEAR(c[1].y, 2.0f, 1e-5f);                    // 90 degrees
    EXPECT_NEAR(glm::length(c[4] - c[0]), 0.0f, 1e-5f);  // first and last coincide
    // Four points make three steps of 6 / 3 = 2, and the last one lies exactly at the full length.
    line.count = 4;
    const auto l = line.GetShapePositions();
    EXPECT_EQ(l[1], glm::vec3(0, 0, 2));
    EXPECT_EQ(l[3], glm::vec3(0, 0, 6));
}

TEST(ShapePatternTest, RandomPatternsRepeatAndStayInTheirShape) {
    RandomBoxPattern box;
    box.count = 50;
    box.Size = {1, 2, 3};
    const auto a = box.GetShapePositions();
    // Each call starts again from the same seed, so asking twice gives equal positions instead of
    // the next ones in the sequence.
    EXPECT_EQ(a, box.GetShapePositions());
    for (const glm::vec3& p : a) {
        // The box reaches its full size to either side of the origin, while the plan below reaches
        // half of its size: 4 by 2 gives at most 2 and 1.
        EXPECT_LE(std::abs(p.x), 1.0f);
        EXPECT_LE(std::abs(p.y), 2.0f);
        EXPECT_LE(std::abs(p.z), 3.0f);
    }
    RandomPlanPattern plan;
    plan.count = 20;
    plan.up = {0, 3, 0};
    plan.Size = {4, 2};
    const auto b = plan.GetShapePositions();
    // Asking for positions changes the pattern itself: the up vector goes in with length 3 and
    // comes out with length 1.
    EXPECT_EQ(plan.up, glm::vec3(0, 1, 0));  // normalised in place
    for (const glm::vec3& p : b) {
        // The points lie in the plan's own flat space with z at 0; the up vector does not turn
        // them here.
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_LE(std::abs(p.x), 2.0f);
        EXPECT_LE(std::abs(p.y), 1.0f);
    }
    // The first draw of the seed, formed before the state advances.
    EXPECT_FLOAT_EQ(XorShift32::ToUnit(ShapePattern::kSeed),
                    float((ShapePattern::kSeed >> 9)) / float(1 << 23));
    RandomSpherePattern sphere;
    sphere.count = 30;
    sphere.radius = 5.0f;
    // With this set the points lie at the radius, not merely within it, so the length is compared
    // and not just bounded.
    sphere.onlySurface = true;
    for (const glm::vec3& p : sphere.GetShapePositions()) EXPECT_NEAR(glm::length(p), 5.0f, 1e-4f);
}

}  // namespace
