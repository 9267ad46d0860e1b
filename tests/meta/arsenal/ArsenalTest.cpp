// The arsenal as the game builds it: the grid, the upgrade roll and its eligibility, unlocks by
// videos across launches, and the skin selector.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/LevelInterface.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/DataFolder.h"
#include "engine/data/TempFolder.h"
#include "flow/state/GameState.h"
#include "meta/arsenal/ArsenalUI.h"
#include "meta/arsenal/SkinSelector.h"
#include "meta/databases/GameDataBase.h"
#include "meta/ratchet/IncrementalStat.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/ArsenalMenu.h"
#include "presentation/screens/CurrencyMenu.h"
#include "presentation/screens/EquippedFeedbackMenu.h"
#include "presentation/screens/LevelStartMenu.h"
#include "presentation/screens/ShowArsenalMenu.h"
#include "presentation/widgets/PressWidgets.h"
#include "services/ads/RewardedDisplay.h"
#include "presentation/widgets/WidgetTestSupport.h"

namespace {

// Builds the whole level interface and takes the menu out of the MenuManager, so the tests drive
// the same widgets and connections as the game does.
class ArsenalTest : public widgettest::WidgetTest {
protected:
    // The order matters: the folder override precedes LoadAll so that saves are read from the
    // temporary folder, and the interface is built before its menus are looked up. The menu gets
    // the game state before any test opens it.
    void SetUp() override {
        WidgetTest::SetUp();
        engine::DataFolder::SetOverride(data.path);
        GameDataBase::UseDefault();
        state = std::make_unique<GameState>();
        state->LoadAll();
        content::BuildLevelInterface();
        menus = CorvaneTools::Menus::MenuManager::Instance();
        ASSERT_NE(menus, nullptr);
        menu = menus->menuList.arsenalMenu.Get();
        ASSERT_NE(menu, nullptr);
        menu->SetGameState(state.get());
        arsenal = menu->arsenal.Get();
        ASSERT_NE(arsenal, nullptr);
        engine::Random::InitState(7);
    }
    // The base teardown runs while the game state and the folder override are still in place; both
    // the state and the folder go away later, with the fixture's members.
    void TearDown() override {
        WidgetTest::TearDown();
        engine::DataFolder::SetOverride({});
    }

    PlayerSave& Profile() { return *state->playerSave; }
    // Shows the menu without its transition, then runs two frames so the widgets have updated
    // before a test reads them.
    void Open() {
        menu->ShowImmediately();
        Frames(2);
    }
    bool MoneyButtonOn() const {
        return arsenal->upgradeRandomWithMoneyBt.Get()->Host().GetComponent<engine::Button>().interactable;
    }
    // The video button's own state; its rewarded display also greys it while no video is ready.
    bool VideoButtonOn() const {
        // The display answers whether it wants the button disabled, so the result is negated.
        return !arsenal->upgradeRandomWithRvBt.Get()->Host().GetComponent<RewardedDisplay>().OverrideDisableButtonInteraction();
    }
    // Runs a roll to its end.
    void Roll() {
        // Called directly, as after a watched video, so no money is taken and the paid upgrade
        // count stays as it is.
        arsenal->UpgradeRandom();
        // The limit of 600 frames turns a roll that never ends into a failure and not a hang. A
        // failing ASSERT returns only from this helper, and the calling test goes on.
        for (int i = 0; i < 600 && arsenal->RollRunning(); ++i) Frames(1);
        ASSERT_FALSE(arsenal->RollRunning());
    }

