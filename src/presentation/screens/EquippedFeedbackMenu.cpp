/*
 * Shows the card of one weapon and lets the player close it. Setup fills in the weapon and picks
 * the equipped or unlocked look; the button then stays dead until the show animation has ended,
 * and pressing it hides the menu.
 */
#include "presentation/screens/EquippedFeedbackMenu.h"

#include "flow/saves/PlayerWorldSave.h"
#include "flow/state/GameState.h"
#include "meta/databases/GameDataBase.h"
#include "presentation/widgets/Bouncer.h"

namespace Menus {

::GameDataBase* EquippedFeedbackMenu::GameDataBase() {
    if (!gameDatabase) gameDatabase = ::GameDataBase::Instance();
    return gameDatabase;
}

void EquippedFeedbackMenu::Setup(WeaponType weapon) {
    weaponType = weapon;
    const bool equipped = gameState && gameState->worldSave && gameState->worldSave->OwnWeapon(weapon);
    if (engine::CanvasGroup* group = equippedCanvasGroup.Get()) group->alpha = equipped ? 1.0f : 0.0f;
    if (engine::CanvasGroup* group = unlockedCanvasGroup.Get()) group->alpha = equipped ? 0.0f : 1.0f;
    ::GameDataBase* database = GameDataBase();
    const WeaponBonus* card = database ? database->weaponBonusDataBase.GetAssetFromType(weapon) : nullptr;
    // Without a card the icon and title keep their earlier content, though the two groups have
    // already switched.
    if (!card) return;
    if (engine::Image* image = icon.Get()) image->sprite = card->icon;
    if (engine::Text* text = rewardText.Get()) text->SetText(card->title);
}

void EquippedFeedbackMenu::Continue() {
    if (engine::Button* button = continueButton.Get()) button->interactable = false;
    Hide();
}

void EquippedFeedbackMenu::OnShowStart() {
    if (engine::Button* button = continueButton.Get()) {
        // The menu is reused and OnShowEnd subscribes at each show. Without this, the third show
        // would run Continue three times per press.
        button->onClick.Clear();
        button->interactable = false;
    }
}

void EquippedFeedbackMenu::OnShowEnd() {
    if (engine::Button* button = continueButton.Get()) {
        button->onClick.Subscribe([this] { Continue(); });
        button->interactable = true;
    }
    if (Bouncer* b = bouncer.Get()) b->BounceOnce();
}

}  // namespace Menus
