/*
 * Checks number and text formatting against tables of expected strings: custom and standard
 * patterns for doubles, floats and integers, and composite texts with numbered placeholders.
 * Doubles and floats are first cut to 15 or 7 significant digits and then rounded half away from
 * zero, while integers keep all their digits. Malformed patterns must give a usable string and a
 * log entry instead of failing.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/NumberFormat.h"

namespace engine {
namespace {

// One row of the table: FormatNumber(value, format) has to return expected.
struct DoubleCase {
    double value;
    const char* format;
    const char* expected;
};

TEST(NumberFormat, CustomAndStandardFormatsOfDoubles) {
    // In the rows with semicolons the second section formats the magnitude without a minus sign,
    // so -5 becomes "(5)". The section is chosen again after rounding: -0.2 with no decimals is
    // zero, but with one decimal it stays negative.
    const DoubleCase cases[] = {
        {12.5, "0", "13"},            // halves away from zero
        {13.5, "0", "14"},
        {-12.5, "0", "-13"},
        {-0.4, "0", "0"},             // no minus sign on a zero
        {0.0, "0", "0"},
        {3.14159, "0.0", "3.1"},
        {0.25, "0.0", "0.3"},
        {0.125, "0.00", "0.13"},
        {1.005, "0.00", "1.01"},      // 15 significant digits first: 1.00500000000000
        {2.0, "0.00", "2.00"},
        {5.0, "0,0", "05"},           // two zero placeholders: at least two digits
        {0.0, "0,0", "00"},
        {1234.0, "0,0", "1,234"},
        {1234567.0, "0,0", "1,234,567"},
        {-1234.0, "0,0", "-1,234"},
        {999.5, "0,0", "1,000"},
        {2.0, "0.#", "2"},
        {1234567.0, "#,##0", "1,234,567"},
        {0.5, "#,##0.00", "0.50"},
        {12.0, "#,##0", "12"},
        {1.2, "0.##", "1.2"},
        {2.25, "0.#", "2.3"},
        {0.0, "#.##", ""},
        {0.5, "#.##", ".5"},
        {1234.567, "#.##", "1234.57"},
        {2.0, "_0000", "_0002"},
        {7.0, "000", "007"},
        {1234.0, "00.000", "1234.000"},
        {0.5, "0%", "50%"},
        {1500000.0, "0,,", "2"},       // scaling commas
        {-5.0, "0;(0)", "(5)"},
        {-0.2, "0;(0)", "0"},       // rounds to zero: the first section, as zero itself
        {-0.2, "0.0;(0.0)", "(0.2)"},
        {-0.2, "0;(0);zero", "zero"},
        {0.0, "0;(0);zero", "zero"},
        {5.0, "'n='0", "n=5"},
        {2.5, "F0", "3"},
        {2.25, "F1", "2.3"},
        {1234.5, "F1", "1234.5"},
        {1234.5, "N0", "1,235"},
        {-1234.567, "N2", "-1,234.57"},
        {0.1, "", "0.1"},
        {1e15, "G", "1E+15"},
        {0.00001, "G", "1E-05"},
        {123456.0, "G", "123456"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
    }
}

TEST(NumberFormat, FloatsUseSevenSignificantDigits) {
    EXPECT_EQ(FormatNumber(2.675f, "0.00"), "2.68");   // 2.67499995 as a float is 2.675000
    EXPECT_EQ(FormatNumber(2.675, "0.00"), "2.68");    // and 2.67500000000000 as a double
    EXPECT_EQ(FormatNumber(0.1f, ""), "0.1");
    EXPECT_EQ(FormatNumber(12.5f, "0"), "13");
    EXPECT_EQ(FormatNumber(1.5f, "0.0"), "1.5");
}

TEST(NumberFormat, IntegersAreExact) {
    // This is 2^53 + 1, which a double can not hold, so a detour through double would change the
    // last digit.
    EXPECT_EQ(FormatNumber(9007199254740993LL, "0"), "9007199254740993");
    EXPECT_EQ(FormatNumber(1234567, "0,0"), "1,234,567");
    // The five digits do not include the sign.
    EXPECT_EQ(FormatNumber(-42, "D5"), "-00042");
    EXPECT_EQ(FormatNumber(42, ""), "42");
    // The magnitude of INT64_MIN does not fit in an int64_t, so the value can not simply be
    // negated before printing.
    EXPECT_EQ(FormatNumber(INT64_MIN, "0"), "-9223372036854775808");
}

TEST(NumberFormat, CompositePatterns) {
    EXPECT_EQ(FormatText("{0}", {7}), "7");
    EXPECT_EQ(FormatText("+{0:0,0}", {1200}), "+1,200");
    EXPECT_EQ(FormatText("{0:0,0}", {5}), "05");
    EXPECT_EQ(FormatText("{0} / {1}", {3, 10}), "3 / 10");
    EXPECT_EQ(FormatText("战役 {0} / {1}<size=80%>\n完成</size>   ", {4, 12}), "战役 4 / 12<size=80%>\n完成</size>   ");
    // Doubled braces are literal ones: the outer pairs become "{" and "}" around the value.
    EXPECT_EQ(FormatText("{{{0}}}", {1}), "{1}");
    // The number after the comma is a minimum width; a positive one pads on the left, a negative
    // one on the right.
    EXPECT_EQ(FormatText("[{0,4}|{0,-4}]", {7}), "[   7|7   ]");
    EXPECT_EQ(FormatText("{0:0.0} s", {2.25f}), "2.3 s");
    EXPECT_EQ(FormatText("{0}{1}", {"a", std::string("b")}), "ab");
    EXPECT_EQ(FormatText("{0} {1}", {size_t(3), int64_t(-4)}), "3 -4");

    ScopedLogCapture log;
    // An index without an argument and a placeholder without its closing brace both return the
    // pattern unchanged, with one warning each.
    EXPECT_EQ(FormatText("x{1}y", {5}), "x{1}y");
    EXPECT_EQ(FormatText("x{0", {5}), "x{0");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    // An unknown format falls back to the plain number. It comes after the count above because it
    // logs as well.
    EXPECT_EQ(FormatNumber(1.0, "Q"), "1");
    EXPECT_TRUE(log.ContainsSubstring("\"Q\" is not supported"));
}

TEST(NumberFormat, NotANumberAndInfinity) {
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "0"), "NaN");
    // The pattern is ignored for values that have no digits.
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity(), "0.0"), "-Infinity");
}

}  // namespace
}  // namespace engine
