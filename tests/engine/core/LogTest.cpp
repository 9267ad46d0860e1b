/*
 * Checks that console muting nests and that a log capture silences the console only while it
 * lives. ConsoleOf sends one line through the log and returns what reached stderr.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What one info line prints on the console.
std::string ConsoleOf(const char* line) {
    testing::internal::CaptureStderr();
    engine::Log::Info(line);
    return testing::internal::GetCapturedStderr();
}

TEST(Log, ConsoleSwitchesNestAndAStrayEnableKeepsTheConsole) {
    EXPECT_EQ(ConsoleOf("plain"), "[info] plain\n");
    engine::Log::SetConsoleEnabled(false);
    // Muted twice, so the first enable below still leaves one mute in force and the second one
    // lifts it.
    engine::Log::SetConsoleEnabled(false);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(ConsoleOf("still muted"), "");
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(ConsoleOf("back"), "[info] back\n");
    engine::Log::SetConsoleEnabled(true);  // nothing left to undo
    EXPECT_EQ(ConsoleOf("not muted by it"), "[info] not muted by it\n");
    {
        engine::ScopedLogCapture capture;
        EXPECT_EQ(ConsoleOf("captured"), "");
        // The line skipped the console but was kept by the capture.
        EXPECT_TRUE(capture.Contains("captured"));
    }
    EXPECT_EQ(ConsoleOf("after the capture"), "[info] after the capture\n");
}

}  // namespace
