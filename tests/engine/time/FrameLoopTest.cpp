/*
 * Drives the engine's frame loop through stepped frames and checks phase order, hook changes made
 * mid-frame, the clocks and the number of physics steps. Settings and hooks go in first, then
 * FrameLoop runs the frames, and results come back through hooks and component callbacks that
 * write to the test's locals. FrameLoop and Time are reached through static calls, so the expected
 * counts and times hold only from a fresh runtime.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using engine::FrameLoop;
using engine::FramePhase;
using engine::SceneObject;
using engine::Time;
using Lines = std::vector<std::string>;

namespace {
// Logs its engine callbacks into the test's list, so their place between the phase hooks can be
// read off. The list is held by reference and must outlive the component.
class Noter : public engine::Component {
public:
    explicit Noter(Lines& lines) : lines(lines) {}
    Lines& lines;

protected:
    void OnFirstFrame() override { lines.push_back("first"); }
    void OnFrame() override {
        lines.push_back("frame");
        // The routine starts in the first OnFrame and suspends before it logs, so "routine" first
        // appears one frame later.
        if (!started) {
            started = true;
            StartRoutine(Loop());
        }
    }
    void OnPhysicsStep() override {
        lines.push_back("physics callback dt=" + std::to_string(Time::DeltaTime()));
    }
    void OnLateFrame() override { lines.push_back("late"); }

private:
    engine::Routine Loop() {
        while (true) {
            co_await engine::NextFrame{};
            lines.push_back("routine");
        }
    }
    bool started = false;
};
}  // namespace

using FrameLoopTest = testsupport::EngineTest;

TEST_F(FrameLoopTest, PhasesRunInOrder) {
    Lines lines;
    // The hook captures phase by value, because the loop variable is gone by the time the hook
    // runs.
    for (FramePhase phase : engine::kFrameOrder)
        FrameLoop::AddHook(phase, "probe",
                           [&lines, phase] { lines.push_back(engine::FramePhaseName(phase)); });
    SceneObject::Create("n").AddComponent<Noter>(lines);
    Time::SetPhysicsStep(1.0f / 60.0f);

    FrameLoop::StepFrames(2);
    // The first frame also leaves 15 lines: it has "first" where the second has "routine".
    lines.erase(lines.begin(), lines.begin() + 15);  // the first frame; the routine starts in it
    EXPECT_EQ(lines, (Lines{"Input", "EntityInitialization", "frame", "Frame", "routine", "Routines",
                            "EntitySimulation", "physics callback dt=0.016667", "ScenePhysics", "late",
                            "LateFrame", "Tweens", "VirtualCameras", "Render", "EndOfFrame"}));
}

TEST_F(FrameLoopTest, HooksAddedOrRemovedDuringAFrameWaitForThePhaseBoundary) {
    Lines lines;
    FrameLoop::HookToken second = 0;
    FrameLoop::AddHook(FramePhase::Input, "first", [&] {
        lines.push_back("first");
        // Zero means "not added yet". The token keeps its value after removal, so the last frame
        // does not add the hook again.
        if (second == 0)
            second = FrameLoop::AddHook(FramePhase::Input, "second", [&] { lines.push_back("second"); });
    });
    FrameLoop::RunFrame();
    FrameLoop::RunFrame();
    EXPECT_EQ(lines, (Lines{"first", "first", "second"}));
    EXPECT_TRUE(FrameLoop::RemoveHook(second));
    EXPECT_FALSE(FrameLoop::RemoveHook(second));
    FrameLoop::RunFrame();
    EXPECT_EQ(lines.back(), "first");
}

TEST_F(FrameLoopTest, ClocksUnderTimeScale) {
    auto clock = std::make_unique<engine::ManualClock>();
    // Ownership moves to Time on the next line; this reference is what still steers the clock
    // afterwards.
    engine::ManualClock& manual = *clock;
    Time::SetClock(std::move(clock));

    FrameLoop::StepFrames(60);
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 1.0);
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-9);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-9);

    Time::SetTimeScale(0.5f);
    FrameLoop::StepFrames(60);
    // 60 frames at half scale add 0.5 s to the 1.0 s already there.
    EXPECT_NEAR(Time::GameTime(), 1.5, 1e-9);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60.0f);

    Time::SetTimeScale(0.0f);
    FrameLoop::StepFrames(60);
    EXPECT_NEAR(Time::GameTime(), 1.5, 1e-9);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 3.0);

    engine::ScopedLogCapture log;
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    manual.SetAdvancePerFrame(0.0);
    // 180 frames gave 3 s and this adds 10, while the frame that follows adds nothing to the
    // clock.
    manual.Advance(10.0);
    FrameLoop::RunFrame();
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 13.0, 1e-9) << "real time is the clock's, not the frames'";
}

TEST_F(FrameLoopTest, PhysicsStepsAccumulateScaledTime) {
    struct Case {
        const char* what;
        float step;
        float scale;
        int frames;
        int expectedSteps;
    };
    // 60 frames make 1 s, so 1 / 0.02 = 50 steps, and at half scale 0.5 / 0.01 = 50. The last
    // row's 80 steps in 10 frames mean a cap of 8 per frame.
    const Case cases[] = {
        {"default step at scale 1", 0.02f, 1.0f, 60, 50},
        {"slow motion halves the step", 0.01f, 0.5f, 60, 50},
        {"paused", 0.02f, 0.0f, 60, 0},
        {"step 0: no steps", 0.0f, 1.0f, 60, 0},
        {"negative step: no steps", -0.02f, 1.0f, 60, 0},
        {"tiny step: capped per frame", 1e-7f, 1.0f, 10, 80},
    };
    for (const Case& c : cases) {
        // The hook below captures locals of this iteration, so the previous case's hook has to be
        // gone before frames run again.
        engine::Runtime::ResetForTests();
        Time::SetPhysicsStep(c.step);
        Time::SetTimeScale(c.scale);
        int steps = 0;
        float seenDelta = -1;
        FrameLoop::AddHook(FramePhase::ScenePhysics, "count", [&] {
            ++steps;
            seenDelta = Time::DeltaTime();
            EXPECT_TRUE(Time::InPhysicsStep());
        });
        FrameLoop::StepFrames(c.frames);
        EXPECT_EQ(steps, c.expectedSteps) << c.what;
        // Inside a step DeltaTime is the step itself, not multiplied by the time scale: 0.01 in
        // the slow motion row.
        if (steps > 0) {
            EXPECT_FLOAT_EQ(seenDelta, c.step) << c.what;
        }
        EXPECT_FALSE(Time::InPhysicsStep());
    }
}