    // Declared first so that the folder outlives the game state.
    test::TempFolder data;
    // Held by pointer so that a test can replace it with a fresh one to play a second launch.
    std::unique_ptr<GameState> state;
    CorvaneTools::Menus::MenuManager* menus = nullptr;
    Menus::ArsenalMenu* menu = nullptr;
    ArsenalUI* arsenal = nullptr;
};

// The position is 1 at the top and 0 at the bottom: 1 - row / (rows - 1). Card 3 of 9 in 3 columns
// is in row 1 of 3, which gives 0.5; card 6 of 10 in 2 columns is in row 3 of 5, which gives 0.25.
// A single row or an empty grid answers 1, as the division would be by zero.
TEST(ArsenalScroll, RowOfACardFromTheTop) {
    struct Case {
        int index, slots, columns;
        float expected;
    } const cases[] = {
        {0, 9, 3, 1.0f},  {3, 9, 3, 0.5f},  {8, 9, 3, 0.0f},
        {4, 5, 3, 0.0f},   // two rows: 5 cards over 3 columns, not 1 - 1 / (3 - 1)
        {2, 3, 3, 1.0f},   // one row
        {0, 1, 1, 1.0f},   // one card
        {6, 10, 2, 0.25f}, // five rows
        {0, 0, 3, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ArsenalUI::ScrollPositionFor(c.index, c.slots, c.columns), c.expected)
            << c.index << " of " << c.slots << " in " << c.columns;
}

TEST_F(ArsenalTest, OpeningBuildsOneCardPerWeaponWithLockedOnesLast) {
    Open();
    ASSERT_EQ(arsenal->loadedSlots.size(), 9u);
    engine::SceneObject& container = *arsenal->slotContainer.Get();
    // Once set it stays set, so any unlocked card found after the first locked one fails, wherever
    // it sits in the grid.
    bool seenLocked = false;
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        const ArsenalSlot* slot = container.Child(i).TryGetComponent<ArsenalSlot>();
        ASSERT_NE(slot, nullptr);
        if (!slot->unlocked) seenLocked = true;
        EXPECT_FALSE(seenLocked && slot->unlocked) << "an unlocked card after a locked one at " << i;
    }
    // The overview shows the first card, the Cannon at level 1.
    ArsenalSelection& overview = *arsenal->selectionOverview.Get();
    EXPECT_EQ(overview.currentAsset->weaponType, WeaponType::Cannon);
    // Levels are stored from 0 and shown from 1.
    EXPECT_EQ(overview.weaponlevelText.Get()->GetText(), "等级1");
    EXPECT_TRUE(arsenal->loadedSlots.front().Get()->IsHighlighted());
    // Reopening rebuilds the same grid.
    menu->HideImmediately();
    Open();
    // Nine and not eighteen: the cards of the first opening are gone from the container.
    EXPECT_EQ(container.ChildCount(), 9u);
}

TEST_F(ArsenalTest, AWeaponMissingFromTheDatabaseIsLeftOut) {
    auto& weapons = GameDataBase::Instance()->weaponDataBase.assets;
    // Removed before the menu opens, because the grid is built from the database at that point.
    std::erase_if(weapons, [](const WeaponAsset& w) { return w.weaponType == WeaponType::Laser; });
    ASSERT_EQ(weapons.size(), 8u);
    Open();
    EXPECT_EQ(arsenal->loadedSlots.size(), 8u);
    EXPECT_EQ(arsenal->SlotOf(WeaponType::Laser), nullptr);
    Roll();  // the others still upgrade, with the preview's sparks
    const Arsenal3DPreview* preview = menu->arsenalSkinPreview.Get();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->upgradeFx.Get(), nullptr);
    EXPECT_TRUE(preview->upgradeFx.Get()->IsPlaying());
    int levels = 0;
    for (const WeaponType w : Profile().GetUnlockWeaponList()) levels += Profile().GetHighestWeaponLevelOf(w);
    // Starting from level 0 everywhere, a sum of 1 proves that exactly one weapon was raised and
    // that the missing one did not swallow the roll.
    EXPECT_EQ(levels, 1);
}

// The buttons and the availability answer differ on purpose. The roll takes unlocked weapons only,
// so the buttons go off once those are at level 9, while availability still counts locked weapons
// below it. Availability also needs enough money: a video on offer does not set it.
TEST_F(ArsenalTest, ButtonsFollowMoneyAndTheWeaponsLeftToUpgrade) {
    Open();
    const int cost = arsenal->GetUpgradeCost();
    ASSERT_GT(cost, 0);
    struct Case {
        const char* what;
        // Used as a flag: 0 gives no money and any other value gives exactly the cost, so the
        // affordable case also checks that having just enough is sufficient.
        int money;
        int unlockedLevel;  // of every unlocked weapon
        int lockedLevel;    // of every locked weapon
        bool moneyOn, videoOn, available;
    } const cases[] = {
        {"poor", 0, 0, 0, false, true, false},
        {"affordable", 1, 0, 0, true, true, true},
        {"all unlocked at the top, locked ones below", 1, 9, 8, false, false, true},
        {"everything at the top", 1, 9, 9, false, false, false},
    };
    for (const Case& c : cases) {
        Profile().SetMoney(c.money ? cost : 0);
        for (WeaponItem& item : Profile().unlockedWeapons) item.level = item.isUnlocked ? c.unlockedLevel : c.lockedLevel;
        // The levels were changed directly on the profile, so the arsenal is rebuilt before its
        // buttons are read.
        arsenal->BuildArsenal();
        EXPECT_EQ(MoneyButtonOn(), c.moneyOn) << c.what;
        EXPECT_EQ(VideoButtonOn(), c.videoOn) << c.what;
        EXPECT_EQ(arsenal->IsUpgradeAvailable(), c.available) << c.what;
    }
    // A new skin to look at is a reason to come whatever the money.
    Profile().SetMoney(0);
    // Holds with no money and every weapon at the top, which is how the last case left the
    // profile.
    Profile().GetWeaponItemByType(WeaponType::Bow)->recentlyUnlockSkin = true;
    EXPECT_TRUE(arsenal->IsUpgradeAvailable());
}

