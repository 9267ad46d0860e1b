#pragma once
// The kill counter, refreshed by the crowd checker's kill event while shown.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "presentation/menus/Menu.h"
#include "presentation/screens/HudLink.h"

namespace Menus {

class KillCountMenu : public CorvaneTools::Menus::Menu {
public:
    engine::Ref<engine::Text> killCount;  // may be empty

    void UpdateKillCount();
    static std::string FormatKills(int kills);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    HudLink killUpdate;
};

}  // namespace Menus
