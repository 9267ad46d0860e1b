/*
 * Runs elements and their store through a full save cycle: initialize, change, save, then read
 * back into a second store. A temporary data folder stands in for the real one through an override
 * that the test clears at its end. The second test covers the key and value record and the
 * generated identifiers separately.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/data/DataFolder.h"
#include "engine/data/TempFolder.h"
#include "foundation/core/datastores/Datastores.h"

using namespace CorvaneTools::Core::DesignPatterns::Datastores;

namespace {

struct CoinSave {
    int coins = 0;
    template <class V>
    void Visit(V& v) {
        v.Field("coins", coins);
    }
};

class Coins : public ElementSaveable<CoinSave> {
public:
    int coins = 5;
    bool hadSave = false;

protected:
    // An empty optional means no save was found; coins then keeps its starting 5, and hadSave lets
    // the test tell the two cases apart.
    void FromElementSave(const std::optional<CoinSave>& save) override {
        hadSave = save.has_value();
        if (save) coins = save->coins;
    }
    CoinSave ToElementSave() const override { return {coins}; }
};

}  // namespace

TEST(DatastoresTest, ElementsSaveUnderTheirGuidAndReadBack) {
    test::TempFolder data;
    engine::DataFolder::SetOverride(data.path);
    auto coins = std::make_shared<Coins>();
    coins->_name = "coins";
    StoreSaveable<Coins> store;
    store.elements.push_back(coins);
    int calledBefore = 0;
    // A callback registered before Initialize waits and runs once during it. One registered
    // afterwards runs at once, so late callers are not left waiting.
    coins->AfterInitialization([&] { ++calledBefore; });
    store.Initialize();
    EXPECT_EQ(calledBefore, 1);
    EXPECT_TRUE(coins->initialized);
    EXPECT_FALSE(coins->hadSave);
    int calledAfter = 0;
    coins->AfterInitialization([&] { ++calledAfter; });
    EXPECT_EQ(calledAfter, 1);

    coins->coins = 12;
    store.Save();
    EXPECT_EQ(store.GetElementByName("coins"), coins.get());
    EXPECT_EQ(store.GetElementByGuid(coins->guid), coins.get());
    EXPECT_EQ(store.GetElementByName("other"), nullptr);

    auto again = std::make_shared<Coins>();
    // The reload depends on both keys matching: the guid finds the element's record and saveName
    // finds the store's. Since a new Coins starts at 5, reading 12 shows the value came from the
    // save.
    again->guid = coins->guid;
    StoreSaveable<Coins> reloaded;
    reloaded.saveName = store.saveName;
    reloaded.elements.push_back(again);
    reloaded.Initialize();
    EXPECT_TRUE(again->hadSave);
    EXPECT_EQ(again->coins, 12);
    engine::DataFolder::SetOverride({});
}

TEST(DatastoresTest, StoreSaveDataAndGuids) {
    StoreSave save;
    EXPECT_EQ(save.GetData("a"), "");
    save.SetData("a", "1");
    save.SetData("b", "2");
    // Setting an existing key replaces its value, so three calls leave two entries.
    save.SetData("a", "3");
    ASSERT_EQ(save.datas.size(), 2u);
    EXPECT_EQ(save.GetData("a"), "3");

    std::set<std::string> guids;
    for (int i = 0; i < 100; ++i) {
        std::string guid = NewGuidString();
        ASSERT_EQ(guid.size(), 36u);
        // In the 8-4-4-4-12 text form, position 14 is the first digit of the third group (8 + 1 +
        // 4 + 1), which holds the version, here 4 for random.
        EXPECT_EQ(guid[14], '4');
        guids.insert(guid);
    }
    EXPECT_EQ(guids.size(), 100u);
}
