/*
 * Controls the global time scale, and the physics step with it, from one instance kept across
 * scene loads. ScaleTimeFor and AnimTimeScale stop this component's running routines first, so the
 * latest request alone drives the scale.
 */
#include "foundation/timing/SlowMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

namespace Playkit {
namespace {

engine::Ref<SlowMotion> liveInstance;

}  // namespace

SlowMotion* SlowMotion::INSTANCE() {
    return liveInstance.Get();
}

void SlowMotion::OnCreated() {
    if (SlowMotion* first = INSTANCE(); first != nullptr && first != this) {
        engine::Destroy(Host());  // the first instance wins
        return;
    }
    liveInstance = this;
    engine::KeepAcrossLoads(Host());
}

void SlowMotion::OnDisabled() {
    if (INSTANCE() == this) UnscaleTime();  // a refused copy never owned the scale
}

void SlowMotion::OnDestroyed() {
    if (INSTANCE() == this) liveInstance.Reset();
}

float SlowMotion::CurrentScale() {
    return engine::Time::TimeScale();
}

void SlowMotion::ScaleTimeTo(float value) {
    // Written as a negation so that NaN is refused along with negative values.
    if (!(value >= 0.0f) || std::isinf(value)) return;
    engine::Time::SetTimeScale(value);
    // Shrinking the step with the scale keeps the number of physics steps per real second the
    // same: at 0.5 both halve.
    engine::Time::SetPhysicsStep(kPhysicsStepAtScaleOne * value);
}

void SlowMotion::UnscaleTime() {
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetPhysicsStep(kPhysicsStepAtScaleOne);
}

void SlowMotion::ScaleTimeFor(float value, float duration) {
    // An earlier reset still waiting would otherwise end the new slowdown too soon.
    StopAllRoutines();
    ScaleTimeTo(value);
    StartRoutine(ResetAfter(duration));
}

engine::Routine SlowMotion::ResetAfter(float duration) {
    // Real seconds, so the slowed scale does not stretch the wait.
    co_await engine::WaitRealSeconds{duration};
    UnscaleTime();
}

void SlowMotion::AnimTimeScale(float duration, float to, float from) {
    StopAllRoutines();
    animRoutine = StartRoutine(AnimScaleTime(duration, to, from));
}

engine::Routine SlowMotion::AnimScaleTime(float duration, float to, float from) {
    // -1 means start from the present scale.
    if (from == -1.0f) from = CurrentScale();
    float t = 0.0f;
    while (t < duration) {
        // From 1 to 0.2 over 2, t = 1 gives 1 - 0.8 * 0.5 = 0.6.
        ScaleTimeTo(from + (to - from) * std::clamp(t / duration, 0.0f, 1.0f));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    // Lands exactly on the target, and is the only step when duration is 0 or less.
    ScaleTimeTo(to);
}

}  // namespace Playkit
