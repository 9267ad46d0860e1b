// The motion and feedback widgets: tween guards, the bounce on unscaled time, squeeze, spinner,
// the three fader kinds, the un-mask transition, the type-writer and the move to a target.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "presentation/fx/UnMaskTransition.h"
#include "presentation/widgets/Bouncer.h"
#include "presentation/widgets/Fader.h"
#include "presentation/widgets/PressWidgets.h"
#include "presentation/widgets/Spinner.h"
#include "presentation/widgets/TweenWidgets.h"
#include "presentation/widgets/TypeWriter.h"
#include "foundation/utils/Haptics.h"
#include "foundation/utils/MathExtension.h"
#include "presentation/widgets/WidgetTestSupport.h"

namespace widgettest {
namespace {

using MotionWidgetsTest = WidgetTest;

// A second PlayTween while one is running is ignored, so the active count stays at 1. Stopping
// with both arguments false leaves the old tween paused but still counted, which is why the next
// play brings the count to 2.
TEST_F(MotionWidgetsTest, ScaleTweenPlaysOnceUntilStoppedAndResetsWhenDisabled) {
    engine::SceneObject& object = Element("StartButton");
    auto& pulse = object.AddComponent<ScaleTween>();
    pulse.duration = 0.5f;
    pulse.PlayTween();
    pulse.PlayTween();
    EXPECT_EQ(engine::Tweens::Main().ActiveCount(), 1);
    float highest = 0.0f, lowestAfterTop = 2.0f;
    // At 60 frames a second, 90 frames are three legs of 0.5 seconds: up to 1.2 by frame 30, back
    // to 1.0 by frame 60, then up again. The low point is sampled after frame 30, so the starting
    // scale of 1.0 cannot pass for the return leg.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        highest = std::max(highest, object.LocalScale().x);
        if (i > 30) lowestAfterTop = std::min(lowestAfterTop, object.LocalScale().x);
    }
    EXPECT_NEAR(highest, 1.2f, 0.01f);
    EXPECT_NEAR(lowestAfterTop, 1.0f, 0.01f) << "endless yoyo between from and to";
    pulse.StopTween(false, false);
    pulse.PlayTween();
    EXPECT_EQ(engine::Tweens::Main().ActiveCount(), 2) << "a paused tween does not block a new one";
    // Disabling has to put the scale back whatever point the tweens had reached, or the object
    // would come back at a size from the middle of a pulse.
    object.SetActive(false);
    EXPECT_EQ(object.LocalScale(), glm::vec3(1.0f));
}

TEST_F(MotionWidgetsTest, FadeTweenStartsFromItsFromAlphaWhenEnabled) {
    engine::SceneObject& object = Element("Banner");
    // The object is inactive while the component is added and filled in, so autoStart meets the
    // finished settings when it is enabled. The group must show the from alpha at once, before a
    // frame has run.
    object.SetActive(false);
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& fade = object.AddComponent<FadeTween>();
    fade.from = 0.0f;
    fade.to = 1.0f;
    fade.duration = 0.5f;
    fade.loop = 1;
    fade.autoStart = true;
    object.SetActive(true);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    Seconds(0.55);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

TEST_F(MotionWidgetsTest, BouncerRunsOnUnscaledTimeWhilePaused) {
    engine::SceneObject& object = Element("Offer");
    object.SetLocalScale(glm::vec3(2.0f));
    auto& bouncer = object.AddComponent<Bouncer>();
    bouncer.duration = 0.5f;
    bouncer.curve = engine::AnimationCurve::Linear(0, 1, 1, 1.5f);
    // The bouncer needs a frame to record the scale it finds, here 2. Stop returns to this
    // recorded value.
    Frames(1);
    EXPECT_EQ(bouncer.originalScale, glm::vec3(2.0f));
    engine::Time::SetTimeScale(0.0f);
    Frames(1);
    bouncer.BounceLoop();
    EXPECT_TRUE(bouncer.IsBouncing());
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1.0f) << "the curve's value is the scale";
    // Half of the 0.5 second pass is halfway along a curve from 1 to 1.5, hence 1.25. The recorded
    // scale of 2 is not multiplied in.
    Seconds(0.25);
    EXPECT_NEAR(object.LocalScale().x, 1.25f, 0.02f) << "moves while the game is paused";
    // Now 0.75 seconds in, past the end of the first pass, so still bouncing means that a second
    // one has begun.
    Seconds(0.5);
    EXPECT_TRUE(bouncer.IsBouncing()) << "the loop starts pass after pass";
    bouncer.BounceOnce();
    Seconds(0.6);
    EXPECT_FALSE(bouncer.IsBouncing()) << "a single pass ends the loop";
    // A pass that runs out leaves the curve's last value in place, whereas Stop further down
    // restores the recorded scale.
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1.5f);
    bouncer.BounceLoop();
    Seconds(0.2);
    bouncer.Stop();
    EXPECT_FALSE(bouncer.IsBouncing());
    EXPECT_EQ(object.LocalScale(), glm::vec3(2.0f));
    // A few more frames show that no pass is still running that would write over the restored
    // scale.
    Frames(3);
    EXPECT_EQ(object.LocalScale(), glm::vec3(2.0f));
}

