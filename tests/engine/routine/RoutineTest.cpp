/*
 * Checks when routines start, wait, nest and stop by counting frames stepped by hand through
 * FrameLoop. StartRoutine runs a routine at once up to the first wait that does not pass
 * immediately; after that the frame loop resumes it, and the returned handle tells whether it is
 * still alive. The routines record their progress in a list or flag that the test owns and they
 * hold by reference, so it has to outlive their last step. The fixture supplies a fresh host
 * object, since routines end with the object that hosts them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using engine::FrameLoop;
using engine::Routine;
using engine::SceneObject;
using engine::Time;
using Lines = std::vector<std::string>;

namespace {

class Host : public engine::Component {};

// Three steps with two waits: the start adds a, and two frames bring it to its end.
Routine Steps(Lines& lines) {
    lines.push_back("a");
    co_await engine::NextFrame{};
    lines.push_back("b");
    co_await engine::NextFrame{};
    lines.push_back("c");
}

// Frames until `done` turns true, at most `limit`.
int FramesUntil(const bool& done, int limit = 1000) {
    // done is a reference read afresh before each frame, so the result is 0 if it is already true
    // and limit if it never turns true.
    int frames = 0;
    while (!done && frames < limit) {
        FrameLoop::RunFrame();
        ++frames;
    }
    return frames;
}

}  // namespace

class RoutineTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = &SceneObject::Create("host");
        host = &object->AddComponent<Host>();
    }
    SceneObject* object = nullptr;
    Host* host = nullptr;
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnce) {
    Lines lines;
    engine::RoutineHandle handle = host->StartRoutine(Steps(lines));
    EXPECT_EQ(lines, Lines{"a"});
    EXPECT_TRUE(engine::IsRoutineRunning(handle));
    FrameLoop::RunFrame();
    EXPECT_EQ(lines, (Lines{"a", "b"}));
    FrameLoop::RunFrame();
    EXPECT_EQ(lines, (Lines{"a", "b", "c"}));
    EXPECT_FALSE(engine::IsRoutineRunning(handle));
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleRealWaitsDoNot) {
    struct Case {
        float scale;
        int scaledFrames;  // frames a 1 s scaled wait takes (1000: never within the limit)
        int realFrames;
    };
    // A frame stands for 1/60 s, so one second is 60 frames at scale 1 and 120 at 0.5; at 0 scaled
    // time stands still.
    for (Case c : {Case{1.0f, 60, 60}, Case{0.5f, 120, 60}, Case{0.0f, 1000, 60}}) {
        // The reset leaves the fixture's object and host behind, so each case makes its own host.
        engine::Runtime::ResetForTests();
        SceneObject& o = SceneObject::Create("host");
        Host& h = o.AddComponent<Host>();
        Time::SetTimeScale(c.scale);
        bool scaledDone = false;
        bool realDone = false;
        auto scaled = [](bool& done) -> Routine {
            co_await engine::WaitSeconds{1.0};
            done = true;
        };
        auto real = [](bool& done) -> Routine {
            co_await engine::WaitRealSeconds{1.0};
            done = true;
        };
        h.StartRoutine(scaled(scaledDone));
        h.StartRoutine(real(realDone));
        EXPECT_EQ(FramesUntil(realDone), c.realFrames) << "scale " << c.scale;
        // Both waits began together, so the frames already run are added back: at 0.5 it is 60
        // more plus 60, and at 0 the limit of 940 plus 60 gives 1000.
        EXPECT_EQ(FramesUntil(scaledDone, 1000 - c.realFrames) + c.realFrames, c.scaledFrames)
            << "scale " << c.scale;
    }
}

TEST_F(RoutineTest, ZeroWaitsAndPredicates) {
    Lines lines;
    int counter = 0;
    // References passed as parameters live in the coroutine's own frame; captures would live in
    // the lambda object and go with it.
    auto routine = [](Lines& lines, int& counter) -> Routine {
        co_await engine::WaitUntil{[] { return true; }};  // already true: no frame passes
        lines.push_back("passed at once");
        // Even a zero wait costs one frame, unlike the predicate above.
        co_await engine::WaitSeconds{0};
        lines.push_back("zero seconds");
        co_await engine::WaitUntil{[&counter] { return counter >= 3; }};
        lines.push_back("counted");
    };
    host->StartRoutine(routine(lines, counter));
    EXPECT_EQ(lines, Lines{"passed at once"});
    FrameLoop::RunFrame();
    EXPECT_EQ(lines.size(), 2u);
    // counter is raised before the frame that tests it, so the third round passes; the bound of 5
    // ends the loop if it never does.
    for (int i = 0; i < 5 && lines.size() < 3; ++i) {
        ++counter;
        FrameLoop::RunFrame();
    }
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(lines.back(), "counted");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEnd) {
    Lines lines;
    auto outer = [](Lines& lines) -> Routine {
        lines.push_back("outer start");
        co_await Steps(lines);
        lines.push_back("outer end");
        Routine again = Steps(lines);
        co_await again;
        lines.push_back("outer done");
    };
    engine::RoutineHandle handle = host->StartRoutine(outer(lines));
    FrameLoop::StepFrames(2);
    // b comes in the first frame and c in the second, where the parent goes on at once to its own
    // line and the next a.
    EXPECT_EQ(lines, (Lines{"outer start", "a", "b", "c", "outer end", "a"}));
    FrameLoop::StepFrames(2);
    EXPECT_EQ(lines.back(), "outer done");
    EXPECT_FALSE(engine::IsRoutineRunning(handle));
}

TEST_F(RoutineTest, StopsWithTheHostObjectNotWithTheComponent) {
    Lines lines;
    auto ticker = [](Lines& lines) -> Routine {
        while (true) {
            co_await engine::NextFrame{};
            lines.push_back("tick");
        }
    };
    engine::RoutineHandle handle = host->StartRoutine(ticker(lines));
    host->SetEnabled(false);
    FrameLoop::RunFrame();
    EXPECT_EQ(lines.size(), 1u) << "a disabled component's routines go on";
    EXPECT_TRUE(engine::IsRoutineRunning(handle));

    // Stops the routine at once, without waiting for a frame.
    object->SetActive(false);
    EXPECT_FALSE(engine::IsRoutineRunning(handle));
    object->SetActive(true);
    FrameLoop::RunFrame();
    EXPECT_EQ(lines.size(), 1u) << "reactivation does not bring it back";

    SceneObject& other = SceneObject::Create("other");
    Host& otherHost = other.AddComponent<Host>();
    handle = otherHost.StartRoutine(ticker(lines));
    engine::Destroy(other);
    FrameLoop::RunFrame();  // still ticks in the frame it is destroyed
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FALSE(engine::IsRoutineRunning(handle));
    FrameLoop::RunFrame();
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(RoutineTest, StoppingFromInsideAndFromOutside) {
    Lines lines;
    auto selfStopping = [](Host& h, Lines& lines) -> Routine {
        co_await engine::NextFrame{};
        lines.push_back("stopping all");
        h.StopAllRoutines();
        // Stopping does not cut off the running routine: it goes on to its next co_await and is
        // not resumed from there.
        lines.push_back("runs to its next wait");
        co_await engine::NextFrame{};
        lines.push_back("never");
    };
    auto waiting = [](Lines& lines) -> Routine {
        co_await engine::WaitSeconds{100};
        lines.push_back("never either");
    };
    engine::RoutineHandle a = host->StartRoutine(selfStopping(*host, lines));
    engine::RoutineHandle b = host->StartRoutine(waiting(lines));
    FrameLoop::StepFrames(3);
    EXPECT_EQ(lines, (Lines{"stopping all", "runs to its next wait"}));
    EXPECT_FALSE(engine::IsRoutineRunning(a));
    EXPECT_FALSE(engine::IsRoutineRunning(b));

    engine::RoutineHandle c = host->StartRoutine(waiting(lines));
    host->StopRoutine(c);
    host->StopRoutine(c);  // tolerant
    host->StopRoutine({});
    EXPECT_FALSE(engine::IsRoutineRunning(c));
}

TEST_F(RoutineTest, InactiveHostsAndExceptions) {
    engine::ScopedLogCapture log;
    Lines lines;
    object->SetActive(false);
    engine::RoutineHandle handle = host->StartRoutine(Steps(lines));
    EXPECT_TRUE(handle.IsNull());
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(log.Contains("StartRoutine: \"host\" is inactive or destroyed; the routine does not run"));
    object->SetActive(true);

    auto throwing = []() -> Routine {
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    };
    auto outer = [&](Lines& lines) -> Routine {
        co_await throwing();
        lines.push_back("parent must not go on");
    };
    handle = host->StartRoutine(outer(lines));
    // The child throws in the first frame and the exception comes out of the parent's co_await,
    // ending both; the second frame would show a parent that went on.
    FrameLoop::StepFrames(2);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(engine::IsRoutineRunning(handle));
    EXPECT_TRUE(log.Contains("Exception in a routine of \"host\", the routine stops: boom"));
}
