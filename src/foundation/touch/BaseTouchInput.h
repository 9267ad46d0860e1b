#pragma once
// Base of every touch listener: while enabled, its OnDown, OnUp, OnTap and OnHeld are
// subscribed to the shared touch manager's down, up, tap and held events (in that order).
// A subclass with its own OnEnabled or OnDisabled calls the base one. Each listener
// decides itself whether to ignore touches over the interface (FingerTouch::IsOverUI).
// Without a touch manager (no live handler yet) nothing is subscribed until the next enable.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/touch/FingerTouch.h"

namespace CorvaneTools::TouchInput {

class BaseTouchInput : public engine::Component {
public:
    bool IsSubscribed() const { return down.Active(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    virtual void OnDown(const FingerTouchPtr& finger) { (void)finger; }
    virtual void OnHeld(const FingerTouchPtr& finger) { (void)finger; }
    virtual void OnUp(const FingerTouchPtr& finger) { (void)finger; }
    virtual void OnTap(const FingerTouchPtr& finger) { (void)finger; }

private:
    engine::Subscription down, up, tap, held;
};

}  // namespace CorvaneTools::TouchInput
