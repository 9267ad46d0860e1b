#pragma once
// The scene's touch switch. It creates the process-wide TouchManager on first use (from
// its settings asset) and drives it every frame while IsInputActive is on. A newer handler
// replaces the live one (the old one's scene object goes); the manager stays for the run.
#include <memory>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "foundation/touch/TouchManager.h"
#include "foundation/touch/TouchManagerSettings.h"

namespace CorvaneTools::TouchInput {

class TouchInputHandler : public engine::Component {
public:
    enum class CursorMode { NAV3D = 0, MENU = 1 };

    // Both take effect in OnCreated, so pass them here (or set them on an inactive host).
    explicit TouchInputHandler(std::shared_ptr<TouchManagerSettings> settings = nullptr,
                               bool autoEnabledOnStart = false);

    // The live handler, or nullptr.
    static TouchInputHandler* INSTANCE();
    // The shared manager, made from INSTANCE's settings on first access. Without a live
    // handler with settings it logs why and answers nullptr; a later access tries again.
    static TouchManager* TOUCH_MANAGER();
    // The manager if it exists; never creates one.
    static TouchManager* ExistingManager();

    // Cancels a pending delayed activation and turns input on. The game starter calls it.
    virtual void Initialise();
    virtual void ResetControls() {}
    // Cancels a pending delayed activation, then sets the switch.
    void SetActive(bool value);
    // Cancels a pending delayed activation; after `delay` seconds of game time, SetActive(value).
    void SetActiveWithDelay(bool value, float delay);

    static inline bool USE_CURSOR_MODE = false;  // nothing sets it; cursor locking stays off
    static void SetCursorMode(CursorMode mode);

    // Forgets the shared manager (the next access makes a new one). For tests only, after
    // the runtime reset, when no listener is subscribed any more.
    static void ResetSharedManagerForTests();

    bool IsInputActive = false;
    std::shared_ptr<TouchManagerSettings> Settings;
    bool autoEnabledOnStart = false;

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Routine DelayedActivation(bool value, float delay);
    void CancelPendingActivation();

    engine::RoutineHandle pendingActivation;
};

}  // namespace CorvaneTools::TouchInput
