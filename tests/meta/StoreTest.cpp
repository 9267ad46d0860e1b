/*
 * Tests the store from its item list to its cards on screen: which items are shown, how a price
 * reads, what a purchase does to the money, and which store fits a level. Stores are plain local
 * objects, while the UI and the manager work with pointers to them and to their items, so each
 * store must outlive the object that uses it. The random generator is seeded before each test, and
 * checks that involve a random choice accept any valid outcome.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "meta/store/GameplayStore.h"
#include "presentation/widgets/TweenWidgets.h"
#include "support/EngineFixture.h"

using namespace Meta::Store;

namespace {

// Builds a store with one item per cost, named after its index: costs {60, 150} give "Item 0" at
// 60 and "Item 1" at 150. Take item pointers only from the caller's finished store.
GameplayStore MakeStore(std::vector<int> costs, int money = 100) {
    GameplayStore store;
    store.name = "Test store";
    store.money = money;
    for (std::size_t i = 0; i < costs.size(); ++i)
        store.itemList.push_back({"item" + std::to_string(i), {"Item " + std::to_string(i), costs[i]}});
    return store;
}

class StoreTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::InitState(11);
    }
};

// Five items leave a choice, so twenty rounds each have to give three different ones. Two items do
// not fill the three places, so both are listed in store order.
TEST_F(StoreTest, ListsDistinctRandomItemsOnlyWhenThereAreMoreThanShown) {
    GPStoreUI& ui = engine::SceneObject::Create("Store").AddComponent<GPStoreUI>();
    GameplayStore five = MakeStore({1, 2, 3, 4, 5});
    for (int round = 0; round < 20; ++round) {
        std::vector<const GPStoreItem*> shown = ui.GetItemList(five);
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(std::set<const GPStoreItem*>(shown.begin(), shown.end()).size(), 3u);
    }
    GameplayStore two = MakeStore({1, 2});
    std::vector<const GPStoreItem*> both = ui.GetItemList(two);
    ASSERT_EQ(both.size(), 2u);
    // The list points at the store's own items and not at copies.
    EXPECT_EQ(both[0], &two.itemList[0]);
    EXPECT_EQ(both[1], &two.itemList[1]);
    EXPECT_EQ(two.GetItem(2), nullptr);
    EXPECT_EQ(two.GetItem(-1), nullptr);
}

TEST_F(StoreTest, PriceTexts) {
    EXPECT_EQ(GPStoreItemUI::PriceText(0), "FREE");
    EXPECT_EQ(GPStoreItemUI::PriceText(-5), "FREE");
    EXPECT_EQ(GPStoreItemUI::PriceText(250), "$250");
}

// The event fires only for completed purchases: from 100, the item at 150 is refused, the one at
// 60 leaves 40, and buying it again is refused.
TEST_F(StoreTest, BuyingPaysOnceAndRefusesWhatTheMoneyDoesNotCover) {
    // The lowest int is written as a subtraction because 2147483648 by itself does not fit in an
    // int.
    GameplayStore store = MakeStore({60, 150, -2147483647 - 1}, 100);
    std::vector<std::string> bought;
    store.OnBuyItem.Subscribe([&](const GPStoreItem& item) { bought.push_back(item.itemData.Name); });
    store.BuyItem(store.itemList[1]);  // 150 > 100
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(store.money, 100);
    store.BuyItem(store.itemList[0]);
    EXPECT_EQ(store.money, 40);
    store.BuyItem(store.itemList[0]);  // 60 > 40 now
    EXPECT_EQ(store.money, 40);
    store.BuyItem(store.itemList[2]);  // a hostile negative cost saturates instead of wrapping
    EXPECT_EQ(store.money, 2147483647);
    EXPECT_EQ(bought, (std::vector<std::string>{"Item 0", "Item 2"}));
}

TEST_F(StoreTest, DisplayBuildsStaggeredCardsThatBuyFromTheStore) {
    engine::SceneObject& root = engine::SceneObject::Create("Store");
    GPStoreUI& ui = root.AddComponent<GPStoreUI>();
    GameplayStore store = MakeStore({0, 30, 500}, 100);
    ui.Display(store);
    ui.Display(store);  // a second display replaces the cards
    std::vector<GPStoreItemUI*> cards;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (!root.Child(i).IsDestroying())
            if (auto* card = root.Child(i).TryGetComponent<GPStoreItemUI>()) cards.push_back(card);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(ui.Store, &store);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Each card starts 0.2 seconds after the one before it: 1.0, 1.2 and 1.4.
        EXPECT_FLOAT_EQ(cards[i]->Host().TryGetComponent<ScaleTween>()->delay, 1.0f + 0.2f * static_cast<float>(i));
        EXPECT_EQ(cards[i]->nameText.Get()->GetText(), store.itemList[i].itemData.Name);
    }
    EXPECT_EQ(cards[0]->costText.Get()->GetText(), "FREE");
    EXPECT_EQ(cards[1]->costText.Get()->GetText(), "$30");
    // The click goes through the real button: 100 - 30 leaves 70, and the card at 500 then changes
    // nothing.
    cards[1]->button.Get()->Click();
    EXPECT_EQ(store.money, 70);
    cards[2]->button.Get()->Click();
    EXPECT_EQ(store.money, 70);
}

TEST_F(StoreTest, FittingStoreByCumulatedLevel) {
    // Sized once and never resized, so the pointers handed to the manager stay valid and can be
    // compared by order.
    std::vector<GameplayStore> owned(8);
    StoreManager& manager = engine::SceneObject::Create("Stores").AddComponent<StoreManager>();
    EXPECT_EQ(manager.GetFittingStore(), nullptr);
    for (GameplayStore& s : owned) manager.stores.push_back(&s);
    struct Case {
        int level;
        int store;
    };
    // From level 2 to 6 the index is the level minus 2, so level 6 gives store 4. Levels 0 and 1
    // stay at the first store.
    for (Case c : {Case{2, 0}, Case{3, 1}, Case{6, 4}, Case{0, 0}, Case{1, 0}}) {
        manager.cumulatedLevel = c.level;
        EXPECT_EQ(manager.GetFittingStore(), &owned[static_cast<std::size_t>(c.store)]) << "level " << c.level;
    }
    // Above level 6 any of the last three stores is accepted, so only the range is checked.
    for (int level : {7, 8, 30, 31, 32}) {
        manager.cumulatedLevel = level;
        GameplayStore* picked = manager.GetFittingStore();
        EXPECT_GE(picked, &owned[5]) << "level " << level;
        EXPECT_LE(picked, &owned[7]) << "level " << level;
    }
    // Fewer stores than the rule reaches: the last one, never past the list.
    manager.stores.resize(3);
    // Level 6 would reach index 4, but with three stores left it ends at index 2.
    for (int level : {6, 9}) {
        manager.cumulatedLevel = level;
        EXPECT_EQ(manager.GetFittingStore(), &owned[2]) << "level " << level;
    }
}

}  // namespace
