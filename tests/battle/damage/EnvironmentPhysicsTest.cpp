// Launch impulses, trees knocked by projectiles and splashes, bendable props pushed by splashes.
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/environment/CutTree.h"
#include "battle/environment/EnvironmentSystems.h"
#include "battle/physics/ContactEventBuffers.h"
#include "engine/core/Find.h"
#include "engine/ecs/Components.h"
#include "engine/physics/PhysicsComponents.h"

using engine::Entity;
using engine::FrameLoop;
using engine::Position;

namespace {

// Adds trees, bendable props and bare shots to the battle fixture. Tests place them by hand, run a
// frame, and read the bend data, the destroy flags and the splashes left in the world.
class EnvironmentPhysicsTest : public battletest::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        cutTree = MakeTemplate("CutTree", [](engine::SceneObject& o) { o.AddComponent<CutTree>(); });
        // Set after the base set-up has run the hub's first frame, so this template is not among
        // those the hub had at that time.
        hub->cutTreeTemplates = {cutTree};
    }
    // A tree also gets a trigger buffer, so a shot can enter it. A plain prop has none and reacts
    // to splashes only.
    Entity Bendable(glm::vec3 at, bool tree) {
        const Entity e = World().CreateEntity(Position{at}, engine::Rotation{}, PhysicBend{false, kUntouched, kUntouched},
                                              ForceDestroy{false});
        if (tree) {
            World().Add(e, Tree{0});
            World().AddBuffer<TriggerEventBufferElement>(e);
        }
        return e;
    }
    // Carries no damage and no collider: a position, the projectile tag and the impact force are
    // enough to knock a tree.
    Entity Shot(glm::vec3 at, float impactForce) {
        ProjectileHit hit;
        hit.hitImpactForce = impactForce;
        return World().CreateEntity(Position{at}, ProjectileTag{}, hit);
    }
    void Enter(Entity tree, Entity other, PhysicsEventState state = PhysicsEventState::Enter) {
        World().GetBuffer<TriggerEventBufferElement>(tree).Add({other, state, false});
    }
    // Copies the splashes out, so the result stays valid while later frames end the entities it
    // came from.
    std::vector<std::pair<glm::vec3, PhysicSplash>> Splashes() {
        std::vector<std::pair<glm::vec3, PhysicSplash>> out;
        World().Query().All<PhysicSplash, Position>().Build().ForEach(
            [&](const PhysicSplash& s, const Position& p) { out.push_back({p.value, s}); });
        return out;
    }
    // Fills all three components with a value no case produces, so a field that was never written
    // differs from one computed as zero.
    static constexpr glm::vec3 kUntouched{-99.0f};
    TemplateRef cutTree;
};

TEST_F(EnvironmentPhysicsTest, AnImpulseIsAppliedOnceHoweverLongTheBodyLives) {
    const Entity body = World().CreateEntity(Position{{0, 50, 0}}, engine::Rotation{}, engine::PhysicsVelocity{},
                                             engine::PhysicsMass{1.0f}, PhysicImpulse{true, 12.0f, {1, 0, 0}});
    FrameLoop::RunFrame();
    EXPECT_FALSE(World().Get<PhysicImpulse>(body).shouldApply);
    EXPECT_FLOAT_EQ(World().Get<engine::PhysicsVelocity>(body).linear.x, 12.0f);  // unit mass: the speed
    // Twenty more frames with the flag cleared must leave the speed alone; a second push would
    // already make it 24.
    for (int i = 0; i < 20; ++i) FrameLoop::RunFrame();
    EXPECT_FLOAT_EQ(World().Get<engine::PhysicsVelocity>(body).linear.x, 12.0f);
}

