/*
 * Draws from a weighted option list and checks what comes out: a single possible winner, draws
 * with and without replacement, an empty generator, and the simulation calls, whose results are
 * read from the log. The random state is seeded first, so a run can be repeated. The log capture
 * opened midway collects the messages that the later checks look for.
 */
#include "foundation/utils/RandomOptionGenerator.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

using Tinkerkit::Object;
using Tinkerkit::RandomOptionGenerator;

namespace {
struct Card : Object {
    using Object::Object;
};
}  // namespace

TEST(RandomOptionGeneratorTest, PicksWithAndWithoutReplacement) {
    engine::Random::InitState(8);
    auto a = std::make_shared<Card>("a");
    auto b = std::make_shared<Card>("b");
    auto plain = std::make_shared<Object>("plain");
    RandomOptionGenerator g = RandomOptionGenerator::CreateNew({{a, 1.0f}, {b, 0.0f}, {plain, 0.0f}});
    for (int i = 0; i < 50; ++i) ASSERT_EQ(g.PickOne<Card>(), a);  // b and plain weigh nothing
    EXPECT_EQ(g.GetOptions<Card>().size(), 3u);
    // The typed list keeps one slot for each option, so a failed cast leaves null at its index
    // instead of shifting the rest.
    EXPECT_EQ(g.GetOptions<Card>()[2], nullptr);  // not a Card

    engine::ScopedLogCapture log;
    RandomOptionGenerator all = RandomOptionGenerator::CreateNew(std::vector<std::shared_ptr<Object>>{a, b});
    std::vector<std::shared_ptr<Card>> picks = all.PickMultiple<Card>(3, true);
    ASSERT_EQ(picks.size(), 3u);
    // Compared as sets because the order of the draws is random; equality also proves that neither
    // card came twice.
    EXPECT_EQ(std::set<std::shared_ptr<Card>>({picks[0], picks[1]}), std::set<std::shared_ptr<Card>>({a, b}));
    EXPECT_EQ(picks[2], nullptr);
    EXPECT_TRUE(log.Contains("you try to pick (only once) more than the group contains, items 2"));
    EXPECT_EQ(all.PickMultiple<Card>(4, false).size(), 4u);

    RandomOptionGenerator empty;
    // An empty generator gives an empty vector, not one padded with nulls.
    EXPECT_TRUE(empty.PickMultiple<Card>(2, true).empty());
    EXPECT_TRUE(log.Contains("0 options"));
    EXPECT_EQ(empty.PickOne<Card>(), nullptr);

    log.Clear();
    RandomOptionGenerator::CreateCopy(g).SimulateGeneration();
    EXPECT_TRUE(log.Contains("Simulated Pick a"));
    all.SimulateGenerationOfOneEach(2);
    EXPECT_TRUE(log.Contains("Simulated Pick b"));
}
