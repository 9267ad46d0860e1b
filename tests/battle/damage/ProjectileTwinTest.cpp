// Scene-side twins: bound by the spawner, following their entity, told of the first hit once,
// released with the entity; the arrow, nuke and grenade looks.
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/physics/ContactEventBuffers.h"
#include "battle/projectile/Projectile.h"
#include "battle/projectile/ProjectileAuthoring.h"
#include "battle/projectile/ProjectileSpawner.h"
#include "battle/projectile/TrailRenderer.h"
#include "engine/core/Find.h"
#include "engine/ecs/Components.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/pool/Stockpile.h"

using engine::Entity;
using engine::FrameLoop;
using engine::Position;

namespace {

// Keeps a tally of the calls a twin receives. Begin passes on to Projectile::Begin before
// counting, because the tests rely on a new Begin letting the next FirstHit through again; without
// that call the second flight would report no hit.
class CountingTwin : public Projectile {
public:
    int begins = 0, hits = 0, updates = 0;
    bool lastBig = false;
    void Begin() override {
        Projectile::Begin();
        ++begins;
    }
    void OnFirstHit(bool big) override {
        ++hits;
        lastBig = big;
    }
    void UpdateProjectile(glm::vec3) override { ++updates; }
};

// An empty marker, so that FindAll can count the copies an arrow leaves behind without knowing
// anything else about them.
class Stuck : public engine::Component {};

class ColliderAuthoring : public engine::Component, public IConvertToEntity {
public:
    // Runs when the shot template is converted and gives the resulting entity a body of radius
    // 0.2. The first filter mask holds bit 3 and the second bit 0.
    void Convert(Entity e, engine::World& w) override {
        engine::PhysicsCollider c;
        c.radius = 0.2f;
        c.filter = {1u << 3, 1u, 0};
        w.Add(e, c);
    }
};

class ProjectileTwinTest : public battletest::BattleTest {
protected:
    // Builds a shot template and a spawner that pairs each shot with the given twin. The frame at
    // the end runs after every field is set, so the spawner's first frame sees the finished
    // set-up. The lifetime of 5 s is far longer than the dozen or so frames a test runs, so a shot
    // ends only when the test marks it.
    KinematicProjectileSpawner& Spawner(TemplateRef twin, bool pooled, bool perFrame = false) {
        TemplateRef shot = MakeTemplate("Shot", [perFrame](engine::SceneObject& o) {
            ProjectileAuthoring& a = o.AddComponent<ProjectileAuthoring>();
            a.lifetime = 5.0f;
            a.updateHybridObjectPerFrame = perFrame;
            o.AddComponent<ColliderAuthoring>();
        });
        KinematicProjectileSpawner& s = engine::SceneObject::Create("Spawner").AddComponent<KinematicProjectileSpawner>();
        s.spawnTemplate = shot;
        s.useHybridProjectile = true;
        s.hybridTemplate = std::move(twin);
        s.usePooling = pooled;
        FrameLoop::RunFrame();
        return s;
    }
    // Gives null both when the entity has no link and when the linked object is gone, so callers
    // must check before use.
    static Projectile* TwinOf(engine::World& w, Entity e) {
        const HybridProjectileLink* link = w.TryGet<HybridProjectileLink>(e);
        return link ? link->linkedMono.Get() : nullptr;
    }
    const glm::quat identity{1, 0, 0, 0};
};

TEST_F(ProjectileTwinTest, FirstHitReachesTheTwinOncePerFlight) {
    CountingTwin& twin = engine::SceneObject::Create("Twin").AddComponent<CountingTwin>();
    twin.Begin();
    twin.FirstHit(true);
    // The second call carries the other argument on purpose: had it been delivered, the count
    // would be 2 and lastBig would have turned false.
    twin.FirstHit(false);
    EXPECT_EQ(twin.hits, 1);
    EXPECT_TRUE(twin.lastBig);
    twin.Begin();  // the next flight from the pool
    twin.FirstHit(false);
    EXPECT_EQ(twin.hits, 2);
    EXPECT_FALSE(twin.lastBig);
}

TEST_F(ProjectileTwinTest, TheTwinFollowsItsEntityAndGoesWithIt) {
    for (const bool pooled : {false, true}) {
        SCOPED_TRACE(pooled ? "pooled" : "made and destroyed");
        const TemplateRef twinTemplate =
            MakeTemplate("Counting", [](engine::SceneObject& o) { o.AddComponent<CountingTwin>(); });
        // The last argument asks for a position update per frame; the count of 10 updates further
        // down depends on it.
        KinematicProjectileSpawner& spawner = Spawner(twinTemplate, pooled, true);
        const Entity shot = spawner.SpawnProjectile({0, 2, 0}, identity, {0, 0, 1}, 30.0f);
        // The cast holds because the twin template carries a CountingTwin and no other projectile.
        auto* twin = static_cast<CountingTwin*>(TwinOf(World(), shot));
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin->begins, 1);
        // Taken while the twin is alive. A Ref reads null once its object is destroyed, where the
        // plain twin pointer would dangle after the release.
        engine::Ref<engine::SceneObject> object = &twin->Host();
        // Ten frames of 1/60 s at speed 30 make 5 units along z, half a unit a frame. The bound of
        // 4 below therefore leaves room for one frame's delay but not for a twin that stands
        // still.
        for (int i = 0; i < 10; ++i) FrameLoop::RunFrame();
        EXPECT_EQ(object.Get()->Position(), World().Get<Position>(shot).value);
        EXPECT_GT(object.Get()->Position().z, 4.0f);
        EXPECT_EQ(twin->updates, 10);  // it asked for the position every frame
        // A ground hit reaches the twin as a non-big hit, once.
        ProjectileHit& hit = World().Get<ProjectileHit>(shot);
        // The flag is set by hand in place of a collision, so the test needs no ground body.
        hit.hitObstacleThisFrame = true;
        FrameLoop::RunFrame();
        EXPECT_EQ(twin->hits, 1);
        EXPECT_FALSE(twin->lastBig);
        // The entity goes at a frame's start. The second frame gives the twin's release time to
        // follow before both sides are checked.
        World().Get<ForceDestroy>(shot).mustDestroy = true;
        FrameLoop::RunFrame();
        FrameLoop::RunFrame();
        EXPECT_FALSE(World().Exists(shot));
        if (pooled)
            EXPECT_FALSE(object.Get() && object.Get()->ActiveSelf());  // back in its pool, asleep
        else
            EXPECT_EQ(object.Get(), nullptr);
    }
}

