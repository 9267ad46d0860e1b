/*
 * Listens to the touch manager's down and held events while enabled, and turns the first finger
 * found off the interface into a single OnFirstScreenTouch.
 */
#include "battle/player/PlayerFirstLevelInput.h"

#include "foundation/touch/TouchInputHandler.h"
#include "foundation/touch/TouchManager.h"

using CorvaneTools::TouchInput::FingerTouchPtr;

void PlayerFirstLevelInput::OnEnabled() {
    CorvaneTools::TouchInput::TouchManager* manager = CorvaneTools::TouchInput::TouchInputHandler::TOUCH_MANAGER();
    if (!manager) return;  // reported by the accessor
    down = engine::Subscribe(manager->OnTouchDown, [this](const FingerTouchPtr& f) { OnDown(f); });
    held = engine::Subscribe(manager->OnTouchHeld, [this](const FingerTouchPtr& f) { OnDown(f); });
}

void PlayerFirstLevelInput::OnDisabled() {
    down.Reset();
    held.Reset();
}

void PlayerFirstLevelInput::OnDown(const FingerTouchPtr& finger) {
    if (finger && !finger->IsOverUI) ExecuteFirstInput();
}

void PlayerFirstLevelInput::ExecuteFirstInput() {
    if (_done) return;
    // Latched before the event goes out, so a listener that leads back here cannot raise it a
    // second time.
    _done = true;
    SetEnabled(false);
    OnFirstScreenTouch.Invoke();
    OnFirstScreenTouch.Clear();
}
