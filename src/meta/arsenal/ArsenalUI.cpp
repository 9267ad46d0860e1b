/*
 * Runs the weapon grid, the overview of the selected weapon, the random upgrade and the unlock by
 * rewarded videos. BuildArsenal makes a card per weapon asset from the profile, and a press on a
 * card goes through OnSelection to SelectSlot, which fills the overview. An upgrade, paid by money
 * or video, goes through UpgradeRandom and RandomRoutine to FinalPick, which stores the new level.
 * Two flags hold the upgrade buttons off during the roll, and RefreshCost combines them with money
 * and card levels, so it has to follow any change to these.
 */
#include "meta/arsenal/ArsenalUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "flow/saves/PlayerSave.h"
#include "flow/saves/PlayerWorldSave.h"
#include "flow/state/GameState.h"
#include "meta/arsenal/SkinSelector.h"
#include "meta/databases/GameDataBase.h"
#include "meta/ratchet/IncrementalStat.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/CurrencyMenu.h"
#include "presentation/screens/EquippedFeedbackMenu.h"
#include "presentation/widgets/Bouncer.h"
#include "presentation/widgets/PressWidgets.h"
#include "presentation/widgets/StarGrading.h"
#include "presentation/widgets/LayoutTweaks.h"
#include "services/ads/Monetizer.h"
#include "services/ads/RewardedDisplay.h"

namespace {

const char* Bool(bool value) { return value ? "True" : "False"; }

// Parts of a card are optional: a reference that yields no object is skipped.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool value) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(value);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

PlayerSave* Profile(GameState* state) { return state ? state->playerSave.get() : nullptr; }

}  // namespace

// [SECTION] ArsenalSlot

void ArsenalSlot::OnCreated() {
    if (engine::Button* b = button.Get()) b->onClick.Subscribe([this] { OnClick(); });
}

void ArsenalSlot::Setup(ArsenalUI& arsenal, const WeaponAsset& asset, bool isUnlocked, int level,
                        bool newSkinAvailable, int watchedVideos) {
    // UpgradeTo runs Setup again on a live card. Without dropping the previous subscription, one
    // press would select the card once per Setup.
    if (selectionToken) OnSelection.Unsubscribe(selectionToken);
    // The handler holds a reference instead of a plain pointer, so a press after the arsenal is
    // destroyed does nothing.
    engine::Ref<ArsenalUI> owner = &arsenal;
    selectionToken = OnSelection.Subscribe([owner](ArsenalSlot* slot) {
        if (ArsenalUI* a = owner.Get()) a->SelectSlot(*slot);
    });
    // Only the address is kept, so the asset has to outlive the card.
    currentAsset = &asset;
    currentAssetLevel = level;
    unlocked = isUnlocked;
    SetText(title, asset.title);
    if (engine::Image* i = icon.Get()) i->sprite = asset.weaponIcon;
    if (engine::Button* b = button.Get()) b->interactable = isUnlocked;
    if (StarGrading* stars = starGrade.Get()) stars->SetGrade(level);
    SetActive(notification, newSkinAvailable);
    // This also guarantees a divisor above zero for the gauge below. With 2 of 5 videos watched
    // the text reads "2 / 5" and the fill is 0.4.
    const bool videoUnlock = !isUnlocked && asset.rvNeededToUnlock > 0;
    SetActive(rvUnlockGauge, videoUnlock);
    if (engine::Button* watch = rvWatchButton.Get()) {
        watch->Host().SetActive(videoUnlock);
        // Cleared before subscribing, so a repeated Setup leaves one handler and a press starts
        // one video.
        watch->onClick.Clear();
        watch->interactable = videoUnlock;
        if (videoUnlock) watch->onClick.Subscribe([this] { WatchRv(); });
    }
    if (videoUnlock) {
        SetText(rvUnlockCountText, engine::FormatText("{0} / {1}", {watchedVideos, asset.rvNeededToUnlock}));
        if (engine::Image* fill = rvUnlockFiller.Get())
            fill->fillAmount = std::clamp(static_cast<float>(watchedVideos) / asset.rvNeededToUnlock, 0.0f, 1.0f);
    }
    SetActive(locker, !isUnlocked);
    weaponType = asset.weaponType;
}