TEST_F(EnvironmentPhysicsTest, AProjectileEnteringATreeCutsItOnceWhereverItWasHit) {
    const Entity tree = Bendable({20, 0, 40}, true);
    // The impact is at the late shot, (20, 3, 40), not at the tree. This one is sqrt(9 + 9), about
    // 4.2, away from it and falls too; the far tree is about 20 away and stands.
    const Entity neighbour = Bendable({23, 0, 40}, true);  // within 5 of the impact
    const Entity far = Bendable({40, 0, 40}, true);
    const Entity early = Shot({21, 2, 40}, 3.0f);
    const Entity late = Shot({20, 3, 40}, 7.0f);
    Enter(tree, early);
    Enter(tree, late);                               // the last entry of the frame wins
    Enter(tree, Shot({0, 0, 0}, 1.0f), PhysicsEventState::Stay);  // only entries count
    Enter(far, World().CreateEntity(Position{{40, 0, 40}}));       // not a projectile
    FrameLoop::RunFrame();
    const auto splashes = Splashes();
    // Two shots entered the same tree, yet one splash results, with the place and the force of the
    // later shot.
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0].first, glm::vec3(20, 3, 40));
    EXPECT_EQ(splashes[0].second.radius, TreeTriggerSolverSystem::kHitSplashRadius);
    EXPECT_EQ(splashes[0].second.force, 7.0f);
    // The trees are only marked in this frame and can still be read; they are gone once the
    // following frames have run.
    EXPECT_TRUE(World().Get<ForceDestroy>(tree).mustDestroy);
    EXPECT_TRUE(World().Get<ForceDestroy>(neighbour).mustDestroy);
    EXPECT_FALSE(World().Get<ForceDestroy>(far).mustDestroy);
    EXPECT_EQ(Out(cutTree), 2u);
    // The splash lives on for a few frames: the trees still fall once each.
    for (int i = 0; i < 5; ++i) FrameLoop::RunFrame();
    EXPECT_FALSE(World().Exists(tree));
    EXPECT_FALSE(World().Exists(neighbour));
    EXPECT_TRUE(World().Exists(far));
    EXPECT_EQ(Out(cutTree), 2u);
    // The cut tree tips over away from the impact, flat by the end of its fall.
    std::vector<CutTree*> falling = engine::FindAll<CutTree>();
    ASSERT_EQ(falling.size(), 2u);
    // The height of the up vector is 1 when upright and 0 when flat, so this accepts any tilt that
    // has not gone below the horizontal.
    for (CutTree* t : falling) EXPECT_NEAR(t->Host().Up().y, 1.0f, 1.0f);
    for (int i = 0; i < 90; ++i) FrameLoop::RunFrame();
    // Below 0.1 means tilted more than about 84 degrees from upright.
    for (CutTree* t : engine::FindAll<CutTree>()) EXPECT_LT(t->Host().Up().y, 0.1f);
}

TEST_F(EnvironmentPhysicsTest, SplashesPushBendablesAwayFromTheLastOneInRange) {
    struct Case {
        const char* what;
        std::vector<std::pair<glm::vec3, float>> splashes;  // centre, radius (force 2)
        glm::vec3 at;
        bool pushed;
        glm::vec3 force, epicenter;
    };
    // The push has the splash's full force at any distance within the radius, directed from the
    // centre to the prop. For (3, 0, 4) the direction is (0.6, 0, 0.8), and times 2 that gives
    // (1.2, 0, 1.6). In the case with two, the prop is 4 from the first and 6 from the second,
    // inside both, and the second pushes it towards negative x. At the very centre there is no
    // direction to take, so the push goes straight up.
    const std::vector<Case> cases = {
        {"one splash", {{{0, 0, 0}, 5.0f}}, {3, 0, 4}, true, {1.2f, 0, 1.6f}, {0, 0, 0}},
        {"on the edge", {{{0, 0, 0}, 5.0f}}, {0, 0, 5}, true, {0, 0, 2}, {0, 0, 0}},
        {"two: the later wins", {{{0, 0, 0}, 5.0f}, {{10, 0, 0}, 8.0f}}, {4, 0, 0}, true, {-2, 0, 0}, {10, 0, 0}},
        {"radius 0 misses", {{{0, 0, 0}, 0.0f}}, {0.01f, 0, 0}, false, kUntouched, kUntouched},
        {"radius 0 at its centre", {{{1, 0, 1}, 0.0f}}, {1, 0, 1}, true, {0, 2, 0}, {1, 0, 1}},
        {"out of reach", {{{0, 0, 0}, 5.0f}}, {0, 0, 5.01f}, false, kUntouched, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Entity> made;
        for (const auto& [centre, radius] : c.splashes) made.push_back(hub->CreatePhysicSplashAt(centre, radius, 2.0f));
        const Entity prop = Bendable(c.at, false);
        FrameLoop::RunFrame();
        const PhysicBend& bend = World().Get<PhysicBend>(prop);
        EXPECT_FALSE(bend.isAffectedByForceThisFrame);  // the solver read and cleared it
        EXPECT_NEAR(glm::length(bend.force - c.force), 0.0f, 1e-5f);
        EXPECT_EQ(bend.forceEpicenter, c.epicenter);
        EXPECT_FALSE(World().Get<ForceDestroy>(prop).mustDestroy);  // not a tree: it never falls
        // Splashes live for several frames, so one left over here would push the next case's prop
        // as well.
        for (Entity e : made) World().Destroy(e);
        World().Destroy(prop);
    }
}

TEST_F(EnvironmentPhysicsTest, ATreeWithoutItsCutTreeStaysStanding) {
    hub->cutTreeTemplates.clear();
    const Entity tree = Bendable({0, 0, 0}, true);
    // The tree is 1 away from a splash of radius 3, so being out of reach cannot be why it stands.
    hub->CreatePhysicSplashAt({1, 0, 0}, 3.0f, 1.0f);
    FrameLoop::RunFrame();
    FrameLoop::RunFrame();
    EXPECT_TRUE(World().Exists(tree));
    EXPECT_FALSE(World().Get<ForceDestroy>(tree).mustDestroy);
}

}  // namespace
