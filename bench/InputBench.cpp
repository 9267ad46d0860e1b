// The engine's touch list with ten fingers down, all moving, per frame: the
// events of one frame go in, BeginFrame and EndFrame run, the list is read.
#include <benchmark/benchmark.h>

#include <SDL_events.h>

#include "engine/input/Input.h"

namespace {

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

void BM_TenFingersMovingPerFrame(benchmark::State& state) {
    engine::Input input;
    input.SetWindowSize(1080, 1920);
    input.SetDrawableSize(1080, 1920);
    for (int f = 0; f < 10; ++f) input.ProcessEvent(Finger(SDL_FINGERDOWN, f, 0.05f + 0.09f * f, 0.5f));
    input.BeginFrame(1.0f / 60.0f);
    input.EndFrame();
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.001f;
        if (t > 0.4f) t = 0.0f;
        for (int f = 0; f < 10; ++f) input.ProcessEvent(Finger(SDL_FINGERMOTION, f, 0.05f + 0.09f * f, 0.3f + t));
        input.BeginFrame(1.0f / 60.0f);
        float sum = 0.0f;
        for (const engine::Touch& touch : input.Touches()) sum += touch.position.y;
        benchmark::DoNotOptimize(sum);
        input.EndFrame();
    }
}
BENCHMARK(BM_TenFingersMovingPerFrame);

// Ten fingers going down and up every other frame: the id allocation path.
void BM_TenFingersTappingPerFrame(benchmark::State& state) {
    engine::Input input;
    input.SetWindowSize(1080, 1920);
    input.SetDrawableSize(1080, 1920);
    bool down = true;
    for (auto _ : state) {
        for (int f = 0; f < 10; ++f)
            input.ProcessEvent(Finger(down ? SDL_FINGERDOWN : SDL_FINGERUP, f, 0.05f + 0.09f * f, 0.5f));
        down = !down;
        input.BeginFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(input.TouchCount());
        input.EndFrame();
    }
}
BENCHMARK(BM_TenFingersTappingPerFrame);

}  // namespace
