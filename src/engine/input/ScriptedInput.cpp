/*
 * Builds a timeline of pointer and key steps, sorted by frame, and replays it into an Input. The
 * builder methods end in Add and return the script, so calls chain. Feed keeps no cursor: it looks
 * up just the frame it is given, so a frame number that is skipped loses its steps and one fed
 * twice queues them twice.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

ScriptedInput& ScriptedInput::Add(const Step& step) {
    // upper_bound lands after the steps of the same frame: with frames 5, 10, 10, 20 a new 10 goes
    // in at index 3.
    auto at = std::upper_bound(steps.begin(), steps.end(), step.frame,
                               [](int frame, const Step& s) { return frame < s.frame; });
    steps.insert(at, step);
    return *this;
}

ScriptedInput& ScriptedInput::Down(int frame, glm::vec2 position, int finger) {
    return Add({.frame = frame, .finger = finger, .action = PointerAction::Down, .position = position});
}
ScriptedInput& ScriptedInput::Move(int frame, glm::vec2 position, int finger) {
    return Add({.frame = frame, .finger = finger, .action = PointerAction::Move, .position = position});
}
ScriptedInput& ScriptedInput::Up(int frame, glm::vec2 position, int finger) {
    return Add({.frame = frame, .finger = finger, .action = PointerAction::Up, .position = position});
}
ScriptedInput& ScriptedInput::Cancel(int frame, int finger) {
    return Add({.frame = frame, .finger = finger, .action = PointerAction::Cancel});
}

ScriptedInput& ScriptedInput::Tap(int frame, glm::vec2 position, int finger) {
    Down(frame, position, finger);
    return Up(frame + 1, position, finger);
}

ScriptedInput& ScriptedInput::Drag(int frame, glm::vec2 from, glm::vec2 to, int frames, int finger) {
    // Zero or negative counts become one move, which also keeps the division below valid.
    frames = std::max(1, frames);
    Down(frame, from, finger);
    for (int i = 1; i <= frames; ++i) {
        // From x 100 to 400 over 12 frames the moves go 125, 150, up to 400.
        float t = static_cast<float>(i) / static_cast<float>(frames);
        Move(frame + i, from + (to - from) * t, finger);
    }
    return Up(frame + frames + 1, to, finger);
}

ScriptedInput& ScriptedInput::KeyDown(int frame, SDL_Keycode key) {
    return Add({.frame = frame, .isKey = true, .key = key, .pressed = true});
}
ScriptedInput& ScriptedInput::KeyUp(int frame, SDL_Keycode key) {
    return Add({.frame = frame, .isKey = true, .key = key, .pressed = false});
}
ScriptedInput& ScriptedInput::KeyPress(int frame, SDL_Keycode key) {
    KeyDown(frame, key);
    return KeyUp(frame + 1, key);
}

void ScriptedInput::Feed(int frame, Input& input) const {
    // The binary search relies on the order Add keeps.
    auto first = std::lower_bound(steps.begin(), steps.end(), frame,
                                  [](const Step& s, int f) { return s.frame < f; });
    for (auto it = first; it != steps.end() && it->frame == frame; ++it) {
        if (it->isKey) {
            input.QueueKey(it->key, it->pressed);
        } else {
            input.QueuePointer({PointerSource::Script, kDevice, it->finger}, it->action, it->position);
        }
    }
}

int ScriptedInput::LastFrame() const { return steps.empty() ? -1 : steps.back().frame; }

}  // namespace engine
