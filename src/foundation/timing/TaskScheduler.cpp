/*
 * Builds schedules, gives each one a processor component on a new scene object, and runs the
 * schedule's tasks there one at a time. Adding a task raises the change event, whose handler
 * rebuilds the compiled list that PlayProcess walks. TaskProcessors ties schedules to processors:
 * PlaySchedule looks the processor up there, and raising OnEndSchedule removes the entry and
 * destroys the processor.
 */
#include "foundation/timing/TaskScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "foundation/utils/StringExtension.h"

namespace Playkit::Scheduler {

// [SECTION] TaskSchedule

TaskSchedule::TaskSchedule() {
    OnScheduleChange.Subscribe([this] { CompileTasks(); });
}

TaskSchedule& TaskSchedule::AddTask(TaskPtr task) {
    tasks.push_back(std::move(task));
    OnScheduleChange();
    return *this;
}

TaskSchedule& TaskSchedule::RemoveTask(const TaskPtr& task) {
    auto it = std::find(tasks.begin(), tasks.end(), task);
    if (it != tasks.end()) tasks.erase(it);
    return *this;
}

// Builds the new list aside and then swaps it in. Null tasks are dropped, so PlayProcess can use
// each entry without a check.
void TaskSchedule::CompileTasks() {
    std::vector<TaskPtr> compiled;
    for (const TaskPtr& task : tasks)
        if (task && !task->IsDone()) compiled.push_back(task);
    scheduledTasks = std::move(compiled);
}

void TaskSchedule::AtEnd() {
    OnStartSchedule.Clear();
    OnEndSchedule.Clear();
    OnScheduleChange.Clear();
    IsRunning = false;
}

// [SECTION] TaskMonoProcessor

void TaskMonoProcessor::Process() {
    running = StartRoutine(PlayProcess());
}

void TaskMonoProcessor::StopProcess() {
    StopRoutine(running);
    running = {};
    IsProcessing = false;
}

engine::Routine TaskMonoProcessor::PlayProcess() {
    // The wait lets a caller of CreateSchedule(true) add tasks before the first one is looked up;
    // IsProcessing stays false until then.
    co_await engine::NextFrame{};
    IsProcessing = true;
    // The schedule and its list may change while a task runs: hold both, re-read the length.
    TaskSchedulePtr schedule = Schedule;
    for (std::size_t i = 0; schedule && i < schedule->ScheduledTasks().size(); ++i) {
        TaskPtr task = schedule->ScheduledTasks()[i];
        co_await task->PlayTask();
    }
    IsProcessing = false;
}

// [SECTION] TaskScheduler

std::map<TaskSchedulePtr, engine::Ref<TaskMonoProcessor>>& TaskScheduler::TaskProcessors() {
    // Never destroyed, so it can still be reached while other statics are torn down at exit.
    static auto& processors = *new std::map<TaskSchedulePtr, engine::Ref<TaskMonoProcessor>>();
    return processors;
}

TaskSchedulePtr TaskScheduler::CreateSchedule(bool autoPlay) {
    engine::SceneObject& host =
        engine::SceneObject::Create("Processor_" + Tinkerkit::StringExtension::RandomAlphanumericString(6));
    TaskMonoProcessor& processor = host.AddComponent<TaskMonoProcessor>();
    auto schedule = std::make_shared<TaskSchedule>();
    TaskSchedule* key = schedule.get();  // not the shared pointer: the schedule owns this handler
    schedule->OnEndSchedule.Subscribe([key] {
        auto& processors = TaskProcessors();
        for (auto it = processors.begin(); it != processors.end(); ++it) {
            if (it->first.get() != key) continue;
            // Copied out first, because the erase below invalidates the iterator.
            engine::Ref<TaskMonoProcessor> found = it->second;
            processors.erase(it);  // may drop the last owner of the schedule: touch nothing after
            if (TaskMonoProcessor* p = found.Get()) engine::Destroy(*p);
            return;
        }
    });
    processor.SetSchedule(schedule);
    // The map entry shares ownership, so the schedule outlives its caller's pointer until
    // OnEndSchedule is raised.
    TaskProcessors()[schedule] = engine::Ref<TaskMonoProcessor>(processor);
    if (autoPlay) processor.Process();
    return schedule;
}

void TaskScheduler::PlaySchedule(const TaskSchedulePtr& schedule) {
    auto& processors = TaskProcessors();
    auto it = processors.find(schedule);
    if (it == processors.end()) return;
    if (TaskMonoProcessor* processor = it->second.Get()) processor->Process();
}

}  // namespace Playkit::Scheduler
