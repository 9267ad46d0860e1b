#pragma once
// The menus the level loop shows, by their names in the menu list, until the interface's
// screens exist: each is displayed or not, and holds the buttons the loop needs, pressed by
// path ("levelStartMenu/StartButton"). A menu marked closing hides itself one frame after
// showing (offers with no video to watch). Everything shown or hidden is journaled.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class LevelMenus : public engine::Component {
public:
    void Show(const std::string& menu);
    void Hide(const std::string& menu);
    void ShowImmediately(const std::string& menu) { Show(menu); }
    void HideImmediately(const std::string& menu) { Hide(menu); }
    void HideAllMenusImmediately();
    bool IsDisplayed(const std::string& menu) const { return displayed.count(menu) > 0; }
    const std::set<std::string>& Displayed() const { return displayed; }

    // A button of a menu; a press while its menu is hidden does nothing and answers false.
    void SetButton(const std::string& path, std::function<void()> onClick);
    bool Press(const std::string& path);
    void SetClosesItself(const std::string& menu) { closesItself.insert(menu); }

    std::vector<std::string> journal;  // "+menu", "-menu", "press path"

protected:
    void OnFrame() override;

private:
    std::set<std::string> displayed;
    std::set<std::string> closesItself;
    std::set<std::string> closing;
    std::map<std::string, std::function<void()>> buttons;
};
