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

namespace {

void SetInteractable(std::initializer_list<engine::Button*> buttons, bool value) {
    for (engine::Button* b : buttons)
        if (b) b->interactable = value;
}

void SetAlpha(engine::CanvasGroup* group, float alpha) {
    if (group) group->alpha = alpha;
}

}  // namespace

void StartingWeaponRvMenu::OnShowStart() {
    if (auto* manager = CorvaneTools::Menus::MenuManager::Instance())
        for (const char* name : {"crosshairMenu", "weaponChoiceMenu"})
            if (CorvaneTools::Menus::Menu* menu = manager->GetMenu(name)) menu->Hide();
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

engine::Routine StartingWeaponRvMenu::SkipWait() {
    co_await engine::WaitSeconds{SKIP_WAIT_TIME};
    SetInteractable({skipButton.Get()}, true);
    SetAlpha(skipCanvasGroup.Get(), 1.0f);
}

bool StartingWeaponRvMenu::SkipReady() const {
    const engine::Button* b = skipButton.Get();
    return IsShownOrAlmost() && !given && b && b->interactable;
}

bool StartingWeaponRvMenu::ContinueReady() const {
    const engine::Button* b = continueButton.Get();
    return IsShownOrAlmost() && given && b && b->interactable && b->Host().ActiveInHierarchy();
}

void StartingWeaponRvMenu::WatchRv() {
    if (given || !OfferCanPlayVideo("startingWeaponRvMenu")) return;
    const bool skipWasReady = skipButton.Get() && skipButton.Get()->interactable;
    SetInteractable({skipButton.Get(), getButton.Get()}, false);
    engine::Ref<StartingWeaponRvMenu> self = this;
    const bool accepted = Monetizer::PlayRewardedVideo(
        Monetizer::RewardVideoType::Gift,
        [self] {
            if (StartingWeaponRvMenu* m = self.Get()) m->GetWeapon();
        },
        [self] {
            if (StartingWeaponRvMenu* m = self.Get()) m->Canceled();
        });
    if (!accepted) {
        SetInteractable({getButton.Get()}, true);
        SetInteractable({skipButton.Get()}, skipWasReady);
    }
}

void StartingWeaponRvMenu::Canceled() {
    if (given) return;
    SetInteractable({skipButton.Get(), getButton.Get()}, true);
}

void StartingWeaponRvMenu::GetWeapon() {
    if (given) return;
    given = true;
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
    StopRoutine(waiter);
    SetInteractable({skipButton.Get(), getButton.Get(), continueButton.Get()}, false);
    if (Bouncer* b = iconBouncer.Get()) b->Stop();
    Menu::OnHideStart();
}

}  // namespace Menus
