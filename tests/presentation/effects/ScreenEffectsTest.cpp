// The grading pass's values, the controller's easing and flashes, fog easing, the trauma shaker
// and the virtual camera's shake.
#include <gtest/gtest.h>

#include "battle/player/CameraHandler.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderBridge.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "presentation/effects/ScreenEffects.h"
#include "support/EngineFixture.h"

namespace {

using engine::SceneObject;

class ScreenEffectsTest : public testsupport::EngineTest {
protected:
    // The base comes up first and goes down last. The grading instance and the render environment
    // are shared state, so they are reset on both sides of a test and no look leaks into the next.
    void SetUp() override {
        EngineTest::SetUp();
        // Must come before AddRenderPasses: a reset after it would leave the controllers without a
        // feature, which is what WithoutAFeatureNothingHappens sets up on purpose.
        ColorGradingFeature::ResetInstance();
        engine::RenderEnvironment::Reset();
        feature.AddRenderPasses(renderer);  // as the first drawn frame does
    }
    void TearDown() override {
        ColorGradingFeature::ResetInstance();
        engine::RenderEnvironment::Reset();
        EngineTest::TearDown();
    }
    // Turns seconds into whole frames at 60 a second, rounded to the nearest: 0.05 s is 3 frames
    // and 1.1 s is 66. The tweens get an update after each frame.
    static void Seconds(float s) {
        for (int i = 0; i < int(std::lround(s * 60.0f)); ++i) {
            engine::FrameLoop::StepFrames(1);
            engine::Tweens::Main().Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        }
    }

