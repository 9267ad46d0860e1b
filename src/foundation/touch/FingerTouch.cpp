/*
 * Converts a finger's pixel movement to centimetres, using the display density as it is at the
 * time of each call.
 */
#include "foundation/touch/FingerTouch.h"

#include "foundation/touch/TouchManager.h"

namespace CorvaneTools::TouchInput {

glm::vec2 FingerTouch::DeltaPositionCm() const {
    return DeltaPosition() / TouchManager::PixelPerCentimeter();
}

glm::vec2 FingerTouch::DeltaPositionFromStartCm() const {
    return DeltaPositionFromStart() / TouchManager::PixelPerCentimeter();
}

}  // namespace CorvaneTools::TouchInput
