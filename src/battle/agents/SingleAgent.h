#pragma once
// The scene-side agents linked to single entities (big enemies, the flying chest, allies,
// barriers): what the entity systems call on them. Their behaviour comes with the agents.
#include "engine/core/Component.h"

class SingleAgent : public engine::Component {
public:
    virtual void Die() {}
};

class SingleEnemy : public SingleAgent {
public:
    virtual void SetHealth(float /*value*/) {}
    virtual void Attack() {}
    // The animator's playback speed (slow-down bonus).
    virtual void SetAnimatorSpeed(float /*speed*/) {}
};

class SingleAlly : public SingleAgent {};

class BarrierAlly : public SingleAgent {
public:
    virtual void PlayScaleTween() {}
};
