#pragma once
// Frame time. Every frame is one fixed step of 1/60 s, windowed or headless.
//   DeltaTime()           step x time scale (inside the physics phase: the physics step)
//   UnscaledDeltaTime()   the step
//   GameTime()            scaled time, the sum of DeltaTime over frames (double)
//   UnscaledTime()        frame count x step, derived rather than summed, so runs repeat exactly
//   RealtimeSinceStartup  from the injected clock
// The time scale may be 0 (a pause): scaled time stands still. A change takes effect
// from the next frame. The physics step (default 0.02 s) is the length of one scene
// physics step; 0 or less means no physics steps.
#include <cstdint>
#include <memory>

#include "engine/time/Clock.h"

namespace engine {

class Time {
public:
    static constexpr double kFrameStep = 1.0 / 60.0;
    static constexpr float kDefaultPhysicsStep = 0.02f;

    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    // Negative or not-a-number values are refused with a warning.
    static void SetTimeScale(float scale);
    static double GameTime();
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static std::int64_t FrameCount();  // frames begun; 1 inside the first frame
    static float PhysicsStep();
    static void SetPhysicsStep(float seconds);
    static bool InPhysicsStep();

    // Replaces the clock; real time restarts at 0.
    static void SetClock(std::unique_ptr<Clock> clock);
    static Clock& CurrentClock();
};

namespace detail {
void BeginFrameTime();
void EndFrameTime();
void EnterPhysicsStep(float step);
void LeavePhysicsStep();
}  // namespace detail

}  // namespace engine
