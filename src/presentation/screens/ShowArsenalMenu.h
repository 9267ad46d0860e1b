#pragma once
// The arsenal button on the world map, with its "!" when an upgrade is within reach and the
// on-boarding hand.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "presentation/menus/Menu.h"

namespace Menus {

class ShowArsenalMenu : public CorvaneTools::Menus::Menu {
public:
    engine::Ref<engine::SceneObject> notificationPanel;
    engine::Ref<engine::Text> notificationCountText;
    engine::Ref<engine::SceneObject> tutoHandAnim;
    engine::Ref<engine::SceneObject> tutoBackground;
    bool OnBoardingTuto = false;  // set by the level driver

    // The arsenal answers whether an upgrade can be bought; without it, no notification.
    static inline std::function<bool()> isUpgradeAvailable;

    void EnableNotification(bool value, int count = 0);
    void CheckNotification();
    void SetActiveTuto(bool value);
    void OpenArsenal();

protected:
    void OnShowStart() override;
};

}  // namespace Menus
