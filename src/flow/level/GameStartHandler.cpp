/*
 * Turns a start state into touch input being on or off, through the single touch handler. Without
 * a handler, switching does nothing and the query answers false.
 */
#include "flow/level/GameStartHandler.h"

#include "foundation/touch/TouchInputHandler.h"

using CorvaneTools::TouchInput::TouchInputHandler;

void GameStartHandler::SetTouchInputActive(bool active) {
    if (TouchInputHandler* handler = TouchInputHandler::INSTANCE()) handler->SetActive(active);
}

bool GameStartHandler::TouchInputActive() {
    TouchInputHandler* handler = TouchInputHandler::INSTANCE();
    return handler && handler->IsInputActive;
}

void GameStartHandler::SetState(GameStartState state) {
    CurrentState = state;
    switch (state) {
        case GameStartState::Playing:
            SetTouchInputActive(true);
            break;
        case GameStartState::ReadyForFirstInput:
            SetTouchInputActive(true);
            if (centerAimerHook) centerAimerHook();
            break;
        // A state added to the enum lands here, with touch off, until it gets a case.
        default:
            SetTouchInputActive(false);
            break;
    }
}