// The price depends on how many upgrades were paid for: the first costs the curve's value at 0,
// the next its value at 1.
TEST_F(ArsenalTest, PayingRaisesTheCountAndThePriceFollowsTheCurve) {
    Open();
    const int first = arsenal->GetUpgradeCost();
    Profile().SetMoney(first * 3);
    // The money was changed behind the open menu, so the cost display and its button are refreshed
    // by hand.
    arsenal->RefreshCost(0.0f);
    ASSERT_TRUE(MoneyButtonOn());
    arsenal->UpgradeRandomWithMoney();
    EXPECT_TRUE(arsenal->RollRunning());
    // During a roll both upgrade buttons are off and the close button is hidden, so a second roll
    // cannot be started from them and the menu cannot be closed by its button.
    EXPECT_FALSE(MoneyButtonOn());
    EXPECT_FALSE(VideoButtonOn());
    EXPECT_FALSE(menu->closeButton.Get()->ActiveSelf());
    // The payment and the count are settled when the roll starts and not when it ends. From three
    // times the price, twice the price remains.
    EXPECT_EQ(Profile().upgradeCount, 1);
    EXPECT_EQ(Profile().Money(), first * 2);
    for (int i = 0; i < 600 && arsenal->RollRunning(); ++i) Frames(1);
    EXPECT_TRUE(menu->closeButton.Get()->ActiveSelf());
    EXPECT_EQ(arsenal->upgradeCost,
              CorvaneTools::Ratchet::IncrementalStat::CostToInt(arsenal->upgradeIncrementalCost->GetCostAtLevel(1)));
    EXPECT_GT(arsenal->upgradeCost, first);
    // A video upgrade leaves the count and the price.
    const int price = arsenal->upgradeCost;
    Roll();
    EXPECT_EQ(Profile().upgradeCount, 1);
    EXPECT_EQ(arsenal->upgradeCost, price);
}

// The roll is random, yet on a profile without upgrades it must land on the Gatling, so the other
// two starting weapons stay at 0.
TEST_F(ArsenalTest, TheFirstUpgradeOfANewProfileGoesToTheGatling) {
    Open();
    Roll();
    EXPECT_EQ(Profile().GetHighestWeaponLevelOf(WeaponType::Gatling), 1);
    EXPECT_EQ(Profile().GetHighestWeaponLevelOf(WeaponType::Cannon) + Profile().GetHighestWeaponLevelOf(WeaponType::Nuke), 0);
    // Persisted: a second launch reads the level.
    GameState again;
    again.LoadAll();
    EXPECT_EQ(again.playerSave->GetHighestWeaponLevelOf(WeaponType::Gatling), 1);
}

TEST_F(ArsenalTest, TheGatlingRuleLeavesAMaxedOrLockedGatlingAlone) {
    // The Gatling cannot be upgraded (locked here): the roll picks among the others.
    Profile().GetWeaponItemByType(WeaponType::Gatling)->isUnlocked = false;
    Open();
    Roll();
    // Which of the two wins depends on the draw, so only their sum is fixed.
    const int others = Profile().GetHighestWeaponLevelOf(WeaponType::Cannon) +
                       Profile().GetHighestWeaponLevelOf(WeaponType::Nuke);
    EXPECT_EQ(others, 1);
    EXPECT_EQ(Profile().GetHighestWeaponLevelOf(WeaponType::Gatling), 0);
}

