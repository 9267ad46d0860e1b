/*
 * Polls one pointer per Tick and turns its press and release into tap, swipe and release
 * callbacks. Down starts the swipe and its timer, later Ticks count the timer down, and Up closes
 * the swipe and reports it if it was long enough and not cancelled. All state is static, so every
 * user shares one pointer, one swipe and one set of callbacks.
 */
#include "foundation/touch/MobileInputs.h"

#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace CorvaneTools::MobileInputs {
namespace {

std::string VectorText(glm::vec2 v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return buffer;
}

// Empties the slot before the call, so a callback may register its own successor without having it
// wiped afterwards.
template <typename Callback, typename Arg>
void InvokeOnce(Callback& callback, const Arg& arg) {
    Callback once = std::move(callback);
    callback = nullptr;
    if (once) once(arg);
}

}  // namespace

const char* DirectionName(Direction direction) {
    switch (direction) {
        case Direction::UP:
            return "UP";
        case Direction::RIGHT:
            return "RIGHT";
        case Direction::DOWN:
            return "DOWN";
        case Direction::LEFT:
            return "LEFT";
    }
    return "?";
}

// [SECTION] SwipeInfo

void SwipeInfo::Start(glm::vec2 p) {
    started = true;
    ended = false;
    cancelled = false;
    start = p;
}

void SwipeInfo::End(glm::vec2 p) {
    started = false;
    ended = true;
    end = p;
    const double dx = static_cast<double>(end.x) - start.x;
    const double dy = static_cast<double>(end.y) - start.y;
    length = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    if (dx == 0.0 && dy == 0.0) {  // no length, no direction: UP
        angle = 0.0f;
        direction = Direction::UP;
        return;
    }
    // Clockwise from screen-up: atan2 of (x, y), taken into 0..360.
    double degrees = std::atan2(dx, dy) * (180.0 / 3.14159265358979323846);
    // For example dx = -1, dy = 1 gives -45, which becomes 315; the tests below then fall through
    // to UP, the closed end of its range.
    if (degrees < 0.0) degrees += 360.0;
    angle = static_cast<float>(degrees);
    // The quadrant from the components themselves, so the 45-degree boundaries are exact:
    // UP [315, 45), RIGHT [45, 135), DOWN [135, 225), LEFT [225, 315).
    if (dx >= dy && dx > -dy)
        direction = Direction::RIGHT;
    else if (-dy >= dx && dy < dx)
        direction = Direction::DOWN;
    else if (dx <= dy && dx < -dy)
        direction = Direction::LEFT;
    else
        direction = Direction::UP;
}

// Leaves length and direction as they were; the cancelled flag is what tells that they no longer
// count.
void SwipeInfo::Cancel() {
    start = end = glm::vec2(0.0f);
    angle = 0.0f;
    started = false;
    ended = false;
    cancelled = true;
}

// [SECTION] Polling

void MobileInputs::Tick() {
    Tick(engine::Input::Main());
}

void MobileInputs::Tick(const engine::Input& input) {
    down = hold = up = false;
    // Callbacks raised from Down and Up run before these are filled in again, so they read zero
    // here and should use their argument.
    movement = direction = position = glm::vec2(0.0f);

    bool pointer = false;
    if (useMouse) {
        const glm::vec2 mouse = input.MousePosition();
        if (input.GetMouseButtonDown(0))
            Down(mouse);
        else if (input.GetMouseButtonUp(0))
            Up(mouse);
        else if (input.GetMouseButton(0))
            hold = true;
        position = mouse;
        pointer = true;
    } else if (input.TouchCount() > 0) {
        const engine::Touch& touch = input.GetTouch(0);
        if (touch.phase == engine::TouchPhase::Ended) {
            Up(touch.position);
        } else if (touch.phase == engine::TouchPhase::Began) {
            Down(touch.position);
            hold = true;
        } else {
            hold = true;
        }
        position = touch.position;
        pointer = true;
    }

    // Without a pointer nothing moved (zero is no position to measure from).
    if (pointer) {
        movement = GetMovement(position);
        const float length = glm::length(movement);
        // Slow movement keeps its size: (0.3, 0.4) stays as it is, while (3, 4) becomes (0.6,
        // 0.8).
        direction = length > 1.0f ? movement / length : movement;
    }

    if (swipe.started) {
        // The timer is tested before it is reduced, so the cancel comes one poll after it runs
        // out. With a limit of 1 and frames of 0.4 seconds it reads 0.6, 0.2 and -0.2, and the
        // fourth poll cancels.
        if (swipeTimer > 0.0f) {
            swipeTimer -= engine::Time::DeltaTime();
        } else {
            swipe.Cancel();
            if (log) engine::Log::Info("Swipe took too long, cancelled.");
        }
    }
}

void MobileInputs::Down(glm::vec2 p) {
    downPosition = p;
    down = true;
    up = false;
    swipe.Start(p);
    swipeTimer = swipeMaxDuration;
    if (onTap) onTap(p);
    InvokeOnce(onNextTap, p);
    if (log) engine::Log::Info("Tap detected! Position " + VectorText(p));
}

void MobileInputs::Up(glm::vec2 p) {
    down = false;
    up = true;
    downPosition = glm::vec2(0.0f);
    swipe.End(p);
    // End does not clear cancelled, and Cancel has zeroed start, so the length of a timed-out
    // swipe is measured from the screen corner. The flag keeps it from being reported; the release
    // callbacks below still fire.
    if (!swipe.cancelled && swipe.length >= swipeMinLength) {
        if (onSwipe) onSwipe(swipe);
        InvokeOnce(onNextSwipe, swipe);
        if (log)
            engine::Log::Info(std::string("Swipe detected! Direction ") + DirectionName(swipe.direction));
    }
    if (onUp) onUp(p);
    InvokeOnce(onNextUp, p);
}

glm::vec2 MobileInputs::GetMovement(glm::vec2 current) {
    const glm::vec2 delta = current - pFingerPosition;
    pFingerPosition = current;
    return delta;
}

void MobileInputs::Reset() {
    log = false;
    swipeMaxDuration = 1.0f;
    swipeMinLength = 500.0f;
    useMouse = false;
    swipe = SwipeInfo();
    onSwipe = onNextSwipe = nullptr;
    onTap = onNextTap = nullptr;
    onUp = onNextUp = nullptr;
    position = movement = direction = downPosition = pFingerPosition = glm::vec2(0.0f);
    down = hold = up = false;
    swipeTimer = 0.0f;
}

}  // namespace CorvaneTools::MobileInputs