    ColorGradingFeature feature;
    engine::NullRenderer renderer;
};

TEST_F(ScreenEffectsTest, ThePassWorksOutTheShaderValues) {
    struct Case {
        float amount, softness, wantAmount, wantSoftness;
        bool on;
    };
    // The wanted amount is 1 less the setting: 0.3 gives 0.7. The wanted softness is that amount
    // less the softness: 0.7 - 0.2 = 0.5. A softness of 0.0001 gives 0.999 and not 0.9999, so very
    // small values count as 0.001. An amount of 0 turns the vignette off.
    for (const Case& c : {Case{0.0f, 0.0001f, 1.0f, 0.999f, false}, Case{0.3f, 0.2f, 0.7f, 0.5f, true}}) {
        ColorGradingSettings s;
        s.VignetteAmount = c.amount;
        s.VignetteSoftness = c.softness;
        const engine::ColorGradingValues v = ColorGradingFeaturePass(s).Values();
        EXPECT_EQ(v.vignette, c.on);
        EXPECT_NEAR(v.vignetteAmount, c.wantAmount, 1e-6f);
        EXPECT_NEAR(v.vignetteSoftness, c.wantSoftness, 1e-6f);
    }
    ColorGradingSettings s;
    s.Exposure = 1.0f;
    s.Gamma = 0.5f;
    s.Hue = 180;
    s.Sharpness = 0.5f;
    const engine::ColorGradingValues v = ColorGradingFeaturePass(s).Values();
    EXPECT_NEAR(v.color.r, 1.5f, 1e-6f);
    // The hue is in degrees: 180 is a half turn, with cosine -1 and sine 0.
    EXPECT_NEAR(v.hueCos, -1.0f, 1e-6f);
    EXPECT_NEAR(v.hueSin, 0.0f, 1e-6f);
    // This is (1 - cos) / √3 = 2 × 0.57735.
    EXPECT_NEAR(v.hueVector.x, 1.1547f, 1e-4f);
    EXPECT_TRUE(v.sharpen);
    // The central factor exceeds four side factors by exactly 1: 2.6 - 4 × 0.4 = 1.
    EXPECT_NEAR(v.centralFactor, 2.6f, 1e-6f);
    EXPECT_NEAR(v.sideFactor, 0.4f, 1e-6f);
    EXPECT_TRUE(v.enabled);
    EXPECT_FALSE(ColorGradingFeaturePass(ColorGradingSettings{}).Values().enabled) << "nothing to do: no pass";
}

TEST_F(ScreenEffectsTest, TheControllerEasesOnRealTimeEvenWhilePaused) {
    PostProcessController& post = SceneObject::Create("Post").AddComponent<PostProcessController>();
    // A few frames for the controller to initialise; the assert stops the test here if it found no
    // feature, since the checks below would then mean nothing.
    Seconds(0.05f);
    ASSERT_TRUE(post.IsInit());
    // Scaled time now stands still, so the vignette can only move if the controller eases on the
    // unscaled delta.
    engine::Time::SetTimeScale(0.0f);
    post.SetVignette(0.5f);
    Seconds(1.0f);
    EXPECT_NEAR(post.Vignette(), 0.5f, 0.01f);
    EXPECT_NEAR(feature.settings.VignetteAmount, post.Vignette(), 1e-6f) << "written through to the feature";
    engine::Time::SetTimeScale(1.0f);
    // Destroying the controller puts the authored look back.
    engine::DestroyImmediate(post.Host());
    EXPECT_EQ(feature.settings.VignetteAmount, 0.0f);
}

TEST_F(ScreenEffectsTest, ASecondFlashCompletesTheFirstAndReturnsToTheSameColour) {
    PostProcessController& post = SceneObject::Create("Post").AddComponent<PostProcessController>();
    Seconds(0.05f);
    const glm::vec4 calm{0, 0, 0, 0};
    // Sets the resting colour without easing, so that the flashes have a known colour to return
    // to.
    post.ForceVignetteColor(calm);
    post.PlayVignetteColorAnimation({1, 0, 0, 1}, 1.0f);
    EXPECT_EQ(post.VignetteColor(), glm::vec4(1, 0, 0, 1)) << "the flash colour at once";
    Seconds(0.1f);
    EXPECT_GT(post.VignetteColor().r, 0.5f);
    // Starts while the first flash is still mostly red. If the second one took the colour shown
    // now as its way back, the vignette would end up reddish instead of calm.
    post.PlayVignetteColorAnimation({1, 0, 0, 1}, 1.0f);
    EXPECT_EQ(post.VignetteColor(), glm::vec4(1, 0, 0, 1));
    Seconds(1.1f);
    EXPECT_EQ(post.VignetteColor(), calm);
    EXPECT_EQ(post.DesiredVignetteColor(), calm);
}

TEST_F(ScreenEffectsTest, WithoutAFeatureNothingHappens) {
    // Undoes the registration made in SetUp.
    ColorGradingFeature::ResetInstance();
    PostProcessController& post = SceneObject::Create("Post").AddComponent<PostProcessController>();
    post.PlayVignetteColorAnimation({1, 0, 0, 1}, 1.0f);
    Seconds(0.5f);
    EXPECT_FALSE(post.IsInit());
    EXPECT_EQ(post.VignetteColor(), glm::vec4(0, 0, 0, 1));
}

TEST_F(ScreenEffectsTest, FogEasesTowardItsDesiredValues) {
    SceneObject::Create("Fog").AddComponent<FogController>();
    FogController::ChangeMode(engine::FogMode::Linear);
    FogController::SetDensityImmediate(20.0f, 100.0f);
    FogController::SetLinearStart(10.0f);
    // One frame covers four fifths of the gap: the start goes from 20 toward 10 and stands at 20 -
    // 0.8 × 10 = 12. The end was already at its target of 100 and stays there.
    engine::FrameLoop::StepFrames(1);
    EXPECT_NEAR(engine::RenderEnvironment::Settings().fog.start, 12.0f, 1e-4f);
    EXPECT_NEAR(engine::RenderEnvironment::Settings().fog.end, 100.0f, 1e-4f);
    FogController::ChangeMode(engine::FogMode::Exponential);
    FogController::SetDensity(0.05f);
    FogController::SetExpDensity(0.0f);
    engine::FrameLoop::StepFrames(1);
    // The same four fifths: from 0.05 toward 0 leaves 0.01.
    EXPECT_NEAR(engine::RenderEnvironment::Settings().fog.density, 0.01f, 1e-6f);
}

TEST_F(ScreenEffectsTest, TraumaClampsAndTheObjectComesBackWhereItWas) {
    SceneObject& host = SceneObject::Create("Shaken");
    host.SetLocalPosition({1, 2, 3});
    Shaker& shaker = host.AddComponent<Shaker>();
    shaker.Shake(0.5f);
    // Trauma adds up over calls instead of restarting: 0.5 + 0.5 gives the full 1.
    shaker.Shake(0.5f);
    EXPECT_EQ(shaker.Trauma(), 1.0f);
    Seconds(0.3f);
    EXPECT_NE(host.LocalPosition(), glm::vec3(1, 2, 3));
    Seconds(1.0f);
    EXPECT_EQ(shaker.Trauma(), 0.0f);
    EXPECT_NEAR(glm::distance(host.LocalPosition(), glm::vec3(1, 2, 3)), 0.0f, 1e-4f)
        << host.LocalPosition().x << " " << host.LocalPosition().y << " " << host.LocalPosition().z;
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 instead of comparing the components.
    EXPECT_NEAR(std::abs(glm::dot(host.LocalRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
}

TEST_F(ScreenEffectsTest, TheCameraShakeFadesToExactlyNothing) {
    SceneObject& rig = SceneObject::Create("Rig");
    engine::VirtualCamera& vcam = SceneObject::Create("Vcam").AddComponent<engine::VirtualCamera>();
    CameraHandler& handler = rig.AddComponent<CameraHandler>();
    // The shake is never handed the camera itself; it reaches it through the handler on the same
    // rig, so the list is filled before the first frame.
    handler._virtualCameras = {vcam};
    VirtualCameraShake& shake = rig.AddComponent<VirtualCameraShake>();
    engine::FrameLoop::StepFrames(1);
    shake.ShakeCamera(3.0f, 1.0f);
    EXPECT_EQ(vcam.noise.amplitudeGain, 3.0f);
    Seconds(0.5f);
    // The gain falls in a straight line: half way through the second it is 3 × 0.5 = 1.5. One
    // frame is worth 3 / 60 = 0.05, so the tolerance allows for being one frame off.
    EXPECT_NEAR(vcam.noise.amplitudeGain, 1.5f, 0.06f);
    // 1.05 s in all, past the end of the shake, where the gain must be exactly 0 and not merely
    // small.
    Seconds(0.55f);
    EXPECT_EQ(vcam.noise.amplitudeGain, 0.0f);
}

}  // namespace
