#pragma once
// The touch manager's settings asset. The manager keeps the same object for the whole run,
// so a change to it (by code or the developer overlay) is seen at once.
#include <cstdint>

#include "engine/core/Rect.h"
#include "engine/data/Fields.h"

namespace CorvaneTools::TouchInput {

// The bottom-left corner and the size; fractions of the screen in the settings, pixels in the
// manager's zone.
using TouchRect = engine::Rect;

struct TouchManagerSettings {
    bool useRectZone = true;                          // only touches inside the zone count
    bool touchZoneInverse = false;                    // accept touches outside the zone instead
    TouchRect touchRectArea{0.0f, 0.0f, 1.0f, 1.0f};  // fractions of the screen size
    std::int32_t MaxSimultaneousTouch = 1;            // entries of the touch list processed per frame
    bool overrideDoubleTouchMode = true;              // two-finger frames are processed finger by finger
    bool useTwoFingerTouch = false;    // pinch and turn with two fingers (only without override)
    bool useMoveType = false;          // classify the first fast movement of a touch
    float moveTypeSensitivity = 0.5f;  // 0..1; higher: slower movements count
    bool useDragRestriction = false;   // tell a release after a drag from a plain one
    float dragTreshold = 0.1f;         // fraction of the screen width (x) and height (y)
    float TapTreshold = 0.1f;          // seconds: the longest hold that still taps

    template <class V>
    void Visit(V& v) {
        v.Field("useRectZone", useRectZone);
        v.Field("touchZoneInverse", touchZoneInverse);
        v.Field("touchRectArea", touchRectArea);
        v.Field("MaxSimultaneousTouch", MaxSimultaneousTouch);
        v.Field("overrideDoubleTouchMode", overrideDoubleTouchMode);
        v.Field("useTwoFingerTouch", useTwoFingerTouch);
        v.Field("useMoveType", useMoveType);
        v.Field("moveTypeSensitivity", moveTypeSensitivity, engine::Range{0.0f, 1.0f});
        v.Field("useDragRestriction", useDragRestriction);
        v.Field("dragTreshold", dragTreshold, engine::Range{0.0f, 1.0f});
        v.Field("TapTreshold", TapTreshold, engine::Range{0.0f, 10.0f});
    }
};

}  // namespace CorvaneTools::TouchInput
