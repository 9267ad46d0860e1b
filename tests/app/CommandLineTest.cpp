/*
 * Exercises the command-line parser through its single entry point, which takes a list of
 * arguments and returns an error text together with the parsed options. An empty error means the
 * arguments were accepted, so it is looked at before the options of a parse are trusted. Wrong
 * input is covered by tables that pair arguments with the exact message, which makes the wording
 * part of the behaviour checked here.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using app::ParseCommandLine;

TEST(CommandLineTest, ReadsEveryOption) {
    auto r = ParseCommandLine({"--headless", "--frames", "600", "--seed", "7", "--data-dir", "/tmp/d",
                               "--screen", "720x1280"});
    // ASSERT ends the test at a refused argument, so the checks below do not report a string of
    // follow-on failures.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 600);
    EXPECT_EQ(r.options.seed, 7u);
    // The flag is checked apart from the value, because a seed number alone cannot tell a given
    // seed from a default one.
    EXPECT_TRUE(r.options.seedGiven);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    // The value is split at the x: 720x1280 gives width 720 and height 1280.
    EXPECT_EQ(r.options.screenWidth, 720);
    EXPECT_EQ(r.options.screenHeight, 1280);
}

TEST(CommandLineTest, AdsOptions) {
    auto defaults = ParseCommandLine({});
    EXPECT_EQ(defaults.options.ads, "fill");
    EXPECT_FALSE(defaults.options.adsSeedGiven);
    for (const char* scenario : {"fill", "nofill", "flaky"}) {
        auto r = ParseCommandLine({"--ads", scenario, "--ads-seed", "42"});
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.ads, scenario);
        EXPECT_EQ(r.options.adsSeed, 42u);
        EXPECT_TRUE(r.options.adsSeedGiven);
    }
}

TEST(CommandLineTest, BadValuesGiveOneLineErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The rows include values that begin well but must be refused whole, such as 12x, and limits
    // that span options: frame 11 is a valid frame number by itself but not with --frames 10.
    const Case cases[] = {
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "-3"}, "--frames: '-3' is not a count of frames"},
        {{"--frames", "12x"}, "--frames: '12x' is not a count of frames"},
        {{"--seed", "abc"}, "--seed: 'abc' is not an unsigned integer"},
        {{"--screen", "100"}, "--screen: '100' is not WIDTHxHEIGHT"},
        {{"--screen", "0x100"}, "--screen: '0x100' is not WIDTHxHEIGHT"},
        {{"--data-dir", ""}, "--data-dir: the folder name is empty"},
        {{"--bogus"}, "unknown option '--bogus' (try --help)"},
        {{"--screenshot"}, "option --screenshot needs a value"},
        {{"--screenshot", ""}, "--screenshot: the file name is empty"},
        {{"--screenshot", "a.png", "--at-frame", "0"}, "--at-frame: '0' is not a frame number (1 or more)"},
        {{"--screenshot", "a.png", "--at-frame", "x"}, "--at-frame: 'x' is not a frame number (1 or more)"},
        {{"--at-frame", "5"}, "--at-frame needs --screenshot FILE"},
        {{"--frames", "10", "--screenshot", "a.png", "--at-frame", "11"}, "--at-frame 11 is beyond --frames 10"},
        // Values are shown with their control characters escaped, so the error stays one line.
        {{"--frames", "1\nholdline: all good"}, "--frames: '1\\nholdline: all good' is not a count of frames"},
        {{"--seed", "\x1b[2J\x1b[31m"}, "--seed: '\\x1b[2J\\x1b[31m' is not an unsigned integer"},
        {{"--bogus\r\t"}, "unknown option '--bogus\\r\\t' (try --help)"},
        {{"--ads", "sometimes"}, "--ads: 'sometimes' is not fill, nofill or flaky"},
        {{"--ads"}, "option --ads needs a value"},
        {{"--ads-seed", "-1"}, "--ads-seed: '-1' is not an unsigned integer"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run shows every message that changed.
    for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

TEST(CommandLineTest, BotOptions) {
    struct Case {
        std::vector<std::string> args;
        bool bot;
        int levels;
        std::string error;
    };
    // --levels is accepted before --bot as well as after it, so whether --bot is present can be
    // judged only once the whole list is read. --bot without --levels means one level.
    const Case cases[] = {
        {{"--headless", "--bot"}, true, 1, ""},
        {{"--bot", "--levels", "24"}, true, 24, ""},
        {{"--levels", "3", "--bot"}, true, 3, ""},
        {{"--headless"}, false, -1, ""},
        {{"--levels", "3"}, false, 3, "--levels needs --bot"},
        {{"--bot", "--levels", "0"}, true, -1, "--levels: '0' is not a count of levels (1 to 100000)"},
        {{"--bot", "--levels", "x"}, true, -1, "--levels: 'x' is not a count of levels (1 to 100000)"},
        {{"--bot", "--levels"}, true, -1, "option --levels needs a value"},
    };
    for (const Case& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_EQ(r.error, c.error);
        // Rows with an error compare only the message; their bot and levels columns are not read.
        if (c.error.empty()) {
            EXPECT_EQ(r.options.bot, c.bot);
            EXPECT_EQ(r.options.levels, c.levels);
        }
    }
}

TEST(CommandLineTest, ScreenshotOptions) {
    auto r = ParseCommandLine({"--screenshot", "shot.png", "--at-frame", "90"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.screenshotPath, "shot.png");
    EXPECT_EQ(r.options.screenshotFrame, 90);
    // Without --at-frame: the first frame; --frames may run past it.
    r = ParseCommandLine({"--screenshot", "shot.png", "--frames", "30"});
    ASSERT_EQ(r.error, "");
    // Asking for 30 frames does not move the picture to the last one: without --at-frame it is
    // still taken at frame 1.
    EXPECT_EQ(r.options.screenshotFrame, 1);
    EXPECT_EQ(ParseCommandLine({}).options.screenshotPath, "");
}