// With one candidate the roll has nothing to alternate between, and it must still finish and raise
// that weapon, here from 4 to 5. The overview then shows the winner.
TEST_F(ArsenalTest, ASingleUpgradableWeaponIsRolledOnceAndUpgraded) {
    for (WeaponItem& item : Profile().unlockedWeapons) item.level = 9;
    Profile().GetWeaponItemByType(WeaponType::Nuke)->level = 4;
    Open();
    // These are the cards a roll may land on; weapons already at level 9 are not among them.
    ASSERT_EQ(arsenal->ConcernedSlots().size(), 1u);
    Roll();
    EXPECT_EQ(Profile().GetHighestWeaponLevelOf(WeaponType::Nuke), 5);
    EXPECT_EQ(arsenal->selectionOverview.Get()->currentAsset->weaponType, WeaponType::Nuke);
}

TEST_F(ArsenalTest, UnlockVideosAreCountedAcrossLaunches) {
    const WeaponAsset* trap = GameDataBase::Instance()->weaponDataBase.GetAssetFromType(WeaponType::TrapGun);
    ASSERT_NE(trap, nullptr);
    const int need = trap->rvNeededToUnlock;
    // At least two videos are needed for the first launch to count one without unlocking the
    // weapon.
    ASSERT_GE(need, 2);
    Open();
    Menus::EquippedFeedbackMenu& feedback = *menus->menuList.equippedFeedbackMenu.Get();
    // Launch 1: every video but the last.
    for (int i = 0; i < need - 1; ++i) arsenal->HasWatchedRvToUnlock(WeaponType::TrapGun);
    EXPECT_FALSE(feedback.IsDisplayed());  // counted, not unlocked: the card is set up but not shown
    EXPECT_EQ(feedback.weaponType, WeaponType::TrapGun);
    EXPECT_FALSE(Profile().OwnWeapon(WeaponType::TrapGun));
    const ArsenalSlot* slot = arsenal->SlotOf(WeaponType::TrapGun);
    ASSERT_NE(slot, nullptr);
    // With a need of 3, for example, the card reads "2 / 3" here.
    EXPECT_EQ(slot->rvUnlockCountText.Get()->GetText(), std::to_string(need - 1) + " / " + std::to_string(need));

    // Launch 2 over the same data folder: the count goes on from the file.
    menu->HideImmediately();
    // Assigning the new state destroys the old one while the menu still refers to it. The menu is
    // therefore hidden beforehand and given the new state before any further frame runs.
    state = std::make_unique<GameState>();
    state->LoadAll();
    state->worldSave->Load();
    menu->SetGameState(state.get());
    EXPECT_EQ(Profile().GetWatchedRvsToUnlock(WeaponType::TrapGun), need - 1);
    Open();
    arsenal->HasWatchedRvToUnlock(WeaponType::TrapGun);
    EXPECT_TRUE(Profile().OwnWeapon(WeaponType::TrapGun));
    EXPECT_TRUE(state->worldSave->OwnWeapon(WeaponType::TrapGun));  // the run had room
    EXPECT_TRUE(feedback.IsDisplayed());
    EXPECT_EQ(feedback.equippedCanvasGroup.Get()->alpha, 1.0f);
    EXPECT_TRUE(arsenal->SlotOf(WeaponType::TrapGun)->unlocked);
    // A later video for an unlocked weapon counts and shows nothing.
    feedback.HideImmediately();
    arsenal->HasWatchedRvToUnlock(WeaponType::TrapGun);
    EXPECT_FALSE(feedback.IsDisplayed());
}

// Four weapons fill the run. The unlock still goes to the profile, the run's own weapons stay
// unchanged, and the feedback uses its unlocked panel where a run with room gets the equipped one.
TEST_F(ArsenalTest, AFullWorldRunGetsTheWeaponNextWorldOnly) {
    for (WeaponType w : {WeaponType::Cannon, WeaponType::Gatling, WeaponType::Nuke, WeaponType::Laser})
        state->worldSave->UnlockWeapon(w);
    // The count is compared as at least the need and not as equal to it, so a count that has
    // already gone past cannot block the weapon.
    Profile().GetWeaponItemByType(WeaponType::AirBombing)->watchedRvsToUnlock = 99;  // past the need: still unlocks
    Open();
    arsenal->HasWatchedRvToUnlock(WeaponType::AirBombing);
    EXPECT_TRUE(Profile().OwnWeapon(WeaponType::AirBombing));
    EXPECT_FALSE(state->worldSave->OwnWeapon(WeaponType::AirBombing));
    EXPECT_EQ(menus->menuList.equippedFeedbackMenu.Get()->unlockedCanvasGroup.Get()->alpha, 1.0f);
}

