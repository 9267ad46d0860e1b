/*
 * Checks the path from raw touches to TouchManager's events: touches are held against the finger
 * limit, the id range and the input zone, and then update a shared record per finger id, which the
 * finger events hand to their listeners. One group of tests runs scripted input through whole
 * frames. A second calls UpdateTouch on hand-made lists, one call standing for one frame, which
 * gives exact control of ids, phases and order. The last group covers the screen metrics and the
 * static pinch and turn arithmetic.
 */
#include "foundation/touch/TouchManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"
#include "foundation/touch/PinchDetector.h"
#include "foundation/touch/TouchTestSupport.h"

using CorvaneTools::TouchInput::FingerTouchPtr;
using CorvaneTools::TouchInput::PinchDetector;
using CorvaneTools::TouchInput::TouchManager;
using CorvaneTools::TouchInput::TouchMoveType;
using CorvaneTools::TouchInput::TouchRect;
using CorvaneTools::TouchInput::TouchState;
using engine::Touch;
using engine::TouchPhase;
using ::testing::ElementsAre;
using touchtest::TouchTest;

namespace {

// The delta matters to the pinch arithmetic, which works out the previous position from it; the
// tests that feed UpdateTouch leave it at zero.
Touch MakeTouch(int id, TouchPhase phase, glm::vec2 position, glm::vec2 delta = glm::vec2(0.0f)) {
    Touch t;
    t.fingerId = id;
    t.phase = phase;
    t.position = position;
    t.deltaPosition = delta;
    return t;
}

// Journals every manager event as "Event id".
void JournalManager(TouchManager& m, std::vector<std::string>& journal) {
    // Builds one listener per event. It keeps the pointer to the literal, which lives as long as
    // the program, and a reference to the journal, which must live as long as the manager raises
    // events.
    auto note = [&journal](const char* what) {
        return [&journal, what](const FingerTouchPtr& f) {
            journal.push_back(std::string(what) + " " + std::to_string(f->ID));
        };
    };
    m.OnTouchDown.Subscribe(note("Down"));
    m.OnTouchHeld.Subscribe(note("Held"));
    m.OnTouchUpNoDrag.Subscribe(note("UpNoDrag"));
    m.OnTouchUpAfterDrag.Subscribe(note("UpAfterDrag"));
    m.OnTap.Subscribe(note("Tap"));
    m.OnTouchUp.Subscribe(note("Up"));
}

}  // namespace

// [SECTION] Events through the whole frame

TEST_F(TouchTest, QuickTapRaisesDownThenUpNoDragTapUp) {
    TouchManager& manager = StartInput();
    std::vector<std::string> events;
    JournalManager(manager, events);
    float holdAtTap = -1.0f;
    manager.OnTap.Subscribe([&](const FingerTouchPtr& f) { holdAtTap = f->HoldDuration; });

    script.Tap(0, {300, 400});
    Frame();
    EXPECT_THAT(events, ElementsAre("Down 0"));
    Frame();
    EXPECT_THAT(events, ElementsAre("Down 0", "UpNoDrag 0", "Tap 0", "Up 0"));
    // Down in one frame and released in the next leaves no held frame, so nothing was added to the
    // hold. The record is dropped once the release events are out.
    EXPECT_EQ(holdAtTap, 0.0f);
    EXPECT_EQ(manager.CurrentFinger(0), nullptr);
}

