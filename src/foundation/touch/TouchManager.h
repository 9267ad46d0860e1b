#pragma once
// Turns the per-frame touch list into finger records and events. One manager exists per
// process (TouchInputHandler::TOUCH_MANAGER); the handler runs UpdateTouch once a frame
// while input is on.
//
// Per touch of the processed entries (the first MaxSimultaneousTouch of the list):
//   Began inside the zone  -> new record, OnTouchDown
//   Moved / Stationary     -> the record moves and ages by the scaled frame time, OnTouchHeld
//                             (and at most one OnMove per touch when move types are on)
//   Ended                  -> OnTouchUpNoDrag or OnTouchUpAfterDrag, OnTap when the hold was
//                             at most TapTreshold, OnTouchUp; the record is dropped
//   Canceled               -> nothing; the record just stops receiving held events
// A Began or held touch outside the zone ends the frame's processing at that touch.
// Finger ids outside 0..9 fit neither table and are skipped.
// The zone follows the screen: it is recomputed from touchRectArea when the size changes.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/input/Touch.h"
#include "foundation/touch/FingerTouch.h"
#include "foundation/touch/TouchManagerSettings.h"

namespace CorvaneTools::TouchInput {

enum class TouchState { NONE = 0, SINGLE = 1, DOUBLE = 2 };
enum class TouchMoveType { None = 0, Up = 1, Down = 2, Right = 3, Left = 4 };

// Callback types of the events.
using TouchMoveAction = std::function<void(const FingerTouchPtr&)>;
using TouchMoveEvent = std::function<void(TouchMoveType)>;
using TwoFingerAction = std::function<void(float)>;

class TouchManager {
public:
    static constexpr int kFingerSlots = engine::kMaxTouches;  // the id range 0..9
    static constexpr float fallbackDpi = 160.0f;              // when the screen reports no DPI
    static constexpr float centimeterPerInch = 2.54f;

    // Computes the zone from the screen of this moment and logs GetResolutionInfo.
    explicit TouchManager(std::shared_ptr<TouchManagerSettings> settings);

    // The per-frame step over the main input's touch list, or over the given list.
    void UpdateTouch();
    void UpdateTouch(std::span<const engine::Touch> touches);

    // [Zone]
    void SetRectZone(const TouchRect& normalised);
    bool IsTouchInRectZone(glm::vec2 position) const;
    const TouchRect& InputRect() const { return inputRect; }
    void SetInputRect(const TouchRect& pixels) { inputRect = pixels; }

    // [Move types]
    void ActivateMoveTypes();
    void DeactivateMoveTypes();
    void SetSensitivity(float sensitivity);
    // Speed of the finger this frame against the thresholds; horizontal wins.
    bool DetectMoveTypes(glm::vec2 delta, TouchMoveType& moveType) const;
    glm::vec2 MoveTypeTresholds() const { return moveTypeTresholds; }
    void SetMoveTypeTresholds(glm::vec2 value) { moveTypeTresholds = value; }
    TouchMoveType LastMoveType() const { return lastMoveType; }
    void SetLastMoveType(TouchMoveType value) { lastMoveType = value; }

    bool IsDragRestrictionApply(glm::vec2 delta) const;

    // [State]
    void DetectTouchState(int touchCount);
    TouchState CurrentTouchState() const { return currentTouchState; }
    void SetCurrentTouchState(TouchState value) { currentTouchState = value; }
    // The record of a finger id that is down, or nullptr.
    FingerTouchPtr CurrentFinger(int id) const;
    TouchManagerSettings& Settings() const { return *settings; }

    // [Raising] What the per-frame step does for each finger.
    void OnDown(const FingerTouchPtr& finger);
    void OnHeld(const FingerTouchPtr& finger);
    void OnUp(const FingerTouchPtr& finger);
    void OnPinch(float delta) { OnPinchHeld(delta); }
    void OnTurn(float delta) { OnTurnHeld(delta); }

    // [Metrics] From the screen of the moment.
    static float TotalResolutionDownScale();  // screen width / native display width
    static float RealDPI();
    static float PixelPerCentimeter();
    static float FixedTargetDPI();
    static std::string GetResolutionInfo();
    // The mouse pointer, or finger 0, is over an interface element.
    static bool IsPointerOverInterface();

    // Events, raised in subscription order, only when someone listens.
    engine::Event<const FingerTouchPtr&> OnTouchDown;
    engine::Event<const FingerTouchPtr&> OnTouchHeld;
    engine::Event<TouchMoveType> OnMove;
    engine::Event<const FingerTouchPtr&> OnTouchUpNoDrag;
    engine::Event<const FingerTouchPtr&> OnTouchUpAfterDrag;
    engine::Event<const FingerTouchPtr&> OnTap;
    engine::Event<const FingerTouchPtr&> OnTouchUp;
    engine::Event<float> OnPinchHeld;  // pixels
    engine::Event<float> OnTurnHeld;   // degrees times the turn ratio

private:
    static bool IdFits(int id) { return id >= 0 && id < kFingerSlots; }
    void FollowScreenSize();

    std::shared_ptr<TouchManagerSettings> settings;
    TouchRect inputRect;
    int zoneScreenWidth = 0;  // the screen size the zone was computed for
    int zoneScreenHeight = 0;
    TouchState currentTouchState = TouchState::NONE;
    bool oneMoveTypePerTouch = false;  // one flag for the manager, armed at each touch-down
    TouchMoveType lastMoveType = TouchMoveType::None;
    glm::vec2 moveTypeTresholds{0.0f};  // pixels per second
    std::array<glm::vec2, kFingerSlots> previousPos{};
    std::array<FingerTouchPtr, kFingerSlots> currentFinger{};
};

}  // namespace CorvaneTools::TouchInput