// The squeeze factors work per axis: x and y go down to 0.8 while z, with a factor of 1, stays
// put. The low point is reached 0.1 seconds after the click, and the whole squeeze is over within
// 0.25.
TEST_F(MotionWidgetsTest, SqueezeOnClickRestartsFromItsStartScale) {
    engine::SceneObject& object = Element("Upgrade");
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    auto& squeeze = object.AddComponent<SqueezeOnClick>();
    squeeze.scalingTransform = object;
    squeeze.squeezing = {0.8f, 0.8f, 1.0f};
    button.Click();
    Seconds(0.1);
    EXPECT_NEAR(object.LocalScale().x, 0.8f, 0.01f);
    EXPECT_FLOAT_EQ(object.LocalScale().z, 1.0f);
    Frames(2);
    button.Click();
    EXPECT_EQ(object.LocalScale(), glm::vec3(1.0f)) << "a press during a squeeze starts again from (1,1,1)";
    Seconds(0.25);
    EXPECT_NEAR(object.LocalScale().x, 1.0f, 1e-4f);
    squeeze.SetEnabled(false);
    button.Click();
    Frames(3);
    EXPECT_EQ(object.LocalScale(), glm::vec3(1.0f)) << "no squeeze while disabled";
    squeeze.SetEnabled(true);
    engine::DestroyImmediate(button);  // the button goes first
    squeeze.SetEnabled(false);         // and nothing is left listening to it
    // Called directly, with the widget disabled and its button gone. Nothing is compared
    // afterwards; the call just has to return. The button reference is dead from here on and must
    // not be used.
    squeeze.OnClick();
}

TEST_F(MotionWidgetsTest, VibrateOnClickPulsesOnlyWhileHapticsAreOn) {
    engine::SceneObject& object = Element("Options");
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<VibrateOnClick>().type = engine::HapticImpact::LightImpact;
    engine::HapticFeedback::ResetCounts();
    // This flag is static and outlives the test, so it is set explicitly for both halves and ends
    // as false. The pulse counts are static too, which is why they are cleared at the start and at
    // the end.
    Haptics::IsDisable = true;
    button.Click();
    EXPECT_EQ(engine::HapticFeedback::Total(), 0);
    Haptics::IsDisable = false;
    button.Click();
    EXPECT_EQ(engine::HapticFeedback::Count(engine::HapticImpact::LightImpact), 1);
    engine::HapticFeedback::ResetCounts();
}

