/*
 * Checks SlowMotion's control of the engine's time scale, read back through Time after frames are
 * stepped. The physics step has to follow the scale, at 0.02 s for a scale of 1. The timed calls
 * use different clocks: ScaleTimeFor counts real time, while AnimTimeScale counts game time, which
 * itself slows with the scale.
 */
#include "foundation/timing/SlowMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Find.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using engine::FrameLoop;
using engine::Time;
using Playkit::SlowMotion;

namespace {

class PhysicsCounter : public engine::Component {
public:
    int steps = 0;

protected:
    void OnPhysicsStep() override { ++steps; }
};

class SlowMotionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        slow = &engine::SceneObject::Create("SlowMotion").AddComponent<SlowMotion>();
    }
    SlowMotion* slow = nullptr;
};

}  // namespace

TEST_F(SlowMotionTest, ScaleTimeToSetsTheScaleWithItsPhysicsStep) {
    struct Case {
        float value;
        float scale;
        float step;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The step is the scale times 0.02: 0.5 gives 0.01 and 2 gives 0.04. Negative and non-finite
    // values end in normal time, while 0 is a valid scale with a step of 0.
    const Case cases[] = {{0.5f, 0.5f, 0.01f}, {-1.0f, 1.0f, 0.02f}, {0.0f, 0.0f, 0.0f},
                          {nan, 1.0f, 0.02f},  {inf, 1.0f, 0.02f},   {2.0f, 2.0f, 0.04f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        slow->UnscaleTime();
        slow->ScaleTimeTo(c.value);
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.scale);
        EXPECT_FLOAT_EQ(Time::PhysicsStep(), c.step);
        EXPECT_FLOAT_EQ(SlowMotion::CurrentScale(), c.scale);
    }
}

TEST_F(SlowMotionTest, ScaleTimeForCountsRealTime) {
    slow->ScaleTimeFor(0.2f, 1.0f);
    // One second is 60 frames; checking at 58 and at 61 leaves slack for the exact frame on which
    // the wait ends.
    FrameLoop::StepFrames(58);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
    FrameLoop::StepFrames(3);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.02f);
    // One real second passed, but only about a fifth of it in game time.
    EXPECT_NEAR(Time::GameTime(), 0.2 + 2.0 / 60.0, 0.02);
}

TEST_F(SlowMotionTest, AnimTimeScaleRampsOnScaledTime) {
    slow->AnimTimeScale(1.0f, 1.0f, 0.25f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f);  // the first step runs at once
    FrameLoop::StepFrames(60);
    // A second of real time is well under a second of game time at these scales.
    EXPECT_LT(Time::TimeScale(), 1.0f);
    EXPECT_GT(Time::TimeScale(), 0.25f);
    int frames = 60;
    // A ramp timed in real seconds would finish in 60 frames; this one takes over 90 because each
    // frame adds less than 1/60 s of game time. The cap of 600 keeps a stalled ramp from looping
    // forever.
    while (Time::TimeScale() < 1.0f && frames < 600) {
        FrameLoop::RunFrame();
        ++frames;
    }
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_GT(frames, 90);
    EXPECT_NEAR(Time::GameTime(), 1.0, 0.05);
    EXPECT_FALSE(engine::IsRoutineRunning(slow->animRoutine));
}

TEST_F(SlowMotionTest, AnimFromMinusOneStartsAtTheCurrentScale) {
    slow->ScaleTimeTo(0.5f);
    // Without a third argument the ramp begins at the scale in force, 0.5. As the scale falls,
    // each frame adds less game time, so the 0.5 game seconds are not completed even in 600
    // frames.
    slow->AnimTimeScale(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    FrameLoop::StepFrames(5);
    EXPECT_LT(Time::TimeScale(), 0.5f);
    FrameLoop::StepFrames(600);  // a ramp toward 0 approaches it without reaching it
    EXPECT_GT(Time::TimeScale(), 0.0f);
    EXPECT_LT(Time::TimeScale(), 0.05f);
}

TEST_F(SlowMotionTest, ANewCallCancelsTheRunningOne) {
    slow->ScaleTimeFor(0.2f, 0.5f);
    FrameLoop::StepFrames(10);
    slow->ScaleTimeFor(0.3f, 2.0f);
    // Frame 50 lies after the first call's end at frame 30 and before the second's at frame 130,
    // so 0.3 shows that the first call's restore was dropped.
    FrameLoop::StepFrames(40);  // past the first one's half second
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f);

    slow->AnimTimeScale(10.0f, 0.9f, 0.4f);
    FrameLoop::StepFrames(200);  // past the second one's two seconds
    EXPECT_LT(Time::TimeScale(), 0.9f);
    EXPECT_GT(Time::TimeScale(), 0.4f);

    slow->StopAllRoutines();  // how a pause freezes time
    slow->ScaleTimeTo(0.0f);
    FrameLoop::StepFrames(60);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(SlowMotionTest, DisablingRestoresNormalTime) {
    slow->ScaleTimeTo(0.25f);
    slow->SetEnabled(false);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.02f);
}

TEST_F(SlowMotionTest, TheFirstInstanceWinsAndIsKeptAcrossLoads) {
    EXPECT_EQ(SlowMotion::INSTANCE(), slow);
    EXPECT_TRUE(slow->Host().IsKeptAcrossLoads());
    slow->ScaleTimeTo(0.5f);
    // Disabling an instance restores normal time, so the copy's removal must not take that path,
    // or the 0.5 would be lost.
    engine::SceneObject::Create("Copy").AddComponent<SlowMotion>();
    FrameLoop::RunFrame();
    EXPECT_EQ(engine::FindByName("Copy"), nullptr);
    EXPECT_EQ(SlowMotion::INSTANCE(), slow);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);  // the refused copy leaves the scale alone
}

TEST_F(SlowMotionTest, PausedPhysicsTakesNoStepsAndResumesWithoutABurst) {
    auto& counter = engine::SceneObject::Create("Body").AddComponent<PhysicsCounter>();
    // 60 frames are 1 s of game time, and 1 / 0.02 = 50 steps.
    FrameLoop::StepFrames(60);
    EXPECT_EQ(counter.steps, 50);

    slow->StopAllRoutines();
    slow->ScaleTimeTo(0.0f);
    EXPECT_EQ(Time::PhysicsStep(), 0.0f);
    FrameLoop::StepFrames(600);  // must come back: a zero step never loops
    EXPECT_EQ(counter.steps, 50);
    EXPECT_EQ(FrameLoop::PhysicsStepsLastFrame(), 0);

    slow->ScaleTimeTo(0.5f);  // half speed, half step: the same steps per game second
    // Half a game second at a step of 0.01 makes 50 more.
    FrameLoop::StepFrames(60);
    EXPECT_EQ(counter.steps, 100);

    slow->UnscaleTime();
    FrameLoop::RunFrame();
    // A frame of 1/60 s is shorter than the 0.02 s step, so two steps in it would mean time saved
    // up during the pause.
    EXPECT_LE(FrameLoop::PhysicsStepsLastFrame(), 1);
}
