/*
 * Checks how TouchInputHandler hands out its shared TouchManager and how listeners attach to it.
 * The manager is reached through a static call and needs a live handler with settings to come into
 * being. A listener subscribes when it is enabled, so one enabled too early has to be enabled
 * again. Later cases replace the handler while the manager stays, and switch input on and off
 * after a delay.
 */
#include "foundation/touch/TouchInputHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "foundation/touch/TouchTestSupport.h"

using CorvaneTools::TouchInput::TouchInputHandler;
using CorvaneTools::TouchInput::TouchManager;
using ::testing::ElementsAre;
using touchtest::JournalListener;
using touchtest::TouchTest;

TEST_F(TouchTest, NoManagerWithoutALiveHandlerAndListenersSubscribeNothing) {
    EXPECT_EQ(TouchInputHandler::TOUCH_MANAGER(), nullptr);
    EXPECT_TRUE(log.Contains(
        "TouchInputHandler: the touch manager was asked for with no live handler; no touch manager"));

    JournalListener& listener = AddListener("L");
    EXPECT_FALSE(listener.IsSubscribed());

    // A handler alone is not enough: without settings the request gives null, and the log names
    // the object.
    auto& handler = engine::SceneObject::Create("Bare").AddComponent<TouchInputHandler>();
    EXPECT_EQ(TouchInputHandler::TOUCH_MANAGER(), nullptr);
    EXPECT_TRUE(log.Contains(
        "TouchInputHandler: the live handler on \"Bare\" has no settings asset; no touch manager"));

    handler.Settings = settings;
    handler.Initialise();
    Frame();  // the handler tolerates the missing manager until someone asks for it
    listener.SetEnabled(false);
    listener.SetEnabled(true);
    EXPECT_TRUE(listener.IsSubscribed());
    // The script takes absolute frame numbers, so a touch added later starts from the fixture's
    // current frame.
    script.Tap(frame, {100, 100});
    RunScript();
    EXPECT_THAT(journal, ElementsAre("L:Down 0 @100,100", "L:Tap 0 @100,100", "L:Up 0 @100,100"));
}

TEST_F(TouchTest, ListenersHearWhileEnabledInSubscriptionOrder) {
    StartInput();
    JournalListener& a = AddListener("A");
    AddListener("B");
    script.Down(0, {100, 100}).Up(1, {100, 100});
    RunScript();
    // The tap comes before the up.
    EXPECT_THAT(journal, ElementsAre("A:Down 0 @100,100", "B:Down 0 @100,100", "A:Tap 0 @100,100",
                                     "B:Tap 0 @100,100", "A:Up 0 @100,100", "B:Up 0 @100,100"));
    journal.clear();
    a.SetEnabled(false);
    EXPECT_FALSE(a.IsSubscribed());
    script.Tap(frame, {200, 200});
    RunScript();
    EXPECT_THAT(journal, ElementsAre("B:Down 0 @200,200", "B:Tap 0 @200,200", "B:Up 0 @200,200"));
}

TEST_F(TouchTest, TheNewestHandlerWinsAndTheManagerStays) {
    TouchManager& manager = StartInput();
    TouchInputHandler* first = TouchInputHandler::INSTANCE();
    // The new handler comes without settings of its own, yet the manager remains the same one. The
    // old handler is marked for destruction at once and goes with the next frame, so it can still
    // be read until then.
    auto& second = engine::SceneObject::Create("Next").AddComponent<TouchInputHandler>(nullptr, true);
    EXPECT_EQ(TouchInputHandler::INSTANCE(), &second);
    EXPECT_TRUE(first->Host().IsDestroying());
    EXPECT_TRUE(second.IsInputActive);  // autoEnabledOnStart
    Frame();
    EXPECT_EQ(engine::FindByName("TouchInput"), nullptr);
    EXPECT_EQ(TouchInputHandler::TOUCH_MANAGER(), &manager);

    AddListener("L");
    script.Tap(frame, {100, 100});
    RunScript();
    // One Down, one Tap and one Up: the takeover has not doubled the input.
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(TouchTest, DelayedActivationWaitsGameTimeAndIsCancelledBySetActive) {
    StartInput();
    TouchInputHandler& handler = *TouchInputHandler::INSTANCE();
    handler.SetActive(false);
    engine::Time::SetTimeScale(0.5f);
    handler.SetActiveWithDelay(true, 0.5f);  // 0.5 game seconds: 60 frames at half speed
    Frames(58);
    EXPECT_FALSE(handler.IsInputActive);
    Frames(3);
    EXPECT_TRUE(handler.IsInputActive);

    handler.SetActiveWithDelay(false, 0.1f);
    handler.SetActive(true);
    // At half speed 0.1 s is 12 frames, so 30 would reveal a switch-off that was still pending.
    Frames(30);
    EXPECT_TRUE(handler.IsInputActive);

    handler.SetActiveWithDelay(false, 0.1f);
    // Initialise drops a pending switch, as SetActive does.
    handler.Initialise();
    Frames(30);
    EXPECT_TRUE(handler.IsInputActive);
}
