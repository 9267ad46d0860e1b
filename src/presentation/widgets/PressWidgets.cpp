/*
 * Gives a button its click squeeze and helper overlays, and hides a menu when a finger lands or
 * stays outside the interface. The squeeze runs from a click subscription held between OnEnabled
 * and OnDisabled, or from a direct OnClick call.
 */
#include "presentation/widgets/PressWidgets.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/UiTweens.h"
#include "presentation/menus/Menu.h"

// [SECTION] SqueezeOnClick

void SqueezeOnClick::OnEnabled() {
    button = Host().TryGetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) click = b->onClick.Subscribe([this] { OnClick(); });
}

void SqueezeOnClick::OnDisabled() {
    if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(click);
    click = 0;
}

void SqueezeOnClick::OnClick() {
    engine::SceneObject* target = scalingTransform.Get();
    if (target == nullptr) return;
    // Without this reset a quick second click would start from a half-squeezed scale, and the yoyo
    // would return to that size. _startScale therefore has to hold the target's resting scale.
    if (_squeezeTween.IsActive() && _squeezeTween.IsPlaying()) {
        _squeezeTween.Kill();
        target->SetLocalScale(_startScale);
    }
    // Two yoyo loops are one way in and one way back: with a duration of 0.1 the whole squeeze
    // lasts 0.2 seconds.
    _squeezeTween = engine::TweenLocalScale(engine::Tweens::Main(), *target, _startScale * squeezing, duration)
                        .SetLoops(2, engine::LoopType::Yoyo)
                        .SetEase(curve);
}

// [SECTION] ButtonExtension

void ButtonExtension::OnCreated() {
    if (engine::SceneObject* block = raycastBlockButton.Get()) block->SetActive(false);
    if (engine::SceneObject* overlay = interactableOverlay.Get()) overlay->SetActive(false);
}

void ButtonExtension::SetActiveButtonClick(bool value) {
    if (engine::SceneObject* block = raycastBlockButton.Get()) block->SetActive(value);
}

void ButtonExtension::SetInteractable(bool value) {
    if (auto* button = Host().TryGetComponent<engine::Button>()) button->interactable = value;
    if (engine::SceneObject* overlay = interactableOverlay.Get()) overlay->SetActive(!value);
}

// [SECTION] CloseMenuOnTouch

void CloseMenuOnTouch::Close(const CorvaneTools::TouchInput::FingerTouchPtr& finger) {
    if (!finger || finger->IsOverUI) return;
    if (auto* menu = Host().TryGetComponent<CorvaneTools::Menus::Menu>()) menu->Hide();
}
