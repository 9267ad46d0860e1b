// The touch manager's per-frame step with ten fingers: every finger moving (held events,
// move-type checks), and every finger going down and up on alternate frames (a record
// per touch-down, the release events). Two listeners on each event.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "foundation/touch/TouchManager.h"

namespace {

using CorvaneTools::TouchInput::FingerTouchPtr;
using CorvaneTools::TouchInput::TouchManager;
using CorvaneTools::TouchInput::TouchManagerSettings;

// The listeners keep a reference to sink, so it must outlive the manager. Both benchmarks declare
// it first for that reason, as locals are destroyed in reverse order.
std::unique_ptr<TouchManager> MakeManager(float& sink) {
    engine::Log::SetConsoleEnabled(false);
    auto settings = std::make_shared<TouchManagerSettings>();
    settings->MaxSimultaneousTouch = 10;
    settings->useMoveType = true;
    settings->useDragRestriction = true;
    auto manager = std::make_unique<TouchManager>(settings);
    manager->SetSensitivity(0.5f);
    for (int i = 0; i < 2; ++i) {
        // Summing a coordinate gives the listeners a visible result, so their calls can't be
        // dropped as having no effect.
        auto listen = [&sink](const FingerTouchPtr& f) { sink += f->ScreenPosition.x; };
        manager->OnTouchDown.Subscribe(listen);
        manager->OnTouchHeld.Subscribe(listen);
        manager->OnTap.Subscribe(listen);
        manager->OnTouchUp.Subscribe(listen);
    }
    return manager;
}

// Ids are 0 to 9 on every call, which lets the manager match a finger with its earlier frames.
// They stand 100 apart, from x = 50 to 950.
std::array<engine::Touch, 10> Fingers(engine::TouchPhase phase, float y) {
    std::array<engine::Touch, 10> touches{};
    for (int f = 0; f < 10; ++f) {
        touches[f].fingerId = f;
        touches[f].phase = phase;
        touches[f].position = {50.0f + 100.0f * static_cast<float>(f), y};
    }
    return touches;
}

void BM_TouchManagerTenFingersMoving(benchmark::State& state) {
    float sink = 0.0f;
    auto manager = MakeManager(sink);
    // The touch-downs happen before timing, so the loop sees moving fingers only.
    manager->UpdateTouch(Fingers(engine::TouchPhase::Began, 500.0f));
    float y = 500.0f;
    for (auto _ : state) {
        // y climbs by 3 a frame: after 334 frames it is 1502, and the next frame drops it back to
        // 500.
        y = y > 1500.0f ? 500.0f : y + 3.0f;
        const auto touches = Fingers(engine::TouchPhase::Moved, y);
        manager->UpdateTouch(touches);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_TouchManagerTenFingersMoving);

void BM_TouchManagerTenFingersTapping(benchmark::State& state) {
    float sink = 0.0f;
    auto manager = MakeManager(sink);
    // Both frames are made in advance, so the loop times UpdateTouch alone.
    const auto down = Fingers(engine::TouchPhase::Began, 500.0f);
    const auto up = Fingers(engine::TouchPhase::Ended, 500.0f);
    bool isDown = false;
    for (auto _ : state) {
        // Flipped before use, so the first frame is a touch-down and each release has a finger to
        // release. One iteration is half a tap, and the time reported averages the two kinds of
        // frame.
        isDown = !isDown;
        manager->UpdateTouch(isDown ? down : up);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_TouchManagerTenFingersTapping);

}  // namespace
