#pragma once
// The pre-battle input state: touch input is on only while playing or waiting for the first touch.
#include <functional>

#include "engine/core/Component.h"

class GameStartHandler : public engine::Component {
public:
    enum class GameStartState {
        Playing = 0,
        ReadyForFirstInput = 1,
        SkillScreen = 2,
        Arsenal = 3,
        WorldMap = 4,
        WeaponTuto = 5,
        ArsenalTuto = 6
    };

    GameStartState CurrentState = GameStartState::Playing;
    void SetState(GameStartState state);

    // Touch input on or off: the scene's touch switch (a pending delayed activation is cancelled).
    static void SetTouchInputActive(bool active);
    static bool TouchInputActive();
    // Centres the player's aim; the aiming input fills it in.
    static inline std::function<void()> centerAimerHook;
};
