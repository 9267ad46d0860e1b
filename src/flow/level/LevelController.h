#pragma once
// The level driver, as far as start-up uses it: the first-level-of-session flag and the
// routine that starts a level.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class LevelController : public engine::Component {
public:
    // The first level since the warm-up scene; set by the game starter.
    bool FirstSessionLevel = false;

    engine::Routine Begin();
    bool HasBegun() const { return begun; }

private:
    bool begun = false;
};
