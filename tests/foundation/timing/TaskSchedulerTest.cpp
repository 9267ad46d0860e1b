/*
 * Runs schedules of journal-writing tasks and checks when and in what order their routines
 * advance. CreateSchedule also makes a processor component, found through the scheduler's static
 * map, which works through the schedule's tasks as frames are stepped. Created with true, a
 * schedule starts by itself at the next frame; with false it is started by PlaySchedule. It keeps
 * a list of added tasks and a compiled list, and the two can differ after a removal.
 */
#include "foundation/timing/TaskScheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/time/FrameLoop.h"
#include "support/EngineFixture.h"

using engine::FrameLoop;
using Playkit::Scheduler::Task;
using Playkit::Scheduler::TaskMonoProcessor;
using Playkit::Scheduler::TaskPtr;
using Playkit::Scheduler::TaskSchedulePtr;
using Playkit::Scheduler::TaskScheduler;
using ::testing::ElementsAre;

namespace {

// The journal is held by reference and must outlive the routine, while the name is copied into the
// coroutine. A routine is spent after one run, so a task played again adds no entries.
engine::Routine Work(std::vector<std::string>& journal, std::string name, int frames) {
    journal.push_back(name + " begins");
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    journal.push_back(name + " ends");
}

class TaskSchedulerTest : public testsupport::EngineTest {
protected:
    TaskPtr MakeTask(std::string name, int frames = 2) {
        return std::make_shared<Task>(Work(journal, name, frames));
    }
    // Looks the schedule up without creating an entry. Null means either no entry or an entry
    // whose processor is gone, so a test that has to tell them apart also counts the map's
    // entries.
    TaskMonoProcessor* ProcessorOf(const TaskSchedulePtr& schedule) {
        auto& map = TaskScheduler::TaskProcessors();
        auto it = map.find(schedule);
        return it == map.end() ? nullptr : it->second.Get();
    }
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(TaskSchedulerTest, TasksRunOneAfterAnotherFromTheNextFrame) {
    TaskSchedulePtr schedule = TaskScheduler::CreateSchedule(true);
    schedule->AddTask(MakeTask("A")).AddTask(MakeTask("B"));
    TaskMonoProcessor* processor = ProcessorOf(schedule);
    ASSERT_NE(processor, nullptr);
    const std::string& name = processor->Name();
    EXPECT_EQ(name.rfind("Processor_", 0), 0u);
    // The ten characters of the prefix and six more.
    EXPECT_EQ(name.size(), 16u);
    EXPECT_FALSE(processor->IsProcessing);
    EXPECT_TRUE(journal.empty());

    FrameLoop::RunFrame();
    EXPECT_TRUE(processor->IsProcessing);
    EXPECT_THAT(journal, ElementsAre("A begins"));
    FrameLoop::StepFrames(10);
    EXPECT_THAT(journal, ElementsAre("A begins", "A ends", "B begins", "B ends"));
    EXPECT_FALSE(processor->IsProcessing);
}

TEST_F(TaskSchedulerTest, TheListIsReadAfreshAtEachStep) {
    TaskSchedulePtr schedule = TaskScheduler::CreateSchedule(true);
    TaskPtr a = MakeTask("A");
    TaskPtr done = MakeTask("Done");
    // Marked done before the schedule starts, so it is passed over and its routine writes nothing.
    done->SetDone(true);
    schedule->AddTask(a).AddTask(done);
    FrameLoop::RunFrame();
    // Added during the pass and still run in it, so the pass does not work from a copy of the list
    // taken at its start.
    schedule->AddTask(MakeTask("Late"));  // while A runs
    FrameLoop::StepFrames(10);
    EXPECT_THAT(journal, ElementsAre("A begins", "A ends", "Late begins", "Late ends"));
}

TEST_F(TaskSchedulerTest, RemoveTaskLeavesTheCompiledListUntilTheNextCompile) {
    TaskSchedulePtr schedule = TaskScheduler::CreateSchedule(false);
    TaskPtr a = MakeTask("A");
    TaskPtr b = MakeTask("B");
    // AddTask recompiles, RemoveTask does not: the compiled list still has A and B when the task
    // list is down to B.
    schedule->AddTask(a).AddTask(b).RemoveTask(a);
    EXPECT_EQ(schedule->Tasks().size(), 1u);
    EXPECT_EQ(schedule->ScheduledTasks().size(), 2u);
    schedule->CompileTasks();
    EXPECT_EQ(schedule->ScheduledTasks().size(), 1u);

    TaskScheduler::PlaySchedule(schedule);
    FrameLoop::StepFrames(5);
    EXPECT_THAT(journal, ElementsAre("B begins", "B ends"));
    // Played again, the spent routine ends at once.
    TaskScheduler::PlaySchedule(schedule);
    FrameLoop::StepFrames(5);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TaskSchedulerTest, AtEndDetachesEverythingAndTheEndHandlerDropsTheProcessor) {
    TaskSchedulePtr schedule = TaskScheduler::CreateSchedule(false);
    int started = 0;
    schedule->OnStartSchedule.Subscribe([&] { ++started; });
    TaskMonoProcessor* processor = ProcessorOf(schedule);
    ASSERT_NE(processor, nullptr);
    std::string hostName = processor->Name();

    schedule->OnEndSchedule();  // nothing in the game raises it; a caller may
    FrameLoop::RunFrame();
    EXPECT_EQ(ProcessorOf(schedule), nullptr);
    EXPECT_EQ(TaskScheduler::TaskProcessors().count(schedule), 0u);
    EXPECT_NE(engine::FindByName(hostName), nullptr);  // the host object stays, without its processor

    schedule->AtEnd();
    EXPECT_FALSE(schedule->IsRunning);
    // AtEnd has dropped the subscribers, so this raise reaches nobody and the counter stays at 0.
    schedule->OnStartSchedule();
    EXPECT_EQ(started, 0);
    schedule->AddTask(MakeTask("A"));  // no compile subscription any more
    EXPECT_TRUE(schedule->ScheduledTasks().empty());
    schedule->AtStart();
    EXPECT_TRUE(schedule->IsRunning);
}

TEST_F(TaskSchedulerTest, StopProcessHaltsThePass) {
    TaskSchedulePtr schedule = TaskScheduler::CreateSchedule(true);
    schedule->AddTask(MakeTask("A", 10)).AddTask(MakeTask("B"));
    FrameLoop::StepFrames(3);
    TaskMonoProcessor* processor = ProcessorOf(schedule);
    // A is about three frames into its ten. Stopping halts the routine in progress as well as the
    // tasks behind it: 20 frames later neither A's last entry nor B's first has appeared.
    processor->StopProcess();
    EXPECT_FALSE(processor->IsProcessing);
    FrameLoop::StepFrames(20);
    EXPECT_THAT(journal, ElementsAre("A begins"));
}
