/*
 * Keeps menus in a map by name and in a list in order of registration, and filters, hides and
 * blocks them as a group. Creation registers the menus found below the object, each entering its
 * first state, and then builds the blocker. Both containers hold references, so the entry of a
 * destroyed menu may remain but reads as nullptr. Block and Unblock count the holders, among them
 * the menus in transition.
 */
#include "presentation/menus/MenuManager.h"

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace CorvaneTools::Menus {

void MenuManager::OnCreated() {
    // Has to run first: the comparison below needs the live instance to be settled.
    Singleton::OnCreated();
    if (MenuManager* live = Instance(); live != this) {
        // Refused: this copy goes with its object.
        if (live != nullptr)
            engine::Log::Warning("MenuManager: one already lives on \"" + live->Host().Name() + "\"; \"" +
                                 Host().Name() + "\" is destroyed");
        return;
    }
    for (Menu* menu : Host().GetComponentsInChildren<Menu>(true)) AddMenu(*menu);
    CreateBlocker();
}

void MenuManager::CreateBlocker() {
    engine::SceneObject& object = engine::SceneObject::Create("Blocker", Host());
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kBlockerSortingOrder;
    object.AddComponent<engine::GraphicRaycaster>();
    auto& image = object.AddComponent<engine::Image>();
    image.color = glm::vec4(0.0f);  // unseen, still catches touches
    object.GetComponent<engine::RectTransform>().Stretch();
    // Inactive to begin with, in step with a block count of 0.
    object.SetActive(false);
    blocker = object;
}

void MenuManager::AddMenu(Menu& menu) {
    const std::string& id = menu.ID();
    // A name whose menu was destroyed is free again; the assignment below replaces the dead
    // reference.
    if (auto it = menusInDictionnary.find(id);
        it != menusInDictionnary.end() && it->second.Get() != nullptr) {
        engine::Log::Error("MenuManager: a menu named \"" + id +
                           "\" is already registered; the second one is ignored");
        return;
    }
    menusInDictionnary[id] = engine::Ref<Menu>(menu);
    menusInList.emplace_back(menu);
    if (auto* rect = menu.Host().TryGetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0.0f, 0.0f});
    // Comes last because it can run show hooks at once, and these then find the menu registered
    // and placed.
    menu.Initialize();
}

void MenuManager::RemoveMenu(Menu& menu) {
    engine::Ref<Menu> ref(menu);
    // Compares the menu as well as the name, so removing a refused duplicate does not unregister
    // the first menu.
    if (auto it = menusInDictionnary.find(menu.ID()); it != menusInDictionnary.end() && it->second == ref)
        menusInDictionnary.erase(it);
    std::erase(menusInList, ref);
}

Menu* MenuManager::GetMenu(std::string_view name) const {
    // The map's std::less<> allows a search by string_view without building a string.
    auto it = menusInDictionnary.find(name);
    Menu* menu = it != menusInDictionnary.end() ? it->second.Get() : nullptr;
    if (menu == nullptr) engine::Log::Warning("MenuManager: no menu named \"" + std::string(name) + "\"");
    return menu;
}

std::vector<Menu*> MenuManager::MenusWhere(bool (Menu::*test)() const) const {
    std::vector<Menu*> out;
    for (const engine::Ref<Menu>& ref : menusInList)
        if (Menu* menu = ref.Get(); menu && (menu->*test)()) out.push_back(menu);
    return out;
}

std::vector<Menu*> MenuManager::DisplayedMenus() const {
    return MenusWhere(&Menu::IsDisplayed);
}
std::vector<Menu*> MenuManager::ShownOrAlmostMenus() const {
    return MenusWhere(&Menu::IsShownOrAlmost);
}
std::vector<Menu*> MenuManager::HiddenOrAlmostMenus() const {
    return MenusWhere(&Menu::IsHiddenOrAlmost);
}

void MenuManager::HideAllMenus(std::function<void()> callback) {
    // Count them all before hiding any: a menu that hides at once must not end the wait early.
    std::vector<engine::Ref<Menu>> shown;
    // Held as references because a hook run by one Hide may destroy another menu, which the loop
    // below then counts as completed.
    for (Menu* menu : ShownOrAlmostMenus()) shown.emplace_back(menu);
    if (shown.empty()) {
        if (callback) callback();
        return;
    }
    auto remaining = std::make_shared<std::size_t>(shown.size());
    auto pending = std::make_shared<std::function<void()>>(std::move(callback));
    auto completeOne = [remaining, pending] {
        // With three menus the counter goes 3, 2, 1, 0 and only the third completion passes this
        // line.
        if (*remaining == 0 || --*remaining != 0 || !*pending) return;
        std::function<void()> run = std::move(*pending);
        *pending = nullptr;
        run();
    };
    for (const engine::Ref<Menu>& ref : shown) {
        if (Menu* menu = ref.Get())
            menu->Hide(completeOne);
        else
            completeOne();
    }
}

void MenuManager::HideAllMenusImmediately() {
    for (Menu* menu : ShownOrAlmostMenus()) menu->HideImmediately({});
}

void MenuManager::Block() {
    ++block;
    if (engine::SceneObject* b = blocker.Get()) b->SetActive(true);
}

void MenuManager::Unblock(bool force) {
    --block;
    // After two Block calls the first Unblock leaves 1 and the blocker stays; the second reaches 0
    // and removes it. A surplus call gives -1, which the next line sets back to 0.
    if (block > 0 && !force) return;
    block = 0;
    if (engine::SceneObject* b = blocker.Get()) b->SetActive(false);
}

}  // namespace CorvaneTools::Menus
