/*
 * Runs the same workload sequentially and in parallel and requires equal results, down to the last
 * float bit and the order of events. RunFrames builds a world of its own on each call, so both
 * runs start from equal data and share nothing. The test then compares the two outcomes whole.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EcsTestSupport.h"
#include "engine/ecs/Jobs.h"
#include "engine/ecs/World.h"

using namespace engine;
using namespace ecstest;

namespace {

struct Outcome {
    std::vector<float> values;
    std::vector<Entity> events;
};

// Counts every timer down; entities that expire report an event. Several archetypes, many chunks.
Outcome RunFrames(JobMode mode) {
    World world;
    for (int i = 0; i < 20000; ++i) {
        Entity e = world.CreateEntity(Health{float(i % 97) * 0.1f}, Speed{1.0f + float(i % 13)});
        // Splits the entities over two archetypes that both match the query: 6667 with Enemy and
        // 13333 without.
        if (i % 3 == 0) world.Add<Enemy>(e);
    }
    EntityQuery q = world.Query().All<Health, Speed>().Build();
    ChunkOrderedLists<Entity> expired;
    Outcome out;
    for (int frame = 0; frame < 5; ++frame) {
        expired.Reset(q.Chunks().size());
        ParallelForChunks(
            q,
            [&](const ChunkView& chunk) {
                std::span<Health> h = chunk.Get<Health>();
                std::span<const Speed> s = chunk.Get<const Speed>();
                std::span<const Entity> es = chunk.Entities();
                // Callbacks may run at the same time, so they push into the list of their own
                // chunk and not into a shared vector.
                std::vector<Entity>& mine = expired.For(chunk);
                for (size_t i = 0; i < h.size(); ++i) {
                    // Reads and writes this entity's components alone, so the chunk order cannot
                    // change a value. Health 4.7 with speed 9 gives about -0.83 and expires in the
                    // first frame.
                    h[i].value = std::sin(h[i].value) * 0.9f + 0.1f - 0.2f * s[i].value * (1.0f / 60.0f);
                    if (h[i].value <= 0) mine.push_back(es[i]);
                }
            },
            mode);
        expired.MergeInto(out.events);
    }
    q.ForEach([&](const Health& h) { out.values.push_back(h.value); });
    return out;
}

}  // namespace

TEST(JobsTest, ParallelChunksGiveTheSequentialResult) {
    Outcome sequential = RunFrames(JobMode::Sequential);
    Outcome parallel = RunFrames(JobMode::Parallel);
    ASSERT_EQ(sequential.values.size(), 20000u);
    EXPECT_FALSE(sequential.events.empty());
    EXPECT_EQ(sequential.values, parallel.values);
    EXPECT_EQ(sequential.events, parallel.events) << "events merge in chunk order";
}