TEST_F(ArsenalTest, ARefusedUnlockVideoChangesNothing) {
    Open();
    ArsenalSlot* slot = arsenal->SlotOf(WeaponType::Bow);
    ASSERT_NE(slot, nullptr);
    engine::Button& watch = *slot->rvWatchButton.Get();
    ASSERT_TRUE(watch.interactable);
    {
        engine::ScopedLogCapture log;
        watch.Click();  // no ad controller in this test: the request is refused at once
    }
    // The button has to be usable again after a refusal, otherwise the player could not retry. The
    // count, the roll state and the close button must be as they were before the click.
    EXPECT_TRUE(watch.interactable);
    EXPECT_EQ(Profile().GetWatchedRvsToUnlock(WeaponType::Bow), 0);
    EXPECT_FALSE(arsenal->RollRunning());
    EXPECT_TRUE(menu->closeButton.Get()->ActiveSelf());
}

// Opening hides the start menu but keeps the currency on screen. Closing restores the start menu
// and also shows the button menu that leads back to the arsenal.
TEST_F(ArsenalTest, ClosingShowsAgainWhatOpeningHid) {
    auto* start = menus->menuList.levelStartMenu.Get();
    auto* currency = menus->menuList.currencyMenu.Get();
    start->ShowImmediately();
    currency->ShowImmediately();
    Open();
    EXPECT_FALSE(start->IsDisplayed());
    EXPECT_TRUE(currency->IsDisplayed());
    menu->Close();
    // Close does not take the immediate path, so time has to pass before the menus are checked.
    Seconds(2.0);
    EXPECT_FALSE(menu->IsDisplayed());
    EXPECT_TRUE(start->IsDisplayed());
    EXPECT_TRUE(menus->menuList.showArsenalMenu.Get()->IsDisplayed());
}

// [SECTION] Skins

class SkinSelectorTest : public ArsenalTest {
protected:
    // These helpers look the object up on each call, so they follow a change of game state or
    // database. A reference kept by a test does not.
    SkinSelector& Selector() { return *arsenal->selectionOverview.Get()->skinSelector.Get(); }
    WeaponItem& Cannon() { return *Profile().GetWeaponItemByType(WeaponType::Cannon); }
    const WeaponAsset& CannonAsset() { return *GameDataBase::Instance()->weaponDataBase.GetAssetFromType(WeaponType::Cannon); }
};

TEST_F(SkinSelectorTest, UnlockedSkinsComeFirst) {
    // [locked A, unlocked B, locked C, unlocked D] shows as B, D, C, A.
    WeaponItem& cannon = Cannon();
    // The records are set directly to get an exact mix of flags. The Gatling skin serves as a
    // fourth entry, as the order depends only on whether a skin is unlocked.
    cannon.skins = {{WeaponSkin::CannonBase, false}, {WeaponSkin::Cannon01, true}, {WeaponSkin::Cannon02, false},
                    {WeaponSkin::GatlinBase, true}};
    SkinSelector& selector = Selector();
    selector.Setup(WeaponType::Cannon);
    std::vector<WeaponSkin> order;
    for (const WeaponSkinBonus* card : selector.loadedSkins) order.push_back(card->skin);
    // Unlocked skins keep their order, while locked ones come out reversed: C before A.
    EXPECT_EQ(order, (std::vector<WeaponSkin>{WeaponSkin::Cannon01, WeaponSkin::GatlinBase, WeaponSkin::Cannon02,
                                              WeaponSkin::CannonBase}));
}

