#pragma once
// The level caption alone ("战役{level} / {count} "), as the level-start menu writes it. No step of
// the level's flow shows it; it is there for whoever wants the caption without the start button.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "presentation/menus/Menu.h"

class GameState;

namespace Menus {

class LevelProgressionMenu : public CorvaneTools::Menus::Menu {
public:
    engine::Ref<engine::Text> levelDisplay;
    GameState* gameState = nullptr;

    void UpdateLevel();

protected:
    void OnShowStart() override { UpdateLevel(); }
};

}  // namespace Menus