TEST_F(ProjectileTwinTest, AnArrowStaysStuckInTheGroundButNotInABigEnemy) {
    const TemplateRef stuck = MakeTemplate("StuckArrow", [](engine::SceneObject& o) { o.AddComponent<Stuck>(); });
    // Each call makes a separate arrow with its model as a child. The model's scale of 0.5 is
    // there to be recognised later on the arrow left in the ground.
    auto makeArrow = [&] {
        engine::SceneObject& root = engine::SceneObject::Create("Arrow");
        engine::SceneObject& model = engine::SceneObject::Create("Model", root);
        model.SetLocalScale(glm::vec3(0.5f));
        Arrow& arrow = root.AddComponent<Arrow>();
        arrow.transformToAlign = model;
        arrow.rnd = &model.AddComponent<engine::MeshRenderer>();
        arrow.trail = &root.AddComponent<TrailRenderer>();
        arrow.persistentArrow = stuck;
        // The keys run from pure red to pure blue, so a colour at point t has red 1 - t and blue
        // t. Whatever point is picked, the two add up to 1: at 0.25 they are 0.75 and 0.25.
        arrow.colorGradient.colorKeys = {{{1, 0, 0}, 0.0f}, {{0, 0, 1}, 1.0f}};
        return &arrow;
    };
    Arrow* big = makeArrow();
    big->Begin();
    big->FirstHit(true);
    EXPECT_FALSE(big->trail.Get()->IsShown());
    // The big enemy's case comes first, while nothing has been left behind yet. The empty result
    // also shows that FindAll does not count the StuckArrow template itself.
    EXPECT_TRUE(engine::FindAll<Stuck>().empty());

    Arrow* ground = makeArrow();
    // A place away from the origin, so that the copy's position below can only have come from this
    // arrow.
    ground->Host().SetPosition({1, 0, 2});
    ground->Begin();
    EXPECT_TRUE(ground->trail.Get()->IsShown());
    // Its colour comes from the gradient; the trail gets one fixed colour of it.
    const glm::vec4 c = ground->rnd.Get()->color;
    EXPECT_NEAR(c.r + c.b, 1.0f, 1e-4f);
    EXPECT_EQ(ground->trail.Get()->colorGradient.mode, engine::GradientMode::Fixed);
    EXPECT_EQ(ground->trail.Get()->colorGradient.colorKeys.size(), 1u);
    ground->FirstHit(false);
    const std::vector<Stuck*> left = engine::FindAll<Stuck>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->Host().Position(), glm::vec3(1, 0, 2));
    EXPECT_EQ(left[0]->Host().LocalScale(), glm::vec3(0.5f));
    // 605 frames are 10 s and five spare ones. The pointer in left stays usable over the wait
    // because the pool switches the object off and keeps it.
    for (int i = 0; i < 60 * 10 + 5; ++i) FrameLoop::RunFrame();
    EXPECT_FALSE(left[0]->Host().ActiveSelf());  // back in its pool after 10 s
}

