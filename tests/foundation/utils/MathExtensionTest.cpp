/*
 * Checks the arithmetic, range, random vector and weighted pick helpers. The random ones draw from
 * the engine's shared generator, so each of those tests seeds it first and its loops see the same
 * numbers on every run. Where two results must be equal, the same seed is set again before the
 * second, because any draw in between moves the sequence on.
 */
#include "foundation/utils/MathExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/utils/ListExtensionUtility.h"

using Tinkerkit::MathExtension;

TEST(MathExtensionTest, IntegerStepsAndDivision) {
    struct Case {
        int value, step, ceil, floor;
    } cases[] = {
        {0, 10, 10, 0},   {10, 10, 10, 10}, {11, 10, 20, 10}, {19, 10, 20, 10},
        {5, 10, 10, 0},   {1250, 50, 1250, 1250}, {1251, 50, 1300, 1250}, {7, 0, 0, 0},
    };
    // Exact multiples stay as they are, except that CeilTo lifts 0 to a whole step: 0 with step 10
    // gives 10. A step of 0 gives 0 from both, without a division.
    for (const Case& c : cases) {
        EXPECT_EQ(MathExtension::CeilTo(c.value, c.step), c.ceil) << c.value << " / " << c.step;
        EXPECT_EQ(MathExtension::FloorTo(c.value, c.step), c.floor) << c.value << " / " << c.step;
    }
    int r = 0;
    EXPECT_EQ(MathExtension::EuclidianDivision(17, 5, r), 3);
    EXPECT_EQ(r, 2);
    // Quotient and remainder still rebuild the value: -3 * 5 - 2 = -17. With a divisor of 0 the
    // quotient is 0 and the whole value is left as the remainder.
    EXPECT_EQ(MathExtension::EuclidianDivision(-17, 5, r), -3);  // toward zero
    EXPECT_EQ(r, -2);
    EXPECT_EQ(MathExtension::EuclidianDivision(17, 0, r), 0);
    EXPECT_EQ(r, 17);
    EXPECT_EQ(MathExtension::PGCD(12, 18), 6);
    EXPECT_EQ(MathExtension::PGCD(7, 5), 1);
    EXPECT_EQ(MathExtension::PGCD(0, 4), 4);  // no endless loop
}

TEST(MathExtensionTest, RemapClampsAndLerp) {
    EXPECT_FLOAT_EQ(MathExtension::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(MathExtension::Remap(-5, 0, 10, 100, 200), 100);
    EXPECT_FLOAT_EQ(MathExtension::Remap(50, 0, 10, 100, 200), 200);
    EXPECT_FLOAT_EQ(MathExtension::Remap(3, 3, 3, 100, 200), 100);  // empty input range
    // The Rect carries four range ends here, not a place and a size: input 0 to 10, then the
    // output.
    EXPECT_FLOAT_EQ(MathExtension::Remap(5, Tinkerkit::Rect{0, 10, 1, 0}), 0.5f);  // output 1 -> 0
    struct Square {
        float Evaluate(float t) const { return t * t; }
    };
    // The curve is given the position inside the input range, not the raw value: 5 becomes 0.5,
    // Evaluate gives 0.25, and that is 25 on the output range.
    EXPECT_FLOAT_EQ(MathExtension::Remap(5, 0, 10, 0, 100, Square{}), 25);
    EXPECT_FLOAT_EQ(MathExtension::Lerp({2, 4}, 0.5f), 3);
    // The factor is clamped to 1, so the result stops at the upper end.
    EXPECT_FLOAT_EQ(MathExtension::Lerp({2, 4}, 2.0f), 4);
}

TEST(MathExtensionTest, SeededRangesKeepTheirEnds) {
    engine::Random::InitState(11);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        glm::vec3 v = MathExtension::RandomVector3(glm::vec3(1, 2, 0));
        // The argument holds half extents around zero, so a component of 0 stays exactly 0.
        ASSERT_TRUE(std::abs(v.x) <= 1 && std::abs(v.y) <= 2 && v.z == 0);
        glm::vec3 w = MathExtension::RandomVector2({3, 4});
        ASSERT_TRUE(std::abs(w.x) <= 3 && std::abs(w.y) <= 4 && w.z == 0);
        float f = MathExtension::RandomFrom2Values({5, 6});
        ASSERT_TRUE(f >= 5 && f <= 6);
        for (int n : MathExtension::GetRandomNumbers(5, 8, 2, false)) seen.insert(n);
        // The optional can be dereferenced because the list is never empty; the empty case is
        // checked after the loop.
        seen.insert(*Tinkerkit::ListExtensionUtility::GetRandomItem(std::vector<int>{10, 11}));
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 10, 11}));  // integer tops excluded, every value reached
    EXPECT_FALSE(Tinkerkit::ListExtensionUtility::GetRandomItem(std::vector<int>{}).has_value());

    engine::Random::InitState(3);
    glm::vec3 first = MathExtension::RandomVector3(true, {0, 1, 0}, 15);
    engine::Random::InitState(3);
    EXPECT_EQ(MathExtension::RandomVector3(true, {0, 1, 0}, 15), first);
}

