#pragma once
// The level caption with the start button, on the world map.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "presentation/menus/Menu.h"

class GameState;
class ScaleTween;

namespace Menus {

class LevelStartMenu : public CorvaneTools::Menus::Menu {
public:
    engine::Ref<engine::Text> levelDisplay;
    GameState* gameState = nullptr;
    engine::Ref<ScaleTween> buttonStartScaler;
    bool showStartImmediately = false;  // the arsenal sets it when it has closed
    float originalDelay = 0.0f;

    // "战役{level} / {count} ": the level inside its world and the world's level count.
    static std::string Caption(int lastLevel, int levelCount);
    void UpdateLevel();
    void OnClickStart();

protected:
    void OnCreated() override;
    void OnShowStart() override { UpdateLevel(); }
    void OnShowEnd() override;
};

}  // namespace Menus
