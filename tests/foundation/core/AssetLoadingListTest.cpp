/*
 * Checks how a numbered list of asset paths turns a zero-based index into a loaded asset, and what
 * it answers and logs when an item is absent, missing on disk or malformed. The fixture points the
 * default resource store at the test folder, so lists and items come from there unless a test
 * builds its list in memory. Log captures confirm which path a lookup took, since a failed lookup
 * itself gives only null.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "foundation/core/AssetLoadingList.h"
#include "foundation/core/FixtureRoot.h"

using CorvaneTools::Core::AssetLoadingList;
using CorvaneTools::Core::LoadAssetLoadingList;
using engine::LogLevel;
using engine::ScopedLogCapture;

namespace {

struct Item {
    std::string label;
    template <class V>
    void Visit(V& v) {
        v.Field("label", label);
    }
};

}  // namespace

class AssetLoadingListTest : public ::testing::Test {
protected:
    FixtureRoot root{FoundationFixtures()};
};

TEST_F(AssetLoadingListTest, IndexZeroIsItemOneAndGapsAreSearchedPast) {
    // The lookup adds one to the index: index 2 means item 3, which this list lacks, so the search
    // moves on to index 3 and finds item 4, "Four".
    AssetLoadingList* list = LoadAssetLoadingList("Lists/Numbered");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetAssetCount(), 4);
    EXPECT_EQ(list->GetMaxIndexList(), 4);
    EXPECT_EQ(list->GetAsset<Item>(0)->label, "One");

    ScopedLogCapture log;
    Item* next = list->GetAsset<Item>(2, true, true);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->label, "Four");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "Cant load asset for index = 2, continue searching...");

    log.Clear();
    // The second argument turns searching on, the third logging. Without searching, the gap is an
    // error; with both off, the same miss leaves no trace but the null.
    EXPECT_EQ(list->GetAsset<Item>(2, false, true), nullptr);
    EXPECT_TRUE(log.Contains("Cant find asset : Lists/Numbered, for index = 2"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    log.Clear();
    EXPECT_EQ(list->GetAsset<Item>(2, false, false), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AssetLoadingListTest, SearchStopsOneStepPastTheLargestItem) {
    AssetLoadingList list;
    list.name = "Inline";
    list.items = {{1, "Items/One"}, {2, "Items/Missing"}};
    ScopedLogCapture log;
    // Index 1 is item 2, whose file is missing. The search then tries index 2, finds no item 3 and
    // gives up there, so the largest item number bounds the loop.
    EXPECT_EQ(list.GetAsset<Item>(1, true, true), nullptr);
    EXPECT_TRUE(log.Contains("Cant load asset for index = 1, continue searching..."));
    EXPECT_TRUE(log.Contains("Cant find asset : Inline, for index = 2"));
    EXPECT_TRUE(log.ContainsSubstring("Items/Missing"));  // the store names the missing file

    AssetLoadingList empty;
    EXPECT_EQ(empty.GetMaxIndexList(), -1);
    EXPECT_TRUE(empty.GetAssets<Item>().empty());
}

TEST_F(AssetLoadingListTest, GetAssetsKeepsPositionsAndSurvivesBrokenItems) {
    AssetLoadingList* numbered = LoadAssetLoadingList("Lists/Numbered");
    ASSERT_NE(numbered, nullptr);
    ScopedLogCapture log;
    auto items = numbered->GetAssets<Item>();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1]->label, "Two");
    // The gap stays as a null slot, so position i still matches index i and callers must check
    // each pointer.
    EXPECT_EQ(items[2], nullptr);
    EXPECT_EQ(items[3]->label, "Four");

    AssetLoadingList* broken = LoadAssetLoadingList("Lists/Broken");
    ASSERT_NE(broken, nullptr);
    log.Clear();
    Item* found = broken->GetAsset<Item>(0, true, true);
    ASSERT_NE(found, nullptr);
    // The search steps over a malformed file just as it does over a missing one, and reports both.
    EXPECT_EQ(found->label, "Two");
    EXPECT_TRUE(log.ContainsSubstring("malformed asset \"Items/Broken\""));
    EXPECT_TRUE(log.ContainsSubstring("missing asset \"Items/Missing\""));
}

TEST_F(AssetLoadingListTest, OutOfRangeNumbersAreRefusedOnLoad) {
    AssetLoadingList list;
    ScopedLogCapture log;
    auto read =
        engine::FromJson(R"({"_assetCount": -3, "items": [{"index": 1000000000, "assetPath": "Items/One"}]})",
                         list, "inline.json");
    ASSERT_TRUE(read.ok);
    // One warning is for the negative count, the other for the huge item number. The item itself
    // stays with number 0, which is why the largest number is 0 and not the -1 of an empty list.
    EXPECT_EQ(read.warnings, 2);
    EXPECT_EQ(list.GetAssetCount(), 0);
    EXPECT_EQ(list.GetMaxIndexList(), 0);
    EXPECT_EQ(list.GetAsset<Item>(0, true, false), nullptr);  // runs no billion-step search
}
