/*
 * Checks the screen metrics used without a window, their override by a virtual size, and that the
 * application reports the build's version.
 */
#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include "BuildInfo.h"
#include "engine/core/Application.h"

namespace {

TEST(Screen, HeadlessDefaultIsAPortraitPhoneAndVirtualSizeIsSettable) {
    EXPECT_EQ(engine::Screen::Width(), 1080);
    EXPECT_EQ(engine::Screen::Height(), 1920);
    EXPECT_EQ(engine::Screen::Dpi(), 400.0f);
    engine::Screen::SetVirtual(720, 1280, 0.0f);
    EXPECT_EQ(engine::Screen::Width(), 720);
    EXPECT_EQ(engine::Screen::NativeHeight(), 1280);
    EXPECT_EQ(engine::Screen::Dpi(), 0.0f);
    // The safe area follows the virtual size and covers all of it.
    EXPECT_EQ(engine::Screen::SafeArea().width, 720.0f);
    EXPECT_EQ(engine::Screen::SafeArea().height, 1280.0f);
    // The metrics are static state, so without this call the virtual size would carry over to
    // later tests in the same process.
    engine::Screen::SetMetrics({});
}

TEST(Application, VersionIsTheBuildsVersion) {
    EXPECT_EQ(engine::Application::Version(), HOLDLINE_VERSION);
    // Guards against the comparison above passing merely because both texts are empty.
    EXPECT_FALSE(engine::Application::Version().empty());
}

}  // namespace
