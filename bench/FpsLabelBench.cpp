// The frame-rate label's frame: sample, ring average, text from the preformatted table and
// the label's colour. Target: no heap allocation per frame and at most 0.5 us a frame.
// The baseline is the same frame with the rate formatted as a number each time.
#include <benchmark/benchmark.h>

#include "devtools/capture/FpsToText.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "support/AllocationCounter.h"

namespace {

void RunLabel(benchmark::State& state, bool zeroAlloc) {
    engine::Runtime::ResetForTests();
    engine::SceneObject& object = engine::SceneObject::Create("Fps");
    engine::Text& text = object.AddComponent<engine::Text>();
    auto& label = object.AddComponent<Performance::FpsToText>();
    label.TargetText = text;
    label.ZeroAllocOnly = zeroAlloc;
    label.Step(1.0f / 60.0f, 0);  // the ring exists from here on
    float seconds = 1.0f / 60.0f;
    std::int64_t tick = 0;
    for (int i = 0; i < 100; ++i) label.Step(seconds, tick += 16);  // warm
    const std::size_t before = bench::allocations.load();
    for (auto _ : state) {
        // The frame time wanders, so the shown text changes.
        seconds = seconds > 0.03f ? 1.0f / 90.0f : seconds * 1.01f;
        label.Step(seconds, tick += 16);
        benchmark::DoNotOptimize(label.Framerate());
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(state.iterations()));
    state.SetLabel(zeroAlloc ? "target: 0 allocs/frame, at most 0.5 us" : "baseline: the rate formatted each frame");
    engine::Runtime::ResetForTests();
}

void BM_FpsLabelZeroAlloc(benchmark::State& state) { RunLabel(state, true); }
void BM_FpsLabelFormatted(benchmark::State& state) { RunLabel(state, false); }

BENCHMARK(BM_FpsLabelZeroAlloc);
BENCHMARK(BM_FpsLabelFormatted);

}  // namespace
