// The game's allies in a level: the level design stands exactly the owned ones on the field when
// the player is ready, sets them to work when the waves start and stops the tower at the end; a
// shown barrier is an entity that the enemies' bodies really touch.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "../battle/damage/BattleTestSupport.h"
#include "battle/agents/CanonTowerAlly.h"
#include "battle/agents/SingleAlly.h"
#include "battle/damage/CrowdDamageSystems.h"
#include "battle/ecs/EntityComponents.h"
#include "battle/player/GamePlayerHandler.h"
#include "battle/player/PlayerBonus.h"
#include "battle/spawn/SpawnerMarkers.h"
#include "content/Allies.h"
#include "content/BattleContent.h"
#include "engine/core/Find.h"
#include "engine/ecs/Components.h"
#include "engine/time/FrameLoop.h"
#include "flow/level/LevelDesign.h"
#include "foundation/touch/TouchInputHandler.h"

using engine::Entity;
using engine::FrameLoop;
using engine::SceneObject;

namespace {

// The product is cut to whole frames: 0.5 s runs 30, 2.5 s runs 150.
void RunSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) FrameLoop::RunFrame();
}

// One combination of owned allies. The name becomes the suffix of the test's name, so it may hold
// letters and digits only.
struct Owned {
    const char* name;
    bool knights, archers, giant, tower, barriers;
};

class AlliesContentTest : public battletest::BattleTest, public ::testing::WithParamInterface<Owned> {
protected:
    // Builds the level in dependency order: the tagged spawn origin, the level's allies, then the
    // player with its spawners, all linked before Begin. A test starts with the ownership set but
    // nothing deployed.
    void SetUp() override {
        BattleTest::SetUp();
        SceneObject::Create("TouchInputHandler")
            .AddComponent<CorvaneTools::TouchInput::TouchInputHandler>(
                std::make_shared<CorvaneTools::TouchInput::TouchManagerSettings>(), true);
        SceneObject& origin = SceneObject::Create("AllySpawnOrigin");
        origin.SetPosition({0, 0, 10});
        origin.AddComponent<AllySpawnOriginTag>();
        SceneObject& root = SceneObject::Create("LevelDesign");
        design = &root.AddComponent<LevelDesign>();
        content::BuildLevelAllies(root, *design);
        SceneObject& player = SceneObject::Create("Player");
        handler = &player.AddComponent<GamePlayerHandler>();
        PlayerBonus& bonus = player.AddComponent<PlayerBonus>();
        allies = &player.AddComponent<PlayerAllies>();
        // The links must exist before Begin and the first frame, when the bonuses are refreshed.
        bonus.playerAllies = *allies;
        handler->playerBonus = bonus;
        content::BuildAllySpawners(player, *allies);
        design->Begin(handler, nullptr);
        FrameLoop::RunFrame();  // first frames: the spawners convert, the bonuses are refreshed
        const Owned& owned = GetParam();
        // Written after that first frame, so its refresh of the bonuses doesn't come on top of the
        // values under test.
        allies->OwnKnightAlly = owned.knights;
        allies->OwnArcherAlly = owned.archers;
        allies->OwnGiantAlly = owned.giant;
        allies->OwnCanonTower = owned.tower;
        allies->OwnBarriers = owned.barriers;
    }
    // Counts the entities by their tag. A type without entities has no key, and reading it with []
    // then gives 0, which the tests use for allies that are not owned.
    std::map<AllyType, int> AlliesOnTheField() {
        std::map<AllyType, int> count;
        World().Query().All<AllyTag>().Build().ForEach([&](const AllyTag& tag) { ++count[tag.type]; });
        return count;
    }
    bool RangeAttacksOn() { return World().GetOrCreateSystem<RangeAttackSystem>().Enabled(); }
    // An entity needs both the tag and a speed to be seen; a knight with speed 0 counts as
    // standing.
    int MovingKnights() {
        int moving = 0;
        World().Query().All<AllyTag, MoveSpeed>().Build().ForEach([&](const AllyTag& tag, const MoveSpeed& s) {
            if (tag.type == AllyType::Knight && s.Value > 0.0f) ++moving;
        });
        return moving;
    }
    LevelDesign* design = nullptr;
    GamePlayerHandler* handler = nullptr;
    PlayerAllies* allies = nullptr;
};

