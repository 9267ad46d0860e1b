/*
 * Offers one weapon for a video and shows it as equipped once given. Showing resets the widgets,
 * the end of the show enables the get button and starts the wait for skip, and the video ends in
 * GetWeapon or Canceled. The given flag marks the change from offer to result, so the weapon is
 * granted once per show and only one readiness query can hold at a time.
 */
#include "presentation/screens/StartingWeaponRvMenu.h"

#include "flow/state/GameState.h"
#include "meta/databases/GameDataBase.h"
#include "meta/databases/WeaponAsset.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/RewardedOffer.h"
#include "presentation/widgets/Bouncer.h"
#include "presentation/widgets/HudSprites.h"
#include "services/ads/Monetizer.h"

namespace Menus {

void StartingWeaponRvMenu::OnShowStart() {
    HideBattleMenus();
    given = false;
    SetAlpha(continueCanvasGroup.Get(), 0.0f);
    SetAlpha(getCanvasGroup.Get(), 1.0f);
    SetAlpha(skipCanvasGroup.Get(), 0.0f);
    SetAlpha(equippedCanvasGroup.Get(), 0.0f);
    // A weapon given last time hid these.
    for (engine::Button* b : {getButton.Get(), skipButton.Get()})
        if (b) b->Host().SetActive(true);
    if (engine::Button* b = continueButton.Get()) b->Host().SetActive(false);
    const WeaponAsset* asset = nullptr;
    if (GameDataBase* db = GameDataBase::Instance()) asset = db->weaponDataBase.GetAssetFromType(weaponType);
    // The asset's own icon is preferred; a missing asset or an empty icon name falls back to the
    // HUD sprite for the type.
    if (engine::Image* i = weaponIcon.Get())
        i->sprite = asset && !asset->weaponIcon.empty() ? asset->weaponIcon : HudSprites::WeaponIcon(weaponType);
    if (engine::Text* t = weaponText.Get()) t->SetText(asset ? asset->title : "");
    Menu::OnShowStart();
}

void StartingWeaponRvMenu::OnShowEnd() {
    StopRoutine(waiter);
    waiter = StartRoutine(SkipWait());
    SetInteractable({getButton.Get()}, true);
    if (Bouncer* b = getBouncer.Get()) b->BounceLoop();
    Menu::OnShowEnd();
}

// Full alpha on the skip group also tells Canceled that the wait is over.
engine::Routine StartingWeaponRvMenu::SkipWait() {
    co_await engine::WaitSeconds{SKIP_WAIT_TIME};
    SetInteractable({skipButton.Get()}, true);
    SetAlpha(skipCanvasGroup.Get(), 1.0f);
}

bool StartingWeaponRvMenu::SkipReady() const {
    const engine::Button* b = skipButton.Get();
    return IsShownOrAlmost() && !given && b && b->interactable;
}

// Continue exists for the player only after the weapon was given, so its object must be active as
// well as interactable.
bool StartingWeaponRvMenu::ContinueReady() const {
    const engine::Button* b = continueButton.Get();
    return IsShownOrAlmost() && given && b && b->interactable && b->Host().ActiveInHierarchy();
}

void StartingWeaponRvMenu::WatchRv() {
    if (given) return;
    WatchOfferVideo(*this, "startingWeaponRvMenu", Monetizer::RewardVideoType::Gift,
                    {skipButton.Get(), getButton.Get()}, &StartingWeaponRvMenu::GetWeapon,
                    &StartingWeaponRvMenu::Canceled);
}

void StartingWeaponRvMenu::Canceled() {
    // A cancel that arrives after the weapon was given must not re-enable the offer's buttons.
    if (given) return;
    // The skip button only once its wait has shown it.
    if (engine::CanvasGroup* g = skipCanvasGroup.Get(); !g || g->alpha >= 1.0f) SetInteractable({skipButton.Get()}, true);
    SetInteractable({getButton.Get()}, true);
}

void StartingWeaponRvMenu::GetWeapon() {
    if (given) return;
    // Set before the unlocks, so a repeated call can't save or unlock again.
    given = true;
    // The weapon goes into both the player's and the world's save, and each is written at once.
    // Without a game state the screen still moves on to its equipped view, but nothing is
    // unlocked.
    if (gameState) {
        gameState->playerSave->UnlockWeapon(weaponType, 0);
        gameState->playerSave->Save();
        gameState->worldSave->UnlockWeapon(weaponType);
        gameState->worldSave->Save();
    }
    if (Bouncer* b = getBouncer.Get()) b->Stop();
    if (engine::Button* b = getButton.Get()) b->Host().SetActive(false);
    SetAlpha(getCanvasGroup.Get(), 0.0f);
    if (engine::Button* b = skipButton.Get()) b->Host().SetActive(false);
    SetAlpha(skipCanvasGroup.Get(), 0.0f);
    if (Bouncer* b = iconBouncer.Get()) b->BounceLoop();
    SetAlpha(equippedCanvasGroup.Get(), 1.0f);
    SetAlpha(continueCanvasGroup.Get(), 1.0f);
    if (engine::Button* b = continueButton.Get()) {
        b->Host().SetActive(true);
        b->interactable = true;
    }
}

void StartingWeaponRvMenu::Skip() { Hide(); }

void StartingWeaponRvMenu::OnHideStart() {
    // Stopped before the buttons are locked; a wait finishing during the hide would make skip
    // pressable again.
    StopRoutine(waiter);
    SetInteractable({skipButton.Get(), getButton.Get(), continueButton.Get()}, false);
    if (Bouncer* b = iconBouncer.Get()) b->Stop();
    Menu::OnHideStart();
}

}  // namespace Menus
