/*
 * Checks what start-up leaves in place before the first scene, and then the version check, the
 * screen measurements and the frame relay one by one. SetUp clears the settings, resources and
 * version state before installing the start-up singletons, since these live outside the scene and
 * could carry over from an earlier test. The start-up work happens on the first scene load, so a
 * test that wants other assets or an earlier stored version has to arrange them before loading.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Screen.h"
#include "engine/data/DataFolder.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/Resources.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "foundation/core/helpers/AppVersion.h"
#include "foundation/core/helpers/Device.h"
#include "foundation/core/helpers/StartupSingletons.h"
#include "foundation/core/helpers/StateMachineUpdater.h"
#include "foundation/utils/BuildHelpers.h"
#include "support/EngineFixture.h"

namespace {

using CorvaneTools::Core::DesignPatterns::Helpers::StateMachineUpdater;
using CorvaneTools::Core::Helpers::AppVersion;
using CorvaneTools::Core::Helpers::Device;
using engine::SceneObject;

class StartupSingletonsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id gives each test process its own folder, so runs side by side do not read
        // or delete one another's data.
        folder = std::filesystem::temp_directory_path() / ("holdline-startup-" + std::to_string(::getpid()));
        engine::DataFolder::SetOverride(folder);
        engine::KeyValueStore::Default().DeleteAll();
        engine::Resources::Default().Clear();
        engine::Resources::Default().SetRoot(std::filesystem::path(HOLDLINE_SOURCE_DIR) / "assets");
        // Both settings assets hold a static instance. Left uncleared, one loaded by an earlier
        // test could hide that the asset cannot be found in this one.
        Tinkerkit::BuildSetting::ClearInstance();
        Tinkerkit::ScriptingSymbolManaged::ClearInstance();
        AppVersion::ResetForTests();
        CorvaneTools::Core::Helpers::InstallStartupSingletons();
        engine::Scenes::AddToBuild("Warmup", [] {});
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::error_code ec;
        // The overload with an error code reports a failed removal through ec instead of throwing
        // out of the teardown.
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
};

TEST_F(StartupSingletonsTest, ManagersAndAssetsExistBeforeTheFirstScene) {
    std::vector<std::string> seen;
    // Added after the start-up hooks, and it finds three root objects already there in this order.
    // The scene itself has not been built yet, so the managers can be relied on by scene objects.
    engine::Scenes::AddBeforeFirstSceneHook("probe", [&] {
        for (SceneObject* root : engine::RootObjects()) seen.push_back(root->Name());
        EXPECT_NE(Tinkerkit::BuildSetting::Instance(), nullptr);
        EXPECT_NE(Tinkerkit::ScriptingSymbolManaged::Instance(), nullptr);
    });
    engine::Scenes::LoadSceneImmediate(0);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "CorvaneTools.Core.Helpers.AppVersion", "CorvaneTools.Core.Helpers.Device",
                        "CorvaneTools.Core.DesignPatterns.Helpers.StateMachineUpdater"}));
    ASSERT_NE(AppVersion::Instance(), nullptr);
    EXPECT_TRUE(AppVersion::Instance()->Host().IsKeptAcrossLoads());
    ASSERT_NE(Device::Instance(), nullptr);
    ASSERT_NE(StateMachineUpdater::Instance(), nullptr);
    EXPECT_EQ(Tinkerkit::BuildSetting::Instance()->versionNumber, "0.0.0");

    // Loads the same scene again; the change happens during the frame below, and Device has to
    // come through it.
    engine::Scenes::LoadScene(0);
    engine::FrameLoop::RunFrame();
    EXPECT_NE(Device::Instance(), nullptr) << "kept across loads";
}

TEST_F(StartupSingletonsTest, MissingSingletonAssetLeavesInstanceNone) {
    // Changes the root after installation but before the load, which is when the assets are looked
    // up. The lookups fail, yet the managers that need no asset are still made.
    engine::Resources::Default().SetRoot(folder / "no-assets");
    engine::ScopedLogCapture log;
    engine::Scenes::LoadSceneImmediate(0);
    EXPECT_EQ(Tinkerkit::BuildSetting::Instance(), nullptr);
    EXPECT_EQ(Tinkerkit::ScriptingSymbolManaged::Instance(), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("BuildHelpersSetting")) << "the missing asset is named";
    EXPECT_NE(AppVersion::Instance(), nullptr) << "start-up goes on";
}

TEST_F(StartupSingletonsTest, AppVersionFirstRunThenSameVersion) {
    std::vector<std::string> calls;
    engine::Scenes::LoadSceneImmediate(0);
    // With no stored version the previous one counts as 0.0.0, which differs from the current one,
    // so a first run is treated as an update and the current version is written to the store.
    EXPECT_EQ(AppVersion::previousVersion, "0.0.0");
    EXPECT_EQ(AppVersion::currentVersion, engine::Application::Version());
    EXPECT_TRUE(AppVersion::hasBeenUpdated);
    EXPECT_EQ(engine::KeyValueStore::Default().GetString("AppVersion"), engine::Application::Version());
    AppVersion::Instance()->WhenUpdated(
        [&](const std::string& a, const std::string& b) { calls.push_back(a + ">" + b); });
    EXPECT_EQ(calls, std::vector<std::string>{"0.0.0>" + engine::Application::Version()})
        << "after the check: at once";

    // The next run with the same version.
    engine::Runtime::ResetForTests();
    // Clears the static results but leaves the stored version alone, so the next load compares two
    // equal versions and no callback runs.
    AppVersion::ResetForTests();
    engine::Scenes::AddToBuild("Warmup", [] {});
    engine::Scenes::LoadSceneImmediate(0);
    EXPECT_FALSE(AppVersion::hasBeenUpdated);
    calls.clear();
    AppVersion::Instance()->WhenUpdated(
        [&](const std::string&, const std::string&) { calls.push_back("x"); });
    EXPECT_TRUE(calls.empty());
}

TEST_F(StartupSingletonsTest, AppVersionRunsQueuedCallbacksOnAChange) {
    // No scene is loaded in this test, so the version check runs on the component made here and
    // not on one from start-up.
    engine::KeyValueStore::Default().SetString("AppVersion", "0.0.1-old");
    std::vector<std::string> calls;
    SceneObject& host = SceneObject::Create("Probe");
    host.SetActive(false);  // created on activation, so a callback can be queued first
    AppVersion& version = host.AddComponent<AppVersion>();
    // The host is inactive, so the check has not run and the callback waits. Activation compares
    // 0.0.1-old with the current version and then calls it with both.
    version.WhenUpdated([&](const std::string& a, const std::string& b) { calls.push_back(a + ">" + b); });
    EXPECT_TRUE(calls.empty());
    host.SetActive(true);
    EXPECT_EQ(calls, std::vector<std::string>{"0.0.1-old>" + engine::Application::Version()});
}

TEST_F(StartupSingletonsTest, DevicePhoneOrTablet) {
    struct Case {
        float dpi;
        bool phone;
    };
    // The same pixels give a different size at each density. The diagonal of 1080 by 2340 is about
    // 2577 pixels: at 400 dpi that is 6.44 inches, a phone, and at 300 dpi 8.59 inches, a tablet.
    for (Case c : {Case{400.0f, true}, Case{300.0f, false}}) {
        engine::Screen::SetVirtual(1080, 2340, c.dpi);
        EXPECT_NEAR(Device::DeviceDiagonal() / Device::ResolutionDpi(), c.phone ? 6.44 : 8.59, 0.01);
        EXPECT_EQ(Device::IsPhone(), c.phone) << c.dpi;
        EXPECT_EQ(Device::IsTablet(), !c.phone);
    }
    engine::Screen::SetVirtual(1080, 2340, 0.0f);
    EXPECT_FLOAT_EQ(Device::ResolutionDpi(), 160.0f) << "fallback when the platform reports none";
    // Rendering at 540 of 1080 native pixels gives a factor of 0.5, so the 400 dpi of the panel
    // count as 200 for rendered pixels. One centimetre is then 200 / 2.54, about 78.7 pixels.
    engine::Screen::SetMetrics(
        {.width = 540, .height = 1170, .dpi = 400.0f, .nativeWidth = 1080, .nativeHeight = 2340});
    EXPECT_FLOAT_EQ(Device::ResolutionDownScale(), 0.5f);
    EXPECT_FLOAT_EQ(Device::ResolutionDpi(), 200.0f);
    EXPECT_NEAR(Device::PxPerCm(), 200.0f / 2.54f, 1e-4);
    // The fixed target follows the factor the platform settings give the quality settings.
    EXPECT_FLOAT_EQ(Device::FixedTargetDpi(), 200.0f);
    // Halving the factor doubles the target, from 200 to 400.
    engine::QualitySettings::SetResolutionScalingFixedDPIFactor(0.5f);
    EXPECT_FLOAT_EQ(Device::FixedTargetDpi(), 400.0f);
    // The factor is a global quality setting, so it is put back to 1 for the tests that follow.
    engine::QualitySettings::SetResolutionScalingFixedDPIFactor(1.0f);
}

TEST_F(StartupSingletonsTest, DeviceRaisesRatioChangeOnce) {
    // Set before the load, so Device starts out with the upright ratio and the first frame sees no
    // change.
    engine::Screen::SetVirtual(1080, 1920);
    engine::Scenes::LoadSceneImmediate(0);
    int changes = 0;
    engine::Subscription sub = engine::Subscribe(Device::OnRatioChanged, [&] { ++changes; });
    engine::FrameLoop::RunFrame();
    EXPECT_EQ(changes, 0);
    engine::Screen::SetVirtual(1920, 1080);
    // Three frames for one turn of the screen show that the event follows the change and is not
    // repeated while the new ratio holds.
    engine::FrameLoop::StepFrames(3);
    EXPECT_EQ(changes, 1);
    EXPECT_FLOAT_EQ(Device::Ratio(), 1920.0f / 1080.0f);
}

TEST_F(StartupSingletonsTest, StateMachineUpdaterRelaysTheFrame) {
    engine::Scenes::LoadSceneImmediate(0);
    std::vector<std::string> journal;
    engine::Subscription a =
        engine::Subscribe(StateMachineUpdater::OnFrame, [&] { journal.push_back("frame"); });
    engine::Subscription b =
        engine::Subscribe(StateMachineUpdater::OnLateFrame, [&] { journal.push_back("late"); });
    engine::Subscription c =
        engine::Subscribe(StateMachineUpdater::OnPhysicsStep, [&] { journal.push_back("step"); });
    // One physics step then fits one frame of 1/60 s, so the journal has a single step per round,
    // between the frame and the late call.
    engine::Time::SetPhysicsStep(1.0f / 60.0f);
    engine::FrameLoop::StepFrames(2);  // the first frame only starts the component
    EXPECT_EQ(journal, (std::vector<std::string>{"frame", "step", "late", "frame", "step", "late"}));
}

}  // namespace
