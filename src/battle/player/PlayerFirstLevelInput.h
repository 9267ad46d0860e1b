#pragma once
// Reports the player's first touch off the interface, once: a finger going down in the touch zone,
// or one already down when input comes on (its held frames count).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/touch/FingerTouch.h"

class PlayerFirstLevelInput : public engine::Component {
public:
    engine::Event<> OnFirstScreenTouch;

    void OnDown(const CorvaneTools::TouchInput::FingerTouchPtr& finger);
    // Once: disables itself, raises OnFirstScreenTouch, then drops every subscriber.
    void ExecuteFirstInput();
    bool Done() const { return _done; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool _done = false;
    engine::Subscription down, held;
};
