#pragma once
// The one owner of the engine's time scale. Scale v goes with a physics step of 0.02 * v,
// so physics keeps its steps per game second (and takes none while the scale is 0).
// The first instance lives for the run (kept across loads); later ones are destroyed.
// Callers that need time frozen stop its routines first (StopAllRoutines), then
// ScaleTimeTo(0).
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Playkit {

class SlowMotion : public engine::Component {
public:
    static constexpr float kPhysicsStepAtScaleOne = 0.02f;

    static SlowMotion* INSTANCE();

    static float CurrentScale();
    // Only values >= 0 (and finite); others change nothing.
    void ScaleTimeTo(float value);
    // Scale 1, physics step 0.02. Disabling the component does the same.
    void UnscaleTime();
    // Stops every routine here, scales to value, and after duration seconds of real time
    // (not slowed by the scale) goes back to scale 1.
    void ScaleTimeFor(float value, float duration);
    // Stops every routine here and ramps the scale from `from` (-1: the current scale) to `to`.
    // The ramp advances by game time, so it stretches while the scale is low.
    void AnimTimeScale(float duration, float to, float from = -1.0f);

    engine::RoutineHandle animRoutine;

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    engine::Routine ResetAfter(float duration);
    engine::Routine AnimScaleTime(float duration, float to, float from);
};

}  // namespace Playkit
