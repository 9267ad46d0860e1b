// The HUD's widgets and tweens, headless, per frame: the widget gallery (11 gauges with their
// fills and texts, 11 integer displays with one counting up, nine weapon slots with reload fills,
// two star rows, a pulsing crosshair) fed every frame the way a fight's events would, through
// one whole frame of the loop: layout, frame callbacks, routines and tweens.
// Target: at most 0.3 ms a frame.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Interface.h"
#include "presentation/widgets/WidgetGallery.h"

namespace {

constexpr double kTargetMicroseconds = 300.0;

WidgetGallery Build() {
    engine::Runtime::ResetForTests();
    engine::Tweens::Main().KillAll();
    engine::Screen::SetVirtual(1080, 1920);
    engine::Interface::Install();
    engine::FrameLoop::AddHook(engine::FramePhase::Tweens, "tweens", [] {
        engine::Tweens::Main().Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
    });
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    WidgetGallery gallery = BuildWidgetGallery(canvas);
    engine::FrameLoop::StepFrames(2);
    return gallery;
}

void TearDown() {
    engine::Tweens::Main().KillAll();
    engine::Interface::Uninstall();
    engine::Runtime::ResetForTests();
}

void BM_HudWidgetsFrame(benchmark::State& state) {
    WidgetGallery gallery = Build();
    int frame = 0;
    for (auto _ : state) {
        FeedWidgetGallery(gallery, frame++);
        engine::FrameLoop::StepFrames(1);
    }
    state.counters["gauges"] = double(gallery.gauges.size());
    state.counters["elements"] = double(engine::Interface::LaidOutElementCount());
    state.counters["targetUs"] = kTargetMicroseconds;
    state.SetLabel("target: at most 300 us a frame");
    TearDown();
}
BENCHMARK(BM_HudWidgetsFrame)->Unit(benchmark::kMicrosecond);

// The same set's draw list, what the window adds on top (text runs measured, quads listed).
void BM_HudDrawList(benchmark::State& state) {
    WidgetGallery gallery = Build();
    int frame = 0;
    for (auto _ : state) {
        FeedWidgetGallery(gallery, frame++);
        engine::FrameLoop::StepFrames(1);
        benchmark::DoNotOptimize(engine::Interface::CollectDrawList());
    }
    state.SetLabel("frame plus draw list; no target of its own");
    TearDown();
}
BENCHMARK(BM_HudDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
