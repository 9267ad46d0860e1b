#pragma once
// One finger that is down, as the touch manager tracks it. The manager makes a new record
// at every touch-down and drops it at the release; a listener may keep the shared pointer
// past the event (it then simply stops changing).
#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

namespace CorvaneTools::TouchInput {

class FingerTouch {
public:
    std::int32_t ID = 0;                     // the platform's finger id
    glm::vec2 ScreenPosition{0.0f};          // pixels, bottom-left origin, this frame
    glm::vec2 PreviousScreenPosition{0.0f};  // recorded at the end of the previous processed frame
    glm::vec2 StartPosition{0.0f};           // at touch-down
    float HoldDuration = 0.0f;               // scaled seconds held; 0 at touch-down
    bool IsOverUI = false;                   // the pointer is over an interface element

    glm::vec2 DeltaPosition() const { return ScreenPosition - PreviousScreenPosition; }
    glm::vec2 DeltaPositionFromStart() const { return ScreenPosition - StartPosition; }
    // The same in centimetres of the display (TouchManager::PixelPerCentimeter).
    glm::vec2 DeltaPositionCm() const;
    glm::vec2 DeltaPositionFromStartCm() const;
};

using FingerTouchPtr = std::shared_ptr<FingerTouch>;

}  // namespace CorvaneTools::TouchInput
