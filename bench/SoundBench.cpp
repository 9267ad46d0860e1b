// 32 looping sounds on the null device, each fading out and in again without end (the next
// fade starts from the last one's end callback, durations spread so fades end on different
// frames): the sound work of a frame (the tweens that fade them and the playback clocks) and
// the whole frame with them. Target: at most 0.05 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "foundation/sound/Sound.h"
#include "foundation/sound/SoundData.h"

#include "support/AllocationCounter.h"

using bench::allocations;
using CorvaneTools::SoundManager::Sound;
using CorvaneTools::SoundManager::SoundData;

namespace {

constexpr int kSounds = 32;
constexpr double kTargetMs = 0.05;

void FadeForever(Sound& sound, float seconds, bool out) {
    if (out)
        sound.FadeOutFromCurrentVolume(seconds, false);
    else
        sound.FadeInFromCurrentVolume(seconds);
    engine::Ref<Sound> self(sound);
    sound.AtFadeEnd.Subscribe([self, seconds, out] {
        if (Sound* s = self.Get()) FadeForever(*s, seconds, !out);
    });
}

void StartSounds() {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime::ResetForTests();
    engine::Tweens::Main().KillAll();
    engine::InstallEngineModules();
    engine::Audio::Open(engine::AudioOutput::Null);
    std::shared_ptr<SoundData> data = SoundData::Create(engine::AudioClip::Tone("hum", 1.0), 0.8f, true);
    for (int i = 0; i < kSounds; ++i) {
        Sound* sound = data->CreateSound(nullptr);
        sound->Play();
        FadeForever(*sound, 0.25f + 0.02f * static_cast<float>(i), i % 2 == 0);
    }
    engine::FrameLoop::StepFrames(2);
}

void Report(benchmark::State& state, std::size_t allocationsBefore, bool withTarget = true) {
    state.counters["allocs/frame"] = static_cast<double>(allocations.load() - allocationsBefore) /
                                     static_cast<double>(state.iterations());
    if (withTarget) {
        state.counters["target_ms"] = kTargetMs;
        state.SetLabel("target <= 0.05 ms/frame");
    }
    engine::Runtime::ResetForTests();
    engine::Tweens::Main().KillAll();
}

void BM_ThirtyTwoFadingSoundsSoundWork(benchmark::State& state) {
    StartSounds();
    const float step = static_cast<float>(engine::Time::kFrameStep);
    std::size_t before = allocations.load();
    for (auto _ : state) {
        engine::Tweens::Main().Update(step, step);
        engine::Audio::Update(step);
    }
    Report(state, before);
}
BENCHMARK(BM_ThirtyTwoFadingSoundsSoundWork)->Unit(benchmark::kMicrosecond);

void BM_ThirtyTwoFadingSoundsWholeFrame(benchmark::State& state) {
    StartSounds();
    std::size_t before = allocations.load();
    for (auto _ : state) engine::FrameLoop::RunFrame();
    Report(state, before);
}
BENCHMARK(BM_ThirtyTwoFadingSoundsWholeFrame)->Unit(benchmark::kMicrosecond);

// The same frame without sounds, for what the loop costs by itself.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime::ResetForTests();
    engine::InstallEngineModules();
    engine::FrameLoop::StepFrames(2);
    std::size_t before = allocations.load();
    for (auto _ : state) engine::FrameLoop::RunFrame();
    Report(state, before, false);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
