/*
 * Covers the swipe arithmetic of SwipeInfo alone and then the MobileInputs poller, fed by scripted
 * touches. The poller's state and callbacks are static and advance when Tick is called, so the
 * frame tests first add a component that ticks once a frame and then run the script. Swipe angles
 * run clockwise from straight up.
 */
#include "foundation/touch/MobileInputs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Component.h"
#include "foundation/touch/TouchTestSupport.h"

using CorvaneTools::MobileInputs::Direction;
using CorvaneTools::MobileInputs::MobileInputs;
using CorvaneTools::MobileInputs::SwipeInfo;
using ::testing::ElementsAre;
using touchtest::TouchTest;

namespace {

class Ticker : public engine::Component {
protected:
    void OnFrame() override { MobileInputs::Tick(); }
};

}  // namespace

TEST(SwipeInfoTest, DirectionsAtAndAroundTheBoundaries) {
    struct Case {
        glm::vec2 d;
        float angle;
        Direction direction;
    };
    // Each diagonal belongs to the sector that begins there going clockwise: 45 is RIGHT, 135
    // DOWN, 225 LEFT and 315 UP. One pixel less on one axis, as in (599, 600) with 44.95 degrees,
    // falls back into the sector before.
    const Case cases[] = {
        {{0, 600}, 0.0f, Direction::UP},          {{600, 600}, 45.0f, Direction::RIGHT},
        {{599, 600}, 44.95f, Direction::UP},      {{600, 0}, 90.0f, Direction::RIGHT},
        {{600, -600}, 135.0f, Direction::DOWN},   {{600, -599}, 134.95f, Direction::RIGHT},
        {{0, -600}, 180.0f, Direction::DOWN},     {{-600, -600}, 225.0f, Direction::LEFT},
        {{-599, -600}, 224.95f, Direction::DOWN}, {{-600, 0}, 270.0f, Direction::LEFT},
        {{-600, 600}, 315.0f, Direction::UP},     {{-600, 599}, 314.95f, Direction::LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(touchtest::Vec(c.d));
        SwipeInfo swipe;
        swipe.Start({1000, 1000});
        swipe.End(glm::vec2(1000, 1000) + c.d);
        EXPECT_NEAR(swipe.angle, c.angle, 0.01f);
        EXPECT_EQ(swipe.direction, c.direction);
        EXPECT_NEAR(swipe.length, std::sqrt(c.d.x * c.d.x + c.d.y * c.d.y), 1e-3f);
        EXPECT_TRUE(swipe.ended);
        EXPECT_FALSE(swipe.started);
    }
}

TEST(SwipeInfoTest, AZeroLengthSwipeIsUpWithAngleZero) {
    SwipeInfo swipe;
    swipe.Start({300, 300});
    // A zero vector has no direction, and normalising it would divide zero by zero; the angle has
    // to be a plain 0, not NaN.
    swipe.End({300, 300});
    EXPECT_EQ(swipe.angle, 0.0f);
    EXPECT_FALSE(std::isnan(swipe.angle));
    EXPECT_EQ(swipe.direction, Direction::UP);
    EXPECT_EQ(swipe.length, 0.0f);
}

TEST_F(TouchTest, SwipeTapAndReleaseCallbacksWithTheirLogLines) {
    engine::SceneObject::Create("Ticker").AddComponent<Ticker>();
    // Turns on the poller's own log lines, which the last three checks look for; the unqualified
    // log in those checks is the fixture's capture.
    MobileInputs::log = true;
    std::vector<std::string> calls;
    auto pos = [](glm::vec2 p) { return touchtest::Vec(p); };
    MobileInputs::onTap = [&](glm::vec2 p) { calls.push_back("tap " + pos(p)); };
    // The onNext callbacks fire once: three drags give three taps and three releases, but a single
    // next tap and a single next up.
    MobileInputs::onNextTap = [&](glm::vec2 p) { calls.push_back("next tap " + pos(p)); };
    MobileInputs::onSwipe = [&](const SwipeInfo& s) {
        calls.push_back(std::string("swipe ") + DirectionName(s.direction));
    };
    MobileInputs::onNextSwipe = [&](const SwipeInfo&) { calls.push_back("next swipe"); };
    MobileInputs::onUp = [&](glm::vec2 p) { calls.push_back("up " + pos(p)); };
    MobileInputs::onNextUp = [&](glm::vec2 p) { calls.push_back("next up " + pos(p)); };

    // Every drag here raises a tap at its starting point, swipe or not. The later starts, at
    // frames 30 and 120, come after the drag before is over, at frames 20 and 110.
    script.Drag(0, {100, 100}, {700, 150}, 20);   // 600 pixels in a third of a second
    script.Drag(30, {100, 100}, {700, 100}, 80);  // too slow: cancelled
    script.Drag(120, {500, 500}, {500, 200}, 5);  // too short
    RunScript();
    EXPECT_THAT(calls,
                ElementsAre("tap 100,100", "next tap 100,100", "swipe RIGHT", "next swipe", "up 700,150",
                            "next up 700,150", "tap 100,100", "up 700,100", "tap 500,500", "up 500,200"));
    EXPECT_TRUE(log.Contains("Tap detected! Position (100.00, 100.00)"));
    EXPECT_TRUE(log.Contains("Swipe detected! Direction RIGHT"));
    EXPECT_TRUE(log.Contains("Swipe took too long, cancelled."));
}

TEST_F(TouchTest, PollerStateFollowsTheFirstTouch) {
    engine::SceneObject::Create("Ticker").AddComponent<Ticker>();
    // The step from (100, 100) to (103, 104) is (3, 4), with length 5, so the unit direction is
    // (0.6, 0.8).
    script.Down(0, {100, 100}).Move(1, {103, 104}).Up(2, {103, 104});
    Frame();
    EXPECT_TRUE(MobileInputs::down);
    EXPECT_TRUE(MobileInputs::hold);
    EXPECT_EQ(MobileInputs::downPosition, glm::vec2(100, 100));
    Frame();
    EXPECT_FALSE(MobileInputs::down);
    EXPECT_EQ(MobileInputs::movement, glm::vec2(3, 4));
    EXPECT_EQ(MobileInputs::direction, glm::vec2(0.6f, 0.8f));
    // Read after the frame it is zero, although the movement field still holds the frame's step.
    EXPECT_EQ(MobileInputs::GetCurrentMovement(), glm::vec2(0, 0));
    Frame();
    EXPECT_TRUE(MobileInputs::up);
    EXPECT_FALSE(MobileInputs::hold);
    // The starting point is cleared in the same frame that sets the up flag.
    EXPECT_EQ(MobileInputs::downPosition, glm::vec2(0, 0));
    Frame();  // no pointer: nothing moves
    EXPECT_FALSE(MobileInputs::up);
    EXPECT_EQ(MobileInputs::position, glm::vec2(0, 0));
    EXPECT_EQ(MobileInputs::movement, glm::vec2(0, 0));
    EXPECT_EQ(MobileInputs::direction, glm::vec2(0, 0));
}
