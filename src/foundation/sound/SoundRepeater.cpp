/*
 * Repeats a Sound through a routine that calls Play, counts it and waits, until repeatCount is
 * reached.
 */
#include "foundation/sound/SoundRepeater.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/sound/Sound.h"

namespace CorvaneTools::SoundManager {

void SoundRepeater::OnCreated() { sound = Host().TryGetComponent<Sound>(); }

void SoundRepeater::OnEnabled() {
    if (Sound* s = sound.Get()) {
        s->Stop();
        s->SetLoop(false);
        s->OverridePlay = true;
    }
    repeatRoutine = StartRoutine(RepeatWithDelay(delayBetweenClip));
}

void SoundRepeater::RepeatSound() { repeatRoutine = StartRoutine(RepeatWithDelay(delayBetweenClip)); }

void SoundRepeater::Play() {
    Sound* s = sound.Get();
    if (s == nullptr) return;
    // Listeners run before the shot, so what they change on the Sound can still affect it.
    OnRepeat.Invoke(*s);
    s->PlayOneShot(1.0f);
}

void SoundRepeater::Stop() {
    StopRoutine(repeatRoutine);
    repeatRoutine = {};
    if (Sound* s = sound.Get()) s->Stop();
}

engine::Routine SoundRepeater::RepeatWithDelay(float delay) {
    // The longer of the two wins: with a 0.016 s frame, startDelay 0 waits 0.016 s and 0.5 waits
    // 0.5 s.
    co_await engine::WaitSeconds{std::max(static_cast<double>(engine::Time::DeltaTime()), static_cast<double>(startDelay))};
    // With repeatCount 3, plays happen at counts 0, 1 and 2; 0 plays nothing and a negative count
    // never ends.
    while (repeatCount < 0 || repeatingCount < repeatCount) {
        Play();
        ++repeatingCount;
        co_await engine::WaitSeconds{delay};
    }
}

}  // namespace CorvaneTools::SoundManager
