#pragma once
// The world caption at the top of the world map.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "presentation/menus/Menu.h"

class GameState;

namespace Menus {

class WorldDisplayMenu : public CorvaneTools::Menus::Menu {
public:
    engine::Ref<engine::Text> levelDisplay;
    GameState* gameState = nullptr;

    // "地图{n}" with the world counted over every loop, from 1.
    static std::string Caption(int lastCumulatedWorld);
    void UpdateLevel();

protected:
    void OnShowStart() override { UpdateLevel(); }
};

}  // namespace Menus
