/*
 * Calls the battle's scene hub directly and watches what its requests do over time: slow-downs,
 * cut trees, ground fire, hit effects and splash entities. Time moves only when a test steps
 * frames, 60 to the second, so frame counts stand for durations throughout. Refused requests show
 * as null results or as error lines, and entity results are read back from the world.
 */
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "battle/player/PlayerBonus.h"
#include "meta/battlebonus/BattleBonusGenerator.h"
#include "engine/core/Log.h"
#include "engine/ecs/Components.h"
#include "engine/time/Time.h"

using engine::Entity;
using engine::FrameLoop;
using engine::Position;

namespace {

using SceneEventHandlerTest = battletest::BattleTest;

TEST_F(SceneEventHandlerTest, SlowDownUndoesOnlyWhatItSlowed) {
    const Entity running = World().CreateEntity(Position{}, EnemyTag{}, MoveSpeed{4.0f});
    const Entity standing = World().CreateEntity(Position{}, EnemyTag{}, MoveSpeed{0.0f});
    // Takes effect within the call, so the speed of 4 reads 2 before any frame has run.
    hub->SlowAllEnemiesAndReset(0.5f, 1.0f);
    EXPECT_EQ(World().Get<MoveSpeed>(running).Value, 2.0f);
    FrameLoop::StepFrames(10);
    // Inside the window: the standing batch is released at its speed, a new enemy arrives.
    World().Get<MoveSpeed>(standing).Value = 4.0f;
    const Entity late = World().CreateEntity(Position{}, EnemyTag{}, MoveSpeed{4.0f});
    // With the 10 frames before, this makes 70, past the one-second window of 60. An undo that
    // doubled every enemy would leave standing and late at 8; only running, which really was
    // slowed, may be raised again.
    FrameLoop::StepFrames(60);
    EXPECT_EQ(World().Get<MoveSpeed>(running).Value, 4.0f);
    EXPECT_EQ(World().Get<MoveSpeed>(standing).Value, 4.0f);  // not made permanently faster
    EXPECT_EQ(World().Get<MoveSpeed>(late).Value, 4.0f);
}

TEST_F(SceneEventHandlerTest, TheSlowDownBonusHalvesTheFieldForThirtySecondsThenGivesItsSpeedBack) {
    engine::SceneObject& player = engine::SceneObject::Create("Player");
    player.AddComponent<PlayerBattleBonus>();
    BattleBonusGenerator& generator = engine::SceneObject::Create("Generator").AddComponent<BattleBonusGenerator>();
    const Entity soldier = World().CreateEntity(Position{}, EnemyTag{}, MoveSpeed{4.0f});
    // A second enemy at another speed shows that the bonus applies a factor of one half and does
    // not set one fixed speed.
    const Entity big = World().CreateEntity(Position{}, EnemyTag{true, false}, MoveSpeed{2.0f});
    generator.ApplyBattleBonus(BattleBonusGenerator::EBattleBonus::SlowdownAllEnemies);
    EXPECT_EQ(World().Get<MoveSpeed>(soldier).Value, 2.0f);
    EXPECT_EQ(World().Get<MoveSpeed>(big).Value, 1.0f);
    FrameLoop::StepFrames(29 * 60);
    EXPECT_EQ(World().Get<MoveSpeed>(soldier).Value, 2.0f);  // still slowed at 29 s
    // The end lies between the two checks: 29 s leaves the bonus running and 31 s is one second
    // past it.
    FrameLoop::StepFrames(2 * 60);
    EXPECT_EQ(World().Get<MoveSpeed>(soldier).Value, 4.0f);
    EXPECT_EQ(World().Get<MoveSpeed>(big).Value, 2.0f);
}

TEST_F(SceneEventHandlerTest, BadRequestsAreRefusedWithOneLine) {
    const Entity e = World().CreateEntity(Position{}, EnemyTag{}, MoveSpeed{4.0f});
    // Opened after the set-up, so the count below covers only the three requests that follow.
    engine::ScopedLogCapture log;
    // A factor of 0 would wipe the speed out, and no division could bring it back at the end of
    // the window. The request is refused whole, and the speed stays at 4.
    hub->SlowAllEnemiesAndReset(0.0f, 1.0f);
    EXPECT_EQ(World().Get<MoveSpeed>(e).Value, 4.0f);
    // One index past the trees and one below zero, so both ends of the range are covered. Each
    // gives null and one error line.
    EXPECT_EQ(hub->CreateCutTree(3, {}, {}, {1, 0, 0}, {}), nullptr);
    EXPECT_EQ(hub->CreateCutTree(-1, {}, {}, {1, 0, 0}, {}), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.ContainsSubstring("no cut tree for tree index 3"));
}

TEST_F(SceneEventHandlerTest, GroundFireIsThrottledToOneEveryFifthOfASecond) {
    // Puts the clock at a third of a second, beyond one throttle interval, so the first request
    // does not depend on how the very start of time is treated.
    FrameLoop::StepFrames(20);
    EXPECT_NE(hub->CreateGroundFireFX({}, {0, 1, 0}, 3.0f, 1.0f), nullptr);
    FrameLoop::StepFrames(6);  // 0.1 s
    EXPECT_EQ(hub->CreateGroundFireFX({}, {0, 1, 0}, 3.0f, 1.0f), nullptr);
    // The refused request must not restart the wait. This moment is 0.2 s after the accepted one
    // but only 0.1 s after the refused one, so a restart would refuse this request too.
    FrameLoop::StepFrames(6);  // 0.2 s after the first
    EXPECT_NE(hub->CreateGroundFireFX({}, {0, 1, 0}, 3.0f, 1.0f), nullptr);
}

TEST_F(SceneEventHandlerTest, GroundExplosionsPickTheirEffectBySizeAndPooledEffectsDoNotGrow) {
    // Size 4 takes the nuke effect and size 3 the big ground hit, so the switch between them lies
    // above 3 and no higher than 4.
    hub->CreateGroundExplosionFx({}, {0, 1, 0}, 4.0f, false);
    hub->CreateGroundExplosionFx({}, {0, 1, 0}, 3.0f, false);
    EXPECT_EQ(Out(hub->nukeHitFx), 1u);
    EXPECT_EQ(Out(hub->bigGroundHitFx), 1u);
    // A reused effect starts from its template's size again.
    engine::SceneObject* first = hub->CreateHitFx(hub->bigEnemyHitFx, {}, {0, 0, 1}, 3.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->LocalScale().x, 3.0f);
    FrameLoop::StepFrames(int(SceneEventHandler::kHitFxLifetime * 60) + 2);
    // The same pointer proves that the effect was reused. Had the new size been multiplied onto
    // the old one, the scale would now read 9.
    engine::SceneObject* again = hub->CreateHitFx(hub->bigEnemyHitFx, {}, {0, 0, 1}, 3.0f);
    EXPECT_EQ(again, first);
    EXPECT_FLOAT_EQ(again->LocalScale().x, 3.0f);
}

TEST_F(SceneEventHandlerTest, SplashEntitiesLiveTheirTimeAndGo) {
    const Entity splash = hub->CreateSplashHitAt({1, 2, 3}, 5.0f, 10.0f, DamageType::Fire, 0.05f);
    EXPECT_EQ(World().Get<Damage>(splash).Type, DamageType::Fire);
    EXPECT_EQ(World().Get<SplashHit>(splash).radius, 5.0f);
    const Entity push = hub->CreatePhysicSplashAt({}, 3.0f, 7.0f);
    // Read before any frame runs, since each update counts the value down.
    EXPECT_EQ(World().Get<TimeToLive>(push).Value, SceneEventHandler::kPhysicSplashLifetime);
    int frames = 0;
    // The limit of 10 ends the loop with a failed check, not a hang, if the splash is never
    // removed.
    while (World().Exists(splash) && frames < 10) {
        FrameLoop::RunFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 4);  // three updates count 0.05 s down, removed at the next frame's start
}

}  // namespace
