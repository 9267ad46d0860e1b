/*
 * Checks which handlers one Invoke reaches when handlers subscribe, unsubscribe or invoke again
 * from inside it, and when a subscription ends. Handlers write to a local list or counter, which
 * is compared after each dispatch.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Event;

TEST(EventTest, DispatchRunsOverSnapshot) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference. It holds its real token
    // by the time Invoke runs.
    engine::SubscriptionToken b = 0;
    engine::SubscriptionToken a = event.Subscribe([&](int v) {
        calls.push_back("a" + std::to_string(v));
        event.Unsubscribe(b);                                                  // b still runs this time
        event.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });  // misses this one
    });
    b = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });

    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));

    event.Unsubscribe(a);
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late2"}));
}

TEST(EventTest, SelfUnsubscribeAndReentrance) {
    Event<> event;
    int depth = 0, calls = 0;
    engine::SubscriptionToken self = 0;
    self = event.Subscribe([&] {
        ++calls;
        // Only the outermost call sees depth 0, so nesting stops after one level: outer plus inner
        // makes 2 calls. Both then unsubscribe the same token, the inner one while the outer
        // handler is still running.
        if (depth++ == 0) event.Invoke();  // re-entrant dispatch
        event.Unsubscribe(self);
    });
    event.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(event.HasSubscribers());
    event.Invoke();
    EXPECT_EQ(calls, 2);
}

TEST(EventTest, SubscriptionUnsubscribesWhenDestroyed) {
    Event<int> event;
    int total = 0;
    {
        engine::Subscription s = engine::Subscribe(event, [&](int v) { total += v; });
        event.Invoke(3);
        EXPECT_TRUE(event.HasSubscribers());
    }
    // The handle went out of scope with the block and took its handler along, so this 4 is not
    // added and total stays 3.
    event.Invoke(4);
    EXPECT_EQ(total, 3);
    EXPECT_FALSE(event.HasSubscribers());
    event.Subscribe([](int) {});
    event.Clear();
    EXPECT_FALSE(event.HasSubscribers());
}
