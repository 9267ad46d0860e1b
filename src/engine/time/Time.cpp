/*
 * Holds the frame's time values in one shared state that the getters read. The frame loop moves it
 * on: BeginFrameTime fixes the deltas for the whole frame, EnterPhysicsStep and LeavePhysicsStep
 * swap DeltaTime for each physics step, and EndFrameTime advances the clock. Real time comes from
 * the clock and is separate from frame time.
 */
#include "engine/time/Time.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct TimeState {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    // The frame's own delta, kept so that LeavePhysicsStep can restore deltaTime.
    float frameDeltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    std::int64_t frameCount = 0;
    float physicsStep = Time::kDefaultPhysicsStep;
    bool inPhysicsStep = false;
    std::unique_ptr<Clock> clock = std::make_unique<ManualClock>();
    double clockStart = 0.0;
};

// Leaked on purpose, like the runtime state.
TimeState& TheTime() {
    static TimeState& state = *new TimeState();
    return state;
}

}  // namespace

float Time::DeltaTime() {
    return TheTime().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return TheTime().unscaledDeltaTime;
}
float Time::TimeScale() {
    return TheTime().timeScale;
}

void Time::SetTimeScale(float scale) {
    // The negated comparison also catches not-a-number, for which scale >= 0 is false.
    if (!(scale >= 0.0f) || std::isinf(scale)) {
        Log::Warning("Time scale " + std::to_string(scale) + " refused; it stays " +
                     std::to_string(TheTime().timeScale));
        return;
    }
    TheTime().timeScale = scale;
}

double Time::GameTime() {
    return TheTime().gameTime;
}
double Time::UnscaledTime() {
    // Multiplied out, so no rounding error builds up: frame 60 gives 1 second.
    return static_cast<double>(TheTime().frameCount) * kFrameStep;
}
double Time::RealtimeSinceStartup() {
    return TheTime().clock->NowSeconds() - TheTime().clockStart;
}
std::int64_t Time::FrameCount() {
    return TheTime().frameCount;
}
float Time::PhysicsStep() {
    return TheTime().physicsStep;
}
void Time::SetPhysicsStep(float seconds) {
    // Zero and negative values are kept as they are; the frame loop then takes no steps.
    TheTime().physicsStep = std::isnan(seconds) ? 0.0f : seconds;
}
bool Time::InPhysicsStep() {
    return TheTime().inPhysicsStep;
}

void Time::SetClock(std::unique_ptr<Clock> clock) {
    TimeState& state = TheTime();
    // A null clock selects a fresh ManualClock, so the clock pointer is never null for the
    // readers.
    state.clock = clock ? std::move(clock) : std::make_unique<ManualClock>();
    state.clockStart = state.clock->NowSeconds();
}

Clock& Time::CurrentClock() {
    return *TheTime().clock;
}

namespace detail {

void BeginFrameTime() {
    TimeState& state = TheTime();
    ++state.frameCount;
    state.unscaledDeltaTime = static_cast<float>(Time::kFrameStep);
    double scaled = static_cast<double>(state.timeScale) * Time::kFrameStep;
    state.deltaTime = static_cast<float>(scaled);
    state.frameDeltaTime = state.deltaTime;
    // Adds the double, not the rounded float delta. At time scale 0.5 each frame adds 1/120 s.
    state.gameTime += scaled;
}

void EndFrameTime() {
    TheTime().clock->FrameEnded(Time::kFrameStep);
}

void EnterPhysicsStep(float step) {
    TheTime().inPhysicsStep = true;
    TheTime().deltaTime = step;
}

void LeavePhysicsStep() {
    TheTime().inPhysicsStep = false;
    TheTime().deltaTime = TheTime().frameDeltaTime;
}

}  // namespace detail

void ResetTimeForTests() {
    TimeState& state = TheTime();
    state = TimeState();
    state.clockStart = state.clock->NowSeconds();
}

}  // namespace engine
