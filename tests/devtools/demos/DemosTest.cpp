/*
 * Runs two demo components and compares what they log, line by line and in order. The scheduler
 * demo needs real frames to move its counting on, while the dummy's methods log as soon as they
 * are called. The log capture in the fixture is the one source for both tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/demos/Dummy.h"
#include "devtools/demos/SchedulerDemo.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/time/FrameLoop.h"
#include "support/EngineFixture.h"

namespace {

using engine::FrameLoop;

class DemosTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) lines.push_back(entry.text);
        return lines;
    }
    engine::ScopedLogCapture log;
};

TEST_F(DemosTest, SchedulerDemoCountsToFiveThenToThree) {
    engine::SceneObject::Create("Demo").AddComponent<CorvaneTools::Demos::SchedulerDemo>();
    // 360 frames leave time for both counts. The second must start after the first has ended, so
    // the order of the lines is checked as well.
    for (int frame = 0; frame < 60 * 6; ++frame) FrameLoop::RunFrame();
    std::vector<std::string> counted;
    // Keeps the start and end lines and the single digits, so unrelated log lines do not disturb
    // the comparison.
    for (const std::string& line : Lines())
        if (line.find("count to") != std::string::npos || line.size() == 1) counted.push_back(line);
    EXPECT_EQ(counted, (std::vector<std::string>{"START count to five..", "1", "2", "3", "4", "5",
                                                 "END count to five..", "START count to three..", "1", "2",
                                                 "3", "END count to three.."}));
}

TEST_F(DemosTest, DummyMethodsOnlyLog) {
    using CorvaneTools::Tessel::Demos::Dummy;
    auto& dummy = engine::SceneObject::Create("Dummy").AddComponent<Dummy>();
    dummy.LogMessage("hello", true);
    dummy.Log(Dummy::LogType::Warning);
    // An exception type logs nothing: six calls give five lines.
    dummy.Log(Dummy::LogType::Exception);
    dummy.GoTo(3);
    dummy.TeleportPos({1.0f, 2.0f, 3.0f});
    dummy.LogAnimal(Dummy::Animal::HORSE);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"HELLO True", "Warning something...", "Going to level 3",
                                                 "Teleport player at (1, 2, 3)", "HORSE"}));
}

}  // namespace
