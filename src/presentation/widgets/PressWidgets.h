#pragma once
// Feedback on presses: a squeeze of a transform on a button's click, a button's two helper
// overlays, and a menu that closes when the player touches the game outside the interface.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "foundation/touch/BaseTouchInput.h"

// Listens to the click of the button on its own object while enabled; without a button it
// only squeezes when called (arsenal slots and pick animations call OnClick directly).
class SqueezeOnClick : public engine::Component {
public:
    engine::Ref<engine::SceneObject> scalingTransform;
    glm::vec3 squeezing{1.0f};  // per-axis factor at the deepest point
    float duration = 0.1f;      // seconds there (and as long back)
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    glm::vec3 _startScale{1.0f};
    engine::Tween _squeezeTween;

    void OnClick();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Ref<engine::Button> button;  // the one it listens to, which may go first
    engine::SubscriptionToken click = 0;
};

class ButtonExtension : public engine::Component {
public:
    engine::Ref<engine::SceneObject> raycastBlockButton;
    engine::Ref<engine::SceneObject> interactableOverlay;

    void SetActiveButtonClick(bool value);
    void SetInteractable(bool value);  // the overlay shows while the button is not interactable

protected:
    void OnCreated() override;
};

// Hides the menu on its own object at a finger down or held outside the interface.
class CloseMenuOnTouch : public CorvaneTools::TouchInput::BaseTouchInput {
protected:
    void OnDown(const CorvaneTools::TouchInput::FingerTouchPtr& finger) override { Close(finger); }
    void OnHeld(const CorvaneTools::TouchInput::FingerTouchPtr& finger) override { Close(finger); }

private:
    void Close(const CorvaneTools::TouchInput::FingerTouchPtr& finger);
};
