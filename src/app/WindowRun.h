#pragma once
// Plays the frames. Headless and screenshot runs go as fast as they can; a window pumps
// SDL events into the input layer before every frame (quit -> Application::Quit, resizes
// -> screen metrics), presents after it, and sleeps to hold 60 frames a second. The
// simulation step stays 1/60 s either way.
#include <functional>

#include "app/RenderSetup.h"

union SDL_Event;

namespace app {

// What the program does around each frame (start-up reports and the like); either may be empty.
struct FrameCallbacks {
    std::function<void()> before;
    std::function<void()> after;
};

// frames < 0: until Application::Quit. Answers the frames played.
long long PlayFrames(RenderSetup& setup, long long frames, const FrameCallbacks& callbacks = {});

// One event into the engine: input, window size, quit. Exposed for tests.
void HandleWindowEvent(RenderSetup& setup, const SDL_Event& event);

}  // namespace app
