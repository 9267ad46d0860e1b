/*
 * Steps an Animator by hand and checks its state, the values it writes and the clip events it
 * raises. MakeController builds a small state machine, and the fixture binds two of its tracks to
 * plain floats and collects events as text. Update moves the clock, takes transitions, writes the
 * bound values and raises the events it passes; Play jumps straight to a pose. Most expected
 * values follow from linear curves, so they can be worked out from the time steps alone.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Two states: "idle" (looping 1 s, alpha 0 -> 1, event "step" at 0.5) and "attack" (0.5 s, position.x
// 0 -> 2, event "hit" with an argument at 0.25), a trigger into attack and an exit-time way back.
std::shared_ptr<AnimatorController> MakeController() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{.name = "attack", .type = AnimatorParameterType::Trigger},
                     {.name = "speed", .type = AnimatorParameterType::Float},
                     {.name = "dead", .type = AnimatorParameterType::Bool}};
    AnimatorState idle{.name = "idle"};
    idle.clip.loop = true;
    idle.clip.length = 1.0f;
    // Linear takes start time, start value, end time and end value, so alpha equals the seconds
    // since the cycle began.
    idle.clip.tracks = {{"alpha", AnimationCurve::Linear(0, 0, 1, 1)}};
    idle.clip.events = {{.time = 0.5f, .functionName = "step"}};
    AnimatorState attack{.name = "attack"};
    // No length is set for this clip; its 0.5 s come from the last key of the curve.
    attack.clip.tracks = {{"position.x", AnimationCurve::Linear(0, 0, 0.5f, 2)}};
    attack.clip.events = {{.time = 0.25f, .functionName = "hit", .stringParameter = "blow", .intParameter = 3}};
    AnimatorState dead{.name = "dead"};
    // The first state in the list is the one an Animator starts in.
    c->states = {idle, attack, dead};
    // An empty from matches any state. The exit time is a share of the clip, so 1.0 means its end,
    // at 0.5 s for attack.
    c->transitions = {
        {.from = "idle", .to = "attack", .conditions = {{.parameter = "attack", .mode = ConditionMode::If}}},
        {.from = "attack", .to = "idle", .hasExitTime = true, .exitTime = 1.0f},
        {.from = "", .to = "dead", .conditions = {{.parameter = "dead", .mode = ConditionMode::If}}},
    };
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    Animator animator{MakeController()};
    // -1 lies outside both curves, so a setter that was not called cannot be mistaken for one that
    // wrote 0.
    float alpha = -1.0f;
    float x = -1.0f;
    std::vector<std::string> events;

    void SetUp() override {
        animator.Bind("alpha", [this](float v) { alpha = v; });
        animator.Bind("position.x", [this](float v) { x = v; });
        // Joins the name, the string and the number, leaving out an empty string or a zero: step
        // stays step, and hit becomes hit:blow:3.
        animator.onEvent = [this](const ClipEvent& e) {
            events.push_back(e.functionName + (e.stringParameter.empty() ? "" : ":" + e.stringParameter) +
                             (e.intParameter ? ":" + std::to_string(e.intParameter) : ""));
        };
    }
};

TEST_F(AnimatorTest, PlaysTheDefaultStateLoopsAndRaisesEventsOncePerCycle) {
    EXPECT_EQ(animator.CurrentState(), "idle");
    animator.Update(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.25f);
    animator.Update(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"step"}));
    animator.Update(1.0f);  // a whole cycle: 0.75 -> 1.75
    EXPECT_EQ(events.size(), 2u);
    EXPECT_NEAR(alpha, 0.75f, 1e-5f);
    animator.speed = 0.5f;
    // Half speed turns 0.5 s into 0.25 s of clip time, which takes 0.75 to the end of the cycle
    // and so back to 0.
    animator.Update(0.5f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.0f, 1e-5f);
}

TEST_F(AnimatorTest, TriggerTransitionsAreUsedUpAndExitTimeReturns) {
    std::vector<std::string> entered;
    animator.onStateEnter = [&](const std::string& s) { entered.push_back(s); };
    animator.SetTrigger("attack");
    // A trigger can be read like a bool and stays set until a transition uses it.
    EXPECT_TRUE(animator.GetBool("attack"));
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentState(), "attack");
    EXPECT_FALSE(animator.GetBool("attack"));
    // The new state starts at its beginning; the 0.1 s of this step is not carried into attack.
    EXPECT_FLOAT_EQ(x, 0.0f);
    // Ends exactly on 0.25 s, half-way up the curve from 0 to 2. An event at the very end of a
    // step counts as passed.
    animator.Update(0.25f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"hit:blow:3"}));
    animator.Update(0.25f);  // reaches its end, goes back to idle
    EXPECT_EQ(animator.CurrentState(), "idle");
    EXPECT_EQ(entered, (std::vector<std::string>{"attack", "idle"}));
    // Any-state transition on a bool.
    animator.SetBool("dead", true);
    animator.Update(0.1f);
    EXPECT_EQ(animator.CurrentState(), "dead");
    // The bool is still true, yet dead is not entered a second time, so the count stays at 3.
    animator.Update(0.1f);
    EXPECT_EQ(entered.back(), "dead");
    EXPECT_EQ(entered.size(), 3u);
}

TEST_F(AnimatorTest, PlayAtNormalisedTimeWritesThePoseAtOnceAndDisabledHolds) {
    // Half of 0.5 s is exactly where hit lies, but a jump raises no events.
    animator.Play("attack", 0.5f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_TRUE(events.empty());
    animator.Play("idle", 1.25f);  // looping: wraps
    EXPECT_FLOAT_EQ(alpha, 0.25f);
    animator.SetEnabled(false);
    animator.Update(0.5f);
    EXPECT_FLOAT_EQ(alpha, 0.25f);
    animator.SetEnabled(true);
    // Time spent disabled is not made up for: a step of zero after enabling still shows 0.25.
    animator.Update(0.0f);
    EXPECT_FLOAT_EQ(alpha, 0.25f);
}

TEST_F(AnimatorTest, AnEventHandlerMayRestartItsOwnState) {
    animator.Play("attack");
    animator.onEvent = [this](const ClipEvent&) { animator.Play("attack", 0.0f); };
    // The handler runs inside Update and its Play has the last word. If the old step went on
    // afterwards, the time would be 0.3 and x 1.2.
    animator.Update(0.3f);  // crosses "hit" at 0.25, which restarts the clip
    EXPECT_FLOAT_EQ(animator.Time(), 0.0f);
    EXPECT_FLOAT_EQ(x, 0.0f);
}

TEST(AnimatorEvents, RaisedInTimeOrderWhateverTheAuthoredOrder) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorState state{.name = "s"};
    state.clip.length = 1.0f;
    state.clip.events = {{.time = 0.75f, .functionName = "late"},
                         {.time = 0.25f, .functionName = "early"},
                         {.time = 0.5f, .functionName = "mid-a"},
                         {.time = 0.5f, .functionName = "mid-b"}};  // equal times keep their order
    c->states = {state};
    Animator animator(c);
    std::vector<std::string> raised;
    animator.onEvent = [&](const ClipEvent& e) { raised.push_back(e.functionName); };
    // Passes 0.25 and the pair at 0.5; the next step runs on to 1.2 and passes 0.75. Keeping the
    // pair in order takes a stable sort.
    animator.Update(0.6f);
    animator.Update(0.6f);
    EXPECT_EQ(raised, (std::vector<std::string>{"early", "mid-a", "mid-b", "late"}));
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing) {
    ScopedLogCapture log;
    animator.SetTrigger("nope");
    animator.SetFloat("dead", 1.0f);
    animator.Play("missing");
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("animator: no parameter \"nope\""));
    EXPECT_TRUE(log.Contains("animator: parameter \"dead\" has another type"));
    EXPECT_EQ(animator.CurrentState(), "idle");
    // Without a controller there is no state to name or advance, so Update must cope and the name
    // stays empty.
    Animator empty(nullptr);
    empty.Update(1.0f);
    EXPECT_EQ(empty.CurrentState(), "");
}

}  // namespace
}  // namespace engine