TEST_F(ProjectileTwinTest, TwinsTurnAlongTheirFlightOnlyOnceTheyMove) {
    engine::SceneObject& root = engine::SceneObject::Create("Arrow");
    engine::SceneObject& model = engine::SceneObject::Create("Model", root);
    // A turn other than identity, so that a rotation left alone can be told from one reset to its
    // default.
    const glm::quat spawn = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
    model.SetRotation(spawn);
    Arrow& arrow = root.AddComponent<Arrow>();
    arrow.transformToAlign = model;
    arrow.Begin();
    arrow.UpdateProjectile(root.Position());  // the same place: the spawn rotation stays
    EXPECT_EQ(model.Rotation(), spawn);
    // The step from the origin to (0, -1, 0) points straight down. Only the forward axis is
    // checked, since a vertical direction does not settle the turn around itself.
    arrow.UpdateProjectile({0, -1, 0});
    EXPECT_NEAR(model.Forward().y, -1.0f, 1e-5f);

    Grenade& grenade = engine::SceneObject::Create("Grenade").AddComponent<Grenade>();
    grenade.transformToAlign = &grenade.Host();
    grenade.Begin();
    grenade.UpdateProjectile({0, 0, 3});
    EXPECT_NEAR(grenade.Host().Forward().z, 1.0f, 1e-5f);
    grenade.FirstHit(false);  // landed: it lies as it fell and glows
    EXPECT_FALSE(grenade.enableAlignment);
    // A sideways step along x. If alignment were still on, forward would swing to x and its z
    // would drop to 0, so a z of 1 shows that the landed grenade no longer turns.
    grenade.UpdateProjectile({5, 0, 3});
    EXPECT_NEAR(grenade.Host().Forward().z, 1.0f, 1e-5f);
}

TEST_F(ProjectileTwinTest, ANukeTipsNoseDownAndStandsUpAgainWhenPooled) {
    engine::SceneObject& root = engine::SceneObject::Create("Nuke");
    root.SetRotation(glm::angleAxis(glm::radians(-20.0f), glm::vec3(1, 0, 0)));  // launched upward
    engine::SceneObject& pivot = engine::SceneObject::Create("Pivot", root);
    Nuke& nuke = root.AddComponent<Nuke>();
    nuke.rotationPivot = pivot;
    nuke.rotationDuration = 0.5f;
    nuke.Begin();
    // 40 frames are 0.67 s, enough for the 0.5 s turn to finish. The root points 20 degrees above
    // the horizon, so the pivot has to turn by 110 degrees, not 90, to face straight down in world
    // space.
    for (int i = 0; i < 40; ++i) FrameLoop::RunFrame();
    EXPECT_NEAR(pivot.Forward().y, -1.0f, 1e-4f);
    // Switching the object off is what returning to a pool does to it. The pivot must be back at
    // its own zero rotation by then, or the next flight would start nose down.
    root.SetActive(false);
    EXPECT_EQ(pivot.LocalRotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
