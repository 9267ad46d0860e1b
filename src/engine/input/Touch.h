#pragma once
// One entry of the per-frame touch list. Positions are drawable pixels with the
// origin at the bottom-left corner and y growing upward.
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

const char* TouchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = -1;               // 0..9, the lowest id free when the finger went down
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};        // pixels, bottom-left origin
    glm::vec2 deltaPosition{0.0f};   // movement since the previous frame
    float deltaTime = 0.0f;          // seconds since the touch last changed (0 on its first frame)
    int tapCount = 1;                // 2 for a quick second tap near the first, and so on
};

// Touch ids run 0..kMaxTouches-1; further fingers are ignored until they lift.
inline constexpr int kMaxTouches = 10;

}  // namespace engine
