/*
 * Owns the shared touch manager and decides when it runs. The manager is made when a caller first
 * asks for it through TOUCH_MANAGER, and the live handler then updates it in each frame while
 * input is active. The ways of switching input here first cancel a pending delayed switch, so the
 * latest request wins.
 */
#include "foundation/touch/TouchInputHandler.h"

#include <utility>

#include <SDL_mouse.h>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace CorvaneTools::TouchInput {
namespace {

engine::Ref<TouchInputHandler> liveHandler;

// Leaked on purpose: listeners may still hold subscriptions to it while the process ends.
std::unique_ptr<TouchManager>& SharedManager() {
    static std::unique_ptr<TouchManager>& manager = *new std::unique_ptr<TouchManager>();
    return manager;
}

}  // namespace

TouchInputHandler::TouchInputHandler(std::shared_ptr<TouchManagerSettings> settings, bool autoEnabledOnStart)
    : Settings(std::move(settings)), autoEnabledOnStart(autoEnabledOnStart) {}

TouchInputHandler* TouchInputHandler::INSTANCE() {
    return liveHandler.Get();
}

TouchManager* TouchInputHandler::TOUCH_MANAGER() {
    std::unique_ptr<TouchManager>& manager = SharedManager();
    // An existing manager is returned before any handler is looked at, so it keeps the settings it
    // was made with even after another handler takes over.
    if (manager) return manager.get();
    TouchInputHandler* handler = INSTANCE();
    if (handler == nullptr) {
        engine::Log::Error(
            "TouchInputHandler: the touch manager was asked for with no live handler; no touch manager");
        return nullptr;
    }
    if (!handler->Settings) {
        engine::Log::Error("TouchInputHandler: the live handler on \"" + handler->Name() +
                           "\" has no settings asset; no touch manager");
        return nullptr;
    }
    manager = std::make_unique<TouchManager>(handler->Settings);
    return manager.get();
}

TouchManager* TouchInputHandler::ExistingManager() {
    return SharedManager().get();
}

void TouchInputHandler::ResetSharedManagerForTests() {
    SharedManager().reset();
}

void TouchInputHandler::OnCreated() {
    if (TouchInputHandler* previous = INSTANCE(); previous != nullptr && previous != this) {
        // The newest handler wins; a second one on the same object takes only the old component.
        if (&previous->Host() == &Host())
            engine::Destroy(*previous);
        else
            engine::Destroy(previous->Host());
    }
    // Set at once, so when the replaced handler is destroyed later its OnDestroyed sees another
    // live handler and leaves this reference alone.
    liveHandler = this;
    if (autoEnabledOnStart) {
        CancelPendingActivation();
        IsInputActive = true;
    }
}

void TouchInputHandler::OnFrame() {
    // A replaced handler lingers until the end of the frame; only the live one drives.
    if (!IsInputActive || INSTANCE() != this) return;
    // Uses ExistingManager so that a frame neither creates the manager nor logs an error when
    // there is none.
    if (TouchManager* manager = ExistingManager()) manager->UpdateTouch();
}

void TouchInputHandler::OnDestroyed() {
    if (INSTANCE() == this) liveHandler.Reset();
}

void TouchInputHandler::Initialise() {
    CancelPendingActivation();
    IsInputActive = true;
}

void TouchInputHandler::SetActive(bool value) {
    CancelPendingActivation();
    IsInputActive = value;
}

// The switch keeps its present value during the delay, and another call restarts the wait.
void TouchInputHandler::SetActiveWithDelay(bool value, float delay) {
    CancelPendingActivation();
    pendingActivation = StartRoutine(DelayedActivation(value, delay));
}

engine::Routine TouchInputHandler::DelayedActivation(bool value, float delay) {
    co_await engine::WaitSeconds{delay};
    // Cleared before SetActive, which would otherwise find this handle and stop the very routine
    // that is running.
    pendingActivation = {};
    SetActive(value);
}

void TouchInputHandler::CancelPendingActivation() {
    if (pendingActivation.IsNull()) return;
    StopRoutine(pendingActivation);
    pendingActivation = {};
}

void TouchInputHandler::SetCursorMode(CursorMode mode) {
    if (!USE_CURSOR_MODE) return;
    // SDL's relative mode hides the cursor and reports motion only, which suits NAV3D; MENU brings
    // the cursor back.
    SDL_SetRelativeMouseMode(mode == CursorMode::NAV3D ? SDL_TRUE : SDL_FALSE);
}

}  // namespace CorvaneTools::TouchInput