void ArsenalSlot::OnClick() {
    OnSelection.Invoke(this);
    Highlight(true);
}

void ArsenalSlot::WatchRv() {
    // Disabled before the event, not after it: StartWatchRvToUnlock enables the button again from
    // inside the event when the video is refused, and disabling it later would undo that. It also
    // stops a second press from asking for another video.
    if (engine::Button* watch = rvWatchButton.Get()) watch->interactable = false;
    OnWatchRv.Invoke(this);
}

void ArsenalSlot::ReenableWatchButton() {
    if (engine::Button* watch = rvWatchButton.Get()) watch->interactable = true;
}

void ArsenalSlot::Highlight(bool value) {
    highlighted = value;
    SetActive(highlight, value);
}

engine::Routine ArsenalSlot::PlayHighlightPingpong(float duration) {
    Highlight(true);
    co_await engine::WaitSeconds{duration};
    Highlight(false);
}

void ArsenalSlot::HighlightBrievly(float duration) {
    // The routine runs on the card itself, so the caller does not wait for the light to go out.
    StartRoutine(PlayHighlightPingpong(duration));
}

void ArsenalSlot::UpgradeTo(ArsenalUI& arsenal, const WeaponAsset& asset, int level, bool newSkinAvailable) {
    // An upgraded card belongs to an owned weapon, so it is set up as unlocked with no videos to
    // count, which also hides the lock and the gauge.
    Setup(arsenal, asset, true, level, newSkinAvailable, 0);
    Highlight(true);
    if (SqueezeOnClick* s = squeezer.Get()) s->OnClick();
}

void ArsenalSlot::EnableButton(bool value) {
    if (engine::Button* b = button.Get()) b->SetEnabled(value);
}

void ArsenalSlot::Bounce() {
    if (Bouncer* b = bouncer.Get()) b->BounceOnce();
}

void ArsenalSlot::SetActiveNotification(bool value) {
    SetActive(notification, value);
}

// [SECTION] ArsenalSelection

void ArsenalSelection::Setup(const WeaponAsset& asset, bool isUnlocked, int level) {
    currentAsset = &asset;
    currentAssetLevel = level;
    unlocked = isUnlocked;
    SetText(title, asset.title);
    if (SkinSelector* skins = skinSelector.Get()) skins->Setup(asset.weaponType);
    // A locked weapon shows the stats of its first level. Without stats for the level, the three
    // texts keep their previous content.
    const WeaponUpgrade* stats = asset.GetUpgrade(isUnlocked ? level : 0);
    if (stats) {
        SetText(damage, engine::FormatNumber(stats->damage, "0"));
        SetText(reloadTime, engine::FormatNumber(stats->reloadCooldown, "0.#"));
        SetText(ammoCount, engine::FormatNumber(stats->magasineSize, "0"));
    }
    // Levels count from 0 in the data and from 1 on screen, so level 0 is shown as 1.
    SetText(weaponlevelText, "等级" + engine::FormatNumber(level + 1, "0"));
    if (StarGrading* stars = starGrading.Get()) stars->SetGrade(level);
}

