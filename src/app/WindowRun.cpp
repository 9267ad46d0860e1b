/*
 * Plays frames in two ways. Without a window it runs them back to back until the count is reached
 * or the application quits; with one, each pass drains the SDL queue, runs the frame, presents it
 * and sleeps until a deadline. Events go through one handler, which deals with quit and window
 * size first, then offers them to the developer panels, and last to the game's input.
 */
#include "app/WindowRun.h"

#include <chrono>
#include <thread>

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/devui/DevUi.h"
#include "engine/input/Input.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

bool PumpEvents(RenderSetup& setup) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleWindowEvent(setup, event);
    return !engine::Application::IsQuitting();
}

}  // namespace

void HandleWindowEvent(RenderSetup& setup, const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        engine::Application::Quit();
        return;
    }
    if (setup.context.window && setup.context.window->HandleEvent(event)) setup.ApplyDrawableSize();
    if (engine::DevUi::ProcessEvent(event)) return;  // a developer panel has the pointer or the keys
    engine::Input::Main().ProcessEvent(event);
}

long long PlayFrames(RenderSetup& setup, long long frames, const FrameCallbacks& callbacks) {
    auto runFrame = [&] {
        if (callbacks.before) callbacks.before();
        engine::FrameLoop::RunFrame();
        if (callbacks.after) callbacks.after();
    };
    long long played = 0;
    if (!setup.IsWindowed()) {
        for (; (frames < 0 || played < frames) && !engine::Application::IsQuitting(); ++played) runFrame();
        return played;
    }
    const auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(engine::Time::kFrameStep));
    auto next = Clock::now();
    while ((frames < 0 || played < frames) && PumpEvents(setup)) {
        runFrame();
        setup.context.Present();
        ++played;
        // The deadline advances from the previous deadline, not from the wake-up time, so a late
        // wake-up shortens the next sleep instead of lowering the rate.
        next += step;
        const auto now = Clock::now();
        if (next > now) {
            std::this_thread::sleep_until(next);
        } else if (now - next > step * 4) {
            next = now;  // far behind (a debugger stop, a slow frame): no burst of catch-up frames
        }
    }
    return played;
}

}  // namespace app
