/*
 * Offers two ways out of a lost level, a plain retry and one paid for with a video. Both end in
 * OnClickRetry, which accepts one press per show and needs a level that has ended. The video path
 * comes back later through a callback, so it checks the same conditions again.
 */
#include "presentation/screens/FailMenu.h"

#include "engine/ui/NumberFormat.h"
#include "engine/ui/Selectable.h"
#include "flow/level/LevelController.h"
#include "flow/levels/WorldData.h"
#include "foundation/core/AssetLoadingList.h"
#include "presentation/screens/RewardedOffer.h"
#include "services/ads/Monetizer.h"
#include "services/analytics/LevelAnalytics.h"

namespace Menus {

void FailMenu::OnShowStart() {
    Menu::OnShowStart();
    retried = false;
    SetButtonsInteractable(true);
    LevelController* level = SceneLevel();
    CorvaneTools::Core::AssetLoadingList* levels =
        level && level->CurrentWorld ? level->CurrentWorld->LevelList() : nullptr;
    const int lastLevel = LevelController::progression ? LevelController::progression->LastLevel() : 0;
    if (engine::Text* t = levelTextProgression.Get())
        t->SetText(engine::FormatText("战役 {0} / {1}<size=80%>\n失败</size>",
                                      {lastLevel + 1, levels ? levels->AssetCount() : 0}));
    LevelAnalytics::SendRewardedVideoEvent(Monetizer::RewardVideoType::Retry, AdsStatus::Proposed);
}

void FailMenu::SetButtonsInteractable(bool value) {
    for (engine::SceneObject* o : {retryButton.Get(), bonusButton.Get()})
        if (o)
            if (engine::Button* b = o->TryGetComponent<engine::Button>()) b->interactable = value;
}

void FailMenu::OnClickRetry() {
    LevelController* level = SceneLevel();
    // A press that reaches the next level's driver (the interface outlives the scene) is not ours.
    if (retried || !level || !level->isEnded) return;
    // Set before the level is touched, so a second press or a late video reward stops at the check
    // above.
    retried = true;
    SetButtonsInteractable(false);
    level->KeepProgression();
    level->Retry();
}

void FailMenu::OnClickGetBonusForNextGame() {
    if (retried || !OfferCanPlayVideo("failMenu")) return;
    // The callback may come after this menu is gone, so it holds a Ref and looks the menu up
    // again.
    engine::Ref<FailMenu> self = this;
    Monetizer::PlayRewardedVideo(Monetizer::RewardVideoType::Retry, [self] {
        if (FailMenu* m = self.Get()) m->GetBonusForNextGame();
    });
}

void FailMenu::GetBonusForNextGame() {
    LevelController* level = SceneLevel();
    // A plain retry may have gone through since the video was asked for; leaving here keeps the
    // ammunition bonus from being set for a run that has already restarted.
    if (retried || !level || !level->isEnded) return;
    if (LevelController::progression) LevelController::progression->SetInfiniteAmmoNextGame();
    OnClickRetry();
}

}  // namespace Menus
