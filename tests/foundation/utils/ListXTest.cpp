/*
 * Checks the list helpers on empty lists, on picks and shuffles with a seed, and on adding and
 * removing by value. Equal seeds must give equal results.
 */
#include "foundation/utils/ListX.h"

#include <gtest/gtest.h>

#include <algorithm>

using CorvaneTools::Core::Extensions::ListX;

TEST(ListXTest, EmptyListsThrowTheirText) {
    std::vector<int> empty;
    try {
        ListX::RandomItem(empty);
        // Reached only when nothing was thrown.
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Can't get a random item from an empty list !");
    }
    EXPECT_THROW(ListX::RandomIndex(empty, 3), std::out_of_range);
    EXPECT_THROW(ListX::ShuffleRandomItem(empty, 7), std::out_of_range);  // instead of dividing by zero
    EXPECT_THROW(ListX::FirstItem(empty), std::out_of_range);
}

TEST(ListXTest, SeededPicksRepeatAndShufflesPermute) {
    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(ListX::RandomItem(list, 42), ListX::RandomItem(list, 42));
    EXPECT_EQ(ListX::ShuffleRandomItem(list, 23), ListX::ShuffleRandomItem(list, 23));
    int negative = ListX::ShuffleRandomItem(list, -23);  // a negative seed still picks inside the list
    EXPECT_TRUE(negative >= 1 && negative <= 7);

    std::vector<int> a = list, b = list;
    ListX::Shuffle(a, 5);
    ListX::Shuffle(b, 5);
    EXPECT_EQ(a, b);
    // Sorting must bring back the start list, which shows that the shuffle lost and doubled
    // nothing.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, list);
    ListX::Shuffle(b);
    std::sort(b.begin(), b.end());
    EXPECT_EQ(b, list);

    EXPECT_EQ(ListX::FirstItem(list), 1);
    EXPECT_EQ(ListX::LastItem(list), 7);
    std::vector<int> c = {1, 2};
    ListX::AddIfNotContains(c, 2);
    // The second 3 has to be checked against the list that already holds the first, so only one is
    // added. Removing the absent 9 changes nothing.
    ListX::AddIfNotContains(c, std::vector<int>{3, 3});
    ListX::RemoveIfContains(c, 1);
    ListX::RemoveIfContains(c, 9);
    EXPECT_EQ(c, (std::vector<int>{2, 3}));
}