TEST_F(MotionWidgetsTest, SpinnerEasesTowardItsSpeedAndStopsAtItsAngles) {
    engine::SceneObject& object = engine::SceneObject::Create("Preview");
    object.SetActive(false);
    auto& spinner = object.AddComponent<Spinner>();
    spinner.DesiredSpeed = 50.0f;
    object.SetActive(true);
    spinner.Speed = 0.0f;
    Frames(4);
    // Each frame closes an eighth of the gap to the desired speed, leaving 0.875 of it. After four
    // frames 0.586 of the gap remains, so the speed is about 20.7 rather than 50. With smoothValue
    // at 1, one frame closes the whole gap.
    EXPECT_NEAR(spinner.Speed, 50.0f * (1.0f - std::pow(0.875f, 4.0f)), 1e-3f);
    spinner.smoothValue = 1.0f;
    spinner.Speed = 0.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(spinner.Speed, 50.0f);

    // At 50 degrees a second a frame turns the object by about 0.83 degrees. That is less than the
    // threshold of 1, so the spinner cannot step over the target angle. The 2.5 seconds below
    // allow for 125 degrees, more than the 90 needed.
    spinner.eulerDeltaTreshold = 1.0f;
    spinner.stopRotationTo = true;
    spinner.StopRotationTo({0.0f, 90.0f, 0.0f});
    Seconds(2.5);  // on at its speed of 50 degrees a second until it gets there
    const float y = Tinkerkit::MathExtension::QuaternionToEuler(object.LocalRotation()).y;
    EXPECT_NEAR(y, 90.0f, 1.0f);
    EXPECT_FLOAT_EQ(spinner.Speed, 0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(spinner.Speed, 0.0f) << "with stopRotationTo it stays stopped";
}

// Adds nothing to its base; it gives the fader tests a suite name of their own.
class FaderTest : public WidgetTest {};

// A fade of 0.1 seconds takes six frames, so the first one leaves alpha at 5/6. The paused frames
// must not use up any of the remaining five. The callbacks are collected in one list, which checks
// their order and that each ran once.
TEST_F(FaderTest, ImageFaderFadesOutLinearlyOnGameTimeAndHoldsWhilePaused) {
    engine::SceneObject& object = Element("Fader");
    auto& image = object.AddComponent<engine::Image>();
    image.color = {0, 0, 0, 1};
    auto& fader = object.AddComponent<ImageFader>();
    EXPECT_FLOAT_EQ(image.color.a, 0.0f) << "a new fader starts clear";
    fader.SetOpacity(1.0f);
    std::vector<std::string> calls;
    fader.OnFadeOutStart = [&] { calls.push_back("start"); };
    fader.OnFadeOutEnd = [&] { calls.push_back("end"); };
    fader.FadeOut(0.1f);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f) << "the first frame is still opaque";
    Frames(1);
    EXPECT_NEAR(image.color.a, 1.0f - 1.0f / 6.0f, 1e-4f);
    engine::Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_NEAR(image.color.a, 1.0f - 1.0f / 6.0f, 1e-4f) << "a pause holds the fade";
    engine::Time::SetTimeScale(1.0f);
    Frames(1);  // the time scale takes effect from the next frame
    Frames(6);
    // Seven frames have run since the pause against the five still needed, so the fade is complete
    // and alpha is exactly 0, not just close to it.
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
    EXPECT_TRUE(fader.IsClear());
    // The limit for clear is strict: an opacity below 0.01 counts as clear, 0.01 itself does not.
    fader.SetOpacity(0.009f);
    EXPECT_TRUE(fader.IsClear());
    fader.SetOpacity(0.01f);
    EXPECT_FALSE(fader.IsClear());
}

