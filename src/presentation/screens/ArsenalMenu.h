#pragma once
// The arsenal screen: hosts the arsenal (grid, overview, upgrades, unlocks) over the world map.
// While it shows, every other shown menu but the money panel is hidden, and shown again once
// the arsenal has finished hiding.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "presentation/menus/Menu.h"

class Arsenal3DPreview;
class ArsenalUI;
class GameState;

namespace Menus {

class ArsenalMenu : public CorvaneTools::Menus::Menu {
public:
    engine::Ref<ArsenalUI> arsenal;
    engine::Ref<engine::SceneObject> closeButton;
    engine::Ref<engine::SceneObject> previewPosition;
    std::vector<engine::Ref<CorvaneTools::Menus::Menu>> menuToReopenWhenHidden;
    engine::Ref<Arsenal3DPreview> arsenalSkinPreview;
    std::function<void()> CloseAfterOnBoarding;  // one-shot
    bool OnBoardingTuto = false;

    // The run's game state for the arsenal, its skin selector and the unlock card.
    void SetGameState(GameState* state);
    void SetActiveCloseButton(bool value);
    void Close();

protected:
    void OnShowStart() override;
    void OnShowEnd() override;
    void OnHideStart() override;
    void OnHideEnd() override;
};

}  // namespace Menus
