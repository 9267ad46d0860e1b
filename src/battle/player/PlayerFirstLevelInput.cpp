#include "battle/player/PlayerFirstLevelInput.h"

#include "engine/input/Input.h"
#include "flow/level/GameStartHandler.h"

void PlayerFirstLevelInput::OnFrame() {
    if (touched || !GameStartHandler::TouchInputActive()) return;
    engine::Input& input = engine::Input::Main();
    for (const engine::Touch& touch : input.Touches()) {
        if (touch.phase != engine::TouchPhase::Began || input.IsPointerOverInterface(touch.position))
            continue;
        touched = true;
        OnFirstScreenTouch.Invoke();
        return;
    }
}
