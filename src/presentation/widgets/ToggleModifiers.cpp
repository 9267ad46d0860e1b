/*
 * Applies the look through ChangeOnToggle at each enable and whenever the toggle on the same
 * object changes.
 */
#include "presentation/widgets/ToggleModifiers.h"

#include "engine/core/SceneObject.h"

namespace widgets_detail {

void ToggleModifierCore::OnCreated() {
    _toggle = Host().TryGetComponent<engine::Toggle>();
    // Subscribed from creation to destruction, not just while enabled, so changes made on a
    // disabled component still reach it.
    if (engine::Toggle* toggle = _toggle.Get())
        changes = toggle->onValueChanged.Subscribe([this](bool on) { OnToggle(on); });
}

void ToggleModifierCore::OnEnabled() {
    if (_toggle) OnToggle(false);
}

void ToggleModifierCore::OnDestroyed() {
    if (engine::Toggle* toggle = _toggle.Get()) toggle->onValueChanged.Unsubscribe(changes);
}

void ToggleModifierCore::OnToggle(bool /*ignored*/) {
    if (engine::Toggle* toggle = _toggle.Get()) ChangeOnToggle(*toggle);
}

}  // namespace widgets_detail
