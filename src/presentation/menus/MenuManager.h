#pragma once
// The interface root: registers every menu below it by object name, holds the default transitions,
// the typed list of the game's menus and a counted full-screen input blocker.
//
// One instance for the run: it is kept across scene loads; a second manager is destroyed with its
// object; none is ever created on demand, so Instance() may answer nullptr.
// Registration happens when the component is created, so the menus must be in place by then (a scene
// builder adds them first, or the scene load creates them all together).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/core/singletons/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "presentation/menus/Menu.h"
#include "presentation/menus/MenuList.h"
#include "presentation/menus/Transition.h"

namespace CorvaneTools::Menus {

class MenuManager : public Core::DesignPatterns::Singleton<MenuManager> {
public:
    static constexpr const char* kFullTypeName = "CorvaneTools.Menus.MenuManager";
    static constexpr Core::DesignPatterns::SingletonAttribute kSingletonAttribute{
        Core::DesignPatterns::KeepAcrossLoadsMode::Enable, Core::DesignPatterns::MultipleInstanceMode::Ignore,
        Core::DesignPatterns::AutoCreateMode::Disable, Core::DesignPatterns::DestroyMode::SceneObject};
    static constexpr int kBlockerSortingOrder = 999999;

    std::shared_ptr<Transitions::Transition> transitionIn;
    std::shared_ptr<Transitions::Transition> transitionOut;
    CorvaneTools::Menus::MenuList menuList;

    const std::map<std::string, engine::Ref<Menu>, std::less<>>& Menus() const { return menusInDictionnary; }
    const std::shared_ptr<Transitions::Transition>& TransitionIn() const { return transitionIn; }
    const std::shared_ptr<Transitions::Transition>& TransitionOut() const { return transitionOut; }
    const CorvaneTools::Menus::MenuList& MenuList() const { return menuList; }
    bool IsBlocked() const { return block > 0; }
    bool isBlocked() const { return block > 0; }
    int32_t BlockCount() const { return block; }
    engine::SceneObject* Blocker() const { return blocker.Get(); }

    // A second menu with a registered name is refused with an error; the first stays.
    void AddMenu(Menu& menu);
    void RemoveMenu(Menu& menu);
    // nullptr, with a warning, for a name not registered.
    Menu* GetMenu(std::string_view name) const;

    std::vector<Menu*> DisplayedMenus() const;
    std::vector<Menu*> ShownOrAlmostMenus() const;
    std::vector<Menu*> HiddenOrAlmostMenus() const;

    // Hides every shown or showing menu; the callback runs once, after the last has completed, and
    // at once when there is none.
    void HideAllMenus(std::function<void()> callback);
    void HideAllMenusImmediately();

    void Block();
    // Never below 0; force clears every block.
    void Unblock(bool force = false);

protected:
    void OnCreated() override;

private:
    std::vector<Menu*> MenusWhere(bool (Menu::*test)() const) const;
    void CreateBlocker();

    std::map<std::string, engine::Ref<Menu>, std::less<>> menusInDictionnary;
    std::vector<engine::Ref<Menu>> menusInList;
    engine::Ref<engine::SceneObject> blocker;
    int32_t block = 0;
};

}  // namespace CorvaneTools::Menus
