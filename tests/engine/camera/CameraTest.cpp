// Virtual cameras: priorities, blends, damping, field of view, shake; haptic pulses counted.
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/HapticFeedback.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using engine::SceneObject;
using engine::VirtualCamera;

// Builds camera rigs and steps them by hand with explicit times, so blends and damping can be
// checked against worked-out numbers.
class CameraTest : public testsupport::EngineTest {
protected:
    VirtualCamera& MakeVcam(const char* name, glm::vec3 at, int priority, float fov) {
        SceneObject& host = SceneObject::Create(name);
        host.SetPosition(at);
        VirtualCamera& v = host.AddComponent<VirtualCamera>();
        v.priority = priority;
        v.fieldOfView = fov;
        return v;
    }
    // Puts the camera and its brain on one object, because the brain moves its own host and sets
    // the field of view of the camera there. The blend is given in seconds.
    engine::CameraBrain& MakeBrain(float blend) {
        SceneObject& host = SceneObject::Create("Main");
        camera = &host.AddComponent<engine::Camera>();
        engine::CameraBrain& brain = host.AddComponent<engine::CameraBrain>();
        brain.defaultBlend = blend;
        return brain;
    }
    // Null until MakeBrain has run, so tests call that before reading the field of view.
    engine::Camera* camera = nullptr;
};

TEST_F(CameraTest, TheHighestPriorityDrivesTheCameraAndChangesBlend) {
    VirtualCamera& low = MakeVcam("Low", {0, 0, 0}, 5, 40.0f);
    engine::CameraBrain& brain = MakeBrain(0.5f);
    // The first camera is taken over at once: the field of view is already the full 40.
    brain.ManualUpdate(0.1f, 0.0);
    EXPECT_EQ(brain.ActiveCamera(), &low);
    EXPECT_EQ(brain.Host().Position(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
    VirtualCamera& high = MakeVcam("High", {10, 0, 0}, 20, 80.0f);
    // The step in which the switch happens counts towards the blend: 0.25 s of 0.5 s is half.
    // Smoothstep at 0.5 is 0.25 * (3 - 1) = 0.5, so x is 5 and the field of view lies mid-way
    // between 40 and 80.
    brain.ManualUpdate(0.25f, 0.25);
    EXPECT_EQ(brain.ActiveCamera(), &high);
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_NEAR(brain.Host().Position().x, 5.0f, 1e-4f) << "half-way, smoothstep at 0.5";
    EXPECT_NEAR(camera->FieldOfView(), 60.0f, 1e-3f);
    brain.ManualUpdate(0.25f, 0.5);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_NEAR(brain.Host().Position().x, 10.0f, 1e-4f);
    // Switching the high one off cuts back with a blend; equal priority: the one enabled last.
    high.Host().SetActive(false);
    VirtualCamera& same = MakeVcam("Same", {-4, 0, 0}, 5, 40.0f);
    // A step of 0.5 s covers the whole blend, so the view arrives at -4 in one update.
    brain.ManualUpdate(0.5f, 1.0);
    EXPECT_EQ(brain.ActiveCamera(), &same);
    // A disabled brain leaves the view frozen.
    brain.SetEnabled(false);
    same.Host().SetPosition({100, 0, 0});
    // Were the brain still enabled, this would start following the camera that has just moved to
    // 100.
    engine::CameraBrain::UpdateAll();
    EXPECT_NEAR(brain.Host().Position().x, -4.0f, 1e-4f);
}

TEST_F(CameraTest, FollowAndLookAtDamping) {
    SceneObject& target = SceneObject::Create("Target");
    target.SetPosition({0, 0, 10});
    VirtualCamera& v = MakeVcam("Follow", {0, 0, 0}, 10, 60.0f);
    v.follow = target;
    // Added to the target at z = 10, this makes z = 5 the place to reach.
    v.followOffset = {0, 0, -5};
    // Damping is set per axis, in seconds. With zero on x and y, only z lags behind.
    v.followDamping = {0.0f, 0.0f, 0.5f};
    v.lookAt = target;
    // The step equals the damping time, so z covers about 0.632 of the way and stops near 3.16.
    v.UpdateCamera(0.5f);
    // z closes 1 - e^-1 of the 5 m gap in one damping time.
    EXPECT_NEAR(v.Host().Position().z, 5.0f * (1.0f - std::exp(-1.0f)), 1e-3f);
    EXPECT_NEAR(glm::dot(v.Host().Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
    v.followDamping = glm::vec3(0.0f);
    // Zero damping must not end in a division by zero; even a short step reaches the goal.
    v.UpdateCamera(0.016f);
    EXPECT_NEAR(v.Host().Position().z, 5.0f, 1e-4f) << "no damping snaps";
}

TEST_F(CameraTest, NoiseIsDeterministicAndShakesFade) {
    VirtualCamera& v = MakeVcam("Shaky", {0, 0, 0}, 10, 60.0f);
    EXPECT_EQ(v.State(1.0).position, glm::vec3(0.0f)) << "still without gain";
    v.Shake(3.0f, 1.0f);
    const glm::vec3 a = v.State(0.37).position;
    EXPECT_GT(glm::length(a), 0.0f);
    // The shake is worked out from the time passed in, so asking twice gives exactly the same
    // position.
    EXPECT_EQ(v.State(0.37).position, a) << "same time, same shake";
    EXPECT_FLOAT_EQ(v.CurrentShakeGain(), 3.0f);
    // Weaker but longer: strength decides, and the running gain of 3 stays.
    v.Shake(1.0f, 5.0f);
    EXPECT_FLOAT_EQ(v.CurrentShakeGain(), 3.0f) << "a weaker shake does not cut a stronger one";
}

TEST(HapticsTest, PulsesAreCountedOnlyWhileAllowed) {
    bool allowed = true;
    // The switch is asked on each Play and refers to the local variable, so it must be removed
    // before the test returns. Switch and counts are shared by the whole program, which is why the
    // counts are reset at both ends.
    engine::HapticFeedback::SetSwitch([&] { return allowed; });
    engine::HapticFeedback::ResetCounts();
    EXPECT_TRUE(engine::HapticFeedback::Play(engine::HapticImpact::SoftImpact));
    EXPECT_TRUE(engine::HapticFeedback::Play(engine::HapticImpact::Success));
    allowed = false;
    // A refused pulse returns false and leaves no trace: the count stays 1, the total 2, and the
    // last pulse is still Success.
    EXPECT_FALSE(engine::HapticFeedback::Play(engine::HapticImpact::SoftImpact));
    EXPECT_EQ(engine::HapticFeedback::Count(engine::HapticImpact::SoftImpact), 1);
    EXPECT_EQ(engine::HapticFeedback::Total(), 2);
    EXPECT_EQ(engine::HapticFeedback::Last(), engine::HapticImpact::Success);
    engine::HapticFeedback::SetSwitch({});
    engine::HapticFeedback::ResetCounts();
}

}  // namespace
