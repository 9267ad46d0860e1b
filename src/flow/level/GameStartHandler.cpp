#include "flow/level/GameStartHandler.h"

void GameStartHandler::SetTouchInputActive(bool active) {
    touchActive = active;
    if (touchInputHook) touchInputHook(active);
}

void GameStartHandler::SetState(GameStartState state) {
    CurrentState = state;
    switch (state) {
        case GameStartState::Playing: SetTouchInputActive(true); break;
        case GameStartState::ReadyForFirstInput:
            SetTouchInputActive(true);
            if (centerAimerHook) centerAimerHook();
            break;
        default: SetTouchInputActive(false); break;
    }
}
