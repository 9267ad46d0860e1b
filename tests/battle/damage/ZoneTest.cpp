/*
 * Checks how enemies react to entering the protected zone and the zone in front of it. Contacts
 * are written into each enemy's trigger buffer by hand, where physics would put them, and a frame
 * then lets the zone systems read them. Zone damage is first summed on the zone entity and
 * afterwards handed over by the solver system, which leaves the sum at zero; the first test
 * switches that solver off for a frame to see the sum.
 */
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/physics/ContactEventBuffers.h"
#include "battle/zone/ZoneSystems.h"
#include "engine/ecs/Components.h"

using engine::Entity;
using engine::FrameLoop;
using engine::Position;

namespace {

class ZoneTest : public battletest::BattleTest {
protected:
    // Every enemy carries the components for both kinds of volume, so what happens depends on
    // which volume it enters. The buffer has to be there before Enter is called.
    Entity Enemy(int damage, bool destroyOnHitZone) {
        const Entity e =
            World().CreateEntity(Position{{0, 0, 12}}, EnemyZoneDamage{damage, destroyOnHitZone, false, {}},
                                 ForceDestroy{}, MoveSpeed{4.0f}, EnemyPreZone{});
        World().AddBuffer<TriggerEventBufferElement>(e);
        return e;
    }
    // Adds one contact and leaves it there. It is not cleared by a frame: the first test still
    // finds it at index 0 afterwards and changes its state.
    void Enter(Entity enemy, Entity volume) {
        World().GetBuffer<TriggerEventBufferElement>(enemy).Add({volume, PhysicsEventState::Enter, false});
    }
};

TEST_F(ZoneTest, EnemiesEnteringTheZoneAddUpInOneFrameAndGoWhenMadeTo) {
    const Entity zone = World().CreateEntity(Position{}, ProtectedZone{0});
    const Entity small = Enemy(1, true);
    const Entity big = Enemy(5, false);
    Enter(small, zone);
    Enter(big, zone);
    auto* solver = World().GetExistingSystem<ProtectedZoneTriggerSolverSystem>();
    ASSERT_NE(solver, nullptr);
    solver->SetEnabled(false);  // to see the frame's total before it is handed over
    FrameLoop::RunFrame();
    // 1 from the small enemy and 5 from the big one.
    EXPECT_EQ(World().Get<ProtectedZone>(zone).damageTaken, 6);
    EXPECT_TRUE(World().Get<ForceDestroy>(small).mustDestroy);
    EXPECT_FALSE(World().Get<ForceDestroy>(big).mustDestroy);  // keeps running through
    // A contact still marked Enter would be counted as a new arrival in the next frame and add 5
    // again.
    World().GetBuffer<TriggerEventBufferElement>(big)[0].State = PhysicsEventState::Stay;
    solver->SetEnabled(true);
    FrameLoop::RunFrame();
    EXPECT_EQ(World().Get<ProtectedZone>(zone).damageTaken, 0);  // handed over, and staying adds nothing
    // Marked in the frame before and removed now. Marking and removal are a frame apart, which is
    // why the first frame checks only the mark.
    EXPECT_FALSE(World().Exists(small));
    EXPECT_TRUE(World().Exists(big));
}

TEST_F(ZoneTest, EnemiesReachingThePreZoneStop) {
    const Entity preZone = World().CreateEntity(Position{}, ProtectedPreZone{});
    const Entity walker = Enemy(1, false);
    // Gets no contact, so its unchanged speed shows that only the enemy that arrived is stopped.
    const Entity other = Enemy(1, false);
    Enter(walker, preZone);
    FrameLoop::RunFrame();
    EXPECT_EQ(World().Get<MoveSpeed>(walker).Value, 0.0f);
    EXPECT_FALSE(World().Get<EnemyPreZone>(walker).hasHitPreZone);  // cleared once acted on
    EXPECT_EQ(World().Get<MoveSpeed>(other).Value, 4.0f);
}

}  // namespace
