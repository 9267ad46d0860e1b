#pragma once
// A screen or head-up panel shown and hidden through five states, optionally animated by a
// transition. Its object is active while it is displayed. In the immediate forms the object is
// activated before the show hooks and deactivated before the hide hooks; in the animated show the
// start hook runs before the activation, in the animated hide the end hook after the deactivation.
// Calls that do not apply to the current state (Show while not hidden, Hide while not shown) change
// nothing but still run the hooks and the callback at once: a menu still showing stays shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "presentation/menus/Body.h"
#include "presentation/menus/Transition.h"

namespace CorvaneTools::Menus {

class Menu : public engine::Component {
public:
    enum class States : int32_t { NotInit = 0, Hidden = 1, Hide = 2, Shown = 3, Show = 4 };

    std::shared_ptr<Transitions::Transition> transitionIn;   // may be empty: the manager's
    std::shared_ptr<Transitions::Transition> transitionOut;  // may be empty: the manager's
    bool showAtInit = false;
    engine::Ref<CorvaneTools::Menus::Body> body;

    engine::Event<> OnShowStartEvent;
    engine::Event<> OnShowEndEvent;
    engine::Event<> OnHideStartEvent;
    engine::Event<> OnHideEndEvent;

    const std::string& ID() const;  // the object's name, the registration key
    States State() const { return state; }
    CorvaneTools::Menus::Body* Body() const { return body.Get(); }
    bool IsDisplayed() const { return state > States::Hidden; }
    bool IsShownOrAlmost() const { return state == States::Shown || state == States::Show; }
    bool IsHiddenOrAlmost() const { return state == States::Hidden || state == States::Hide; }

    // autoBlock: the manager's input blocker is held while the transition runs.
    void Show(std::function<void()> callback = {}, bool closeShownMenus = false,
              std::shared_ptr<Transitions::Transition> transition = nullptr, bool autoBlock = true);
    void ShowImmediately(std::function<void()> callback = {}, bool closeShownMenus = false);
    void Hide(std::function<void()> callback = {},
              std::shared_ptr<Transitions::Transition> transition = nullptr, bool autoBlock = true);
    void HideImmediately(std::function<void()> callback = {});

    // Called once by the manager at registration: shown at once with showAtInit, else hidden.
    virtual void Initialize();

protected:
    virtual void OnShowStart() {}
    virtual void OnShowEnd() {}
    virtual void OnHideStart() {}
    virtual void OnHideEnd() {}

private:
    void ShowStart();
    void ShowEnd(const std::function<void()>& callback);
    void HideStart();
    void HideEnd(const std::function<void()>& callback);

    States state = States::NotInit;
};

}  // namespace CorvaneTools::Menus
