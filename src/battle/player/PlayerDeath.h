#pragma once
// The player dies once, and only after play has started: the view freezes and the level fails.
#include "engine/camera/CameraBrain.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class PlayerDeath : public engine::Component {
public:
    engine::Ref<engine::CameraBrain> brainCam;
    bool IsDead = false;
    bool CanDie = false;
    engine::Event<> OnDeath;

    void Die();
    void CheckPlayerDeathFromGroundStatus() { Die(); }
};
