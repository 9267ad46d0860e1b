// The frame loop's own cost: 10,000 components with an empty frame callback, and
// routines waiting frame after frame (with the number of heap allocations per frame).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/time/FrameLoop.h"

#include "support/AllocationCounter.h"

using bench::allocations;

namespace {

// Measures the frame loop under two loads: components whose frame callback does nothing, and
// coroutines parked on a mix of waits. Both benchmarks reset the runtime, build their load and
// step two frames before the timed loop. They then compare the shared allocation counter before
// and after the timed frames, which keeps the setup's allocations out of the per-frame figure.
class Empty : public engine::Component {
protected:
    void OnFrame() override {}
};

// The remainder of kind picks the wait, so routines started with consecutive indexes split evenly:
// 1,000 of them give 250 of each sort. The loop has no exit, which keeps the load constant while
// frames are timed.
engine::Routine Waiter(int kind) {
    while (true) {
        switch (kind % 4) {
            case 0:
                co_await engine::NextFrame{};
                break;
            case 1:
                co_await engine::WaitSeconds{0.05};
                break;
            case 2:
                co_await engine::WaitRealSeconds{0.05};
                break;
            default:
                // The predicate is true at once, so the NextFrame after it is what guarantees a
                // suspension in each pass.
                co_await engine::WaitUntil{[] { return true; }};
                co_await engine::NextFrame{};
                break;
        }
    }
}

void BM_FrameWithEmptyComponents(benchmark::State& state) {
    engine::Runtime::ResetForTests();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::SceneObject::Create("o").AddComponent<Empty>();
    engine::FrameLoop::StepFrames(2);  // first-frame callbacks out of the way
    std::size_t before = allocations.load();
    for (auto _ : state) engine::FrameLoop::RunFrame();
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    engine::Runtime::ResetForTests();
}
BENCHMARK(BM_FrameWithEmptyComponents)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    engine::Runtime::ResetForTests();
    engine::Component& host = engine::SceneObject::Create("host").AddComponent<Empty>();
    const int count = static_cast<int>(state.range(0));
    std::size_t beforeStart = allocations.load();
    for (int i = 0; i < count; ++i) host.StartRoutine(Waiter(i));
    // Taken before any frame runs, so the cost of starting routines stays apart from that of
    // resuming them.
    state.counters["allocs/start"] = static_cast<double>(allocations.load() - beforeStart) / count;
    engine::FrameLoop::StepFrames(2);
    std::size_t before = allocations.load();
    for (auto _ : state) engine::FrameLoop::RunFrame();
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    engine::Runtime::ResetForTests();
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
