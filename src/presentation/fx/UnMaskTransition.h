#pragma once
// The full-screen iris between the world map and play: the mask shrinks its target from the
// large scale to nothing while turning (the screen closes), then grows it back (the screen
// opens) and hides the display. One per scene, never made on demand: without one in the scene,
// Instance() answers none and callers skip the transition.
#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "foundation/core/singletons/Singleton.h"

class UnMaskTransition : public CorvaneTools::Core::DesignPatterns::Singleton<UnMaskTransition> {
public:
    static constexpr const char* kFullTypeName = "UnMaskTransition";
    static constexpr CorvaneTools::Core::DesignPatterns::SingletonAttribute kSingletonAttribute{
        CorvaneTools::Core::DesignPatterns::KeepAcrossLoadsMode::Disable,
        CorvaneTools::Core::DesignPatterns::MultipleInstanceMode::Ignore,
        CorvaneTools::Core::DesignPatterns::AutoCreateMode::Disable,
        CorvaneTools::Core::DesignPatterns::DestroyMode::SceneObject};

    engine::Ref<engine::SceneObject> display;
    engine::Ref<engine::SceneObject> transformTarget;
    glm::vec2 scaleLimits{0.0f, 10.0f};          // closed, open
    glm::vec2 rotationAngleLimits{0.0f, 360.0f};  // degrees about z: closed, open
    float duration = 0.25f;                        // seconds of each half
    engine::Ease easing = engine::Ease::Unset;
    engine::Tween transition;
    std::function<void()> OnInEnd;   // one-shot: cleared when called
    std::function<void()> OnOutEnd;  // one-shot

    void SetActive(bool value);
    void In();
    void Out();
    void SetIn(float delay);
    void SetOut(float delay);
    void InThenOut(float delay);

protected:
    void OnCreated() override;

private:
    void Build(bool closing, float delay);
    engine::Routine Inout(float delay);
};
