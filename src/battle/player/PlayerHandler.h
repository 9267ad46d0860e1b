#pragma once
// Base of the player root; the scene starter initialises it before the scene's managers.
#include "engine/core/Component.h"

class PlayerHandler : public engine::Component {
public:
    virtual void Initialise() {}
};
