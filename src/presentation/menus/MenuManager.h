#pragma once
// The interface root, as far as start-up uses it: kept for the whole run, found in the
// scenes (never created on demand), a copy in a later scene loses its object.
#include "foundation/core/singletons/Singleton.h"

namespace CorvaneTools::Menus {

class MenuManager : public Core::DesignPatterns::Singleton<MenuManager> {
public:
    static constexpr const char* kFullTypeName = "CorvaneTools.Menus.MenuManager";
    static constexpr Core::DesignPatterns::SingletonAttribute kSingletonAttribute{
        Core::DesignPatterns::KeepAcrossLoadsMode::Enable, Core::DesignPatterns::MultipleInstanceMode::Ignore,
        Core::DesignPatterns::AutoCreateMode::Disable, Core::DesignPatterns::DestroyMode::SceneObject};

    // Hides every shown menu at once; there are no menus yet, so it only counts the calls.
    void HideAllMenusImmediately() { ++hideAllCount; }
    int HideAllCount() const { return hideAllCount; }

private:
    int hideAllCount = 0;
};

}  // namespace CorvaneTools::Menus