TEST_F(TouchTest, TapThresholdCountsScaledHoldTime) {
    struct Case {
        float timeScale;
        int heldFrames;  // frames between the down frame and the release frame
        bool taps;
    };
    // The hold at release is held frames times scale over 60: 7 x 1.0 / 60 = 0.117 s misses the
    // limit of 0.1 s, while 10 x 0.6 / 60 = 0.1 s meets it.
    const Case cases[] = {
        {1.0f, 6, true},    // 0.1 s: exactly the threshold still taps
        {1.0f, 7, false},   // 0.117 s
        {0.6f, 10, true},   // 0.1 s of game time over 10 real frames: slow motion stretches taps
        {0.6f, 12, false},  // 0.12 s
        {0.0f, 90, true},   // frozen: the hold does not grow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", held frames " << c.heldFrames);
        // Each case gets its own setup and teardown, inside the pair that the framework runs
        // around the whole test, so that the cases start from the same state.
        SetUp();
        engine::Time::SetTimeScale(c.timeScale);
        TouchManager& manager = StartInput();
        int taps = 0;
        float hold = -1.0f;
        manager.OnTap.Subscribe([&](const FingerTouchPtr&) { ++taps; });
        manager.OnTouchUp.Subscribe([&](const FingerTouchPtr& f) { hold = f->HoldDuration; });
        // With the release at heldFrames + 1, frames 1 to heldFrames are the held ones; the down
        // and release frames add nothing.
        script.Down(0, {500, 500}).Up(c.heldFrames + 1, {500, 500});
        RunScript();
        EXPECT_EQ(taps, c.taps ? 1 : 0) << "hold " << hold;
        EXPECT_NEAR(hold, c.heldFrames * c.timeScale / 60.0f, 1e-5f);
        TearDown();
    }
}

TEST_F(TouchTest, DeltaPositionIsZeroOnDownThenTheMovementSinceThePreviousFrame) {
    TouchManager& manager = StartInput();
    std::vector<std::string> deltas;
    auto note = [&](const FingerTouchPtr& f) { deltas.push_back(touchtest::Vec(f->DeltaPosition())); };
    manager.OnTouchDown.Subscribe(note);
    manager.OnTouchHeld.Subscribe(note);
    std::vector<std::string> fromStart;
    manager.OnTouchUp.Subscribe([&](const FingerTouchPtr& f) {
        fromStart.push_back(touchtest::Vec(f->DeltaPositionFromStart()));
        fromStart.push_back(touchtest::Vec(f->ScreenPosition));
    });

    // The release arrives at (900, 900), but the record stays at (140, 160), which is (40, 60)
    // from the start.
    script.Down(0, {100, 100}).Move(1, {130, 160}).Move(2, {140, 160}).Up(4, {900, 900});
    RunScript();
    // The third held frame is stationary; the release keeps the last held position.
    EXPECT_THAT(deltas, ElementsAre("0,0", "30,60", "10,0", "0,0"));
    EXPECT_THAT(fromStart, ElementsAre("40,60", "140,160"));
}

TEST_F(TouchTest, DefaultsProcessOnlyTheFirstEntryOfTheList) {
    TouchManager& manager = StartInput();
    AddListener("L");
    // Finger 1 comes and goes while finger 0 is down. It leaves no entry and does not disturb
    // finger 0, whose hold of five frames, 0.083 s, still makes a tap.
    script.Down(0, {100, 100}, 0)
        .Down(2, {500, 500}, 1)
        .Move(3, {600, 600}, 1)
        .Up(4, {600, 600}, 1)
        .Move(5, {110, 100}, 0)
        .Up(6, {110, 100}, 0);
    RunScript();
    EXPECT_THAT(journal, ElementsAre("L:Down 0 @100,100", "L:Held 0 @100,100", "L:Held 0 @100,100",
                                     "L:Held 0 @100,100", "L:Held 0 @100,100", "L:Held 0 @110,100",
                                     "L:Tap 0 @110,100", "L:Up 0 @110,100"));
    EXPECT_EQ(manager.CurrentTouchState(), TouchState::NONE);
}

TEST_F(TouchTest, WithoutOverrideTwoFingersSilenceEveryFingerUntilOneRemains) {
    settings->overrideDoubleTouchMode = false;
    // Both fingers are within the limit, so it is the double-touch mode that silences them.
    settings->MaxSimultaneousTouch = 2;
    TouchManager& manager = StartInput();
    std::vector<std::string> events;
    JournalManager(manager, events);
    std::vector<int> frames;
    manager.OnTouchHeld.Subscribe([&](const FingerTouchPtr&) { frames.push_back(frame); });

    script.Down(0, {100, 100}, 0).Down(2, {500, 500}, 1).Up(4, {500, 500}, 1).Up(7, {100, 100}, 0);
    RunScript();
    // Frames 2-5: two touches, then the second's release frame, then the frame that
    // notices one remains; frame 6 is single again.
    EXPECT_THAT(frames, ElementsAre(1, 6));
    // Only processed frames count toward the hold, so this long press still taps.
    EXPECT_THAT(events, ElementsAre("Down 0", "Held 0", "Held 0", "UpNoDrag 0", "Tap 0", "Up 0"));
}

