/*
 * Drives one menu through its states and runs its hooks, events and callback in a fixed order. The
 * animated Show and Hide set a passing state, hold the manager's blocker and give the transition a
 * completion that settles the state later; the immediate forms settle it within the call. A
 * transition is looked for in the argument, then in the menu, then in the manager, and when none
 * is found the immediate form takes over.
 */
#include "presentation/menus/Menu.h"

#include "engine/core/SceneObject.h"
#include "presentation/menus/MenuManager.h"

namespace CorvaneTools::Menus {

using Transitions::Transition;

const std::string& Menu::ID() const {
    return Host().Name();
}

void Menu::ShowStart() {
    OnShowStart();
    OnShowStartEvent.Invoke();
}

void Menu::ShowEnd(const std::function<void()>& callback) {
    // The callback comes before the hook and the event, so their listeners already see what it
    // changed.
    if (callback) callback();
    OnShowEnd();
    OnShowEndEvent.Invoke();
}

void Menu::HideStart() {
    OnHideStart();
    OnHideStartEvent.Invoke();
}

void Menu::HideEnd(const std::function<void()>& callback) {
    if (callback) callback();
    OnHideEnd();
    OnHideEndEvent.Invoke();
}

void Menu::Show(std::function<void()> callback, bool closeShownMenus, std::shared_ptr<Transition> transition,
                bool autoBlock) {
    // May be nullptr: then no other menu is hidden, nothing is blocked, and only the argument or
    // the menu's own transition can animate.
    MenuManager* manager = MenuManager::Instance();
    if (closeShownMenus && manager) manager->HideAllMenus({});
    // A menu that was never initialized is still NotInit and takes this path too.
    if (state != States::Hidden) {
        ShowStart();
        ShowEnd(callback);
        return;
    }
    if (!transition) transition = transitionIn;
    if (!transition && manager) transition = manager->TransitionIn();
    if (!transition) {
        ShowImmediately(std::move(callback), false);
        return;
    }
    state = States::Show;
    ShowStart();
    Host().SetActive(true);
    if (autoBlock && manager) manager->Block();
    // The menu or the manager can go before the transition ends, so the completion holds
    // references, which then read nullptr, and no raw pointers.
    engine::Ref<Menu> self(this);
    engine::Ref<MenuManager> blockedBy(autoBlock ? manager : nullptr);
    transition->Play(*this, [self, blockedBy, callback = std::move(callback)] {
        // The blocker is given back even when the menu died during its transition.
        Menu* menu = self.Get();
        // Set before the callback and the hooks, so a Hide called from one of them finds Shown and
        // is accepted.
        if (menu) menu->state = States::Shown;
        if (MenuManager* m = blockedBy.Get()) m->Unblock(false);
        if (menu) menu->ShowEnd(callback);
    });
}

void Menu::ShowImmediately(std::function<void()> callback, bool closeShownMenus) {
    if (closeShownMenus)
        if (MenuManager* manager = MenuManager::Instance()) manager->HideAllMenusImmediately();
    state = States::Shown;
    Host().SetActive(true);
    ShowStart();
    ShowEnd(callback);
}

void Menu::Hide(std::function<void()> callback, std::shared_ptr<Transition> transition, bool autoBlock) {
    if (state != States::Shown) {
        HideStart();
        HideEnd(callback);
        return;
    }
    MenuManager* manager = MenuManager::Instance();
    if (!transition) transition = transitionOut;
    if (!transition && manager) transition = manager->TransitionOut();
    if (!transition) {
        HideImmediately(std::move(callback));
        return;
    }
    state = States::Hide;
    HideStart();
    if (autoBlock && manager) manager->Block();
    engine::Ref<Menu> self(this);
    engine::Ref<MenuManager> blockedBy(autoBlock ? manager : nullptr);
    // The completion keeps its own share of the transition, which it still needs for SetToFrom at
    // the end.
    transition->Play(*this, [self, blockedBy, transition, callback = std::move(callback)] {
        Menu* menu = self.Get();
        if (menu) {
            menu->state = States::Hidden;
            menu->Host().SetActive(false);
            transition->SetToFrom(*menu);  // ready for the next show
        }
        if (MenuManager* m = blockedBy.Get()) m->Unblock(false);
        if (menu) menu->HideEnd(callback);
    });
}

void Menu::HideImmediately(std::function<void()> callback) {
    state = States::Hidden;
    Host().SetActive(false);
    HideStart();
    HideEnd(callback);
}

void Menu::Initialize() {
    // Both branches leave NotInit, without which Show would only run the hooks.
    if (showAtInit) {
        ShowImmediately({}, false);
        return;
    }
    state = States::Hidden;
    Host().SetActive(false);
}

}  // namespace CorvaneTools::Menus
