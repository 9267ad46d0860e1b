#pragma once
// Plays the Sound on its object again and again: after startDelay (at least one frame), then
// every delayBetweenClip scaled seconds, repeatCount times (-1: without end). Every enable
// starts a cycle; the count of plays is never reset, so a finished repeater stays quiet.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace CorvaneTools::SoundManager {

class Sound;

using OnRepeatCallback = engine::Event<Sound&>;

class SoundRepeater : public engine::Component {
public:
    engine::Ref<Sound> sound;
    int repeatCount = -1;
    float delayBetweenClip = 0.0f;  // scaled seconds
    float startDelay = 0.0f;        // scaled seconds
    engine::RoutineHandle repeatRoutine;
    int repeatingCount = 0;         // plays done
    OnRepeatCallback OnRepeat;

    // Another cycle beside the running one.
    void RepeatSound();
    virtual void Play();
    virtual void Stop();

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    engine::Routine RepeatWithDelay(float delay);
};

}  // namespace CorvaneTools::SoundManager