TEST_F(TouchTest, PinchAndTurnWithTwoFingers) {
    settings->overrideDoubleTouchMode = false;
    settings->useTwoFingerTouch = true;
    TouchManager& manager = StartInput();
    std::vector<float> pinches, turns;
    manager.OnPinchHeld.Subscribe([&](float d) { pinches.push_back(d); });
    manager.OnTurnHeld.Subscribe([&](float d) { turns.push_back(d); });

    // Finger 0 stays at (100, 100). Moving finger 1 from (300, 100) to (400, 100) lengthens the
    // span from 200 to 300 with no turn; moving it on to (100, 400) keeps 300 and turns the span
    // by 90 degrees. Frames without movement raise neither event.
    script.Down(0, {100, 100}, 0).Down(1, {300, 100}, 1).Move(3, {400, 100}, 1).Move(5, {100, 400}, 1);
    RunScript();
    ASSERT_EQ(pinches.size(), 1u);
    EXPECT_NEAR(pinches[0], 100.0f, 1e-3f);
    ASSERT_EQ(turns.size(), 1u);  // the pure turn keeps its length
    EXPECT_NEAR(turns[0], 90.0f * PinchDetector::pinchTurnRatio, 1e-3f);
}

TEST_F(TouchTest, CanceledTouchRaisesNoReleaseAndKeepsItsRecord) {
    TouchManager& manager = StartInput();
    std::vector<std::string> events;
    JournalManager(manager, events);
    script.Down(0, {100, 100}).Cancel(2);
    RunScript();
    Frames(2);
    EXPECT_THAT(events, ElementsAre("Down 0", "Held 0"));
    // The record of a cancelled finger stays after the touch is gone, so a non-null CurrentFinger
    // does not prove that the finger is down.
    ASSERT_NE(manager.CurrentFinger(0), nullptr);
    script.Tap(frame, {700, 700});
    RunScript();
    // A new record for the id at its next touch-down.
    EXPECT_THAT(events, ElementsAre("Down 0", "Held 0", "Down 0", "UpNoDrag 0", "Tap 0", "Up 0"));
}

TEST_F(TouchTest, MoveTypesOncePerTouchHorizontalFirst) {
    TouchManager& manager = StartInput();
    manager.ActivateMoveTypes();
    EXPECT_TRUE(settings->useMoveType);
    // Half the screen per second on each axis: 1080 x 0.5 and 1920 x 0.5. ActivateMoveTypes writes
    // its switch into the settings asset itself, not into a private flag.
    EXPECT_EQ(manager.MoveTypeTresholds(), glm::vec2(540.0f, 960.0f));
    std::vector<TouchMoveType> moves;
    manager.OnMove.Subscribe([&](TouchMoveType t) { moves.push_back(t); });

    // 5 px a frame is 300 px/s: too slow; 20 px a frame is 1200 px/s.
    script.Down(0, {100, 100}).Move(1, {105, 100}).Move(2, {125, 100}).Move(3, {200, 100}).Up(4, {200, 100});
    // In the touch above, the 75 pixels at frame 3 raise nothing, as its move was already reported
    // at frame 2. Here 20 pixels down give 1200 px/s, over the vertical limit of 960.
    script.Down(6, {500, 500}).Move(7, {500, 480}).Up(8, {500, 480});
    script.Down(10, {500, 500}).Move(11, {480, 520}).Up(12, {480, 520});  // both axes pass
    script.Down(14, {500, 500}).Move(15, {500, 515}).Up(16, {500, 515});  // 900 px/s up: below 960
    RunScript();
    EXPECT_THAT(moves, ElementsAre(TouchMoveType::Right, TouchMoveType::Down, TouchMoveType::Left));
    EXPECT_EQ(manager.LastMoveType(), TouchMoveType::Left);

    manager.DeactivateMoveTypes();
    script.Down(frame, {500, 500}).Move(frame + 1, {800, 500}).Up(frame + 2, {800, 500});
    RunScript();
    EXPECT_EQ(moves.size(), 3u);
}

