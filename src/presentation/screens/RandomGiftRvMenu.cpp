/*
 * Runs one gift offer from show to hide. Showing resets the widgets, and the end of the show arms
 * the get button and starts the wait that later arms the skip button. A press on get asks for a
 * video, which leads either to GetGift, where the reward is drawn and the screen turns into a
 * result card, or to Canceled, which hands the buttons back. The opened flag separates the two
 * phases: it blocks a second gift and decides which of the two readiness queries can hold.
 */
#include "presentation/screens/RandomGiftRvMenu.h"

#include "engine/core/Random.h"
#include "flow/state/GameState.h"
#include "meta/databases/GameDataBase.h"
#include "meta/reward/RewardAlgorithm.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/RewardedOffer.h"
#include "presentation/widgets/Bouncer.h"
#include "presentation/widgets/StarGrading.h"
#include "services/ads/Monetizer.h"

namespace Menus {

// The shared instance is looked up on first use and kept; while there is none, the next call tries
// again.
GameDataBase* RandomGiftRvMenu::GameDataBaseRef() {
    if (!gameDataBase) gameDataBase = GameDataBase::Instance();
    return gameDataBase;
}

void RandomGiftRvMenu::OnShowStart() {
    HideBattleMenus();
    opened = false;
    lastGift = GiftKind::None;
    // Listeners are subscribed afresh during each show, so the earlier ones must go first, or one
    // press would run its handler twice.
    for (engine::Button* b : {skipButton.Get(), getButton.Get(), closeButton.Get()})
        if (b) b->onClick.Clear();
    SetInteractable({skipButton.Get(), closeButton.Get()}, false);
    if (engine::Button* b = skipButton.Get()) b->Host().SetActive(true);  // a gift opened last time hid it
    if (engine::Button* b = closeButton.Get()) b->Host().SetActive(false);
    SetAlpha(skipCanvasGroup.Get(), 0.0f);
    if (engine::Image* i = giftIcon.Get()) i->SetEnabled(true);
    SetAlpha(rewardCanvasGroup.Get(), 0.0f);
    SetAlpha(getCanvasGroup.Get(), 1.0f);
    SetAlpha(continueCanvasGroup.Get(), 0.0f);
    Menu::OnShowStart();
}

void RandomGiftRvMenu::OnShowEnd() {
    if (engine::Button* b = getButton.Get()) {
        b->onClick.Subscribe([this] { WatchRv(); });
        b->interactable = true;
    }
    if (Bouncer* b = getBouncer.Get()) b->BounceLoop();
    // Only one wait may run at a time, since each one that finishes subscribes Skip.
    StopRoutine(waiter);
    waiter = StartRoutine(SkipWait());
    Menu::OnShowEnd();
}

// The listener, the interactable flag and full alpha arrive together after two seconds. Canceled
// relies on this: it takes an alpha of 1 to mean the wait is over.
engine::Routine RandomGiftRvMenu::SkipWait() {
    co_await engine::WaitSeconds{SKIP_WAIT_TIME};
    if (engine::Button* b = skipButton.Get()) {
        b->onClick.Subscribe([this] { Skip(); });
        b->interactable = true;
    }
    SetAlpha(skipCanvasGroup.Get(), 1.0f);
}

// False during the wait and while a video is pending, since both leave the skip button not
// interactable.
bool RandomGiftRvMenu::SkipReady() const {
    const engine::Button* b = skipButton.Get();
    return IsShownOrAlmost() && !opened && b && b->interactable;
}

bool RandomGiftRvMenu::CloseReady() const {
    const engine::Button* b = closeButton.Get();
    return IsShownOrAlmost() && opened && b && b->interactable && b->Host().ActiveInHierarchy();
}

void RandomGiftRvMenu::WatchRv() {
    if (opened) return;
    WatchOfferVideo(*this, "randomGiftRvMenu", Monetizer::RewardVideoType::Gift, {skipButton.Get(), getButton.Get()},
                    &RandomGiftRvMenu::GetGift, &RandomGiftRvMenu::Canceled);
}

void RandomGiftRvMenu::Canceled() {
    // Once the gift is open, a late cancel must not make the get button pressable again.
    if (opened) return;
    // The skip button only once its wait has given it its listener.
    if (engine::CanvasGroup* g = skipCanvasGroup.Get(); !g || g->alpha >= 1.0f)
        SetInteractable({skipButton.Get()}, true);
    SetInteractable({getButton.Get()}, true);
}

void RandomGiftRvMenu::GetGift() {
    if (opened) return;  // one gift per show
    // Set before the reward is drawn, so a repeated call returns above and grants nothing more.
    opened = true;
    if (engine::Button* b = skipButton.Get()) b->Host().SetActive(false);
    SetAlpha(skipCanvasGroup.Get(), 0.0f);
    if (engine::Image* i = giftIcon.Get()) i->SetEnabled(false);
    SetAlpha(getCanvasGroup.Get(), 0.0f);
    if (Bouncer* b = getBouncer.Get()) b->Stop();
    // A wait still running would otherwise bring the skip group back to full alpha over the opened
    // gift.
    StopRoutine(waiter);
    SetReward();
    if (Bouncer* b = bouncer.Get()) b->BounceOnce();
    if (engine::Button* b = closeButton.Get()) {
        b->interactable = true;
        b->onClick.Clear();
        // Closing goes through Skip, which just locks the buttons and hides; the reward has been
        // dealt with by SetReward already.
        b->onClick.Subscribe([this] { Skip(); });
        b->Host().SetActive(true);
    }
    SetAlpha(continueCanvasGroup.Get(), 1.0f);
}

// Tries a skin, then a weapon level, and falls through to money when the pick is missing or empty,
// is of another kind, or names a weapon the profile has no item for. Without a profile the money
// card still appears, but nothing is credited.
void RandomGiftRvMenu::SetReward() {
    SetAlpha(rewardCanvasGroup.Get(), 1.0f);
    PlayerSave* profile = gameState ? gameState->playerSave.get() : nullptr;
    const GameplayBonus* reward = nullptr;
    if (profile) {
        const RewardPickConfig config = RewardPickConfig::Of({{RewardPickConfig::Priority::LockedSkin},
                                                              {RewardPickConfig::Priority::WeaponUpgrade},
                                                              {RewardPickConfig::Priority::Money}});
        std::optional<RewardList> picked = RewardAlgorithm::PickGlobalReward(1, *profile, config, nullptr);
        if (picked && !picked->empty()) reward = picked->front();
    }
    if (const auto* skin = dynamic_cast<const WeaponSkinBonus*>(reward); skin && profile) {
        lastGift = GiftKind::Skin;
        profile->UnlockWeaponSkin(skin->Skin());
        profile->Save();
        if (StarGrading* s = starGrading.Get()) s->SetActive(false);
        if (engine::Image* i = rewardBackgroundA.Get()) i->color = skin->titleBkgColor;
        if (engine::Image* i = rewardBackgroundB.Get()) i->color = skin->bkgColor;
        if (engine::Text* t = rewardText.Get()) t->SetText(skin->Title());
        if (engine::Text* t = rewardDescription.Get()) t->SetText("New skin");
        if (engine::Image* i = rewardIcon.Get()) i->sprite = skin->Icon();
        return;
    }
    if (const auto* weapon = dynamic_cast<const WeaponBonus*>(reward); weapon && profile) {
        if (WeaponItem* item = profile->GetWeaponItemByType(weapon->weaponType)) {
            lastGift = GiftKind::Weapon;
            item->level += 1;
            profile->Save();
            if (StarGrading* s = starGrading.Get()) {
                s->SetActive(true);
                // The level has already been raised, so an item that was at level 2 is graded 3.
                s->SetGrade(item->level);
            }
            // The database entry for the weapon type supplies the colours, title and icon when
            // there is one; otherwise the picked bonus describes itself.
            const WeaponBonus* card = weapon;
            if (GameDataBase* db = GameDataBaseRef())
                if (const WeaponBonus* entry = db->weaponBonusDataBase.GetAssetFromType(weapon->weaponType))
                    card = entry;
            if (engine::Image* i = rewardBackgroundA.Get()) i->color = card->bkgColor;
            if (engine::Image* i = rewardBackgroundB.Get()) i->color = card->titleBkgColor;
            if (engine::Text* t = rewardText.Get()) t->SetText(card->Title());
            if (engine::Text* t = rewardDescription.Get()) t->SetText("New weapon");
            if (engine::Image* i = rewardIcon.Get()) i->sprite = card->Icon();
            return;
        }
    }
    // Always whole thousands: a draw of 3 gives 3000, shown as "+3 000".
    const int money = 1000 * engine::Random::Range(1, 6);
    lastGift = GiftKind::Money;
    if (profile) profile->GainMoney(money, PlayerSave::EconomyLocation::Gift);
    SetMoneyCard(money);
}

void RandomGiftRvMenu::SetMoneyCard(int money) {
    if (StarGrading* s = starGrading.Get()) s->SetActive(false);
    // The zero vector also clears alpha, so both backgrounds turn fully transparent.
    for (engine::Image* i : {rewardBackgroundA.Get(), rewardBackgroundB.Get()})
        if (i) i->color = glm::vec4(0.0f);
    if (engine::Text* t = rewardText.Get()) t->SetText("");
    if (engine::Text* t = rewardDescription.Get()) t->SetText(SpacedMoneyText(money));
    if (engine::Image* i = rewardIcon.Get()) i->sprite = currencySprite;
}

void RandomGiftRvMenu::Skip() {
    // Locked before hiding, so a press during the hide finds no usable button.
    SetInteractable({skipButton.Get(), getButton.Get(), closeButton.Get()}, false);
    Hide();
}

void RandomGiftRvMenu::OnHideStart() {
    if (Bouncer* b = getBouncer.Get()) b->Stop();
    // Hiding can begin before the two seconds are up; the wait must not arm the skip button on a
    // closing menu.
    StopRoutine(waiter);
    Menu::OnHideStart();
}

}  // namespace Menus
