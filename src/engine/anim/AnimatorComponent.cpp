#include "engine/anim/AnimatorComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

AnimatorComponent::AnimatorComponent(std::shared_ptr<const AnimatorController> controller)
    : animator(std::move(controller)) {
    animator.onEvent = [this](const ClipEvent& event) {
        // Receivers are looked up per event: one may have been added or removed since the last.
        for (AnimationEventReceiver* receiver : Host().GetComponents<AnimationEventReceiver>())
            receiver->OnAnimationEvent(event);
    };
}

void AnimatorComponent::OnFrame() {
    animator.Update(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace engine
