#pragma once
// An Animator on a scene object: advanced in every frame callback (scaled time unless told), clip
// events go to every AnimationEventReceiver on the same object. Disabling the component holds the
// pose and the clock.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const ClipEvent& event) = 0;
};

class AnimatorComponent : public Component {
public:
    explicit AnimatorComponent(std::shared_ptr<const AnimatorController> controller);

    Animator& Get() { return animator; }
    const Animator& Get() const { return animator; }
    bool unscaledTime = false;

protected:
    void OnFrame() override;

private:
    Animator animator;
};

}  // namespace engine
