/*
 * Connects the arsenal's screen to the show and hide steps of a menu. Showing positions the
 * preview, hides the other open menus and remembers them, then builds the arsenal; the first slot
 * is selected once the show ends. Hiding drops the preview at the start and reopens the remembered
 * menus at the end. Close also runs the tutorial's callback and moves the game start state from
 * Arsenal back to WorldMap.
 */
#include "presentation/screens/ArsenalMenu.h"

#include "engine/core/Find.h"
#include "engine/ui/RectTransform.h"
#include "flow/level/GameStartHandler.h"
#include "flow/level/LevelController.h"
#include "meta/arsenal/ArsenalUI.h"
#include "meta/arsenal/SkinSelector.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/CurrencyMenu.h"
#include "presentation/screens/EquippedFeedbackMenu.h"
#include "presentation/screens/ShowArsenalMenu.h"
#include "services/analytics/LevelAnalytics.h"
#include "services/ads/Monetizer.h"

namespace Menus {

namespace {

void SetGameStartState(GameStartHandler::GameStartState state) {
    if (GameStartHandler* g = engine::FindFirst<GameStartHandler>()) g->SetState(state);
}

}  // namespace

// Each link is checked on its own, so a missing arsenal does not keep the feedback menu from
// getting the state. The raw pointer is handed on as given, null included.
void ArsenalMenu::SetGameState(GameState* state) {
    if (ArsenalUI* a = arsenal.Get()) {
        a->gameState = state;
        if (ArsenalSelection* overview = a->selectionOverview.Get())
            if (SkinSelector* skins = overview->skinSelector.Get()) skins->gameState = state;
    }
    if (auto* menus = CorvaneTools::Menus::MenuManager::Instance())
        if (EquippedFeedbackMenu* feedback = menus->menuList.equippedFeedbackMenu.Get()) feedback->gameState = state;
}

void ArsenalMenu::SetActiveCloseButton(bool value) {
    if (engine::SceneObject* button = closeButton.Get()) button->SetActive(value);
}

void ArsenalMenu::OnShowStart() {
    ArsenalUI* a = arsenal.Get();
    Arsenal3DPreview* preview = arsenalSkinPreview.Get();
    if (a)
        if (ArsenalSelection* overview = a->selectionOverview.Get())
            if (SkinSelector* skins = overview->skinSelector.Get()) skins->arsenal3DPreview = preview;
    if (preview) {
        // An interface anchor's place is its rect's, in interface pixels.
        if (engine::SceneObject* anchor = previewPosition.Get()) {
            glm::vec3 at = anchor->Position();
            if (auto* rect = anchor->TryGetComponent<engine::RectTransform>()) at = glm::vec3(rect->WorldRect().Center(), 0.0f);
            preview->SetPosition(at);
        }
        preview->SetActive(true);
    }
    SetGameStartState(GameStartHandler::GameStartState::Arsenal);
    // Starts a fresh list, so a menu remembered by an earlier show is not reopened by this one's
    // hide.
    menuToReopenWhenHidden.clear();
    if (auto* menus = CorvaneTools::Menus::MenuManager::Instance()) {
        const CorvaneTools::Menus::Menu* currency = menus->menuList.currencyMenu.Get();
        for (const auto& [name, ref] : menus->Menus()) {
            CorvaneTools::Menus::Menu* menu = ref.Get();
            if (!menu || menu == this || menu == currency || !menu->IsShownOrAlmost()) continue;
            menuToReopenWhenHidden.emplace_back(menu);
            menu->HideImmediately();
        }
    }
    SetActiveCloseButton(true);
    if (a) {
        // Set before BuildArsenal so the arsenal can already use it while building. It holds a
        // Ref, not this, because the arsenal keeps the callback and may call it after the menu is
        // gone.
        a->setActiveCloseButton = [self = engine::Ref<ArsenalMenu>(this)](bool value) {
            if (ArsenalMenu* m = self.Get()) m->SetActiveCloseButton(value);
        };
        a->BuildArsenal();
        // Reads OnBoardingTuto here, so the flag must be set before the menu is shown.
        a->SetActiveHandButtonTuto(OnBoardingTuto);
    }
    LevelAnalytics::SendRewardedVideoEvent(Monetizer::RewardVideoType::ArsenalUpgrade, AdsStatus::Proposed);
}

void ArsenalMenu::OnShowEnd() {
    if (ArsenalUI* a = arsenal.Get()) {
        a->SelectFirstSlot();
        a->RefreshCost(0.0f);
    }
}

void ArsenalMenu::OnHideStart() {
    if (Arsenal3DPreview* preview = arsenalSkinPreview.Get()) preview->SetActive(false);
}

void ArsenalMenu::OnHideEnd() {
    // The list is moved out first, so a Show that touches the member cannot disturb the loop.
    std::vector<engine::Ref<CorvaneTools::Menus::Menu>> reopen = std::move(menuToReopenWhenHidden);
    menuToReopenWhenHidden.clear();
    for (const auto& ref : reopen)
        if (CorvaneTools::Menus::Menu* menu = ref.Get()) menu->Show();
    if (LevelController* level = engine::FindFirst<LevelController>()) level->RefreshWeapons();
}

void ArsenalMenu::Close() {
    Hide();
    // The exchange empties the callback before calling it, so it runs once and may store a
    // successor. Outside the tutorial a stored callback stays where it is.
    if (OnBoardingTuto)
        if (std::function<void()> done = std::exchange(CloseAfterOnBoarding, {})) done();
    OnBoardingTuto = false;
    if (auto* menus = CorvaneTools::Menus::MenuManager::Instance())
        if (auto* button = menus->menuList.showArsenalMenu.Get()) button->Show();
    SetGameStartState(GameStartHandler::GameStartState::WorldMap);
}

}  // namespace Menus
