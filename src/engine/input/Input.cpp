/*
 * Collects SDL mouse, finger and key events and turns them into touches, button states and a mouse
 * position that stay fixed for a frame. ProcessEvent and the Queue calls append to two queues, one
 * for pointers and one for buttons. BeginFrame applies them to the slots and buttons, and the
 * queries read the result. EndFrame retires finished touches and clears the one-frame flags. An
 * event that would hide a phase from the game stays queued for a later frame. Positions are in
 * screen pixels with y growing upwards.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <string>

#include <SDL_mouse.h>
#include <SDL_touch.h>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A second tap counts as a repeat when it starts this soon and this near after the last release.
constexpr double kMultiTapSeconds = 0.3;
constexpr float kMultiTapPixels = 40.0f;

// Mouse buttons share one list with keys, so they take negative codes, clear of SDL's keycodes: 0
// becomes -1, 2 becomes -3.
std::int32_t MouseButtonCode(int button) { return -1 - button; }

// SDL counts left, middle, right; here right is 1 and middle is 2. Other buttons give -1, which
// ProcessEvent drops.
int SdlButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

constexpr PointerKey kMouseKey{PointerSource::Mouse, 0, 0};

// Events are applied in arrival order; one that would need a second phase this frame waits
// (apply answers false), and so does everything after it from the same source. The waiting ones
// stay in the queue; work is scratch space, kept only for its capacity.
template <class Event, class Key, class Apply>
void ApplyQueued(std::vector<Event>& queue, std::vector<Event>& work, std::vector<Key>& blocked, Key Event::*source,
                 Apply apply) {
    // The swap empties the queue before the loop, so refused events can be pushed back into it
    // without disturbing the iteration.
    work.swap(queue);
    queue.clear();
    blocked.clear();
    for (const Event& e : work) {
        const Key& key = e.*source;
        // Once a source is blocked its later events are not even tried, which keeps them in order.
        // Down, Up, Down from one finger within a frame takes three frames: the Up waits for Began
        // to be seen, the second Down for the slot to be freed.
        bool waiting = std::find(blocked.begin(), blocked.end(), key) != blocked.end();
        if (waiting || !apply(e)) {
            if (!waiting) blocked.push_back(key);
            queue.push_back(e);
        }
    }
    work.clear();
}

}  // namespace

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

Input& Input::Main() {
    static Input instance;
    return instance;
}

// [SECTION] Screen

void Input::SetWindowSize(int width, int height) { windowSize = {std::max(0, width), std::max(0, height)}; }
void Input::SetDrawableSize(int width, int height) { drawableSize = {std::max(0, width), std::max(0, height)}; }

// Falls back from drawable to window to 1x1, so both sides are at least 1. One bad side rejects
// the whole pair: a drawable of 1920x0 with a 960x540 window gives 960x540.
glm::ivec2 Input::ScreenSize() const {
    glm::ivec2 s = drawableSize;
    if (s.x <= 0 || s.y <= 0) s = windowSize;
    if (s.x <= 0 || s.y <= 0) s = {1, 1};
    return s;
}

glm::vec2 Input::WindowToPixels(float x, float y) const {
    glm::ivec2 screen = ScreenSize();
    float sx = windowSize.x > 0 ? static_cast<float>(screen.x) / static_cast<float>(windowSize.x) : 1.0f;
    float sy = windowSize.y > 0 ? static_cast<float>(screen.y) / static_cast<float>(windowSize.y) : 1.0f;
    // Centre of the window pixel to the centre of the pixels it covers, then flip.
    float px = (x + 0.5f) * sx - 0.5f;
    float py = (y + 0.5f) * sy - 0.5f;
    return {px, static_cast<float>(screen.y - 1) - py};
}

// Maps 0 to 1 onto the first to last pixel, flipping y: at height 1080, y = 0 gives 1079 and y = 1
// gives 0.
glm::vec2 Input::NormalisedToPixels(float x, float y) const {
    glm::ivec2 screen = ScreenSize();
    return {x * static_cast<float>(screen.x - 1), (1.0f - y) * static_cast<float>(screen.y - 1)};
}

// [SECTION] Feeding

bool Input::ProcessEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // a touch already counted
            // Held as pending until BeginFrame, so the position the game reads does not change in
            // the middle of a frame.
            pendingMousePosition = WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // Hovering creates no touch; motion enters the pointer queue only while the left
            // button is down.
            if (mouseLeftHeld) pointerQueue.push_back({kMouseKey, PointerAction::Move, pendingMousePosition});
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
            pendingMousePosition = WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            int index = SdlButtonIndex(event.button.button);
            if (index < 0) return true;
            buttonQueue.push_back({MouseButtonCode(index), pressed});
            if (index == 0) {
                // Follows arrival order rather than frame state, so motion right after a press is
                // queued even before the press has been applied.
                mouseLeftHeld = pressed;
                pointerQueue.push_back({kMouseKey, pressed ? PointerAction::Down : PointerAction::Up, pendingMousePosition});
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // the mouse already counted
            PointerAction action = event.type == SDL_FINGERDOWN   ? PointerAction::Down
                                   : event.type == SDL_FINGERUP ? PointerAction::Up
                                                                : PointerAction::Move;
            // The device id is part of the key, so equal finger ids on two touch devices remain
            // separate touches.
            PointerKey key{PointerSource::Finger, static_cast<std::int64_t>(event.tfinger.touchId),
                           static_cast<std::int64_t>(event.tfinger.fingerId)};
            pointerQueue.push_back({key, action, NormalisedToPixels(event.tfinger.x, event.tfinger.y)});
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return true;
            buttonQueue.push_back({event.key.keysym.sym, event.type == SDL_KEYDOWN});
            return true;
        default:
            return false;
    }
}

// Takes pixels as they are, with no scaling or flip. This is also the way in for Cancel, which
// ProcessEvent does not produce.
void Input::QueuePointer(const PointerKey& key, PointerAction action, glm::vec2 pixels) {
    pointerQueue.push_back({key, action, pixels});
}

void Input::QueueKey(SDL_Keycode key, bool pressed) { buttonQueue.push_back({key, pressed}); }

// Drops queued events, touches and held buttons. A finger or key still down afterwards has no
// state here, so its later release is ignored.
void Input::Reset() {
    // Screen sizes and the interface hook belong to the window and the toolkit; they stay.
    Input fresh;
    fresh.windowSize = windowSize;
    fresh.drawableSize = drawableSize;
    fresh.overInterface = std::move(overInterface);
    *this = std::move(fresh);
}

// [SECTION] Frame

void Input::BeginFrame(float unscaledDeltaTime) {
    // A frame left open is closed first; otherwise ended touches would keep their slots and down
    // and up flags would last into the next frame.
    if (frameOpen) EndFrame();
    frameOpen = true;
    float dt = std::max(0.0f, unscaledDeltaTime);
    clock += dt;

    for (Slot& s : slots) {
        if (!s.live) continue;
        // Must be cleared before the queue is applied: an Up that waited for Began to be seen can
        // then go through.
        s.began = false;
        s.sinceChange += dt;
        s.touch.phase = TouchPhase::Stationary;
        s.touch.deltaPosition = glm::vec2(0.0f);
    }

    ApplyQueued(pointerQueue, pointerWork, blockedPointers, &PointerEvent::key,
                [this](const PointerEvent& e) { return ApplyPointer(e); });
    ApplyQueued(buttonQueue, buttonWork, blockedButtons, &ButtonEvent::code,
                [this](const ButtonEvent& e) { return ApplyButton(e); });

    // Takes the newest position even if pointer events are still waiting, so it can run ahead of
    // the mouse's touch.
    mousePosition = pendingMousePosition;

    for (Slot& s : slots) {
        if (!s.live || s.began || s.ended) continue;
        // The delta is the sum of the frame's moves, so going out and back to the same point
        // counts as Stationary.
        bool moved = s.touch.deltaPosition != glm::vec2(0.0f);
        s.touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        // Time since the last change, not the frame time: two still frames of 0.02 s and then a
        // move report 0.06, after which the count restarts.
        s.touch.deltaTime = s.sinceChange;
        if (moved) s.sinceChange = 0.0f;
    }
    RebuildList();
}

// Ended touches stay live until here so that the game gets a frame in which to see them. Their
// time, place and tap count are kept in the slot for the next tap.
void Input::EndFrame() {
    frameOpen = false;
    for (Slot& s : slots) {
        if (!s.live || !s.ended) continue;
        s.live = false;
        s.ended = false;
        s.lastEndTime = clock;
        s.lastEndPosition = s.touch.position;
        s.lastTapCount = s.touch.tapCount;
        int id = s.touch.fingerId;
        auto end = order.begin() + orderCount;
        auto it = std::find(order.begin(), end, id);
        if (it != end) {
            // Closes the gap while keeping the order in which touches went down: removing 0 from
            // 2, 0, 1 leaves 2, 1.
            std::copy(it + 1, end, it);
            --orderCount;
        }
    }
    for (ButtonState& b : buttons) b.down = b.up = false;
    RebuildList();
}

// Returning false means "try again next frame"; true means the event is finished with, whether it
// was applied or ignored.
bool Input::ApplyPointer(const PointerEvent& e) {
    int index = FindSlot(e.key);
    switch (e.action) {
        case PointerAction::Down: {
            if (index >= 0) return !slots[index].ended;  // a repeated down is ignored; a new one after an up waits
            if (std::find(ignoredPointers.begin(), ignoredPointers.end(), e.key) != ignoredPointers.end()) return true;
            int id = -1;
            // The lowest free slot wins, and its index becomes the touch's fingerId, so ids are
            // reused after a lift.
            for (int i = 0; i < kMaxTouches; ++i) {
                if (!slots[i].live) {
                    id = i;
                    break;
                }
            }
            if (id < 0) {
                // With all slots taken the pointer is ignored until its own Up or Cancel, so a
                // repeated Down cannot turn it into a touch halfway through.
                ignoredPointers.push_back(e.key);
                return true;
            }
            Slot& s = slots[id];
            // Compares with the last touch in this same slot. A release at 1.0 s with tap count 1,
            // then a press at 1.2 s and 10 pixels away, gives a count of 2.
            bool repeat = clock - s.lastEndTime <= kMultiTapSeconds &&
                          glm::distance(s.lastEndPosition, e.position) <= kMultiTapPixels;
            s.live = true;
            s.began = true;
            s.ended = false;
            s.key = e.key;
            s.sinceChange = 0.0f;
            s.touch = Touch{id, TouchPhase::Began, e.position, glm::vec2(0.0f), 0.0f, repeat ? s.lastTapCount + 1 : 1};
            order[orderCount++] = id;
            return true;
        }
        case PointerAction::Move: {
            if (index < 0) return true;  // an ignored or unknown finger
            Slot& s = slots[index];
            if (s.ended) return false;
            // Moves in the Began frame shift the position but leave the delta at zero. Later ones
            // add up, so this must run before the position is overwritten.
            if (!s.began) s.touch.deltaPosition += e.position - s.touch.position;
            s.touch.position = e.position;
            return true;
        }
        case PointerAction::Up:
        case PointerAction::Cancel: {
            if (index < 0) {
                ignoredPointers.erase(std::remove(ignoredPointers.begin(), ignoredPointers.end(), e.key),
                                      ignoredPointers.end());
                return true;
            }
            Slot& s = slots[index];
            if (s.began || s.ended) return false;  // Began must be seen first
            // A cancel keeps the last known position and ignores the one in the event.
            if (e.action == PointerAction::Up) {
                s.touch.deltaPosition += e.position - s.touch.position;
                s.touch.position = e.position;
            }
            s.touch.phase = e.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            s.touch.deltaTime = s.sinceChange;
            s.ended = true;
            return true;
        }
    }
    return true;
}

// Spreads a quick tap over frames: a press and release arriving together show down in one frame
// and up in the next. Repeated presses and releases that change nothing are consumed.
bool Input::ApplyButton(const ButtonEvent& e) {
    ButtonState* state = nullptr;
    for (ButtonState& b : buttons) {
        if (b.code == e.code) {
            state = &b;
            break;
        }
    }
    if (!state) {
        buttons.push_back({e.code});
        // Taken after the push, because growing the vector may move its elements.
        state = &buttons.back();
    }
    if (e.pressed) {
        if (state->up) return false;
        if (state->held) return true;
        state->held = state->down = true;
    } else {
        if (state->down) return false;
        if (!state->held) return true;
        state->held = false;
        state->up = true;
    }
    return true;
}

int Input::FindSlot(const PointerKey& key) const {
    for (int i = 0; i < kMaxTouches; ++i) {
        // A freed slot keeps its old key, so the live test is what stops it from matching.
        if (slots[i].live && slots[i].key == key) return i;
    }
    return -1;
}

void Input::RebuildList() {
    touchCount = 0;
    for (int i = 0; i < orderCount; ++i) touches[touchCount++] = slots[order[i]].touch;
}

// [SECTION] Queries

const Touch& Input::GetTouch(int index) const {
    // A bad index is logged and answered with a shared default touch. A valid reference points
    // into the list, which the next BeginFrame or EndFrame rewrites.
    if (index < 0 || index >= touchCount) {
        static const Touch none{};
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " out of range, " +
                   std::to_string(touchCount) + " touches");
        return none;
    }
    return touches[index];
}

// Null means the code has had no event since the start or the last Reset; the getters read that as
// false.
const Input::ButtonState* Input::FindButton(std::int32_t code) const {
    for (const ButtonState& b : buttons) {
        if (b.code == code) return &b;
    }
    return nullptr;
}

bool Input::GetMouseButton(int button) const {
    const ButtonState* b = FindButton(MouseButtonCode(button));
    return b && b->held;
}
bool Input::GetMouseButtonDown(int button) const {
    const ButtonState* b = FindButton(MouseButtonCode(button));
    return b && b->down;
}
bool Input::GetMouseButtonUp(int button) const {
    const ButtonState* b = FindButton(MouseButtonCode(button));
    return b && b->up;
}

bool Input::GetKey(SDL_Keycode key) const {
    const ButtonState* b = FindButton(key);
    return b && b->held;
}
bool Input::GetKeyDown(SDL_Keycode key) const {
    const ButtonState* b = FindButton(key);
    return b && b->down;
}
bool Input::GetKeyUp(SDL_Keycode key) const {
    const ButtonState* b = FindButton(key);
    return b && b->up;
}
// Mouse buttons live in the same list, so they count here and in AnyKeyDown too.
bool Input::AnyKey() const {
    return std::any_of(buttons.begin(), buttons.end(), [](const ButtonState& b) { return b.held; });
}
bool Input::AnyKeyDown() const {
    return std::any_of(buttons.begin(), buttons.end(), [](const ButtonState& b) { return b.down; });
}

}  // namespace engine
