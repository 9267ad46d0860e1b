/*
 * Covers splitting seconds into hours, minutes and seconds and joining them again, the two ways of
 * turning the parts into text, and a timer that counts up or down. One text form takes flags for
 * the parts to show, the other takes a format pattern. The timer is driven by explicit time steps,
 * so no test waits on a real clock.
 */
#include "foundation/utils/TimeExtension.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"

using Tinkerkit::TimeExtension;

TEST(TimeExtensionTest, SecondsToHmsAndBack) {
    // 3725.5 is 1 * 3600 + 2 * 60 + 5.5; the fraction stays with the seconds.
    TimeExtension::HMS_Time t = TimeExtension::SecondToHMS(3725.5f);
    EXPECT_EQ(t.h, 1);
    EXPECT_EQ(t.m, 2);
    EXPECT_FLOAT_EQ(t.s, 5.5f);
    EXPECT_FLOAT_EQ(TimeExtension::HMSToSecond(t), 3725.5f);
    t = TimeExtension::SecondToHMS(59.25f);
    EXPECT_EQ(t.h, 0);
    EXPECT_EQ(t.m, 0);
    EXPECT_FLOAT_EQ(t.s, 59.25f);

    // Values no int holds are refused with a warning rather than converted.
    engine::ScopedLogCapture log;
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -3e9f}) {
        t = TimeExtension::SecondToHMS(bad);
        EXPECT_EQ(t.h, 0);
        EXPECT_EQ(t.m, 0);
        EXPECT_EQ(t.s, 0.0f);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains("SecondToHMS: NaN seconds cannot be shown, using 0"));
}

TEST(TimeExtensionTest, CustomStringTable) {
    // The flags can only add parts, never hide a non-zero one: 2 minutes appear although showM is
    // false, and showH adds "00" for zero hours. With no flag set and only seconds present, the
    // seconds print unpadded with their fraction.
    struct Case {
        int h, m;
        float s;
        bool showH, showM, showS;
        const char* text;
    } cases[] = {
        {0, 0, 5.5f, false, false, false, "5.5"},
        {0, 0, 5.0f, false, false, true, "05"},
        {0, 0, 5.0f, false, true, true, "00 : 05"},
        {0, 2, 5.0f, false, false, true, "02 : 05"},
        {1, 2, 5.0f, false, false, true, "01 : 02 : 05"},
        {0, 2, 5.0f, true, false, true, "00 : 02 : 05"},
        {1, 0, 5.0f, false, false, true, "01 : 00 : 05"},  // minutes never vanish between hours and seconds
    };
    for (const Case& c : cases) {
        TimeExtension::HMS_Time t{c.h, c.m, c.s};
        EXPECT_EQ(t.ToCustomString(c.showH, c.showM, c.showS), c.text);
    }
    EXPECT_EQ((TimeExtension::HMS_Time{1, 2, 5}).ToCustomStringWithoutSpaces(false, false, true), "01:02:05");
}

TEST(TimeExtensionTest, FormatPatternsWithoutACulture) {
    TimeExtension::HMS_Time t{13, 4, 5.25f};
    EXPECT_EQ(t.ToCustomString("HH:mm:ss"), "13:04:05");
    EXPECT_EQ(t.ToCustomString("h:m:s tt"), "1:4:5 PM");
    // Lower-case f keeps trailing zeros and upper-case F drops them, so a quarter second reads 250
    // here and 25 in the next check.
    EXPECT_EQ(t.ToCustomString("mm:ss.fff"), "04:05.250");
    EXPECT_EQ(t.ToCustomString("ss.FFF"), "05.25");
    EXPECT_EQ(t.ToCustomString("mm'm 'ss\\s"), "04m 05s");
    // Seconds that round up to a whole minute carry instead of failing.
    EXPECT_EQ((TimeExtension::HMS_Time{0, 0, 59.9999f}).ToCustomString("mm:ss.fff"), "01:00.000");
}

TEST(TimerTest, CountsScaledTimeWhileLaunched) {
    // The last argument decides whether the timer starts launched: this one counts at once, while
    // the one built with false below needs Play first.
    Tinkerkit::Timer down(Tinkerkit::TimerType::Down, 10, true);
    down.UpdateTime(0.5f);
    EXPECT_FLOAT_EQ(down.CurrentTime, 9.5f);
    down.Pause();
    down.UpdateTime(0.5f);
    EXPECT_FLOAT_EQ(down.CurrentTime, 9.5f);
    // Reset returns to the 10 given at construction, even while paused.
    down.ResetTimer();
    EXPECT_FLOAT_EQ(down.CurrentTime, 10);
    Tinkerkit::Timer up(Tinkerkit::TimerType::Up, 0, false);
    up.Play();
    up.UpdateTime(0.25f);
    EXPECT_FLOAT_EQ(up.CurrentTime, 0.25f);
}