// Two indices are at work here. selectionIndex is a position in the sorted list on display, while
// currentSkinIndex points into the weapon asset's availableSkins. Cannon02 is at position 1 in the
// first and at 2 in the second.
TEST_F(SkinSelectorTest, AnUnlockedSkinBecomesCurrentWhenShownALockedOneDoesNot) {
    Open();
    WeaponItem& cannon = Cannon();
    // Unlocked before Setup, because that is where the list is sorted.
    cannon.UnlockSkin(WeaponSkin::Cannon02, false);
    SkinSelector& selector = Selector();
    selector.Setup(WeaponType::Cannon);
    ASSERT_EQ(selector.loadedSkins.size(), 3u);  // base, 02 (unlocked), then 01
    EXPECT_EQ(selector.selectionIndex, 0);
    selector.OnClickNext();  // Cannon02, unlocked: current, and saved
    EXPECT_EQ(CannonAsset().availableSkins[static_cast<std::size_t>(cannon.currentSkinIndex)], WeaponSkin::Cannon02);
    GameState again;
    again.LoadAll();
    EXPECT_EQ(again.playerSave->GetWeaponItemByType(WeaponType::Cannon)->currentSkinIndex, 2);
    selector.OnClickNext();  // Cannon01, locked: masked, lock shown, current kept
    EXPECT_TRUE(selector.lockedOverlay.Get()->ActiveSelf());
    EXPECT_NE(selector.mainImage.Get()->color, glm::vec4(1.0f));
    // Still Cannon02: a locked skin can be looked at but not worn.
    EXPECT_EQ(cannon.currentSkinIndex, 2);
    selector.OnClickNext();  // past the last: the first
    EXPECT_EQ(selector.selectionIndex, 0);
    // Wrapping round to the base skin, which is unlocked, makes it current like any other step.
    EXPECT_EQ(cannon.currentSkinIndex, 0);
    selector.OnClickPrevious();  // before the first: the last
    EXPECT_EQ(selector.selectionIndex, 2);
    // The preview shows the skin on display, and only it.
    Arsenal3DPreview& preview = *selector.arsenal3DPreview.Get();
    ASSERT_NE(preview.DisplayedModel(), nullptr);
    // Position 2 is the locked Cannon01, so the preview follows what is being browsed and not the
    // skin the weapon wears.
    EXPECT_EQ(preview.DisplayedModel(), preview.skinsList.at(WeaponSkin::Cannon01).Get());
}

TEST_F(SkinSelectorTest, BrowsingClearsTheNewSkinMark) {
    Open();
    Cannon().recentlyUnlockSkin = true;
    SkinSelector& selector = Selector();
    selector.Setup(WeaponType::Cannon);
    EXPECT_TRUE(selector.notification.Get()->ActiveSelf());
    // Going backwards counts as browsing too. Both the visible mark and the flag on the weapon
    // item have to go, since the flag is what Setup reads to show the mark.
    selector.OnClickPrevious();
    EXPECT_FALSE(selector.notification.Get()->ActiveSelf());
    EXPECT_FALSE(Cannon().recentlyUnlockSkin);
}

TEST_F(SkinSelectorTest, NoSkinsShowsNothingAndKeepsTheIndexMissingCardsAreSkipped) {
    Open();
    SkinSelector& selector = Selector();
    selector.Setup(WeaponType::Cannon);
    selector.OnClickNext();
    // Taken after one step, so that an index wrongly reset to 0 by the empty setup would be
    // noticed.
    const int index = selector.selectionIndex;
    // A weapon without any skin record hides the image and the preview model, but leaves the
    // selection index where it was.
    Cannon().skins.clear();
    selector.Setup(WeaponType::Cannon);
    EXPECT_TRUE(selector.loadedSkins.empty());
    EXPECT_EQ(selector.selectionIndex, index);
    EXPECT_FALSE(selector.mainImage.Get()->Host().ActiveSelf());
    EXPECT_EQ(selector.arsenal3DPreview.Get()->DisplayedModel(), nullptr);
    selector.OnClickNext();  // nothing to browse: nothing breaks
    EXPECT_EQ(selector.selectionIndex, index);

    // A skin record whose card the database lacks is left out.
    GameDataBase database = GameDataBase::Load();
    auto& cards = database.weaponSkinDataBase.assets;
    cards.erase(std::remove_if(cards.begin(), cards.end(), [](const WeaponSkinBonus& c) { return c.skin == WeaponSkin::Cannon01; }),
                cards.end());
    GameDataBase::SetInstance(&database);
    Cannon().skins = {{WeaponSkin::CannonBase, true}, {WeaponSkin::Cannon01, true}, {WeaponSkin::Cannon02, false}};
    selector.Setup(WeaponType::Cannon);
    // Three records, one of them without a card, leave two. Dropping the record keeps a null card
    // out of the list.
    EXPECT_EQ(selector.loadedSkins.size(), 2u);
    // The instance still points at the local copy, which dies at the end of this test, and this
    // fixture's own teardown does not switch it back. The checks after SetInstance are EXPECTs, so
    // a failure there still reaches this call.
    GameDataBase::UseDefault();
}

}  // namespace
