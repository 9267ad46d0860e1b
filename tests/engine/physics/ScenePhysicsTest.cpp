/*
 * Checks physics for scene objects by stepping the shared scene world, mostly by hand at 0.02 s
 * and once through the frame loop, and reading positions, contacts and query results. A recording
 * component on a host turns its contact callbacks into lines of text, so a test can compare the
 * order of enter, stay and exit. The fixture supplies a fixed ground with its top at y = 0 and a
 * ball of radius 0.5 that falls. The last test does the same for flat volumes in interface space.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ContactLog : public Component {
public:
    std::vector<std::string> lines;
    std::vector<SceneContact> contacts;

protected:
    // Each call adds one entry to both vectors, so lines[i] and contacts[i] describe the same
    // contact until a test clears one of them.
    void OnContact(const SceneContact& c) override {
        // The phase is used as an index, so the names must keep the order of the phase values.
        static const char* names[] = {"Enter", "Stay", "Exit"};
        SceneObject* other = c.other.Get();
        lines.push_back(std::string(names[int(c.phase)]) + " " + (other ? other->Name() : "?"));
        contacts.push_back(c);
    }
};

class ScenePhysicsTest : public testsupport::EngineTest {
protected:
    SceneObject& Ground() {
        SceneObject& g = SceneObject::Create("Ground");
        g.SetPosition({0, -0.5f, 0});
        SceneBody& b = g.AddComponent<SceneBody>();
        b.shape = SceneShape::Box;
        b.size = {20, 1, 20};
        // A mass of 0 makes the body fixed, so the ground holds its place under whatever lands on
        // it.
        b.mass = 0.0f;
        return g;
    }
    SceneObject& Ball(const char* name, glm::vec3 at) {
        SceneObject& o = SceneObject::Create(name);
        o.SetPosition(at);
        SceneBody& b = o.AddComponent<SceneBody>();
        b.shape = SceneShape::Sphere;
        b.radius = 0.5f;
        b.mass = 1.0f;
        return o;
    }
    // Turns {"A", "A", "B"} into {"A x2", "B"}. A run closes at the last line or where the next
    // one differs, and the end is tested first so that lines[i + 1] is never read past it. An
    // empty input gives an empty result.
    static std::vector<std::string> Compact(const std::vector<std::string>& lines) {
        // Runs of the same line as one "line xN".
        std::vector<std::string> out;
        int run = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            ++run;
            if (i + 1 == lines.size() || lines[i + 1] != lines[i]) {
                out.push_back(run > 1 ? lines[i] + " x" + std::to_string(run) : lines[i]);
                run = 0;
            }
        }
        return out;
    }
};

}  // namespace

TEST_F(ScenePhysicsTest, ABodyFallsLandsAndReportsEnterThenStayOnBothSides) {
    SceneObject& ground = Ground();
    SceneObject& ball = Ball("Ball", {0, 3, 0});
    ContactLog& ballLog = ball.AddComponent<ContactLog>();
    ContactLog& groundLog = ground.AddComponent<ContactLog>();
    for (int i = 0; i < 100; ++i) ScenePhysics::Main().Step(0.02f);
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.05f);
    ASSERT_FALSE(ballLog.lines.empty());
    EXPECT_EQ(ballLog.lines.front(), "Enter Ground");
    EXPECT_EQ(ballLog.lines.back(), "Stay Ground");
    EXPECT_EQ(groundLog.lines.front(), "Enter Ball");
    // The normal points from the receiver toward the other body.
    EXPECT_NEAR(ballLog.contacts.back().normal.y, -1.0f, 0.05f);
    EXPECT_NEAR(groundLog.contacts.back().normal.y, 1.0f, 0.05f);
    EXPECT_NEAR(ballLog.contacts.back().point.y, 0.0f, 0.05f);
    EXPECT_FALSE(ballLog.contacts.back().isTrigger);
    // Lifted away by game code: the next step ends the contact.
    ball.SetPosition({0, 10, 0});
    // Clearing the lines before the step leaves just what the lift causes. A single exit must
    // follow, with no stay before it.
    ballLog.lines.clear();
    ScenePhysics::Main().Step(0.02f);
    EXPECT_EQ(ballLog.lines, std::vector<std::string>{"Exit Ground"});
}

TEST_F(ScenePhysicsTest, ATriggerReportsWhatPassesThroughItAndPushesNothing) {
    Ground();
    SceneObject& zone = SceneObject::Create("Zone");
    zone.SetPosition({0, 2, 0});
    SceneBody& trigger = zone.AddComponent<SceneBody>();
    // The zone spans y = 1.75 to 2.25. The ball comes to rest with its top at y = 1, clear below
    // it, so the exit must come.
    trigger.size = {4, 0.5f, 4};
    trigger.mass = 0.0f;
    trigger.isTrigger = true;
    ContactLog& log = zone.AddComponent<ContactLog>();
    Ball("Ball", {0, 5, 0});
    for (int i = 0; i < 150; ++i) ScenePhysics::Main().Step(0.02f);
    const std::vector<std::string> runs = Compact(log.lines);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], "Enter Ball");
    // Tests for a prefix, since the number of stay steps depends on how fast the ball passes.
    EXPECT_EQ(runs[1].rfind("Stay Ball x", 0), 0u);
    EXPECT_EQ(runs[2], "Exit Ball");
    EXPECT_TRUE(log.contacts.front().isTrigger);
}

TEST_F(ScenePhysicsTest, TheFrameLoopStepsAtTheScaledFixedStepAndNotAtZero) {
    // Ties the scene physics to the frame loop; the other tests call Step themselves and do
    // without it.
    ScenePhysics::Install();
    Ground();
    SceneObject& ball = Ball("Ball", {0, 5, 0});
    Time::SetPhysicsStep(0.0f);  // time scale 0
    FrameLoop::StepFrames(30);
    EXPECT_EQ(ball.Position().y, 5.0f);
    Time::SetPhysicsStep(0.02f);
    FrameLoop::StepFrames(6);  // 0.1 s of frames: 5 steps of 0.02
    EXPECT_LT(ball.Position().y, 5.0f);
    // Five steps drop the ball by well under 0.1. Had the 30 paused frames been saved up and
    // replayed, their half second would have taken it far below 4.9.
    EXPECT_GT(ball.Position().y, 4.9f);
}

TEST_F(ScenePhysicsTest, KinematicBodiesFollowTheirHostsAndDynamicOnesCanSwitch) {
    Ground();
    SceneObject& ball = Ball("Ball", {0, 3, 0});
    SceneBody& body = ball.GetComponent<SceneBody>();
    body.SetKinematic(true);
    for (int i = 0; i < 20; ++i) ScenePhysics::Main().Step(0.02f);
    EXPECT_EQ(ball.Position().y, 3.0f);
    body.SetKinematic(false);
    // The ball's mass is 1, so an impulse of 2 gives a speed of 2 along x, and gravity does not
    // touch that axis.
    body.AddImpulse({2, 0, 0});
    ScenePhysics::Main().Step(0.02f);
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-3f);
}

TEST_F(ScenePhysicsTest, RayCastsPassTheLayerMask) {
    Ground().SetLayer(3);
    SceneObject& ball = Ball("Ball", {0, 2, 0});
    ball.SetLayer(5);
    // Fixed before the first step, so the ball stays at y = 2 and the ray from above meets it at
    // 2.5.
    ball.GetComponent<SceneBody>().mass = 0.0f;
    ScenePhysics::Main().Step(0.02f);
    SceneRayHit hit;
    ASSERT_TRUE(ScenePhysics::Main().RayCast({0, 10, 0}, {0, -10, 0}, ~0u, hit));
    EXPECT_EQ(hit.object.Get(), &ball);
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    // A mask has one bit for each layer. Bit 3 alone lets the ray pass through the ball on layer 5
    // and reach the ground.
    ASSERT_TRUE(ScenePhysics::Main().RayCast({0, 10, 0}, {0, -10, 0}, 1u << 3, hit));
    EXPECT_EQ(hit.object.Get()->Name(), "Ground");
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(ScenePhysics::Main().RayCast({0, 10, 0}, {0, -10, 0}, 1u << 7, hit));
}

TEST_F(ScenePhysicsTest, ABodyWithNoSizeIsLeftOutWithOneLine) {
    ScopedLogCapture log;
    SceneObject& o = SceneObject::Create("Flat");
    SceneBody& b = o.AddComponent<SceneBody>();
    b.size = {1, 0, 1};
    ScenePhysics::Main().Step(0.02f);
    EXPECT_FALSE(b.IsInWorld());
    EXPECT_TRUE(log.Contains("Physics: scene body on 'Flat' has no size; it is left out"));
}

TEST_F(ScenePhysicsTest, FlatVolumesOverlapAsTriggersInInterfaceSpace) {
    SceneObject& button = SceneObject::Create("Button");
    // With a size of 80 x 40 the box covers x from 60 to 140 and y from 80 to 120.
    button.SetPosition({100, 100, 0});
    button.AddComponent<FlatVolume>().size = {80, 40};
    ContactLog& log = button.AddComponent<ContactLog>();
    SceneObject& finger = SceneObject::Create("Finger");
    finger.SetPosition({300, 100, 0});
    FlatVolume& dot = finger.AddComponent<FlatVolume>();
    dot.kind = FlatVolume::Kind::Circle;
    dot.radius = 10.0f;
    // The two are still far apart, so this step must log nothing.
    ScenePhysics::Main().Step(0.02f);
    // The circle reaches left to x = 135 and so overlaps the box by 5. The two steps that follow
    // give the enter and the stay.
    finger.SetPosition({145, 110, 0});  // 5 px from the box's right edge
    ScenePhysics::Main().Step(0.02f);
    ScenePhysics::Main().Step(0.02f);
    finger.SetPosition({300, 100, 0});
    ScenePhysics::Main().Step(0.02f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Enter Finger", "Stay Finger", "Exit Finger"}));
    EXPECT_TRUE(log.contacts.front().isFlat);
    std::vector<Ref<SceneObject>> hits;
    EXPECT_EQ(ScenePhysics::Main().OverlapPoint({130, 115}, ~0u, hits), 1u);
    EXPECT_EQ(hits[0].Get(), &button);
    // x = 150 lies beyond the right edge at 140, while the point before it was inside on both
    // axes.
    EXPECT_EQ(ScenePhysics::Main().OverlapPoint({150, 115}, ~0u, hits), 0u);
    EXPECT_EQ(ScenePhysics::Main().OverlapCircle({295, 100}, 1.0f, ~0u, hits), 1u);
    button.SetLayer(4);
    // No step follows the change of layer, so the query has to read the layer as it is now.
    EXPECT_EQ(ScenePhysics::Main().OverlapPoint({130, 115}, ~(1u << 4), hits), 0u);
}
