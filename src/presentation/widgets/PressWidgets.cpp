#include "presentation/widgets/PressWidgets.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/UiTweens.h"
#include "foundation/utils/Haptics.h"
#include "presentation/menus/Menu.h"

// [SECTION] OwnButtonClick

void OwnButtonClick::Listen(engine::SceneObject& host, std::function<void()> onClick) {
    Stop();
    button = host.TryGetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) token = b->onClick.Subscribe(std::move(onClick));
}

void OwnButtonClick::Stop() {
    if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(token);
    button.Reset();
    token = 0;
}

// [SECTION] SqueezeOnClick

void SqueezeOnClick::OnEnabled() {
    click.Listen(Host(), [this] { OnClick(); });
}

void SqueezeOnClick::OnDisabled() { click.Stop(); }

void SqueezeOnClick::OnClick() {
    engine::SceneObject* target = scalingTransform.Get();
    if (target == nullptr) return;
    if (_squeezeTween.IsActive() && _squeezeTween.IsPlaying()) {
        _squeezeTween.Kill();
        target->SetLocalScale(_startScale);
    }
    _squeezeTween = engine::TweenLocalScale(engine::Tweens::Main(), *target, _startScale * squeezing, duration)
                        .SetLoops(2, engine::LoopType::Yoyo)
                        .SetEase(curve);
}

// [SECTION] VibrateOnClick

void VibrateOnClick::OnEnabled() {
    click.Listen(Host(), [this] { OnClick(); });
}

void VibrateOnClick::OnDisabled() { click.Stop(); }

void VibrateOnClick::OnClick() {
    if (!Haptics::IsDisable) engine::HapticFeedback::Play(type);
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
