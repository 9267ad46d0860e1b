// Scene helper components: platform DPI scaling, rotation alignment, prototypes that clone and
// take clones back, and the Euler helpers they stand on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/time/FrameLoop.h"
#include "foundation/utils/AlignTransform.h"
#include "foundation/utils/MathExtension.h"
#include "foundation/utils/PlatformSettings.h"
#include "foundation/utils/Prototype.h"
#include "support/EngineFixture.h"

namespace {

using Tinkerkit::MathExtension;

class SceneComponentsTest : public testsupport::EngineTest {
protected:
    // The DPI factor is global engine state, so it goes back to 1 here; otherwise a test that
    // leaves 0.5 behind would change the starting point of the next one.
    void TearDown() override {
        engine::QualitySettings::SetResolutionScalingFixedDPIFactor(1.0f);
        EngineTest::TearDown();
    }
};

// The expected factor is the target divided by 290, so 145 gives 0.5 and 435 gives 1.5; values
// above 1 are not capped.
TEST_F(SceneComponentsTest, PlatformSettingsScalesByTheAndroidTargetOver290) {
    struct Row {
        int target;
        float factor;
    };
    for (const Row row : {Row{290, 1.0f}, Row{145, 0.5f}, Row{435, 1.5f}, Row{300, 300.0f / 290.0f}}) {
        engine::SceneObject& object = engine::SceneObject::Create("Platform");
        // The object stays inactive while the component is added, so the target is already set
        // when activation makes the component apply it.
        object.SetActive(false);
        object.AddComponent<Tinkerkit::PlatformSettings>().androidTargetDPI = row.target;
        object.SetActive(true);
        EXPECT_EQ(Tinkerkit::PlatformSettings::downScaleTargetDPI, row.target);
        EXPECT_FLOAT_EQ(engine::QualitySettings::ResolutionScalingFixedDPIFactor(), row.factor) << row.target;
        engine::DestroyImmediate(object);
    }
}

TEST_F(SceneComponentsTest, PlatformSettingsRefusesATargetOfZeroWithOneLine) {
    // Starting from 0.5 rather than the default 1 shows that a refused target leaves the current
    // factor alone instead of resetting it.
    engine::QualitySettings::SetResolutionScalingFixedDPIFactor(0.5f);
    for (int target : {0, -290}) {
        // A fresh capture for each target keeps the count of one line separate for 0 and for -290.
        engine::ScopedLogCapture log;
        engine::SceneObject& object = engine::SceneObject::Create("Platform");
        object.SetActive(false);
        object.AddComponent<Tinkerkit::PlatformSettings>().androidTargetDPI = target;
        object.SetActive(true);
        EXPECT_FLOAT_EQ(engine::QualitySettings::ResolutionScalingFixedDPIFactor(), 0.5f);
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_TRUE(log.ContainsSubstring("target DPI"));
    }
}

TEST_F(SceneComponentsTest, AlignTransformCopiesTheTargetsRotationWithItsOffsetAndSkipsWithoutOne) {
    engine::SceneObject& target = engine::SceneObject::Create("Camera");
    target.SetRotation(MathExtension::EulerToQuaternion({0, 30, 0}));
    engine::SceneObject& object = engine::SceneObject::Create("Sight");
    object.SetRotation(MathExtension::EulerToQuaternion({10, 0, 0}));
    auto& align = object.AddComponent<Tinkerkit::AlignTransform>();
    engine::FrameLoop::StepFrames(1);
    EXPECT_NEAR(MathExtension::QuaternionToEuler(object.Rotation()).x, 10.0f, 1e-3f) << "no target: left alone";
    align.target = target;
    align.eulerOffset = {0, 15, 0};
    engine::FrameLoop::StepFrames(1);
    // The offset adds to the target's yaw: 30 + 15 = 45.
    EXPECT_NEAR(MathExtension::QuaternionToEuler(object.Rotation()).y, 45.0f, 1e-3f);
    // The component still refers to the target when it is destroyed, so the next frame has to
    // notice that and keep the last rotation.
    engine::DestroyImmediate(target);
    engine::FrameLoop::StepFrames(1);
    EXPECT_NEAR(MathExtension::QuaternionToEuler(object.Rotation()).y, 45.0f, 1e-3f) << "a destroyed target: skipped";
}

// Several Euler triples can describe one rotation, so the round trip is compared as quaternions. A
// quaternion and its negative also mean the same rotation, hence the absolute value of the dot
// product, which is 1 for a match.
TEST_F(SceneComponentsTest, EulerDegreesGoThereAndBack) {
    for (glm::vec3 e : {glm::vec3(0), glm::vec3(10, 20, 30), glm::vec3(80, 350, 5), glm::vec3(300, 100, 200)}) {
        const glm::vec3 back = MathExtension::QuaternionToEuler(MathExtension::EulerToQuaternion(e));
        const glm::quat a = MathExtension::EulerToQuaternion(e), b = MathExtension::EulerToQuaternion(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    }
    EXPECT_NEAR(MathExtension::QuaternionToEuler(MathExtension::EulerToQuaternion({10, 20, 30})).z, 30.0f, 1e-3f);
    // The result is the first angle minus the second, wrapped to the short way round: 350 - 10 =
    // 340 becomes -20. Swapping the arguments flips the sign.
    EXPECT_FLOAT_EQ(MathExtension::DeltaAngle(350, 10), -20.0f);
    EXPECT_FLOAT_EQ(MathExtension::DeltaAngle(10, 350), 20.0f);
}

// Counts the calls of both hooks, so a test can tell a call that did its work from one that was
// ignored. Passing its own type to the base is what lets Clone return a Row pointer.
class Row : public Tinkerkit::Prototype<Row> {
public:
    int clones = 0, unclones = 0;

protected:
    void OnClone() override { ++clones; }
    void OnUnclone() override { ++unclones; }
};

TEST_F(SceneComponentsTest, PrototypeHidesItselfClonesBesideItAndReusesFreeClones) {
    engine::SceneObject& list = engine::SceneObject::Create("List");
    engine::SceneObject& item = engine::SceneObject::Create("Item", list);
    item.SetLocalPosition({1, 2, 3});
    Row& root = item.AddComponent<Row>();
    engine::FrameLoop::StepFrames(1);
    EXPECT_FALSE(item.ActiveSelf()) << "the root hides itself";
    Row* a = root.Clone();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Host().Parent(), &list);
    EXPECT_EQ(a->Host().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(&a->Original(), &root);
    EXPECT_FALSE(a->IsOriginal());
    EXPECT_EQ(a->clones, 1);
    // One more frame shows that the self-hiding seen on the root above does not happen to a clone.
    engine::FrameLoop::StepFrames(1);
    EXPECT_TRUE(a->Host().ActiveSelf()) << "a clone stays shown";
    a->Unclone();
    EXPECT_FALSE(a->Host().ActiveSelf());
    EXPECT_EQ(root.Clone(), a) << "a free clone is reused";
    // OnClone runs on reuse as well as on the first creation, so state set up in that hook is
    // renewed each time a clone is handed out.
    EXPECT_EQ(a->clones, 2);
    root.Unclone();
    EXPECT_TRUE(root.poolClones.empty()) << "the root never goes into its own list";
}

// The second Unclone must do nothing. If it put the clone on the free list again, the next two
// Clone calls would both return it and two callers would share one object.
TEST_F(SceneComponentsTest, ADoubleUncloneFreesTheCloneOnce) {
    engine::SceneObject& item = engine::SceneObject::Create("Item");
    Row& root = item.AddComponent<Row>();
    Row* a = root.Clone();
    a->Unclone();
    a->Unclone();
    EXPECT_EQ(root.poolClones.size(), 1u);
    EXPECT_EQ(a->unclones, 1);
    Row* first = root.Clone();
    Row* second = root.Clone();
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a) << "two callers never get the same clone";
}

TEST_F(SceneComponentsTest, DestroyingTheRootDestroysItsFreeClones) {
    engine::SceneObject& item = engine::SceneObject::Create("Item");
    Row& root = item.AddComponent<Row>();
    Row* freeClone = root.Clone();
    Row* shown = root.Clone();
    freeClone->Unclone();
    // These references are taken while both clones are alive, because they can be tested after the
    // destruction, whereas a raw pointer to a destroyed clone could not.
    engine::Ref<Row> freeRef(freeClone), shownRef(shown);
    engine::DestroyImmediate(item);
    engine::FrameLoop::StepFrames(1);
    EXPECT_FALSE(freeRef);
    // A clone still in use is not on the root's free list, so it outlives the root.
    EXPECT_TRUE(shownRef);
}

}  // namespace
