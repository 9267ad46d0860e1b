#include "presentation/screens/BossRewardMenu.h"

#include "engine/ui/Selectable.h"
#include "flow/level/LevelController.h"
#include "flow/state/GameState.h"
#include "presentation/screens/RewardedOffer.h"

namespace Menus {

void BossRewardMenu::OnShowStart() {
    Menu::OnShowStart();
    continued = false;
    for (engine::Button* b : Host().GetComponentsInChildren<engine::Button>()) b->interactable = true;
}

void BossRewardMenu::OnClickContinue() {
    if (continued || !IsShownOrAlmost()) return;
    continued = true;
    for (engine::Button* b : Host().GetComponentsInChildren<engine::Button>()) b->interactable = false;
    if (gameState) gameState->SaveAll();
    if (LevelController* level = SceneLevel()) level->ContinueAfterVictory();
}

}  // namespace Menus
