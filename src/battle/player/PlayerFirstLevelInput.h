#pragma once
// Reports the player's first touch outside the interface, once, while touch input is on.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class PlayerFirstLevelInput : public engine::Component {
public:
    engine::Event<> OnFirstScreenTouch;
    bool touched = false;

protected:
    void OnFrame() override;
};
