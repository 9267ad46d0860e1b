#pragma once
// A single-pointer poller with tap and swipe detection, independent of the touch manager.
// Its user calls Tick once a frame. The pointer is the first touch of the list (the mouse
// is finger 0 there while its left button is held), or the mouse itself with useMouse.
// Positions are pixels, bottom-left origin.
#include <functional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Input;
}

namespace CorvaneTools::MobileInputs {

enum class Direction { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };

const char* DirectionName(Direction direction);  // "UP", "RIGHT", "DOWN", "LEFT"

class SwipeInfo {
public:
    glm::vec2 start{0.0f};
    glm::vec2 end{0.0f};
    float angle = 0.0f;   // degrees clockwise from screen-up, 0..360; 0 for a swipe of no length
    float length = 0.0f;  // pixels
    Direction direction = Direction::UP;
    bool started = false;
    bool ended = false;
    bool cancelled = false;

    void Start(glm::vec2 position);
    void End(glm::vec2 position);
    void Cancel();
    float Angle() const { return angle; }
    float Length() const { return length; }
};

class MobileInputs {
public:
    using SwipeCallback = std::function<void(const SwipeInfo&)>;
    using PositionCallback = std::function<void(glm::vec2)>;

    static inline bool log = false;               // diagnostic lines
    static inline float swipeMaxDuration = 1.0f;  // seconds: a swipe must end within this
    static inline float swipeMinLength = 500.0f;  // pixels: shortest swipe that counts
    static inline bool useMouse = false;          // poll the mouse (position even without a press)
    static inline SwipeInfo swipe;
    static inline SwipeCallback onSwipe, onNextSwipe;           // the "next" ones fire once and are cleared
    static inline PositionCallback onTap, onNextTap;            // touch-down
    static inline PositionCallback onUp, onNextUp;              // release
    static inline glm::vec2 position{0.0f};                     // pointer this frame; zero without a pointer
    static inline glm::vec2 movement{0.0f};                     // pointer movement this frame
    static inline glm::vec2 direction{0.0f};                    // movement clamped to length 1
    static inline glm::vec2 downPosition{0.0f};                 // where the pointer went down
    static inline bool down = false, hold = false, up = false;  // this frame
    static inline glm::vec2 pFingerPosition{0.0f};              // pointer at the previous poll
    static inline float swipeTimer = 0.0f;                      // seconds left for the current swipe

    // Polls the main input, or the given one.
    static void Tick();
    static void Tick(const engine::Input& input);
    static void Down(glm::vec2 p);
    static void Up(glm::vec2 p);
    // current - pFingerPosition; then pFingerPosition = current.
    static glm::vec2 GetMovement(glm::vec2 current);
    static glm::vec2 GetCurrentMovement() { return position - pFingerPosition; }

    // Every field back to its initial value, callbacks cleared.
    static void Reset();
};

}  // namespace CorvaneTools::MobileInputs