void ArsenalSelection::PlayUpgrade() {
    SkinSelector* skins = skinSelector.Get();
    if (!skins) return;
    if (engine::Image* image = skins->mainImage.Get()) {
        engine::SceneObject& object = image->Host();
        // The scale is reset first, so an upgrade that follows while the icon is still enlarged
        // does not start from the larger size. The two yoyo loops grow it to 1.2 and bring it
        // back, 0.2 seconds each way.
        object.SetLocalScale(glm::vec3(1.0f));
        engine::TweenLocalScale(engine::Tweens::Main(), object, glm::vec3(1.2f), 0.2f)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
    if (Arsenal3DPreview* preview = skins->arsenal3DPreview.Get()) preview->PlayUpgrade();
}

// [SECTION] ArsenalUI: grid

void ArsenalUI::OnEnabled() {
    if (PlayerSave* profile = Profile(gameState))
        currencyUpdates = engine::Subscribe(profile->OnCurrencyUpdate, [this](float delay) { RefreshCost(delay); });
}

void ArsenalUI::OnDisabled() {
    // Ending the subscription stops price refreshes while disabled. A video already playing is not
    // cancelled: its callback carries its own weapon, so clearing these fields does not lose the
    // reward.
    currencyUpdates.Reset();
    watchingRvForSlot.Reset();
    watchingRvForWeapon = WeaponType::Gatling;
}

void ArsenalUI::BuildArsenal() {
    // The weapon whose unlock video is on: found again among the new cards.
    std::optional<WeaponType> beingUnlocked;
    // Read before the cards are destroyed below, because the reference points at one of them.
    if (ArsenalSlot* watching = watchingRvForSlot.Get()) beingUnlocked = watching->weaponType;
    watchingRvForSlot.Reset();

    engine::SceneObject* container = slotContainer.Get();
    // The loop waits for the child count to fall, so destruction has to be immediate; a deferred
    // one would leave the count unchanged and the loop endless. Old cards must also be gone before
    // new ones are added, or they would be counted in the sibling order.
    if (container)
        while (container->ChildCount() > 0) engine::DestroyImmediate(container->Child(container->ChildCount() - 1));
    loadedSlots.clear();

    GameDataBase* database = GameDataBase::Instance();
    PlayerSave* profile = Profile(gameState);
    if (!database || !profile || !container || !slotTemplate) {
        engine::Log::Warning("Arsenal: no weapon database, profile or card container; the grid stays empty");
    } else {
        const std::vector<WeaponType> owned = profile->GetUnlockWeaponList();
        for (const WeaponAsset* asset : database->weaponDataBase.GetAllAssets()) {
            const WeaponType type = asset->weaponType;
            const bool isUnlocked = std::find(owned.begin(), owned.end(), type) != owned.end();
            // A weapon may have no record in the profile, so the skin marker below tests the
            // pointer first.
            const WeaponItem* record = profile->GetWeaponItemByType(type);
            ArsenalSlot& slot = slotTemplate(*container);
            slot.Host().SetName("Slot_" + engine::EnumText(type));  // a path of its own for every card
            slot.Setup(*this, *asset, isUnlocked, isUnlocked ? profile->GetHighestWeaponLevelOf(type) : 0,
                       record && record->recentlyUnlockSkin, isUnlocked ? 0 : profile->GetWatchedRvsToUnlock(type));
            // Subscribed here and not in Setup, since Setup also runs on upgrades and would add a
            // second handler to the same card.
            slot.OnWatchRv.Subscribe([this](ArsenalSlot* s) { StartWatchRvToUnlock(s); });
            loadedSlots.emplace_back(slot);
            // An empty optional equals no weapon, so nothing bounces on a plain rebuild. After a
            // video, the new card of that weapon becomes the scroll target and bounces.
            if (beingUnlocked == type) {
                watchingRvForSlot = slot;
                slot.Bounce();
            }
        }
        // Locked weapons after every unlocked one, keeping their order.
        for (const engine::Ref<ArsenalSlot>& ref : loadedSlots)
            if (ArsenalSlot* s = ref.Get(); s && !s->unlocked) s->Host().SetSiblingIndex(INT_MAX);
    }

    if (GridLayoutTweaker* tweaker = container ? container->TryGetComponent<GridLayoutTweaker>() : nullptr) {
        engine::Ref<ArsenalUI> self = this;
        // Scrolling depends on the grid's columns and cell size, so with a tweaker present it
        // waits for the end of the tweak. The callback is assigned before Refresh so that an end
        // reached during that call is not missed.
        tweaker->AtTweakEnd = [self] {
            if (ArsenalUI* a = self.Get()) a->SetScrollPosition();
        };
        tweaker->Refresh(true);
    } else {
        SetScrollPosition();
    }
    disableMoneyButtonDuringRoll = disableRvButtonDuringRoll = false;
    // Follows the clearing of the flags and the filling of loadedSlots, as it reads both.
    RefreshCost(0.0f);
    SelectFirstSlot();
}

// 1 is the top of the list and 0 the bottom. Ten cards in 3 columns make (10 + 2) / 3 = 4 rows;
// the card at index 7 is in row 2, which gives 1 - 2/3, about 0.33. With a single row there is
// nothing to scroll and the division by rows - 1 would be by zero.
float ArsenalUI::ScrollPositionFor(int siblingIndex, int slotCount, int columns) {
    columns = std::max(columns, 1);
    const int rows = (std::max(slotCount, 0) + columns - 1) / columns;
    if (rows <= 1) return 1.0f;
    const int q = std::clamp(siblingIndex / columns, 0, rows - 1);
    return 1.0f - static_cast<float>(q) / static_cast<float>(rows - 1);
}

void ArsenalUI::ScrollTo(const ArsenalSlot& slot) {
    engine::ScrollRect* view = scroller.Get();
    if (!view) return;
    const int columns = grid.Get() ? grid.Get()->constraintCount : 1;
    // Uses the sibling index, not the place in loadedSlots: locked cards were moved to the end of
    // the container while the list kept the database order.
    const float y = ScrollPositionFor(slot.Host().SiblingIndex(), static_cast<int>(loadedSlots.size()), columns);
    view->SetNormalizedPosition({view->HorizontalNormalizedPosition(), y});
}

void ArsenalUI::SetScrollPosition() {
    // The content is as tall as its rows, so the scroll range is the grid's.
    engine::GridLayoutGroup* g = grid.Get();
    engine::SceneObject* container = slotContainer.Get();
    if (auto* rect = container ? container->TryGetComponent<engine::RectTransform>() : nullptr; rect && g) {
        // Gaps lie only between rows. Four rows of 200 with spacing 10 and padding 20 above and
        // below need 800 + 30 + 40 = 870.
        const int columns = std::max(g->constraintCount, 1);
        const int rows = (static_cast<int>(loadedSlots.size()) + columns - 1) / columns;
        const float height = static_cast<float>(rows) * g->cellSize.y +
                             static_cast<float>(std::max(rows - 1, 0)) * g->spacing.y + g->padding.top +
                             g->padding.bottom;
        rect->SetSizeDelta({rect->SizeDelta().x, height});
    }
    if (ArsenalSlot* watching = watchingRvForSlot.Get()) {
        ScrollTo(*watching);
    } else if (engine::ScrollRect* view = scroller.Get()) {
        view->SetNormalizedPosition({view->HorizontalNormalizedPosition(), 1.0f});
    }
}

ArsenalSlot* ArsenalUI::SlotOf(WeaponType weapon) const {
    for (const engine::Ref<ArsenalSlot>& ref : loadedSlots)
        if (ArsenalSlot* s = ref.Get(); s && s->weaponType == weapon) return s;
    return nullptr;
}

void ArsenalUI::SelectFirstSlot() {
    if (loadedSlots.empty()) return;
    // The list is in database order, so this is the first weapon asset, locked or not; a locked
    // card can be selected this way although its button cannot be pressed.
    if (ArsenalSlot* first = loadedSlots.front().Get()) SelectSlot(*first);
}

void ArsenalUI::SelectSlot(ArsenalSlot& slot) {
    // Clearing every other card keeps one highlight at a time, whatever was lit before.
    for (const engine::Ref<ArsenalSlot>& ref : loadedSlots)
        if (ArsenalSlot* s = ref.Get(); s && s != &slot) s->Highlight(false);
    slot.Highlight(true);
    // Hides the marker on the card only; the profile's recentlyUnlockSkin is not changed here.
    slot.SetActiveNotification(false);
    if (slot.currentAsset) SetupOverview(*slot.currentAsset, slot.unlocked, slot.currentAssetLevel);
}

void ArsenalUI::SetupOverview(const WeaponAsset& asset, bool isUnlocked, int level) {
    if (ArsenalSelection* overview = selectionOverview.Get()) overview->Setup(asset, isUnlocked, level);
}

void ArsenalUI::SetActiveHandButtonTuto(bool value) {
    SetActive(handButtonTuto, value);
}

void ArsenalUI::EnableAllSlotButtons(bool value) {
    // Switches the enabled state and leaves interactable alone, which holds whether the weapon is
    // locked. Switching back on after a roll therefore does not open locked cards.
    for (const engine::Ref<ArsenalSlot>& ref : loadedSlots)
        if (ArsenalSlot* s = ref.Get())
            if (engine::Button* b = s->button.Get()) b->SetEnabled(value);
}

// [SECTION] ArsenalUI: price and buttons

int ArsenalUI::GetUpgradeCost() const {
    const PlayerSave* profile = Profile(gameState);
    // Without a cost curve or a profile the price is 0. The level on the curve is the profile's
    // count of upgrades, which the money path raises and the video path does not.
    if (!upgradeIncrementalCost || !profile) return 0;
    return CorvaneTools::Ratchet::IncrementalStat::CostToInt(
        upgradeIncrementalCost->GetCostAtLevel(profile->upgradeCount));
}

void ArsenalUI::OnRefreshCostValue() {
    // The stored value is the one displayed, compared with the player's money and later charged,
    // so the three agree until the next refresh.
    upgradeCost = GetUpgradeCost();
    SetText(cost_txt, engine::FormatNumber(upgradeCost, "0"));
}

void ArsenalUI::SetButtonInteractable(ButtonExtension* button, bool state) {
    if (!button) return;
    button->SetInteractable(state);
    if (RewardedDisplay* rewarded = button->Host().TryGetComponent<RewardedDisplay>()) {
        // The override takes the opposite of the wanted state, and is set before the availability
        // is passed on so that the display already knows it.
        rewarded->SetOverrideDisableButtonInteraction(!state);
        rewarded->ChangeAvailability(Monetizer::IsRewardedVideoAvailable());
    }
}

void ArsenalUI::RefreshCost(float /*delay*/) {
    OnRefreshCostValue();
    const PlayerSave* profile = Profile(gameState);
    const bool enoughMoney = profile && profile->Money() >= upgradeCost;
    bool upgradable = false;
    // One owned card below the maximum level is enough. The levels are those held by the cards, so
    // a card must be set up again after an upgrade before this runs.
    for (const engine::Ref<ArsenalSlot>& ref : loadedSlots)
        if (const ArsenalSlot* s = ref.Get(); s && s->unlocked && s->currentAssetLevel <= PlayerSave::kMaxWeaponLevel - 1)
            upgradable = true;
    engine::Log::Info(engine::FormatText("enough money ({0}), remainasset ({1}), disable for roll ({2})",
                                         {Bool(enoughMoney), Bool(upgradable), Bool(!disableMoneyButtonDuringRoll)}));
    SetButtonInteractable(upgradeRandomWithMoneyBt.Get(), enoughMoney && upgradable && !disableMoneyButtonDuringRoll);
    SetButtonInteractable(upgradeRandomWithRvBt.Get(), upgradable && !disableRvButtonDuringRoll);
}

bool ArsenalUI::IsUpgradeAvailable() const {
    // Works from the profile alone, so it can answer before any card exists. A recently unlocked
    // skin counts by itself; otherwise both the money and a weapon below the maximum level are
    // needed.
    const PlayerSave* profile = Profile(gameState);
    if (!profile) return false;
    for (const WeaponItem& item : profile->unlockedWeapons)
        if (item.recentlyUnlockSkin) return true;
    if (profile->Money() < GetUpgradeCost()) return false;
    for (const WeaponItem& item : profile->unlockedWeapons)
        if (item.level <= PlayerSave::kMaxWeaponLevel - 1) return true;
    return false;
}

// [SECTION] ArsenalUI: the random upgrade

void ArsenalUI::UpgradeRandomWithMoney() {
    PlayerSave* profile = Profile(gameState);
    if (!profile || RollRunning()) return;
    // Payment comes first: when it fails, neither the counter nor the roll has been touched.
    if (!profile->PayMoney(upgradeCost, PlayerSave::EconomyLocation::ArsenalUpgrade, false)) return;
    if (auto* menus = CorvaneTools::Menus::MenuManager::Instance())
        if (Menus::CurrencyMenu* currency = menus->menuList.currencyMenu.Get()) {
            // The burst starts from the centre of the pressed button, or from the default point
            // when the button or its rectangle is missing.
            glm::vec2 at = Menus::CurrencyMenu::DefaultBurstPoint();
            if (ButtonExtension* b = upgradeRandomWithMoneyBt.Get())
                if (auto* rect = b->Host().TryGetComponent<engine::RectTransform>()) at = rect->WorldRect().Center();
            currency->Pay(at);
        }
    // Raised before the roll, whose RefreshCost then shows the next price. The test avoids integer
    // overflow at the largest count.
    if (profile->upgradeCount < INT_MAX) ++profile->upgradeCount;
    UpgradeRandom();
}

void ArsenalUI::UpgradeRandomWithRv() {
    if (RollRunning()) return;
    engine::Ref<ArsenalUI> self = this;
    Monetizer::PlayRewardedVideo(Monetizer::RewardVideoType::ArsenalUpgrade, [self] {
        // Checked again because a roll may have begun while the video played; starting another
        // would cut it off.
        if (ArsenalUI* a = self.Get(); a && !a->RollRunning()) a->UpgradeRandom();
    });
}

std::vector<ArsenalSlot*> ArsenalUI::ConcernedSlots() const {
    std::vector<ArsenalSlot*> concerned;
    PlayerSave* profile = Profile(gameState);
    if (!profile) return concerned;
    const std::vector<WeaponType> owned = profile->GetUnlockWeaponList();
    for (const engine::Ref<ArsenalSlot>& ref : loadedSlots) {
        ArsenalSlot* s = ref.Get();
        if (!s || std::find(owned.begin(), owned.end(), s->weaponType) == owned.end()) continue;
        // Levels are taken from the profile, so a card leaves the draw once its weapon reaches the
        // maximum.
        if (profile->GetHighestWeaponLevelOf(s->weaponType) < PlayerSave::kMaxWeaponLevel) concerned.push_back(s);
    }
    return concerned;
}

void ArsenalUI::UpgradeRandom() {
    PlayerSave* profile = Profile(gameState);
    const std::vector<ArsenalSlot*> concerned = ConcernedSlots();
    // The winner is settled here, before any animation; the blinking that follows has no influence
    // on it.
    ArsenalSlot* final = concerned.empty()
                             ? nullptr
                             : concerned[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(concerned.size())))];
    // A new profile's first upgrade goes to the Gatling, when the roll may pick it at all.
    if (profile && profile->GetHighestWeaponLevelOf(WeaponType::Gatling) == 0)
        for (ArsenalSlot* s : concerned)
            if (s->weaponType == WeaponType::Gatling) final = s;
    // The routine outlives this call and cards can be destroyed meanwhile, so it receives
    // references instead of plain pointers.
    std::vector<engine::Ref<ArsenalSlot>> refs(concerned.begin(), concerned.end());
    engine::Log::Info("upgrade random");
    // Set before RefreshCost, which turns both upgrade buttons off because of them.
    disableMoneyButtonDuringRoll = disableRvButtonDuringRoll = true;
    RefreshCost(0.0f);
    EnableAllSlotButtons(false);
    SetActiveHandButtonTuto(false);
    if (setActiveCloseButton) setActiveCloseButton(false);
    StopRoutine(roll);
    roll = StartRoutine(RandomRoutine(std::move(refs), engine::Ref<ArsenalSlot>(final)));
}

