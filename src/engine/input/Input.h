#pragma once
// The per-frame input state: the touch list, the mouse and the keyboard.
//
// Everything is built from events only. SDL ignores pushed events in its own
// mouse and keyboard state and never turns them into touches, so tests, the bot
// and the window all go through the same queue:
//   window code: ProcessEvent(e) for every SDL event, then BeginFrame(dt) before
//   the frame's logic and EndFrame() after it. Scripts call QueuePointer/QueueKey.
//
// Phases advance once per BeginFrame. A touch shows one phase per frame, so a
// finger that goes down and up between two frames shows Began in one frame and
// Ended in the next; a key or button pressed and released between two frames is
// down in one frame and up in the next. Nothing is lost.
//
// Touch ids: the mouse's left button and every touchscreen finger take the
// lowest id not in this frame's list (the mouse gets 0 on a desktop). Ids stay
// within 0..9; an eleventh finger is ignored until it lifts. The list is in the
// order the touches began, oldest first. Finger events SDL synthesises from the
// mouse, and mouse events it synthesises from touches, are dropped so nothing
// counts twice.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <SDL_events.h>
#include <SDL_keycode.h>
#include <glm/vec2.hpp>

#include "engine/input/Touch.h"

namespace engine {

enum class PointerSource : std::uint8_t { Mouse, Finger, Script };
enum class PointerAction : std::uint8_t { Down, Move, Up, Cancel };

// Who a pointer is: the mouse, one finger of one touch device, or one scripted finger.
struct PointerKey {
    PointerSource source = PointerSource::Mouse;
    std::int64_t device = 0;
    std::int64_t finger = 0;
    bool operator==(const PointerKey&) const = default;
};

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };

class Input {
public:
    // The instance the frame loop feeds and the game reads.
    static Input& Main();

    // [Screen] Window size in window units, drawable size in pixels (they differ on
    // high-density displays). The window code sets both, again after every resize.
    void SetWindowSize(int width, int height);
    void SetDrawableSize(int width, int height);
    glm::ivec2 WindowSize() const { return windowSize; }
    glm::ivec2 ScreenSize() const;  // drawable pixels
    // Window point (top-left origin, y down) to drawable pixels (bottom-left origin, y up).
    glm::vec2 WindowToPixels(float x, float y) const;
    // Normalised 0..1 touch coordinates (top-left origin) to drawable pixels.
    glm::vec2 NormalisedToPixels(float x, float y) const;

    // [Feeding] Returns whether the event was an input event.
    bool ProcessEvent(const SDL_Event& event);
    void QueuePointer(const PointerKey& key, PointerAction action, glm::vec2 pixels);
    void QueueKey(SDL_Keycode key, bool pressed);
    void BeginFrame(float unscaledDeltaTime);
    void EndFrame();
    void Reset();  // forgets every touch, key and queued event; keeps sizes and the hook

    // [Touches]
    int TouchCount() const { return touchCount; }
    const Touch& GetTouch(int index) const;
    std::span<const Touch> Touches() const { return {touches.data(), static_cast<std::size_t>(touchCount)}; }

    // [Mouse] Buttons 0 left, 1 right, 2 middle.
    glm::vec2 MousePosition() const { return mousePosition; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    // [Keyboard] By SDL keycode. The "any key" pair counts mouse buttons too.
    bool GetKey(SDL_Keycode key) const;
    bool GetKeyDown(SDL_Keycode key) const;
    bool GetKeyUp(SDL_Keycode key) const;
    bool AnyKey() const;
    bool AnyKeyDown() const;

    // [Interface] The interface toolkit registers the hit test; false until then.
    using PointerOverInterfaceHook = std::function<bool(glm::vec2)>;
    void SetPointerOverInterfaceHook(PointerOverInterfaceHook hook) { overInterface = std::move(hook); }
    bool IsPointerOverInterface(glm::vec2 pixels) const { return overInterface ? overInterface(pixels) : false; }

private:
    struct PointerEvent {
        PointerKey key;
        PointerAction action;
        glm::vec2 position;
    };
    struct ButtonEvent {
        std::int32_t code;  // keycode, or a negative code for mouse buttons
        bool pressed;
    };
    struct Slot {
        bool live = false;
        bool began = false;  // this frame
        bool ended = false;  // this frame (Ended or Canceled)
        PointerKey key;
        Touch touch;
        float sinceChange = 0.0f;
        double lastEndTime = -1e9;
        glm::vec2 lastEndPosition{0.0f};
        int lastTapCount = 0;
    };
    struct ButtonState {
        std::int32_t code;
        bool held = false;
        bool down = false;
        bool up = false;
    };

    bool ApplyPointer(const PointerEvent& e);
    bool ApplyButton(const ButtonEvent& e);
    int FindSlot(const PointerKey& key) const;
    const ButtonState* FindButton(std::int32_t code) const;
    void RebuildList();

    glm::ivec2 windowSize{0};
    glm::ivec2 drawableSize{0};

    std::vector<PointerEvent> pointerQueue, pointerWork;
    std::vector<ButtonEvent> buttonQueue, buttonWork;
    std::vector<PointerKey> blockedPointers;
    std::vector<std::int32_t> blockedButtons;
    std::vector<PointerKey> ignoredPointers;  // fingers beyond the tenth, until they lift

    std::array<Slot, kMaxTouches> slots{};
    std::array<int, kMaxTouches> order{};  // slot ids in the order they began
    int orderCount = 0;
    std::array<Touch, kMaxTouches> touches{};
    int touchCount = 0;

    std::vector<ButtonState> buttons;
    glm::vec2 mousePosition{0.0f};
    glm::vec2 pendingMousePosition{0.0f};
    bool mouseLeftHeld = false;  // as the events say, before the frame applies them

    double clock = 0.0;
    bool frameOpen = false;
    PointerOverInterfaceHook overInterface;
};

}  // namespace engine
