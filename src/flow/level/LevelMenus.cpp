/*
 * Keeps the set of displayed menus and journals real changes only, so showing a displayed menu or
 * hiding a hidden one leaves no trace.
 */
#include "flow/level/LevelMenus.h"

void LevelMenus::Show(const std::string& menu) {
    if (!displayed.insert(menu).second) return;
    journal.push_back("+" + menu);
    if (closesItself.count(menu)) closing.insert(menu);
}

void LevelMenus::Hide(const std::string& menu) {
    closing.erase(menu);
    if (displayed.erase(menu)) journal.push_back("-" + menu);
}

void LevelMenus::HideAllMenusImmediately() {
    // A copy, because Hide erases from the displayed set.
    std::vector<std::string> all(displayed.begin(), displayed.end());
    for (const std::string& menu : all) Hide(menu);
}

void LevelMenus::SetButton(const std::string& path, std::function<void()> onClick) {
    buttons[path] = std::move(onClick);
}

bool LevelMenus::Press(const std::string& path) {
    auto it = buttons.find(path);
    // The menu is the part before the first slash; a path without one is taken whole.
    if (it == buttons.end() || !IsDisplayed(path.substr(0, path.find('/')))) return false;
    journal.push_back("press " + path);
    std::function<void()> onClick = it->second;  // the handler may replace the button
    if (onClick) onClick();
    return true;
}

void LevelMenus::OnFrame() {
    // Moved out first, because Hide also erases from closing.
    std::set<std::string> now = std::move(closing);
    closing.clear();
    for (const std::string& menu : now) Hide(menu);
}
