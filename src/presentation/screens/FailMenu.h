#pragma once
// The fail screen: retry the level keeping the world run, or watch a video to retry with
// infinite ammunition. One retry per show.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "presentation/menus/Menu.h"

class GameState;

namespace Menus {

class FailMenu : public CorvaneTools::Menus::Menu {
public:
    GameState* gameState = nullptr;
    engine::Ref<engine::SceneObject> payToContinueButtton;  // not used by code
    engine::Ref<engine::Text> levelTextProgression;
    engine::Ref<engine::SceneObject> retryButton, bonusButton;

    bool Retried() const { return retried; }

    void OnClickRetry();
    void OnClickGetBonusForNextGame();
    void GetBonusForNextGame();

protected:
    void OnShowStart() override;

private:
    void SetButtonsInteractable(bool value);
    bool retried = false;
};

}  // namespace Menus