TEST_F(FaderTest, CanvasAndRendererFadersWriteTheirOwnKindOfColour) {
    engine::SceneObject& panel = Element("Panel");
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    auto& canvasFader = panel.AddComponent<CanvasFader>();
    canvasFader.startOpaque = true;
    // The component was already set up when it was added, before startOpaque was changed, so it
    // has to be initialised again for the flag to take effect.
    canvasFader.Initialise();
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);

    auto material = std::make_shared<engine::Material>("Ghost");
    material->SetColor("_Color", {1, 0, 0, 1});
    engine::SceneObject& a = engine::SceneObject::Create("A");
    auto& rendererA = a.AddComponent<engine::MeshRenderer>(engine::MeshId{}, material);
    engine::SceneObject& b = engine::SceneObject::Create("B");
    // A second renderer with the same material makes it a shared one. The fader writes to that
    // material and creates no instance for its own renderer, so a fade on A shows on B as well.
    b.AddComponent<engine::MeshRenderer>(engine::MeshId{}, material);
    auto& rendererFader = a.AddComponent<RendererFader>();
    EXPECT_EQ(material->GetColor("_Color"), glm::vec4(1, 0, 0, 0)) << "the shared material's colour, alpha 0";
    EXPECT_FALSE(rendererA.HasMaterialInstance());

    bool inEnd = false;
    rendererFader.OnFadeInEnd = [&] { inEnd = true; };
    canvasFader.FadeOut(0.2f);
    rendererFader.FadeIn(0.2f);
    // Halfway through the 0.2 seconds the two fades meet at 0.5 from opposite ends: the canvas
    // comes down from 1 and the material goes up from 0. The red of the material must survive, as
    // just its alpha is faded.
    Seconds(0.1);
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    EXPECT_NEAR(material->GetColor("_Color").a, 0.5f, 0.02f);
    Seconds(0.15);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(material->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(inEnd);
}

// The iris scale carries the effect: 10 is wide open and 0 is closed. Frame numbers are recorded
// in the callbacks, so the timing is checked as well as the order. For a duration of 0.5 the
// closing takes half of it, 15 frames, and the whole run takes one and a half times it, 45 frames.
TEST_F(MotionWidgetsTest, UnMaskInThenOutClosesWaitsOpensAndHides) {
    engine::SceneObject& root = Element("UnMask");
    engine::SceneObject& display = Element("Display", root, {0, 0, 1080, 1920});
    engine::SceneObject& iris = Element("Iris", display, {0, 0, 1080, 1920});
    auto& mask = root.AddComponent<UnMaskTransition>();
    mask.display = display;
    mask.transformTarget = iris;
    mask.easing = engine::Ease::Linear;
    mask.SetActive(false);
    ASSERT_EQ(UnMaskTransition::Instance(), &mask);
    EXPECT_FALSE(display.ActiveSelf());
    std::vector<int> inAt, outAt;
    mask.OnInEnd = [&] { inAt.push_back(static_cast<int>(engine::Time::FrameCount())); };
    mask.OnOutEnd = [&] { outAt.push_back(static_cast<int>(engine::Time::FrameCount())); };
    const int start = static_cast<int>(engine::Time::FrameCount());
    mask.InThenOut(0.5f);
    EXPECT_TRUE(display.ActiveSelf());
    EXPECT_FLOAT_EQ(iris.LocalScale().x, 10.0f) << "opens wide first";
    Frames(8);
    // With linear easing, 8 of the 15 closing frames bring the scale from 10 down to about 4.67.
    EXPECT_NEAR(iris.LocalScale().x, 10.0f * (1.0f - 8.0f / 15.0f), 0.01f);
    Seconds(0.2);
    // Frame 20 is five frames past the end of the closing. The scale is still 0, which shows the
    // wait before the iris opens.
    EXPECT_FLOAT_EQ(iris.LocalScale().x, 0.0f) << "closed";
    Seconds(0.5);
    ASSERT_EQ(inAt.size(), 1u);
    ASSERT_EQ(outAt.size(), 1u);
    EXPECT_NEAR(inAt[0] - start, 15, 1);   // 0.25 s
    EXPECT_NEAR(outAt[0] - start, 45, 1);  // 0.75 s
    // After opening, the display is switched off and the iris is left at 10.
    EXPECT_FALSE(display.ActiveSelf());
    EXPECT_FLOAT_EQ(iris.LocalScale().x, 10.0f);
    mask.InThenOut(0.5f);
    // The second run takes 0.75 seconds and so finishes within this wait. No callback was set
    // again for it, so the list must not grow.
    Seconds(1.0);
    EXPECT_EQ(inAt.size(), 1u) << "one-shot callbacks are cleared once called";
}

