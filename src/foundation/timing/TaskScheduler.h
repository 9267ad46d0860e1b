#pragma once
// Runs a list of routines one after the other on a host object of its own.
//   auto schedule = TaskScheduler::CreateSchedule(true);
//   schedule->AddTask(std::make_shared<Task>(FadeOut())).AddTask(std::make_shared<Task>(LoadNext()));
// A task's routine runs once: playing it again gives a routine that ends at once.
// The processor starts a frame after Process and reads the compiled list afresh at each
// step, so tasks added while it runs are picked up.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Playkit::Scheduler {

class Task {
public:
    explicit Task(engine::Routine routine) : taskRoutine(std::move(routine)) {}
    // Hands the routine over; later calls give an empty routine.
    engine::Routine PlayTask() { return std::move(taskRoutine); }
    void SetDone(bool done = true) { isDone = done; }
    bool IsDone() const { return isDone; }

private:
    engine::Routine taskRoutine;
    bool isDone = false;
};

using TaskPtr = std::shared_ptr<Task>;

// Not copyable or movable: its own compile handler points at it.
class TaskSchedule {
public:
    TaskSchedule();
    TaskSchedule(const TaskSchedule&) = delete;
    TaskSchedule& operator=(const TaskSchedule&) = delete;

    // Appends and raises OnScheduleChange (which recompiles).
    TaskSchedule& AddTask(TaskPtr task);
    // Removes from the task list only; ScheduledTasks keeps it until the next compile.
    TaskSchedule& RemoveTask(const TaskPtr& task);
    // ScheduledTasks = the tasks not done, in order.
    void CompileTasks();
    void AtStart() { IsRunning = true; }
    // Detaches every handler of the three events (the compile one too); raises nothing.
    void AtEnd();

    const std::vector<TaskPtr>& Tasks() const { return tasks; }
    const std::vector<TaskPtr>& ScheduledTasks() const { return scheduledTasks; }

    engine::Event<> OnStartSchedule;
    engine::Event<> OnEndSchedule;
    engine::Event<> OnScheduleChange;
    bool IsRunning = true;

private:
    std::vector<TaskPtr> tasks;
    std::vector<TaskPtr> scheduledTasks;
};

using TaskSchedulePtr = std::shared_ptr<TaskSchedule>;

class TaskMonoProcessor : public engine::Component {
public:
    void Process();      // starts a pass over the schedule
    void StopProcess();  // stops it; IsProcessing false
    void SetSchedule(TaskSchedulePtr schedule) { Schedule = std::move(schedule); }

    TaskSchedulePtr Schedule;
    bool IsProcessing = false;

private:
    friend class TaskScheduler;
    engine::Routine PlayProcess();
    engine::RoutineHandle running;
};

class TaskScheduler {
public:
    // A host object "Processor_" + 6 random letters or digits with a processor for a new
    // schedule; with autoPlay the processor starts at once.
    static TaskSchedulePtr CreateSchedule(bool autoPlay);
    // Starts another pass on the schedule's processor while it exists (a running pass goes on).
    static void PlaySchedule(const TaskSchedulePtr& schedule);

    // Every schedule with its processor, made on first use.
    static std::map<TaskSchedulePtr, engine::Ref<TaskMonoProcessor>>& TaskProcessors();
};

}  // namespace Playkit::Scheduler
