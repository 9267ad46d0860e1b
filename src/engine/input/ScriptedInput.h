#pragma once
// Timed input for tests, headless runs and the bot. Each step names a frame; Feed
// queues that frame's steps into an Input before its BeginFrame, so scripted
// touches go through the same phases and ids as real ones.
//   ScriptedInput script;
//   script.Tap(10, {540, 300}).Drag(30, {100, 100}, {400, 100}, 12);
//   for (int frame = 0;; ++frame) { script.Feed(frame, input); input.BeginFrame(dt); ... input.EndFrame(); }
// Positions are drawable pixels, bottom-left origin. Script fingers are the
// script's own numbers; the touch list gives them ids like any other finger.
#include <cstdint>
#include <vector>

#include <SDL_keycode.h>
#include <glm/vec2.hpp>

#include "engine/input/Input.h"

namespace engine {

class ScriptedInput {
public:
    struct Step {
        int frame = 0;
        bool isKey = false;
        int finger = 0;               // pointer steps
        PointerAction action = PointerAction::Down;
        glm::vec2 position{0.0f};
        SDL_Keycode key = SDLK_UNKNOWN;  // key steps
        bool pressed = false;
    };

    ScriptedInput& Down(int frame, glm::vec2 position, int finger = 0);
    ScriptedInput& Move(int frame, glm::vec2 position, int finger = 0);
    ScriptedInput& Up(int frame, glm::vec2 position, int finger = 0);
    ScriptedInput& Cancel(int frame, int finger = 0);
    // Down at frame, up at frame + 1 at the same place.
    ScriptedInput& Tap(int frame, glm::vec2 position, int finger = 0);
    // Down at frame, then evenly spaced moves over the next `frames` frames ending
    // at `to`, then up one frame later.
    ScriptedInput& Drag(int frame, glm::vec2 from, glm::vec2 to, int frames, int finger = 0);
    ScriptedInput& KeyDown(int frame, SDL_Keycode key);
    ScriptedInput& KeyUp(int frame, SDL_Keycode key);
    ScriptedInput& KeyPress(int frame, SDL_Keycode key);  // down, and up a frame later

    // Queues every step of `frame` into input, in the order they were added.
    void Feed(int frame, Input& input) const;
    int LastFrame() const;  // -1 when empty
    const std::vector<Step>& Steps() const { return steps; }

    static constexpr std::int64_t kDevice = 0x5C219700;  // the scripted touch device

private:
    ScriptedInput& Add(const Step& step);
    std::vector<Step> steps;  // kept ordered by frame, stable within a frame
};

}  // namespace engine