TEST(MathExtensionTest, ConeAroundUpIsNotNormalised) {
    // With dir up the side vector is (1.8, 0, -1.1), turned about up: the result
    // stays at height 1 and leaves the axis by |side| * sin(angle).
    const float side = glm::length(glm::vec3(1.8f, 0.0f, -1.1f));
    engine::Random::InitState(5);
    for (int i = 0; i < 200; ++i) {
        glm::vec3 v = MathExtension::RandomVector3(false, {0, 1, 0}, 30);
        ASSERT_NEAR(v.y, 1.0f, 1e-5f);
        // With `false` the angle is exactly the 30 degrees given, and sin(30) = 0.5. As the side
        // vector is about 2.11 long, the tip lies about 1.05 off the axis.
        ASSERT_NEAR(glm::length(glm::vec2(v.x, v.z)), side * 0.5f, 1e-4f);
        glm::vec3 r = MathExtension::RandomVector3(true, {0, 1, 0}, 15);
        // With `true` the angle is drawn anew up to the limit, so only an upper bound can be
        // checked.
        ASSERT_LE(glm::length(glm::vec2(r.x, r.z)), side * std::sin(glm::radians(15.0f)) + 1e-4f);
    }
    EXPECT_EQ(MathExtension::RandomVector3(false, {0, 0, 0}, 30), glm::vec3(0));  // no axis, no turn, no NaN
    Tinkerkit::Ray ray = MathExtension::RandomRay({1, 2, 3}, {0, 0, 1}, {0, 0}, 5);
    EXPECT_EQ(ray.origin, glm::vec3(1, 2, 3));
    EXPECT_NEAR(glm::length(ray.direction - glm::vec3(0, 0, 1)), 0.0f, 1e-6f);
}

TEST(MathExtensionTest, DistinctNumbersAndTheirGuard) {
    engine::Random::InitState(1);
    for (int i = 0; i < 200; ++i) {
        std::vector<int> n = MathExtension::GetRandomNumbers(5, 10, 3, true);
        ASSERT_EQ(n.size(), 3u);
        ASSERT_EQ(std::set<int>(n.begin(), n.end()).size(), 3u);
        for (int v : n) ASSERT_TRUE(v >= 0 && v <= 9);  // min is not used
    }
    engine::ScopedLogCapture log;
    // Only four different numbers exist below 4, so the count is cut to 4 and a message logged;
    // otherwise drawing without repeats could not finish. The order is random, hence the sort.
    std::vector<int> all = MathExtension::GetRandomNumbers(0, 4, 6, true);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(log.Contains("GetRandomNumbers: 6 different numbers asked below 4, giving 4"));
    EXPECT_TRUE(MathExtension::GetRandomNumbers(0, 4, -1, true).empty());
}

TEST(MathExtensionTest, DistinctNumbersAreDrawnFromThePoolOneByOne) {
    // The definition: an explicit pool 0 .. max - 1, one draw over what is left, taken out in order.
    auto reference = [](int max, int count) {
        std::vector<int> pool;
        for (int i = 0; i < max; ++i) pool.push_back(i);
        std::vector<int> out;
        for (int i = 0; i < count; ++i) {
            int index = engine::Random::Range(0, static_cast<int>(pool.size()));
            out.push_back(pool[static_cast<std::size_t>(index)]);
            // Erasing keeps the rest in order: in {0, 1, 2, 3}, index 1 drawn twice gives 1 and
            // then 2. Filling the gap with the last value would still give distinct numbers, but
            // another sequence.
            pool.erase(pool.begin() + index);
        }
        return out;
    };
    for (int max : {1, 7, 64}) {
        // One number, just over half and the whole pool: for 7 that is 1, 4 and 7.
        for (int count : {1, max / 2 + 1, max}) {
            engine::Random::InitState(static_cast<std::uint64_t>(max * 100 + count));
            std::vector<int> expected = reference(max, count);
            // Equal results need the same draws over the same shrinking ranges, so a method that
            // redraws on duplicates would not match.
            engine::Random::InitState(static_cast<std::uint64_t>(max * 100 + count));
            EXPECT_EQ(MathExtension::GetRandomNumbers(0, max, count, true), expected) << max << " " << count;
        }
    }
    // A large pool is never built: three numbers below the largest int come at once.
    std::vector<int> few = MathExtension::GetRandomNumbers(0, std::numeric_limits<int>::max(), 3, true);
    EXPECT_EQ(std::set<int>(few.begin(), few.end()).size(), 3u);
}

TEST(MathExtensionTest, WeightedPick) {
    engine::Random::InitState(9);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) ++counts[MathExtension::PickRandomFromWeightedProbabilityArray({0, 0, 1})];
    // The pick is the first index whose running sum reaches the draw. A draw of 0 is already
    // reached by the sum 0 at index 0, so index 1, with the same sum, can't be picked.
    EXPECT_EQ(counts[2], 3000 - counts[0]);  // index 0 only on a draw of exactly 0
    EXPECT_LE(counts[0], 3);
    EXPECT_EQ(counts[1], 0);

    int low = 0;
    for (int i = 0; i < 4000; ++i) low += MathExtension::PickRandomFromWeightedProbabilityArray({1, 3}) == 0;
    // The share expected is 1 / (1 + 3). The standard deviation over 4000 picks is about 0.007, so
    // 0.03 leaves more than four of them.
    EXPECT_NEAR(low / 4000.0, 0.25, 0.03);
    // Without weights the result is -1, which a caller must check for before using it as an index.
    EXPECT_EQ(MathExtension::PickRandomFromWeightedProbabilityArray({}), -1);

    using WV = MathExtension::WeightedValue<std::string>;
    // Weights need not add up to 1; here "b" has the whole range of 2 to itself.
    std::vector<WV> values = {{"a", 0}, {"b", 2}};
    EXPECT_EQ(MathExtension::GetWeights(values), (std::vector<float>{0, 2}));
    EXPECT_EQ(MathExtension::PickRandomFromWeightedProbabilityArray(values), "b");
    EXPECT_EQ(MathExtension::PickRandomFromWeightedProbabilityArray(std::vector<WV>{}), "");
}
