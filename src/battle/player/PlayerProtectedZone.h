#pragma once
// The player's protected zone as the entity systems reach it.
#include "engine/core/Component.h"

class PlayerProtectedZone : public engine::Component {
public:
    void DamageOnEnter(int /*damage*/) {}  // zone damage of one frame, in integers
};