TEST_F(TouchTest, DragRestrictionSplitsReleases) {
    settings->useDragRestriction = true;  // 0.1 of 1080 x 1920: 108 and 192 pixels
    TouchManager& manager = StartInput();
    std::vector<std::string> events;
    JournalManager(manager, events);
    // Each axis is held against its own limit, not the length: the second drag, (100, 190), is 215
    // pixels long, but 100 < 108 and 190 < 192, so it is released as no drag. The first passes the
    // limit across with 150, the third upward with 200.
    script.Drag(0, {100, 100}, {250, 100}, 10);
    script.Drag(20, {100, 100}, {200, 290}, 10);
    script.Drag(40, {100, 100}, {100, 300}, 10);
    RunScript();
    std::vector<std::string> releases;
    for (const std::string& e : events)
        if (e.rfind("Up", 0) == 0 && e != "Up 0") releases.push_back(e);
    EXPECT_THAT(releases, ElementsAre("UpAfterDrag 0", "UpNoDrag 0", "UpAfterDrag 0"));
}

TEST_F(TouchTest, InputSwitchOffRaisesNothing) {
    TouchManager& manager = StartInput();
    std::vector<std::string> events;
    JournalManager(manager, events);
    CorvaneTools::TouchInput::TouchInputHandler::INSTANCE()->SetActive(false);
    script.Tap(0, {100, 100});
    RunScript();
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchTest, IsOverUIComesFromTheInterfaceHook) {
    // Points with y below 200 count as interface. The flag is worked out again for the held frame,
    // not fixed at touch-down, and a touch over the interface still raises its events.
    engine::Input::Main().SetPointerOverInterfaceHook([](glm::vec2 p) { return p.y < 200.0f; });
    TouchManager& manager = StartInput();
    std::vector<bool> over;
    manager.OnTouchDown.Subscribe([&](const FingerTouchPtr& f) { over.push_back(f->IsOverUI); });
    manager.OnTouchHeld.Subscribe([&](const FingerTouchPtr& f) { over.push_back(f->IsOverUI); });
    script.Down(0, {100, 100}).Move(1, {100, 500}).Up(2, {100, 500});
    RunScript();
    EXPECT_THAT(over, ElementsAre(true, false));
}

// [SECTION] The per-frame step on hand-made lists

TEST_F(TouchTest, ZoneEdgesAreInclusiveLeftAndBottomExclusiveRightAndTop) {
    engine::Screen::SetVirtual(1000, 1000);
    settings->touchRectArea = {0.25f, 0.5f, 0.5f, 0.25f};
    TouchManager manager(settings);
    EXPECT_EQ(manager.InputRect().x, 250.0f);
    EXPECT_EQ(manager.InputRect().y, 500.0f);
    EXPECT_EQ(manager.InputRect().width, 500.0f);
    EXPECT_EQ(manager.InputRect().height, 250.0f);
    struct Case {
        glm::vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {{250, 500}, true},  {{749.9f, 749.9f}, true}, {{750, 600}, false},
        {{400, 750}, false}, {{249.9f, 600}, false},   {{400, 499.9f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(touchtest::Vec(c.p));
        settings->touchZoneInverse = false;
        EXPECT_EQ(manager.IsTouchInRectZone(c.p), c.inside);
        settings->touchZoneInverse = true;
        EXPECT_EQ(manager.IsTouchInRectZone(c.p), !c.inside);
        // With the zone switched off the point passes even with the inverse on. The switch goes
        // back on for the next case.
        settings->useRectZone = false;
        EXPECT_TRUE(manager.IsTouchInRectZone(c.p));
        settings->useRectZone = true;
    }
}

TEST_F(TouchTest, DefaultZoneTakesTheWholeScreenAndItsInverseNothing) {
    TouchManager manager(settings);
    // (1079, 1919) is the last whole pixel, since the edges at 1080 and 1920 are outside.
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(1079, 1919), glm::vec2(540, 960)}) {
        settings->touchZoneInverse = false;
        EXPECT_TRUE(manager.IsTouchInRectZone(p));
        settings->touchZoneInverse = true;
        EXPECT_FALSE(manager.IsTouchInRectZone(p));
    }
}

