#pragma once
// A bounce of its object's scale along a curve, on unscaled time: it plays through a pause (the
// offers that bounce are shown while the game stands still). The curve's value is the scale
// itself, not a factor on the original scale.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/AnimationCurve.h"

class Bouncer : public engine::Component {
public:
    float duration = 1.0f;  // seconds of one pass
    engine::AnimationCurve curve = DefaultCurve();
    engine::RoutineHandle bouncer;
    glm::vec3 originalScale{1.0f};  // captured on the first frame

    bool IsBouncing() const { return isBouncing; }
    void SetIsBouncing(bool value) { isBouncing = value; }  // false ends a loop after its pass

    void BounceOnce();
    void BounceLoop();
    void Stop();

    // 1, up to 1.15 at the middle, back to 1.
    static engine::AnimationCurve DefaultCurve();

protected:
    void OnFirstFrame() override;

private:
    void Restart(bool loop);
    engine::Routine Bounce(bool loop);
    bool isBouncing = false;
};
