/*
 * Drives an Aperture camera rig directly through presets, angle folding and timed steps, and runs
 * a real frame only to see which of two rigs survives. The rig sits on an object that already has
 * a camera. The static pointer i is shared by all rigs, so the fixture clears it on both sides of
 * each test.
 */
#include <gtest/gtest.h>

#include "devtools/capture/Aperture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/time/FrameLoop.h"
#include "support/EngineFixture.h"

namespace {

using CorvaneTools::Capture::Aperture;
using CorvaneTools::Capture::ApertureSettings;

class ApertureTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Aperture::i = nullptr;
        engine::SceneObject& object = engine::SceneObject::Create("CaptureCamera");
        object.AddComponent<engine::Camera>();
        rig = &object.AddComponent<Aperture>();
    }
    void TearDown() override {
        Aperture::i = nullptr;
        EngineTest::TearDown();
    }
    engine::ScopedLogCapture log;
    Aperture* rig = nullptr;
};

TEST_F(ApertureTest, PresetsLoadByNameAndResetRestoresThem) {
    rig->presets = {{.name = "wide", .distance = 5.0f, .fieldOfView = 75.0f}, {.name = "close", .distance = 2.0f, .fieldOfView = 40.0f, .orbit = 0.5f}};
    rig->Load("close");
    EXPECT_EQ(rig->fieldOfView, 40.0f);
    EXPECT_EQ(rig->orbit, 0.5f);
    rig->Load("wide");
    rig->fieldOfView = 100.0f;
    rig->distance = 12.0f;
    rig->Reset();
    EXPECT_EQ(rig->fieldOfView, 75.0f);
    EXPECT_EQ(rig->distance, 5.0f);
    // An unknown name logs an error and leaves the last loaded preset in place, so the settings
    // are still "wide".
    rig->Load("missing");
    EXPECT_TRUE(log.Contains("Cannot find Aperture Settings named : missing"));
    EXPECT_EQ(rig->settings->name, "wide");
}

TEST_F(ApertureTest, RotationFoldsAnglesAbove180) {
    // Angles above 180 lose a full turn: 270 becomes -90 and 190 becomes -170, while 10 stays.
    rig->Rotation({270.0f, 10.0f, 190.0f});
    EXPECT_EQ(rig->rotation, glm::vec3(-90.0f, 10.0f, -170.0f));
}

TEST_F(ApertureTest, StepsEaseTowardTheFocusAndOrbit) {
    rig->Load(ApertureSettings{.distance = 4.0f, .fieldOfView = 60.0f, .orbit = 1.0f});
    rig->Focus(glm::vec3(0.0f, 0.0f, 10.0f));
    rig->Teleport();
    // Orbit is added per step and not per second: 200 steps of 1 give 200 degrees, although just 4
    // seconds pass. The result is not folded at 180.
    for (int step = 0; step < 200; ++step) rig->Calculate(0.02f);
    EXPECT_NEAR(glm::length(rig->Host().Position() - glm::vec3(0.0f, 0.0f, 10.0f)), 4.0f, 0.05f);
    EXPECT_NEAR(rig->rotation.y, 200.0f, 1e-3f);
    EXPECT_NEAR(rig->cam->FieldOfView(), 60.0f, 0.01f);
    // A step raises a field of view that is too narrow to the minimum of 10.
    rig->fieldOfView = 2.0f;
    rig->Calculate(0.02f);
    EXPECT_EQ(rig->fieldOfView, 10.0f);
}

TEST_F(ApertureTest, ASecondRigRemovesItself) {
    engine::SceneObject& second = engine::SceneObject::Create("Second");
    second.AddComponent<Aperture>();
    engine::FrameLoop::RunFrame();
    EXPECT_EQ(Aperture::i.Get(), rig);
    EXPECT_EQ(rig->Host().Tag(), "MainCamera");
}

}  // namespace