TEST_F(TouchTest, TheZoneFollowsTheWindowSize) {
    engine::Screen::SetVirtual(1000, 1000);
    settings->touchRectArea = {0.0f, 0.0f, 0.5f, 1.0f};
    TouchManager manager(settings);
    std::vector<std::string> events;
    JournalManager(manager, events);
    const std::array<Touch, 1> down{MakeTouch(0, TouchPhase::Began, {700, 100})};
    manager.UpdateTouch(down);
    EXPECT_TRUE(events.empty());

    engine::Screen::SetVirtual(2000, 1000);
    // UpdateTouch works the rectangle out again from the current screen size. The zone is the left
    // half, so x = 700 lies outside 500 of 1000 but inside 1000 of 2000, and the same touch now
    // raises a down.
    manager.UpdateTouch(down);
    EXPECT_EQ(manager.InputRect().width, 1000.0f);
    EXPECT_THAT(events, ElementsAre("Down 0"));
}

TEST_F(TouchTest, ATouchOutsideTheZoneEndsTheFramesProcessing) {
    engine::Screen::SetVirtual(1000, 1000);
    settings->touchRectArea = {0.0f, 0.0f, 0.5f, 1.0f};
    settings->MaxSimultaneousTouch = 3;
    TouchManager manager(settings);
    std::vector<std::string> events;
    JournalManager(manager, events);
    // Finger 2 lies inside the zone and within the limit of three, but it comes after finger 1,
    // which is outside, so the order of the list decides.
    const std::array<Touch, 3> list{MakeTouch(0, TouchPhase::Began, {100, 100}),
                                    MakeTouch(1, TouchPhase::Began, {900, 100}),
                                    MakeTouch(2, TouchPhase::Began, {200, 100})};
    manager.UpdateTouch(list);
    EXPECT_THAT(events, ElementsAre("Down 0"));
}

TEST_F(TouchTest, FingerIdsOutsideTheTablesAreSkipped) {
    settings->MaxSimultaneousTouch = 3;  // fewer entries than ids: the previous positions still fit
    TouchManager manager(settings);
    std::vector<std::string> events;
    JournalManager(manager, events);
    // Ids 10, -1 and 12 are outside the range, while 9 is still in it. Such an id is passed over
    // and the touches after it are handled, unlike a touch outside the zone, which ends the pass.
    const std::array<Touch, 3> down{MakeTouch(10, TouchPhase::Began, {10, 10}),
                                    MakeTouch(-1, TouchPhase::Began, {20, 20}),
                                    MakeTouch(9, TouchPhase::Began, {100, 100})};
    manager.UpdateTouch(down);
    const std::array<Touch, 3> held{MakeTouch(10, TouchPhase::Moved, {15, 10}),
                                    MakeTouch(12, TouchPhase::Ended, {20, 20}),
                                    MakeTouch(9, TouchPhase::Moved, {130, 100})};
    manager.UpdateTouch(held);
    EXPECT_THAT(events, ElementsAre("Down 9", "Held 9"));
    ASSERT_NE(manager.CurrentFinger(9), nullptr);
    // The previous position comes from the manager's memory of the last call, since the delta in
    // these touches is zero.
    EXPECT_EQ(manager.CurrentFinger(9)->PreviousScreenPosition, glm::vec2(100, 100));
    EXPECT_EQ(manager.CurrentFinger(10), nullptr);
    EXPECT_EQ(manager.CurrentFinger(-1), nullptr);
}

TEST_F(TouchTest, ListenersMayKeepTheRecordAfterRelease) {
    TouchManager manager(settings);
    // Shared ownership lets the record outlive its release. The next touch-down creates a new
    // record instead of reusing the old one, so the start position the listener holds does not
    // change under it.
    FingerTouchPtr kept;
    manager.OnTouchDown.Subscribe([&](const FingerTouchPtr& f) {
        if (!kept) kept = f;
    });
    const std::array<Touch, 1> down{MakeTouch(0, TouchPhase::Began, {100, 100})};
    const std::array<Touch, 1> up{MakeTouch(0, TouchPhase::Ended, {100, 100})};
    manager.UpdateTouch(down);
    manager.UpdateTouch(up);
    manager.UpdateTouch(down);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, manager.CurrentFinger(0));
    EXPECT_EQ(kept->StartPosition, glm::vec2(100, 100));
}

// [SECTION] Metrics, pinch maths