TEST_F(MotionWidgetsTest, UnMaskWithoutArtStillCallsBackAndNoneIsMadeOnDemand) {
    // Asking for the instance when there is none gives null and creates nothing. This has to come
    // before the component is added below, and it needs the mask of any earlier test to be gone.
    EXPECT_EQ(UnMaskTransition::Instance(), nullptr);
    engine::SceneObject& root = Element("UnMask");
    auto& mask = root.AddComponent<UnMaskTransition>();
    bool opened = false;
    mask.OnOutEnd = [&] { opened = true; };
    // Neither display nor transformTarget is set, yet the sequence must keep its timing and
    // finish, since a caller waiting for OnOutEnd would otherwise never go on. It needs 0.15 of
    // the 0.5 seconds given.
    mask.InThenOut(0.1f);
    Seconds(0.5);
    EXPECT_TRUE(opened);
}

// Ten characters make the arithmetic plain: a lerp value times 10, rounded, is the number of
// visible characters. The text starts fully hidden after its first frame.
TEST_F(MotionWidgetsTest, TypeWriterRevealsForwardAndBackOverADuration) {
    engine::SceneObject& object = Element("Tutorial");
    auto& text = object.AddComponent<engine::Text>();
    text.SetText("0123456789");
    auto& writer = object.AddComponent<TypeWriter>();
    Frames(1);
    EXPECT_EQ(text.maxVisibleCharacters, 0);
    writer.SetLerpValue(0.25f);
    EXPECT_EQ(text.maxVisibleCharacters, 2) << "2.5 rounds to even";
    writer.SetLerpValue(0.35f);
    EXPECT_EQ(text.maxVisibleCharacters, 4) << "3.5 rounds to even";
    writer.PlayReverseForDuration(0.5f);
    EXPECT_EQ(text.maxVisibleCharacters, 10);
    int last = 10;
    // The reverse run takes 30 frames. After 20 of them about a third of the text is left, so the
    // count is still above 0, and it must not have risen on the way. The 11 frames that follow go
    // just past the end.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_LE(text.maxVisibleCharacters, last);
        last = text.maxVisibleCharacters;
    }
    EXPECT_GT(last, 0);
    Frames(11);
    EXPECT_EQ(text.maxVisibleCharacters, 0);
    // This starts from the empty text the reverse run left. At 20 characters a second, 0.26
    // seconds give 5.2, shown as 5, and all ten are out after 0.5 seconds, inside the 0.56 waited
    // in total.
    writer.PlayAtSpeed(20.0f);
    Seconds(0.26);
    EXPECT_EQ(text.maxVisibleCharacters, 5);
    Seconds(0.3);
    EXPECT_EQ(text.maxVisibleCharacters, 10);
}

TEST_F(MotionWidgetsTest, TypeWriterWithoutTextLogsItsObjectAndDoesNothing) {
    engine::SceneObject& object = Element("NoText");
    // The capture starts before the component is added, so the message is caught whether it is
    // logged on adding, on reset or on play.
    engine::ScopedLogCapture log;
    auto& writer = object.AddComponent<TypeWriter>();
    writer.ResetText();
    writer.PlayForDuration(0.1f);
    Frames(3);
    EXPECT_TRUE(log.Contains("NoText"));
}

// Arrival switches off the children and not the moving object itself, which stays active at the
// target. Turning the object off and on then undoes both effects: it is back at its starting
// point, the origin, with its child visible again.
TEST_F(MotionWidgetsTest, MoveToHidesItsChildrenOnArrivalAndGoesBackWhenReenabled) {
    engine::SceneObject& goal = engine::SceneObject::Create("TimerPlace");
    goal.SetPosition({5, 6, 0});
    engine::SceneObject& object = engine::SceneObject::Create("FlyingTimer");
    engine::SceneObject& child = engine::SceneObject::Create("Label", object);
    auto& move = object.AddComponent<MoveTo>();
    move.target = goal;
    move.duration = 0.2f;
    move.Play();
    // The move lasts 0.2 seconds, so it is over by now, and the position is compared exactly: the
    // object must land on the target and not merely near it.
    Seconds(0.25);
    EXPECT_EQ(object.Position(), glm::vec3(5, 6, 0));
    EXPECT_FALSE(child.ActiveSelf());
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(object.Position(), glm::vec3(0.0f));
    EXPECT_TRUE(child.ActiveSelf());
}

}  // namespace
}  // namespace widgettest
