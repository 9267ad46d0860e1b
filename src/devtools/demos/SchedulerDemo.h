#pragma once
// Toolkit demos, placed in no game scene: usage examples of one toolkit module each.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace CorvaneTools::Demos {

// Two counting tasks on one schedule: the second starts when the first has ended.
class SchedulerDemo : public engine::Component {
protected:
    void OnFirstFrame() override;
};

// An empty component, kept as the starting point of a new one.
class NewBehaviourScript : public engine::Component {
protected:
    void OnFirstFrame() override {}
    void OnFrame() override {}
};

}  // namespace CorvaneTools::Demos
