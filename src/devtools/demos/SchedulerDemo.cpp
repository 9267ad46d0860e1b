/*
 * Queues two counting coroutines on one schedule and logs their progress; each count waits half a
 * second before a number, so the one to five takes about 2.5 seconds.
 */
#include "devtools/demos/SchedulerDemo.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "foundation/timing/TaskScheduler.h"

namespace CorvaneTools::Demos {
namespace {

// The name is taken by value because the coroutine goes on after the caller's argument is gone.
engine::Routine CountTo(int last, std::string name) {
    engine::Log::Info("START count to " + name + "..");
    for (int i = 1; i <= last; ++i) {
        co_await engine::WaitSeconds{0.5};
        engine::Log::Info(std::to_string(i));
    }
    engine::Log::Info("END count to " + name + "..");
}

}  // namespace

void SchedulerDemo::OnFirstFrame() {
    using namespace Playkit::Scheduler;
    TaskSchedulePtr schedule = TaskScheduler::CreateSchedule(true);
    schedule->AddTask(std::make_shared<Task>(CountTo(5, "five")))
        .AddTask(std::make_shared<Task>(CountTo(3, "three")));
}

}  // namespace CorvaneTools::Demos
