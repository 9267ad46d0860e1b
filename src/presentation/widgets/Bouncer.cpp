#include "presentation/widgets/Bouncer.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

engine::AnimationCurve Bouncer::DefaultCurve() {
    engine::AnimationCurve c;
    c.keys = {{.time = 0.0f, .value = 1.0f}, {.time = 0.5f, .value = 1.15f}, {.time = 1.0f, .value = 1.0f}};
    return c;
}

void Bouncer::OnFirstFrame() { originalScale = Host().LocalScale(); }

void Bouncer::BounceOnce() { Restart(false); }
void Bouncer::BounceLoop() { Restart(true); }

void Bouncer::Restart(bool loop) {
    StopRoutine(bouncer);
    bouncer = StartRoutine(Bounce(loop));
}

void Bouncer::Stop() {
    StopRoutine(bouncer);
    bouncer = {};
    isBouncing = false;
    Host().SetLocalScale(originalScale);
}

engine::Routine Bouncer::Bounce(bool loop) {
    isBouncing = true;
    do {
        const double start = engine::Time::UnscaledTime();
        const double length = duration;
        while (engine::Time::UnscaledTime() < start + length) {
            const auto t = static_cast<float>((engine::Time::UnscaledTime() - start) / length);
            Host().SetLocalScale(glm::vec3(curve.Evaluate(t)));
            co_await engine::NextFrame{};
        }
        Host().SetLocalScale(glm::vec3(curve.Evaluate(1.0f)));
    } while (loop && isBouncing);
    isBouncing = false;
}