TEST_F(TouchTest, ResolutionInfoIsLoggedAtConstruction) {
    TouchManager manager(settings);
    EXPECT_TRUE(
        log.Contains("Resolution = 1080x1920 : native display = 1080x1920 : screen.dpi = 400 : "
                     "resfactor = 1 : totalResDownScale = 1.0 : fixedTargetDPI = 400 : RealDPI = 400"));

    engine::ScreenMetrics small;
    small.width = 720;
    small.height = 1280;
    small.nativeWidth = 1440;
    small.nativeHeight = 2560;
    small.dpi = 0.0f;  // unknown: 160
    engine::Screen::SetMetrics(small);
    engine::QualitySettings::SetResolutionScalingFixedDPIFactor(0.5f);
    // The unknown density counts as 160. The ratio 720 / 1440 and the factor are both 0.5, yet
    // RealDPI is halved once: 160 x 0.5 = 80.
    EXPECT_EQ(TouchManager::GetResolutionInfo(),
              "Resolution = 720x1280 : native display = 1440x2560 : screen.dpi = 0 : resfactor = 0.5 : "
              "totalResDownScale = 0.5 : fixedTargetDPI = 160 : RealDPI = 80");
    EXPECT_FLOAT_EQ(TouchManager::PixelPerCentimeter(), 80.0f / 2.54f);
    // The factor is a global setting, put back to 1 so that later tests are not scaled by it.
    engine::QualitySettings::SetResolutionScalingFixedDPIFactor(1.0f);
}

TEST(PinchDetectorTest, AngleRunsCounterClockwiseFromPlusX) {
    EXPECT_FLOAT_EQ(PinchDetector::Angle({0, 0}, {1, 0}), 0.0f);
    EXPECT_FLOAT_EQ(PinchDetector::Angle({0, 0}, {0, 1}), 90.0f);
    EXPECT_FLOAT_EQ(PinchDetector::Angle({0, 0}, {-1, 0}), 180.0f);
    // Angles are given as positive values, so straight down is 270 rather than -90. Coinciding
    // points have no direction and give 0.
    EXPECT_FLOAT_EQ(PinchDetector::Angle({0, 0}, {0, -1}), 270.0f);
    EXPECT_NEAR(PinchDetector::Angle({1, 1}, {0, 0}), 225.0f, 1e-4f);
    EXPECT_EQ(PinchDetector::Angle({5, 5}, {5, 5}), 0.0f);
}

TEST(PinchDetectorTest, SmallChangesCountAsNoneAndTurnsTakeTheShortWay) {
    // Across the 0/360 seam: from 350 to 10 degrees is +20, scaled by pi/2.
    const glm::vec2 from = glm::vec2(std::cos(glm::radians(350.0f)), std::sin(glm::radians(350.0f))) * 100.0f;
    const glm::vec2 to = glm::vec2(std::cos(glm::radians(10.0f)), std::sin(glm::radians(10.0f))) * 100.0f;
    // The previous position is the position less the delta. Both distances are 100, so the pinch
    // is 0; the turn is 10 - 350 = -340, taken as +20.
    std::array<Touch, 2> list{MakeTouch(0, TouchPhase::Stationary, {0, 0}),
                              MakeTouch(1, TouchPhase::Moved, to, to - from)};
    PinchDetector::CalculatePinch(list);
    EXPECT_EQ(PinchDetector::pinchDistanceDelta, 0.0f);
    EXPECT_NEAR(PinchDetector::turnAngleDelta, 20.0f * PinchDetector::pinchTurnRatio, 1e-2f);

    // The distance grows from 100 to 100.05, too little to count, and pinchDistance itself reads 0
    // in that case.
    list[1] = MakeTouch(1, TouchPhase::Moved, {100.05f, 0}, {0.05f, 0});
    PinchDetector::CalculatePinch(list);
    EXPECT_EQ(PinchDetector::pinchDistance, 0.0f);
    EXPECT_EQ(PinchDetector::turnAngleDelta, 0.0f);

    list[1].phase = TouchPhase::Stationary;  // nobody moved: nothing computed
    // The delta speaks of 50 pixels of growth, but with both phases Stationary it is ignored.
    list[1].deltaPosition = {50, 0};
    PinchDetector::CalculatePinch(list);
    EXPECT_EQ(PinchDetector::pinchDistanceDelta, 0.0f);
}
