/*
 * Ties a listener's four touch callbacks to the shared manager's events for as long as the
 * component is enabled. Enabling the first listener may itself create that manager.
 */
#include "foundation/touch/BaseTouchInput.h"

#include "foundation/touch/TouchInputHandler.h"
#include "foundation/touch/TouchManager.h"

namespace CorvaneTools::TouchInput {

void BaseTouchInput::OnEnabled() {
    TouchManager* manager = TouchInputHandler::TOUCH_MANAGER();
    if (manager == nullptr) return;  // reported by the accessor
    down = engine::Subscribe(manager->OnTouchDown, [this](const FingerTouchPtr& f) { OnDown(f); });
    up = engine::Subscribe(manager->OnTouchUp, [this](const FingerTouchPtr& f) { OnUp(f); });
    tap = engine::Subscribe(manager->OnTap, [this](const FingerTouchPtr& f) { OnTap(f); });
    held = engine::Subscribe(manager->OnTouchHeld, [this](const FingerTouchPtr& f) { OnHeld(f); });
}

void BaseTouchInput::OnDisabled() {
    // The handlers capture this, so they must not stay subscribed once the listener is off.
    down.Reset();
    up.Reset();
    tap.Reset();
    held.Reset();
}

}  // namespace CorvaneTools::TouchInput