engine::Routine ArsenalUI::RandomRoutine(std::vector<engine::Ref<ArsenalSlot>> concerned,
                                         engine::Ref<ArsenalSlot> final) {
    for (const engine::Ref<ArsenalSlot>& ref : loadedSlots)
        if (ArsenalSlot* s = ref.Get()) s->Highlight(false);
    if (concerned.empty()) {
        disableMoneyButtonDuringRoll = disableRvButtonDuringRoll = false;
        RefreshCost(0.0f);
        if (setActiveCloseButton) setActiveCloseButton(true);
        co_return;
    }
    std::vector<engine::Ref<ArsenalSlot>> sequence;
    // A single candidate needs its own path: the loop below redraws until the card differs from
    // the previous one, which could never happen with one card.
    if (concerned.size() == 1) {
        sequence.push_back(concerned.front());
    } else {
        int previous = -1;
        for (int i = 0; i < randomSelectionCount; ++i) {
            // Starting from the previous index forces at least one draw. At first that is -1,
            // which no draw returns, so the first card is accepted at once.
            int pick = previous;
            while (pick == previous) pick = engine::Random::Range(0, static_cast<int>(concerned.size()));
            sequence.push_back(concerned[static_cast<std::size_t>(pick)]);
            previous = pick;
        }
    }
    // Each card is lit for as long as the routine waits, so the light moves from card to card; 10
    // steps of 0.2 seconds take about 2 seconds. The last card lit need not be the winner.
    for (const engine::Ref<ArsenalSlot>& ref : sequence) {
        if (ArsenalSlot* s = ref.Get()) s->HighlightBrievly(delayBetweenRandomAttempt);
        co_await engine::WaitSeconds{delayBetweenRandomAttempt};
    }
    co_await FinalPick(final);
}

