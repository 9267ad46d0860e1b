#pragma once
// Base of components the scene starter sets up once the scene's managers are ready.
#include "engine/core/Component.h"

namespace Tinkerkit {

class AutoBehaviour : public engine::Component {
public:
    // Called by the scene starter after its own set-up; empty in the base.
    virtual void AutoInitialise() {}
};

}  // namespace Tinkerkit