TEST_P(AlliesContentTest, OnlyOwnedAlliesStandThenGoToWorkWithTheWaves) {
    const Owned& owned = GetParam();
    design->WhenPlayerReadyToPlay();
    // 30 frames, so that the spawn requests are carried out before the field is counted.
    RunSeconds(0.5f);
    std::map<AllyType, int> field = AlliesOnTheField();
    EXPECT_EQ(field[AllyType::Knight], owned.knights ? 20 : 0);
    EXPECT_EQ(field[AllyType::Archer], owned.archers ? 12 : 0);
    EXPECT_EQ(field[AllyType::Giant], owned.giant ? 1 : 0);
    EXPECT_EQ(field[AllyType::Barrier], owned.barriers ? 3 : 0);
    EXPECT_EQ(engine::FindAll<SingleAlly>().size(), owned.giant ? 1u : 0u);
    // The tower and the barriers are part of the level whether owned or not; ownership decides if
    // their objects are active.
    EXPECT_EQ(design->canonTower->Host().ActiveSelf(), owned.tower);
    EXPECT_EQ(design->barriers->ActiveSelf(), owned.barriers);
    // The whole range attack system is switched off while archers wait. Without archers it has to
    // stay on, hence the negated flag.
    EXPECT_EQ(RangeAttacksOn(), !owned.archers);  // archers hold their arrows until sent
    EXPECT_EQ(MovingKnights(), 0);                // and knights stand

    design->StartWaveSequence();
    RunSeconds(0.5f);
    EXPECT_EQ(MovingKnights(), owned.knights ? 20 : 0);
    EXPECT_TRUE(RangeAttacksOn());
    // The running fire routine is the sign of a working tower: there is one exactly when the tower
    // is owned.
    EXPECT_EQ(!design->canonTower->fireRoutine.IsNull(), owned.tower);
    // With no giant on the field the loop has nothing to check.
    for (SingleAlly* giant : engine::FindAll<SingleAlly>())
        EXPECT_NE(giant->currentAiState, SingleAlly::AllyAIState::None);
    design->End();
    // End must stop the routine, or the tower would go on firing after the level. For a tower that
    // is not owned it was null already.
    EXPECT_TRUE(design->canonTower->fireRoutine.IsNull());
}

// The last two sets are opposites: what one owns the other lacks. Together they show that no ally
// appears because of another one's flag.
INSTANTIATE_TEST_SUITE_P(Flags, AlliesContentTest,
                         ::testing::Values(Owned{"none", false, false, false, false, false},
                                           Owned{"all", true, true, true, true, true},
                                           Owned{"troops", true, false, true, false, false},
                                           Owned{"defences", false, true, false, true, true}),
                         [](const ::testing::TestParamInfo<Owned>& info) { return std::string(info.param.name); });

// A suite name of its own lets the barrier test run with its own parameters and not with the four
// sets above.
class BarrierContentTest : public AlliesContentTest {};

TEST_P(BarrierContentTest, ASoldierWalkingIntoAShownBarrierIsHurtOnceAndHurtsIt) {
    design->WhenPlayerReadyToPlay();
    FrameLoop::RunFrame();  // the barriers become entities where they stand
    // Walks toward smaller z at 8 units a second from z 44, so it meets the barrier at 34 after
    // about 1.25 s.
    const Entity soldier = World().CreateEntity(engine::Position{{0, 0, 44}}, engine::Rotation{},
                                                MoveForward{{0, 0, -1}}, MoveSpeed{8.0f}, Health{100.0f},
                                                EnemyTag{}, EnemyZoneDamage{7, true, false, {}}, ForceDestroy{});
    // Gives the soldier the body that contact with the barrier is detected by; the entity above
    // has none yet.
    content::AddEnemyBody(soldier, World(), EnemyType::Basic);
    RunSeconds(2.5f);  // through the middle barrier at z 34 and on
    ASSERT_TRUE(World().Exists(soldier));
    // 2.5 s at speed 8 are 20 units, from 44 to about 24: the barrier hurts the soldier but
    // doesn't stop it.
    EXPECT_LT(World().Get<engine::Position>(soldier).value.z, 30.0f);
    // One contact takes 60 of the 100. The overlap lasts several frames, so a hit per frame would
    // leave far less.
    EXPECT_EQ(World().Get<Health>(soldier).Value, 40.0f);
    float barrierHealth = 0.0f;
    // Summing all three barriers avoids asking which one was touched: 3 x 400 less one hit of 7 is
    // 1193.
    World().Query().All<BarrierTag, Health>().Build().ForEach([&](const Health& h) { barrierHealth += h.Value; });
    EXPECT_EQ(barrierHealth, 3 * 400.0f - 7.0f);
}

// Barriers alone, so no other ally can hurt the soldier and blur the health checks.
INSTANTIATE_TEST_SUITE_P(Flags, BarrierContentTest,
                         ::testing::Values(Owned{"barriers", false, false, false, false, true}),
                         [](const ::testing::TestParamInfo<Owned>& info) { return std::string(info.param.name); });

}  // namespace
