/*
 * Turns each frame's touches into events for listeners. UpdateTouch refits the touch zone to the
 * screen, settles whether the frame is idle, one-finger or two-finger, and then either raises
 * pinch and turn amounts from PinchDetector or walks the touches, keeping a FingerTouch record per
 * finger id. OnHeld and OnUp add move, drag and tap events to the plain ones. The resolution
 * metrics near the end read the screen afresh at each call.
 */
#include "foundation/touch/TouchManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/NumberFormat.h"
#include "foundation/touch/PinchDetector.h"
#include "foundation/utils/StringExtension.h"

namespace CorvaneTools::TouchInput {

TouchManager::TouchManager(std::shared_ptr<TouchManagerSettings> settingsAsset)
    : settings(std::move(settingsAsset)) {
    // The other methods use settings without a check, so it must never stay null.
    if (!settings) {
        engine::Log::Warning("TouchManager: no settings asset; using the default settings");
        settings = std::make_shared<TouchManagerSettings>();
    }
    SetRectZone(settings->touchRectArea);
    engine::Log::Info(GetResolutionInfo());
}

// [SECTION] Per-frame step

void TouchManager::UpdateTouch() {
    UpdateTouch(engine::Input::Main().Touches());
}

void TouchManager::UpdateTouch(std::span<const engine::Touch> touches) {
    FollowScreenSize();
    const TouchManagerSettings& s = *settings;
    const int touchCount = static_cast<int>(touches.size());

    // DOUBLE is not detected again while it lasts. When two fingers become one, that frame is
    // still handled as a two-finger frame and ends in NONE; only the next one can become SINGLE.
    if (currentTouchState != TouchState::DOUBLE) DetectTouchState(touchCount);
    // With overrideDoubleTouchMode this branch is skipped, and several touches go through the
    // finger loop just as one does.
    if (currentTouchState != TouchState::SINGLE && !s.overrideDoubleTouchMode) {
        if (currentTouchState == TouchState::NONE) return;
        if (s.useTwoFingerTouch) {
            PinchDetector::CalculatePinch(touches);
            if (PinchDetector::pinchDistanceDelta != 0.0f) OnPinch(PinchDetector::pinchDistanceDelta);
            if (PinchDetector::turnAngleDelta != 0.0f) OnTurn(PinchDetector::turnAngleDelta);
        }
        if (touchCount <= 1) currentTouchState = TouchState::NONE;
        return;  // no finger events on two-finger frames
    }

    if (touchCount == 0) return;
    // The limit follows list order: with a limit of 2 and three touches, touches[2] is not looked
    // at.
    const int n = std::min(s.MaxSimultaneousTouch, touchCount);
    for (int i = 0; i < n; ++i) {
        const engine::Touch& touch = touches[static_cast<std::size_t>(i)];
        const int id = touch.fingerId;
        if (!IdFits(id)) continue;  // neither table has a slot for it
        // A reference into the table, so filling or emptying slot changes what CurrentFinger
        // returns for this id.
        FingerTouchPtr& slot = currentFinger[static_cast<std::size_t>(id)];
        switch (touch.phase) {
            case engine::TouchPhase::Began: {
                if (!IsTouchInRectZone(touch.position)) return;
                slot = std::make_shared<FingerTouch>();
                slot->ID = id;
                // All three positions start equal, so both deltas are zero at touch-down.
                slot->ScreenPosition = slot->StartPosition = slot->PreviousScreenPosition = touch.position;
                slot->HoldDuration = 0.0f;
                slot->IsOverUI = engine::Input::Main().IsPointerOverInterface(touch.position);
                OnTouchDown(slot);
                oneMoveTypePerTouch = true;
                break;
            }
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary: {
                if (!IsTouchInRectZone(touch.position)) return;
                // The slot can be empty, for example for a touch that began outside the zone;
                // sliding in later then raises nothing.
                if (slot) {
                    slot->ScreenPosition = touch.position;
                    // previousPos still holds the position of the last processed frame here. It is
                    // overwritten after the switch; doing that earlier would make each delta zero.
                    slot->PreviousScreenPosition = previousPos[static_cast<std::size_t>(id)];
                    slot->HoldDuration += engine::Time::DeltaTime();
                    slot->IsOverUI = engine::Input::Main().IsPointerOverInterface(touch.position);
                    OnHeld(slot);
                }
                break;
            }
            case engine::TouchPhase::Ended: {
                if (slot) {
                    // The local pointer keeps the record alive for the listeners, while
                    // CurrentFinger already answers null for this id.
                    FingerTouchPtr finger = std::move(slot);  // the slot is empty from here on
                    OnUp(finger);
                }
                slot.reset();
                // Lets the next frame detect the state anew, which a DOUBLE kept under
                // overrideDoubleTouchMode would otherwise prevent.
                currentTouchState = TouchState::NONE;
                break;
            }
            case engine::TouchPhase::Canceled:
                break;  // the record stays until the id goes down again
        }
        previousPos[static_cast<std::size_t>(id)] = touch.position;
    }
}

// The zone is stored in pixels, so it has to be rebuilt when the window is resized or the display
// rotated.
void TouchManager::FollowScreenSize() {
    engine::ScreenMetrics screen = engine::Screen::Metrics();
    if (screen.width != zoneScreenWidth || screen.height != zoneScreenHeight)
        SetRectZone(settings->touchRectArea);
}

// [SECTION] Zone

void TouchManager::SetRectZone(const TouchRect& normalised) {
    engine::ScreenMetrics screen = engine::Screen::Metrics();
    zoneScreenWidth = screen.width;
    zoneScreenHeight = screen.height;
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    // On a screen 1080 wide, x = 0.25 and width = 0.5 give a zone that starts at 270 and is 540
    // wide.
    inputRect = {normalised.x * w, normalised.y * h, normalised.width * w, normalised.height * h};
}

bool TouchManager::IsTouchInRectZone(glm::vec2 position) const {
    if (!settings->useRectZone) return true;
    // With touchZoneInverse the zone is a hole: positions inside it are refused and those outside
    // accepted.
    return inputRect.Contains(position) != settings->touchZoneInverse;
}

// [SECTION] Move types and drags

void TouchManager::ActivateMoveTypes() {
    settings->useMoveType = true;
    SetSensitivity(settings->moveTypeSensitivity);
}

void TouchManager::DeactivateMoveTypes() {
    settings->useMoveType = false;
}

// Thresholds are speeds in pixels per second. Sensitivity 0.75 on a width of 1080 gives 270, which
// at 0.02 seconds a frame means moving more than 5.4 pixels; sensitivity 1 accepts any movement.
void TouchManager::SetSensitivity(float sensitivity) {
    const float s = std::clamp(sensitivity, 0.0f, 1.0f);
    engine::ScreenMetrics screen = engine::Screen::Metrics();
    moveTypeTresholds = {(1.0f - s) * static_cast<float>(screen.width),
                         (1.0f - s) * static_cast<float>(screen.height)};
}

bool TouchManager::DetectMoveTypes(glm::vec2 delta, TouchMoveType& moveType) const {
    const float dt = engine::Time::DeltaTime();
    if (!(dt > 0.0f)) return false;  // frozen time: no speed to judge
    const glm::vec2 speed = delta / dt;
    // The horizontal axis is tested first, so a diagonal that passes both thresholds counts as
    // Left or Right.
    if (std::abs(speed.x) > moveTypeTresholds.x) {
        moveType = speed.x < 0.0f ? TouchMoveType::Left : TouchMoveType::Right;
        return true;
    }
    if (std::abs(speed.y) > moveTypeTresholds.y) {
        moveType = speed.y < 0.0f ? TouchMoveType::Down : TouchMoveType::Up;  // y grows upward
        return true;
    }
    return false;
}

bool TouchManager::IsDragRestrictionApply(glm::vec2 delta) const {
    engine::ScreenMetrics screen = engine::Screen::Metrics();
    // Either axis is enough. With dragTreshold 0.1 on a width of 1080, a release more than 108
    // pixels to the side of the start is a drag.
    return std::abs(delta.x) > settings->dragTreshold * static_cast<float>(screen.width) ||
           std::abs(delta.y) > settings->dragTreshold * static_cast<float>(screen.height);
}

// [SECTION] State and raising

void TouchManager::DetectTouchState(int touchCount) {
    // Three or more fingers count as DOUBLE as well, although PinchDetector yields zeros for them.
    currentTouchState = touchCount >= 2   ? TouchState::DOUBLE
                        : touchCount == 1 ? TouchState::SINGLE
                                          : TouchState::NONE;
}

FingerTouchPtr TouchManager::CurrentFinger(int id) const {
    return IdFits(id) ? currentFinger[static_cast<std::size_t>(id)] : nullptr;
}

void TouchManager::OnDown(const FingerTouchPtr& finger) {
    OnTouchDown(finger);
    oneMoveTypePerTouch = true;
}

void TouchManager::OnHeld(const FingerTouchPtr& finger) {
    OnTouchHeld(finger);
    // One flag serves all fingers: the first move type found uses it up, and the next touch-down
    // of any finger sets it again.
    if (!settings->useMoveType || !oneMoveTypePerTouch) return;
    TouchMoveType type = TouchMoveType::None;
    if (!DetectMoveTypes(finger->DeltaPosition(), type)) return;
    OnMove(type);
    lastMoveType = type;
    oneMoveTypePerTouch = false;
}

void TouchManager::OnUp(const FingerTouchPtr& finger) {
    // Listeners hear of a release in a fixed order: the drag or no-drag event, then the tap if the
    // hold was short enough, then OnTouchUp. Distance plays no part in the tap, so a quick drag
    // raises one too.
    if (settings->useDragRestriction && IsDragRestrictionApply(finger->DeltaPositionFromStart()))
        OnTouchUpAfterDrag(finger);
    else
        OnTouchUpNoDrag(finger);
    if (finger->HoldDuration <= settings->TapTreshold) OnTap(finger);
    OnTouchUp(finger);
}

// [SECTION] Metrics

float TouchManager::TotalResolutionDownScale() {
    engine::ScreenMetrics screen = engine::Screen::Metrics();
    if (screen.nativeWidth <= 0) return 1.0f;  // an unknown display is taken as shown at its own size
    // Rendering 1080 wide on a native width of 1440 gives 0.75.
    return static_cast<float>(screen.width) / static_cast<float>(screen.nativeWidth);
}

float TouchManager::RealDPI() {
    const float dpi = engine::Screen::Dpi();
    // The reported dpi belongs to the native display, so it is scaled to rendered pixels: 400 at a
    // scale of 0.75 gives 300. A dpi of zero or less means unknown and takes the fallback.
    return TotalResolutionDownScale() * (dpi > 0.0f ? dpi : fallbackDpi);
}

float TouchManager::PixelPerCentimeter() {
    return RealDPI() / centimeterPerInch;
}

float TouchManager::FixedTargetDPI() {
    return RealDPI() / engine::QualitySettings::ResolutionScalingFixedDPIFactor();
}

std::string TouchManager::GetResolutionInfo() {
    engine::ScreenMetrics screen = engine::Screen::Metrics();
    return "Resolution = " + std::to_string(screen.width) + "x" + std::to_string(screen.height) +
           " : native display = " + std::to_string(screen.nativeWidth) + "x" +
           std::to_string(screen.nativeHeight) +
           " : screen.dpi = " + Tinkerkit::detail::DefaultFloatText(screen.dpi) + " : resfactor = " +
           Tinkerkit::detail::DefaultFloatText(engine::QualitySettings::ResolutionScalingFixedDPIFactor()) +
           " : totalResDownScale = " + engine::FormatNumber(TotalResolutionDownScale(), "0.0") +
           " : fixedTargetDPI = " + engine::FormatNumber(FixedTargetDPI(), "0") +
           " : RealDPI = " + engine::FormatNumber(RealDPI(), "0");
}

bool TouchManager::IsPointerOverInterface() {
    const engine::Input& input = engine::Input::Main();
    if (input.IsPointerOverInterface(input.MousePosition())) return true;
    // If the mouse position is not over the interface, finger 0 decides; other fingers are not
    // considered.
    for (const engine::Touch& touch : input.Touches())
        if (touch.fingerId == 0) return input.IsPointerOverInterface(touch.position);
    return false;
}

}  // namespace CorvaneTools::TouchInput