engine::Routine ArsenalUI::FinalPick(engine::Ref<ArsenalSlot> final) {
    ArsenalSlot* slot = final.Get();
    PlayerSave* profile = Profile(gameState);
    if (slot && slot->currentAsset && profile) {
        const WeaponType weapon = slot->weaponType;
        // Read before the profile is written below. Candidates were below the maximum when the
        // roll began, so one more level stays within it.
        const int next = profile->GetHighestWeaponLevelOf(weapon) + 1;
        const WeaponItem* record = profile->GetWeaponItemByType(weapon);
        slot->UpgradeTo(*this, *slot->currentAsset, next, record && record->recentlyUnlockSkin);
        EnableAllSlotButtons(true);
        // Selecting fills the overview with the new level, so it comes after UpgradeTo has updated
        // the card and before PlayUpgrade animates the overview.
        SelectSlot(*slot);
        if (ArsenalSelection* overview = selectionOverview.Get()) overview->PlayUpgrade();
        profile->UnlockWeapon(weapon, next);
        profile->Save();
    } else {
        EnableAllSlotButtons(true);
    }
    // The buttons stay blocked for one more frame, until the flags fall and RefreshCost works out
    // their state again.
    co_await engine::NextFrame{};
    disableMoneyButtonDuringRoll = disableRvButtonDuringRoll = false;
    RefreshCost(0.0f);
    // Looked up again, since the card may have been destroyed during the wait and the earlier
    // pointer would then dangle.
    if (ArsenalSlot* s = final.Get()) ScrollTo(*s);
    if (setActiveCloseButton) setActiveCloseButton(true);
}

