/*
 * Turns real frame times into a displayed rate. OnFrame measures the time since the previous frame
 * and passes it to Step with a millisecond tick. Step takes a sample, averages it over the ring,
 * formats it, and on some frames lets Show write the text. It reads no clock itself, so it can be
 * driven with chosen times.
 */
#include "devtools/capture/FpsToText.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

namespace Performance {

const std::array<std::string, FpsToText::kMapSize>& FpsToText::FpsStringMap() {
    static const std::array<std::string, kMapSize> map = [] {
        std::array<std::string, kMapSize> texts;
        for (int i = 0; i < kMapSize - 1; ++i) texts[static_cast<std::size_t>(i)] = std::to_string(i);
        texts[kMapSize - 1] = std::to_string(kMapSize - 1) + "+";
        return texts;
    }();
    return map;
}

void FpsToText::OnFirstFrame() {
    // The near-zero filling makes the average climb at the start: with 20 samples, a first frame
    // at 60 reads 3.
    FpsSamples.assign(static_cast<std::size_t>(std::max(1, SampleSize)), 0.001f);
    // Builds the table now, so its allocations do not fall in a measured frame.
    FpsStringMap();
    _localfps.reserve(32);
    shown.reserve(32);
    if (!TargetText.Get()) SetEnabled(false);
}

void FpsToText::OnFrame() {
    const double now = engine::Time::RealtimeSinceStartup();
    // A negative lastRealTime means no earlier frame exists to measure from, so the fixed step
    // stands in.
    const float frameSeconds = lastRealTime < 0.0 ? static_cast<float>(engine::Time::kFrameStep)
                                                  : static_cast<float>(now - lastRealTime);
    lastRealTime = now;
    const auto tick = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
    Step(frameSeconds, tick);
}

float FpsToText::Sample(float frameSeconds, std::int64_t nowMs) {
    if (UseSystemTick) {
        // Counts frames until more than 999 ms have passed and reports the last closed window, so
        // the rate reads 0 for about the first second.
        if (nowMs - _sysLastSysTick > 999) {
            _sysLastFrameRate = _sysFrameRate;
            _sysFrameRate = 0;
            _sysLastSysTick = nowMs;
        }
        ++_sysFrameRate;
        return static_cast<float>(_sysLastFrameRate);
    }
    // Real frame times, never zero: a rate is never infinite.
    const float seconds = std::max(frameSeconds, 1e-6f);
    // The first frame seeds the average; later ones close a fifth of the gap. From 0.010 s, a
    // frame of 0.020 s gives 0.012 s.
    smoothedSeconds = smoothedSeconds <= 0.0f ? seconds : smoothedSeconds + (seconds - smoothedSeconds) * 0.2f;
    return 1.0f / (Smoothed ? smoothedSeconds : seconds);
}

void FpsToText::Step(float frameSeconds, std::int64_t nowMs) {
    const int ring = std::max(1, SampleSize);
    if (static_cast<int>(FpsSamples.size()) != ring) FpsSamples.assign(static_cast<std::size_t>(ring), 0.001f);
    const float sample = Sample(frameSeconds, nowMs);
    if (GroupSampling) {
        FpsSamples[static_cast<std::size_t>(SampleIndex)] = sample;
        float sum = 0.0f;
        for (float s : FpsSamples) sum += s;
        _fps = sum / static_cast<float>(ring);
    } else {
        _fps = sample;
    }
    // 1 / (1 / 60) comes out a hair under 60 in floats: that frame still counts as 60.
    if (ForceIntResult) _fps = std::trunc(_fps + 1e-3f);

    if (ZeroAllocOnly) {
        // A rate of 412 clamps to index 299, the "299+" entry.
        const int index = std::clamp(static_cast<int>(_fps), 0, kMapSize - 1);
        _localfps = FpsStringMap()[static_cast<std::size_t>(index)];  // fits the reserved buffer
    } else {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, ForceIntResult ? "%.0f" : "%.2f", static_cast<double>(_fps));
        _localfps = buffer;
    }

    SampleIndex = SampleIndex >= ring - 1 ? 0 : SampleIndex + 1;
    // With UpdateTextEvery at 1 the index runs 1, 2, 0 and the text is written on 1, every third
    // frame.
    TextUpdateIndex = TextUpdateIndex > UpdateTextEvery ? 0 : TextUpdateIndex + 1;
    if (TextUpdateIndex == UpdateTextEvery) Show();
    if (UseColors) {
        // The limits are exclusive: with the defaults 29 is Bad, 30 is Okay and 60 is Good.
        color = _fps < BadBelow ? Bad : _fps < OkayBelow ? Okay : Good;
        if (engine::Text* text = TargetText.Get()) text->color = color;
    }
}

void FpsToText::Show() {
    // Five characters at most: 144.25 is shown as "144.2".
    shown.assign(_localfps, 0, std::min<std::size_t>(_localfps.size(), 5));
    if (engine::Text* text = TargetText.Get())
        if (text->GetText() != shown) text->SetText(shown);
}

}  // namespace Performance
