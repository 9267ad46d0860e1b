/*
 * Runs a clock from 0 to duration, flying one object along a line and calling the signals the
 * clock passes. Play rewinds and shows the flyer, Advance moves it before firing signals, and Stop
 * hides it and rewinds.
 */
#include "battle/events/TimelinePlayer.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/time/Time.h"

void TimelinePlayer::Play() {
    // Sorted once (a signal that restarts the timeline must not see its own list move).
    auto earlier = [](const Signal& a, const Signal& b) { return a.time < b.time; };
    if (!std::is_sorted(signals.begin(), signals.end(), earlier))
        std::stable_sort(signals.begin(), signals.end(), earlier);
    ++plays;
    clock = 0.0f;
    playing = true;
    started = false;
    if (engine::SceneObject* f = flyer.Get()) f->SetActive(true);
    Place();
}

void TimelinePlayer::Stop() {
    playing = false;
    clock = 0.0f;
    if (engine::SceneObject* f = flyer.Get()) f->SetActive(false);
}

void TimelinePlayer::OnFrame() {
    Advance(engine::Time::DeltaTime());
}

void TimelinePlayer::Advance(float dt) {
    if (!playing) return;
    const float before = clock;
    const bool first = !started;
    started = true;
    clock = std::min(clock + std::max(dt, 0.0f), duration);
    Place();
    const unsigned run = plays;
    for (const Signal& s : signals) {
        // The window excludes its start, so a signal at 0.5 reached by one step is not repeated by
        // the next; the first step includes it, for signals at time 0.
        const bool passed = (first ? s.time >= before : s.time > before) && s.time <= clock;
        if (!passed || !s.call) continue;
        s.call();
        // The local window belongs to the old run once a signal has called Play or Stop.
        if (plays != run || !playing) return;  // the signal restarted or stopped the timeline
    }
    if (clock >= duration) Stop();
}

void TimelinePlayer::Place() {
    engine::SceneObject* f = flyer.Get();
    if (!f) return;
    const float t = duration > 0.0f ? clock / duration : 1.0f;
    f->SetPosition(glm::mix(from, to, t));
}