// [SECTION] ArsenalUI: unlock by videos

void ArsenalUI::StartWatchRvToUnlock(ArsenalSlot* slot) {
    if (!slot) return;
    // Remembered so that the rebuild after the video can find this weapon's new card, scroll to it
    // and bounce it.
    watchingRvForSlot = slot;
    watchingRvForWeapon = slot->weaponType;
    // The video pays the weapon it was started for, whatever was pressed meanwhile.
    const WeaponType weapon = slot->weaponType;
    engine::Ref<ArsenalUI> self = this;
    const bool accepted = Monetizer::PlayRewardedVideo(Monetizer::RewardVideoType::UnlockWeapon, [self, weapon] {
        if (ArsenalUI* a = self.Get()) a->HasWatchedRvToUnlock(weapon);
    });
    if (!accepted) slot->ReenableWatchButton();  // nothing was asked of the player: nothing changes
}

void ArsenalUI::HasWatchedRvToUnlock(WeaponType weapon) {
    PlayerSave* profile = Profile(gameState);
    GameDataBase* database = GameDataBase::Instance();
    const WeaponAsset* asset = database ? database->weaponDataBase.GetAssetFromType(weapon) : nullptr;
    if (!profile || !asset) return;
    // Taken before the count changes, so the unlock happens once: with 3 videos needed, the third
    // gives watched 3 and unlocks, while a later one finds the weapon owned.
    const bool wasUnlocked = profile->OwnWeapon(weapon);
    const int watched = profile->IncrementWatchedRvToUnlock(weapon);
    const bool unlockedNow = !wasUnlocked && watched >= asset->rvNeededToUnlock;
    if (unlockedNow) {
        profile->UnlockWeapon(weapon, 0);
        // A new weapon joins the current run only while the run holds fewer than four. The game
        // state is known to exist here, because the profile was reached through it.
        if (PlayerWorldSave* run = gameState->worldSave.get(); run && run->GetUnlockWeaponList().size() < 4) {
            run->UnlockWeapon(weapon);
            run->Save();
        }
    }
    // Saved even without an unlock, so that the watched video is kept; the rebuild then reads the
    // new count and ownership from the profile.
    profile->Save();
    BuildArsenal();
    if (auto* menus = CorvaneTools::Menus::MenuManager::Instance())
        if (Menus::EquippedFeedbackMenu* feedback = menus->menuList.equippedFeedbackMenu.Get()) {
            // The menu is prepared after each counted video but shown only when that video
            // unlocked the weapon.
            feedback->Setup(weapon);
            if (unlockedNow) feedback->Show();
        }
}
