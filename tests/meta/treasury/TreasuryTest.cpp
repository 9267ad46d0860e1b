/*
 * Exercises treasury keys, the treasury room and the boss reward screen against a profile and a
 * key store kept in a temporary folder. Before each test the fixture redirects the data folder,
 * seeds the random generator and hands the manager its own store; Relaunch then swaps in a new
 * store over the same file, which separates what was saved from what was only in memory. Room
 * tests build the scene with Room, set the key count, call Open and step frames until the chests
 * have paid. The boss reward tests share the same profile but work on a screen held by value and
 * advance it with Tick instead of frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/TreasuryRoom.h"
#include "engine/EngineModules.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/World.h"
#include "battle/ecs/EntityComponents.h"
#include "engine/data/DataFolder.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/TempFolder.h"
#include "engine/time/FrameLoop.h"
#include "flow/level/LevelController.h"
#include "flow/state/GameState.h"
#include "meta/databases/GameDataBase.h"
#include "meta/reward/BossReward.h"
#include "meta/treasury/RoomKeys.h"
#include "meta/treasury/TreasuryManager.h"
#include "meta/treasury/TreasuryPanelController.h"
#include "support/EngineFixture.h"

using namespace CorvaneTools::Treasury;

namespace {

class TreasuryTest : public testsupport::EngineTest {
protected:
    // The order counts: the folder override comes before the databases, modules and store are set
    // up, so anything they look up through the data folder is found in the test's own folder. The
    // fixed seed makes the chest draws repeat from run to run.
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        engine::DataFolder::SetOverride(data.path);
        GameDataBase::UseDefault();
        engine::Random::InitState(11);
        engine::InstallEngineModules({});
        store = std::make_unique<engine::KeyValueStore>(data / "keyvalues.json");
        TreasuryManager::UseStoreForTests(store.get());
        // Both flags are static and outlive a test, so a key left dropping or a win left set by
        // one test would change the next one.
        ReleaseKeyOnDeath::KeyIsDropping = false;
        ReleaseKeyOnDeath::RemoveKeyDrop = false;
        // The state member is constructed before SetUp runs, hence before the folder override; the
        // reset gives each test the same starting profile.
        state.playerSave->ResetData();
    }
    void TearDown() override {
        // The manager was handed a raw pointer, and the store is freed with the fixture after
        // TearDown, so it has to be detached while the store still exists.
        TreasuryManager::UseStoreForTests(nullptr);
        testsupport::EngineTest::TearDown();
        engine::DataFolder::SetOverride({});
        // Comes after the override is cleared, so the default database is chosen again with the
        // test folder no longer in force.
        GameDataBase::UseDefault();
    }
    // A new process over the same data folder.
    void Relaunch() {
        // The new store is built from the file while the old one still exists, so unsaved values
        // do not carry over. The assignment then frees the old store, which the manager still
        // points at, so the next line must follow directly.
        store = std::make_unique<engine::KeyValueStore>(data / "keyvalues.json");
        TreasuryManager::UseStoreForTests(store.get());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::RunFrame();
    }
    // Runs two frames before asking for the instance, so the components just added have had their
    // first frames. The instance must exist by then, as it is dereferenced at once. The reference
    // is good only until the scene is reset.
    TreasuryPanelController& Room() {
        engine::SceneObject& flow = engine::SceneObject::Create("GameFlow");
        content::BuildTreasuryRoom(flow.AddComponent<LevelController>(), state);
        Frames(2);
        return *TreasuryPanelController::Instance();
    }
    // The 100, 500 and 50 are the lowest payment, the highest payment and the step between
    // payments: a chest may pay 100, 150, 200 and so on up to 500.
    bool Open(Difficulty difficulty) {
        return TreasuryManager::OpenTreasuryIfAvailable(difficulty, nullptr, 100, 500, 50, 1.0f);
    }
    // Opens the next closed chest and waits until it has paid; answers whether it held the prize.
    bool OpenNext(TreasuryPanelController& panel) {
        // The flag stays up once the prize has popped, so it is compared before and after: only
        // the chest that raises it answers true, and later chests answer false.
        const bool before = panel.topPrizeDidPop;
        for (const auto& ref : panel.chestButtons)
            if (ChestButton* chest = ref.Get(); chest && !chest->IsOpen()) {
                chest->PlayerDidTouch();
                break;
            }
        // The wait is capped at 200 frames, so a panel that never settles leads to a failed
        // expectation and not to an endless loop.
        for (int i = 0; i < 200 && panel.Busy(); ++i) Frames(1);
        return !before && panel.topPrizeDidPop;
    }

    // Members are destroyed in reverse order: the store goes first, then the state, and the folder
    // last, so the folder is still there while the other two go.
    test::TempFolder data;
    GameState state;
    std::unique_ptr<engine::KeyValueStore> store;
};

// [SECTION] Keys

TEST_F(TreasuryTest, KeyCountIsCappedAndOutlivesTheProcess) {
    for (int i = 0; i < 5; ++i) TreasuryManager::PlayerObtainedKey();  // no room in the scene
    EXPECT_EQ(TreasuryManager::NbKeys(), 3);
    // Nothing here calls Save, so a count of three after the relaunch means the manager had
    // already written it when the key was obtained.
    Relaunch();
    EXPECT_EQ(TreasuryManager::NbKeys(), 3);
    TreasuryManager::SetNbKeys(1);
    Relaunch();
    EXPECT_EQ(TreasuryManager::NbKeys(), 1);
}

TEST_F(TreasuryTest, StoredKeyCountOutOfRangeIsClampedWithOneLine) {
    struct Case {
        int stored, expected;
    };
    // 1000 is pulled down to the cap of 3, -4 is raised to 0, and 2 passes unchanged. Writing
    // through the store goes around SetNbKeys, which is how an out-of-range number gets into the
    // file.
    for (Case c : {Case{1000, 3}, Case{-4, 0}, Case{2, 2}}) {
        store->SetInt(TreasuryManager::kNbKeysKey, c.stored);
        store->Save();
        Relaunch();
        // The capture opens after the relaunch and spans both reads, so the second read has to
        // return the corrected count without logging again.
        engine::ScopedLogCapture log;
        EXPECT_EQ(TreasuryManager::NbKeys(), c.expected) << c.stored;
        EXPECT_EQ(TreasuryManager::NbKeys(), c.expected);
        EXPECT_EQ(log.Entries().size(), c.stored == c.expected ? 0u : 1u) << c.stored;
    }
}

TEST_F(TreasuryTest, AKeyStillOnItsWayWhenTheLevelIsClearedIsCounted) {
    // Starting from one key makes the final 2 mean exactly one more: the second release must not
    // add another, and the key in flight must not be lost.
    TreasuryManager::SetNbKeys(1);
    engine::SceneObject& carrier = engine::SceneObject::Create("Carrier");
    ReleaseKeyOnDeath& release = carrier.AddComponent<ReleaseKeyOnDeath>();
    release.EquipKey();
    release.ReleaseKeyAt({0.0f, 0.0f, 30.0f});
    EXPECT_TRUE(ReleaseKeyOnDeath::KeyIsDropping);
    release.ReleaseKeyAt({0.0f, 0.0f, 30.0f});  // one key, one drop
    Frames(10);  // the key is in the air
    engine::Runtime::ResetForTests();  // the scene goes
    EXPECT_EQ(TreasuryManager::NbKeys(), 2);
    // The flag is static and survives the scene, so it has to come down together with the key that
    // was in flight.
    EXPECT_FALSE(ReleaseKeyOnDeath::KeyIsDropping);
    Relaunch();
    EXPECT_EQ(TreasuryManager::NbKeys(), 2);
}

TEST_F(TreasuryTest, ACrowdCarrierDropsItsKeyOnlyWhenItDies) {
    struct Case {
        float healthAtRemoval;
        bool drops;
    };
    for (Case c : {Case{0.0f, true}, Case{50.0f, false}}) {
        // The first case leaves the flag raised; without lowering it here the second case would
        // read that leftover instead of its own result.
        ReleaseKeyOnDeath::KeyIsDropping = false;
        // The fixture does not reset this running count, so each case measures the difference from
        // where it started.
        const int dropped = KeyDrop::Dropped;
        engine::World& world = engine::World::Default();
        engine::Entity enemy = world.CreateEntity(engine::Position{{0.0f, 0.0f, 40.0f}}, Health{100.0f});
        CrowdKeyCarrier::Equip(enemy, world);
        Frames(2);
        // Health at the moment of removal decides: at 0 the carrier died and drops its key, at 50
        // it was merely taken away and drops nothing. The frame that follows lets the new value be
        // seen before the entity is destroyed.
        world.Set(enemy, Health{c.healthAtRemoval});
        Frames(1);
        world.Destroy(enemy);  // the removal pass, or the zone, or the level cleared
        Frames(2);
        EXPECT_EQ(ReleaseKeyOnDeath::KeyIsDropping, c.drops) << c.healthAtRemoval;
        EXPECT_EQ(KeyDrop::Dropped - dropped, c.drops ? 1 : 0) << c.healthAtRemoval;
    }
}

TEST_F(TreasuryTest, AfterAWinDyingCarriersDropNothing) {
    engine::SceneObject& carrier = engine::SceneObject::Create("Carrier");
    ReleaseKeyOnDeath& release = carrier.AddComponent<ReleaseKeyOnDeath>();
    release.EquipKey();
    // Raised after EquipKey, so the carrier already holds a key when the win comes. The release
    // still takes the key from it, but starts no drop.
    ReleaseKeyOnDeath::RemoveKeyDrop = true;
    release.ReleaseKeyAt({});
    EXPECT_FALSE(ReleaseKeyOnDeath::KeyIsDropping);
    EXPECT_FALSE(release.OwnKey);
}

// [SECTION] Room

TEST_F(TreasuryTest, OpensWithExactlyThreeKeysAndCountsTheOpening) {
    TreasuryPanelController& panel = Room();
    // The refusal with two keys comes first on the same room, so the count of 1 below also shows
    // that a refused opening is not counted.
    TreasuryManager::SetNbKeys(2);
    EXPECT_FALSE(Open(Difficulty::Easy));
    TreasuryManager::SetNbKeys(3);
    ASSERT_TRUE(Open(Difficulty::Easy));
    EXPECT_EQ(TreasuryManager::OpeningCount(), 1);
    EXPECT_EQ(panel.ChestCount(), 9);
    EXPECT_EQ(panel.chestButtons.size(), 9u);
    EXPECT_EQ(panel.keyToggles.size(), 3u);
}

TEST_F(TreasuryTest, TopPrizeBatchByDifficulty) {
    struct Case {
        Difficulty difficulty;
        int firstChest, lastChest;  // 1-based: where the prize may drop
    };
    // Nine chests at three keys a round make three batches: Easy may give the prize in chests 1 to
    // 3, Normal in 4 to 6, Hard in 7 to 9. Four seeds for each difficulty vary where in the batch
    // it falls.
    for (Case c : {Case{Difficulty::Easy, 1, 3}, Case{Difficulty::Normal, 4, 6}, Case{Difficulty::Hard, 7, 9}}) {
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            // Seeded before the room is built, so every draw made for this room follows from the
            // seed.
            engine::Random::InitState(seed);
            TreasuryPanelController& panel = Room();
            TreasuryManager::SetNbKeys(3);
            ASSERT_TRUE(Open(c.difficulty));
            // Stays 0 if no chest holds the prize, which then fails the lower bound.
            int prizeAt = 0;
            for (int chest = 1; chest <= 9; ++chest) {
                // Each chest costs one key, so the first three chests empty the count; the video
                // refills it whenever it reaches zero, until all nine have been opened.
                if (TreasuryManager::NbKeys() == 0) TreasuryManager::RewardedVideoHasBeenWatched();
                if (OpenNext(panel)) prizeAt = chest;
            }
            EXPECT_GE(prizeAt, c.firstChest) << static_cast<int>(c.difficulty) << " seed " << seed;
            EXPECT_LE(prizeAt, c.lastChest) << static_cast<int>(c.difficulty) << " seed " << seed;
            panel.Hide();
            // Clears the scene so the next round builds its own room, then installs the modules
            // again as SetUp did. The panel reference must not be used past this point.
            engine::Runtime::ResetForTests();
            engine::InstallEngineModules({});
        }
    }
}

TEST_F(TreasuryTest, EveryChestPaysOnceAndTheProfileIsSavedAfterEachGain) {
    TreasuryPanelController& panel = Room();
    TreasuryManager::SetNbKeys(3);
    ASSERT_TRUE(Open(Difficulty::Hard));  // no prize in the first batch
    ChestButton& first = *panel.chestButtons[0].Get();
    first.PlayerDidTouch();
    // Comes before any frame has run, so the second touch reaches the chest while the first is
    // still being played out. Only one key may be spent, from 3 to 2.
    first.PlayerDidTouch();  // an open chest pays nothing more
    for (int i = 0; i < 200 && panel.Busy(); ++i) Frames(1);
    EXPECT_EQ(TreasuryManager::NbKeys(), 2);
    const int paid = first.lastMoney;
    EXPECT_GE(paid, 100);
    EXPECT_LE(paid, 500);
    // Checks the step: a payment of 350 is 250 above the minimum, which is five steps of 50 with
    // nothing left over.
    EXPECT_EQ((paid - 100) % 50, 0);
    EXPECT_EQ(state.playerSave->Money(), paid);
    // A second state loads from the same data folder, so it sees only what has been written there;
    // the test itself never saves.
    GameState reread;
    reread.LoadAll();
    EXPECT_EQ(reread.playerSave->Money(), paid);  // quitting now loses nothing
}

TEST_F(TreasuryTest, TopPrizeCardIsDisplayOnly) {
    TreasuryPanelController& panel = Room();
    TreasuryManager::SetNbKeys(3);
    ASSERT_TRUE(Open(Difficulty::Normal));
    ASSERT_NE(panel.topPrizeSlot.currentBonus, nullptr);
    panel.topPrizeSlot.RefreshCostState();
    // Switched off after the refresh, so that the refresh cannot turn the button back on before
    // the click.
    panel.topPrizeSlot.buttonEnabled = false;
    const int money = state.playerSave->Money();
    EXPECT_FALSE(panel.topPrizeSlot.OnClickBonus());
    EXPECT_EQ(state.playerSave->Money(), money);
}

TEST_F(TreasuryTest, DecliningTheOfferClosesTheRoomWithoutThePrize) {
    TreasuryPanelController& panel = Room();
    TreasuryManager::SetNbKeys(3);
    ASSERT_TRUE(Open(Difficulty::Normal));
    int closes = 0;
    // Starts as true, so the false expected below can only come from the event.
    bool won = true;
    TreasuryManager::Instance()->treasuryDidCloseEvent.Subscribe([&](bool prize) {
        ++closes;
        won = prize;
    });
    // On Normal the prize waits for the second batch, so these three come up empty and use up all
    // the keys, which leads to the offer.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(OpenNext(panel));
    Frames(60 * 3);
    EXPECT_TRUE(panel.OfferShown());
    panel.DontWantMoreKeysButtonPushed();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(won);
    EXPECT_FALSE(TreasuryManager::Instance()->treasury.Get()->ActiveSelf());
}

TEST_F(TreasuryTest, ARoomWithFewerChestPlacesShowsWhatItHas) {
    TreasuryPanelController& panel = Room();
    // Has to happen before Open, which makes one button for each place it finds.
    panel.chestPlaces.resize(7);
    TreasuryManager::SetNbKeys(3);
    ASSERT_TRUE(Open(Difficulty::Easy));
    EXPECT_EQ(panel.chestButtons.size(), 7u);
    EXPECT_EQ(TreasuryManager::RemainingOpenedChests(), 7);
    // Opens six of the seven chests with refills along the way, so a single closed chest is left
    // when the video is watched once more.
    for (int i = 0; i < 6; ++i) {
        if (TreasuryManager::NbKeys() == 0) TreasuryManager::RewardedVideoHasBeenWatched();
        OpenNext(panel);
    }
    TreasuryManager::RewardedVideoHasBeenWatched();
    EXPECT_EQ(TreasuryManager::NbKeys(), 1);  // one chest left: one key, none left over
    // With no places at all the room refuses to open, even though three keys are there.
    panel.chestPlaces.clear();
    panel.Hide();
    TreasuryManager::SetNbKeys(3);
    EXPECT_FALSE(Open(Difficulty::Easy));
}

TEST_F(TreasuryTest, OpeningCountAtTheTopOfItsRangeStaysThere) {
    // This is the largest 32-bit int, so counting one more opening would overflow; the count has
    // to stay where it is while the room still opens.
    store->SetInt(TreasuryManager::kOpeningCountKey, 2147483647);
    store->Save();
    Relaunch();
    Room();
    TreasuryManager::SetNbKeys(3);
    ASSERT_TRUE(Open(Difficulty::Easy));
    EXPECT_EQ(TreasuryManager::OpeningCount(), 2147483647);
}

// [SECTION] Boss reward

class BossRewardTest : public TreasuryTest {
protected:
    static const GameplayBonus* Weapon(WeaponType type) {
        return GameDataBase::Instance()->weaponBonusDataBase.GetAssetFromType(type);
    }
    static const GameplayBonus* Skill(SkillBonusType type) {
        return GameDataBase::Instance()->skillBonusDataBase.GetAssetFromType(type);
    }
    static const GameplayBonus* Skin(WeaponSkin skin) {
        return GameDataBase::Instance()->weaponSkinDataBase.GetAssetFromType(skin);
    }
    // The screen is returned by value but keeps pointers to the fixture's state and profile, so it
    // must not outlive the test. Costs are worked out here from the money held at this moment, so
    // set the money first.
    BossRewardUI Screen(const GameplayBonus* first, const GameplayBonus* second) {
        BossRewardUI ui;
        ui.gameState = &state;
        ui.SetupBonusSlots({first, second}, state.playerSave.get(), 0.15f);
        return ui;
    }
};

TEST_F(BossRewardTest, CardPrices) {
    struct Case {
        int money;
        const GameplayBonus *first, *second;
        int firstCost, secondCost;
    };
    const GameplayBonus* laser = Weapon(WeaponType::Laser);
    const GameplayBonus* knight = Skill(SkillBonusType::KnightAlly);
    const GameplayBonus* skin = Skin(WeaponSkin::Cannon01);
    const int laserPrice = laser->GetMoneyValue(0);
    // The price depends on the slot as well as the card: with 3 coins the same knight costs 302 in
    // the first slot and 2 in the second. Skins cost their own value in either slot.
    for (Case c : {Case{1000, laser, knight, 800, 500}, Case{1000, skin, skin, skin->MoneyValue(), skin->MoneyValue()},
                   Case{1, knight, laser, 300, laserPrice}, Case{3, knight, knight, 302, 2}}) {
        state.playerSave->SetMoney(c.money);
        BossRewardUI ui = Screen(c.first, c.second);
        EXPECT_EQ(ui.bonusSlots[0].cost, c.firstCost) << c.money;
        EXPECT_EQ(ui.bonusSlots[1].cost, c.secondCost) << c.money;
    }
}

TEST_F(BossRewardTest, CardIsGrantedOnlyWhenPaidAndNeverSoldTwice) {
    state.playerSave->SetMoney(1000);
    const WeaponType owned = WeaponType::Cannon;
    // Owned at level 4, so a granted card shows up as level 5 and a second grant would show as 6.
    state.playerSave->UnlockWeapon(owned, 4);
    BossRewardUI ui = Screen(Weapon(owned), Skill(SkillBonusType::KnightAlly));
    // The sums below rest on this price: 1000 less 800 leaves 200, which is short of the knight's
    // 500.
    ASSERT_EQ(ui.bonusSlots[0].cost, 800);
    EXPECT_TRUE(ui.OnClickBonus(0));
    EXPECT_EQ(state.playerSave->Money(), 200);
    EXPECT_EQ(state.playerSave->GetHighestWeaponLevelOf(owned), 5);
    // The second card now costs more than is left.
    EXPECT_FALSE(ui.bonusSlots[1].buttonEnabled);
    EXPECT_FALSE(ui.OnClickBonus(1));
    EXPECT_EQ(state.playerSave->Money(), 200);
    // More money (the video) makes the second affordable; the bought one stays taken.
    state.playerSave->GainMoney(5000, PlayerSave::EconomyLocation::RvMoneyEarning);
    // The buttons follow the money only when refreshed. The first card stays off because it was
    // bought, not because of its price, and 200 plus 5000 stays at 5200 after the refused click.
    ui.RefreshCostState();
    EXPECT_FALSE(ui.bonusSlots[0].buttonEnabled);
    EXPECT_TRUE(ui.bonusSlots[1].buttonEnabled);
    EXPECT_FALSE(ui.OnClickBonus(0));
    EXPECT_EQ(state.playerSave->Money(), 5200);
    EXPECT_EQ(state.playerSave->GetHighestWeaponLevelOf(owned), 5);
    // A payment refused behind the screen's back grants nothing.
    state.playerSave->SetMoney(0);
    // No refresh has been asked for since the money went to zero, so the refusal has to come from
    // the payment itself. The slot must not be marked as chosen, and the selection count stays at
    // the one earlier purchase.
    EXPECT_FALSE(ui.OnClickBonus(1));
    EXPECT_FALSE(ui.bonusSlots[1].hasBeenChosen);
    EXPECT_EQ(ui.SelectionCount(), 1);
}

TEST_F(BossRewardTest, OwnedWeaponAtItsLastLevelIsNotCharged) {
    // Far more than the card can cost, so the last level is the only reason left for the button to
    // be off.
    state.playerSave->SetMoney(100000);
    state.playerSave->UnlockWeapon(WeaponType::Gatling, PlayerSave::kMaxWeaponLevel);
    engine::ScopedLogCapture log;
    BossRewardUI ui = Screen(Weapon(WeaponType::Gatling), Skill(SkillBonusType::KnightAlly));
    EXPECT_FALSE(ui.bonusSlots[0].buttonEnabled);
    EXPECT_FALSE(ui.OnClickBonus(0));
    EXPECT_EQ(state.playerSave->Money(), 100000);
    EXPECT_EQ(state.playerSave->GetHighestWeaponLevelOf(WeaponType::Gatling), PlayerSave::kMaxWeaponLevel);
}

TEST_F(BossRewardTest, EachLandingRaisesTheEndAndThePulseStopsAtTheFirstPurchase) {
    state.playerSave->SetMoney(100000);
    BossRewardUI ui = Screen(Skill(SkillBonusType::KnightAlly), Skin(WeaponSkin::Cannon01));
    int ends = 0;
    ui.OnSelectionEnd.Subscribe([&] { ++ends; });
    ui.Tick(1.2f);
    EXPECT_GT(ui.SlotScale(0), 1.0f);  // slot 0 pulses first
    EXPECT_TRUE(ui.OnClickBonus(0));
    // The pulse ends with the purchase itself, before the card has landed.
    EXPECT_FALSE(ui.Pulsing());
    // The end is raised when the card lands, one flight after the click, and again for the second
    // card. A listener therefore has to cope with more than one end from the same screen.
    ui.Tick(BossRewardUI::kFlightDuration);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(ui.OnClickBonus(1));
    ui.Tick(BossRewardUI::kFlightDuration);
    EXPECT_EQ(ends, 2);
}

}  // namespace
