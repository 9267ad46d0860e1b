/*
 * Checks that a seed repeats its sequence and that random numbers and vectors stay within their
 * stated bounds.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using engine::Random;

TEST(RandomTest, SeedRepeatsAndRangesKeepTheirEnds) {
    Random::InitState(42);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(Random::NextUInt());
    Random::InitState(42);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::NextUInt(), first[i]);

    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // integer top excluded
        // Unlike the integer form, the float form may return its upper end.
        float f = Random::Range(2.0f, 2.5f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives back its first argument instead of failing.
    EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(RandomTest, VectorsLieWhereTheySay) {
    Random::InitState(7);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-4f);
        EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.0001f);
        // The arguments are centre and full size: for x, centre 1 and size 2 give 0 to 2; for z,
        // centre 3 and size 6 give 0 to 6.
        glm::vec3 p = Random::PointInBox({1, 2, 3}, {2, 4, 6});
        EXPECT_TRUE(p.x >= 0 && p.x <= 2 && p.y >= 0 && p.y <= 4 && p.z >= 0 && p.z <= 6);
    }
}
