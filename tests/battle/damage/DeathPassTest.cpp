/*
 * Checks how units leave the battle: by running out of health, by being forced out, or by a
 * kill-all. A test sets health or flags on entities, runs the frame whose start removes them, then
 * compares the kill counter and the number of pooled bodies that are out. The counter and the
 * bodies are separate outcomes, as a unit can leave a body without counting as a kill.
 */
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/spawn/CrowdSpawners.h"
#include "engine/ecs/Components.h"
#include "engine/render/MeshRenderer.h"
#include "flow/level/EnemyCrowdChecker.h"

using engine::Entity;
using engine::FrameLoop;
using engine::Position;
using Body = CrowdMember::EnemyBodyType;

namespace {

class DeathPassTest : public battletest::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The counter is static and outlives a test, so kills from an earlier test would otherwise
        // add to this one's.
        EnemyCrowdChecker::EnemyKilled = 0;
    }
    Entity Enemy(float health, Body body = Body::Footman) {
        return World().CreateEntity(Position{{1, 0, 20}}, Health{health, DamageType::Physic}, EnemyTag{},
                                    CrowdMember{body, false}, ForceDestroy{});
    }
};

TEST_F(DeathPassTest, TheDeadGoAtTheStartOfTheNextFrameAndCountAsKills) {
    const Entity dead = Enemy(10.0f, Body::Horseman);
    const Entity overkilled = Enemy(10.0f, Body::Horseman);
    const Entity alive = Enemy(10.0f);
    FrameLoop::RunFrame();
    World().Get<Health>(dead).Value = 0.0f;          // exactly 0 kills
    World().Get<Health>(overkilled).Value = -10.0f;  // below 0 is still one death
    EXPECT_TRUE(World().Exists(dead));               // still there for the rest of its frame
    FrameLoop::RunFrame();
    EXPECT_FALSE(World().Exists(dead));
    EXPECT_FALSE(World().Exists(overkilled));
    EXPECT_TRUE(World().Exists(alive));
    EXPECT_EQ(EnemyCrowdChecker::EnemyKilled, 2);
    // A horseman killed by a blow always leaves an exploded rider and a horse.
    EXPECT_EQ(Out(exploded), 2u);
    EXPECT_EQ(Out(horse), 2u);
}

TEST_F(DeathPassTest, OnlyKilledEnemiesCountAndTheForcedOutLeaveSilently) {
    const Entity chest = Enemy(0.0f, Body::Horseman);
    World().Add(chest, ChestTag{});
    // Has neither an enemy tag nor a destroy flag, which shows that zero health is enough to be
    // removed and to leave a body, but not to count as a kill.
    const Entity ally =
        World().CreateEntity(Position{}, Health{0.0f, DamageType::Physic}, CrowdMember{Body::Horseman, true});
    // Healthy but flagged: it must vanish with no kill and no rider, which is why two riders, not
    // three, are expected below.
    const Entity atZone = Enemy(10.0f, Body::Horseman);
    World().Get<ForceDestroy>(atZone).mustDestroy = true;
    FrameLoop::RunFrame();
    EXPECT_FALSE(World().Exists(chest));
    EXPECT_FALSE(World().Exists(ally));
    EXPECT_FALSE(World().Exists(atZone));
    EXPECT_EQ(EnemyCrowdChecker::EnemyKilled, 0);
    EXPECT_EQ(Out(exploded), 2u);  // the chest's rider and the ally's; none for the forced-out one
}

TEST_F(DeathPassTest, BodiesFollowTheBodyTypeAndTheLastDamage) {
    struct Case {
        Body body;
        DamageType type;
        size_t exploded, fired, horses;  // expected from 1,000 deaths
    };
    // Footmen: exploded one time in two by blows, burning three times in ten by fire.
    for (const Case& c : {Case{Body::Footman, DamageType::Physic, 500, 0, 0},
                          Case{Body::Footman, DamageType::Fire, 0, 300, 0},
                          Case{Body::Horseman, DamageType::Fire, 0, 300, 1000}}) {
        // The kind of body is drawn at random, so a large number of deaths is needed before the
        // shares can be checked.
        for (int i = 0; i < 1000; ++i) {
            const Entity e = Enemy(0.0f, c.body);
            World().Get<Health>(e).lastDamageType = c.type;
        }
        // Bodies from the earlier cases are still out, so only the growth over this frame is
        // compared.
        const size_t exploded0 = Out(exploded), fired0 = Out(fired), horses0 = Out(horse);
        FrameLoop::RunFrame();
        // Allows a fifth either way, bounds excluded: 500 accepts 401 to 599 and 300 accepts 241
        // to 359. An expected zero must be exact. Horses are not random and are compared exactly
        // by the caller.
        auto near = [](size_t got, size_t want) {
            return want == 0 ? got == 0 : got > want * 8 / 10 && got < want * 12 / 10;
        };
        EXPECT_TRUE(near(Out(exploded) - exploded0, c.exploded))
            << int(c.body) << int(c.type) << " " << Out(exploded) - exploded0;
        EXPECT_TRUE(near(Out(fired) - fired0, c.fired))
            << int(c.body) << int(c.type) << " " << Out(fired) - fired0;
        EXPECT_EQ(Out(horse) - horses0, c.horses);
    }
}

TEST_F(DeathPassTest, BodiesGoBackToTheirPoolsAndAreReused) {
    Enemy(0.0f, Body::Horseman);
    FrameLoop::RunFrame();
    ASSERT_EQ(Out(exploded), 1u);
    // The free copies plus the one that is out give the number of copies the pool has made so far.
    const size_t made = hub->PoolFor(exploded)->FreeCount() + 1;
    // Turns the lifetime in seconds into frames at 60 per second, with two spare so that rounding
    // cannot leave a body out.
    FrameLoop::StepFrames(int(SceneEventHandler::kDeadBodyLifetime * 60) + 2);
    EXPECT_EQ(Out(exploded), 0u);
    EXPECT_EQ(hub->PoolFor(exploded)->FreeCount(), made);
    Enemy(0.0f, Body::Horseman);
    FrameLoop::RunFrame();
    EXPECT_EQ(hub->PoolFor(exploded)->FreeCount() + Out(exploded), made);  // no new copy
}

TEST_F(DeathPassTest, KillAllSparesTheFlyingChest) {
    const Entity a = Enemy(100.0f);
    const Entity b = Enemy(100.0f);
    const Entity chest = Enemy(100.0f);
    World().Add(chest, ChestTag{});
    FrameLoop::RunFrame();
    // Enemies removed this way count as kills, unlike those forced out through their destroy flag:
    // two of the three go, and the counter reads 2.
    CrowdSpawner::KillAllEnemies(true);
    FrameLoop::RunFrame();
    EXPECT_FALSE(World().Exists(a));
    EXPECT_FALSE(World().Exists(b));
    EXPECT_TRUE(World().Exists(chest));
    EXPECT_EQ(EnemyCrowdChecker::EnemyKilled, 2);
}

}  // namespace
