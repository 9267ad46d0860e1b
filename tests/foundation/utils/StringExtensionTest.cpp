/*
 * Checks the text helpers for numbers and names: shortened amounts with k and m suffixes, digits
 * grouped by thousands, random lower-case names, and plain float and padded integer text. Amounts
 * and float text are pinned by exact strings, because rounding and the switch between notations
 * show only at particular values. The random names are checked by shape and length instead.
 */
#include "foundation/utils/StringExtension.h"

#include <gtest/gtest.h>

#include <cctype>

#include "engine/core/Random.h"

using Tinkerkit::StringExtension;

TEST(StringExtensionTest, ContractTable) {
    // The value is cut to one decimal, rounded up when ceil is set: 1501 is 15.01 tenths of a
    // thousand, so 16 gives "1,6k", and without ceil 15 gives "1,5k". The unit is chosen before
    // rounding, so 999999 reads "1000,0k" and not "1,0m". A ratio below 100 wraps only the suffix
    // in a size tag, so 0, which has no suffix, stays bare.
    struct Case {
        long long value;
        bool ceil, only10K;
        int ratio;
        const char* text;
    } cases[] = {
        {1500, true, false, 100, "1,5k"},       {1000, true, false, 100, "1,0k"},
        {1501, true, false, 100, "1,6k"},       {999999, true, false, 100, "1000,0k"},
        {2345678, true, false, 100, "2,4m"},    {999, true, false, 100, "999"},
        {9999, true, true, 100, "9999"},        {10000, true, true, 100, "10,0k"},
        {1501, false, false, 100, "1,5k"},      {1999, false, false, 100, "1,9k"},
        {1901, true, false, 100, "2,0k"},       {9999999, true, false, 100, "10,0m"},
        {1000000, true, false, 100, "1,0m"},    {0, true, false, 80, "0"},
        {1500, true, false, 80, "1,5<size=80%>k</size>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtension::Contract(c.value, c.ceil, c.only10K, c.ratio), c.text) << c.value;
    }
}

TEST(StringExtensionTest, SeparateThousands) {
    EXPECT_EQ(StringExtension::SeparateThousands(1234567), "1 234 567");
    EXPECT_EQ(StringExtension::SeparateThousands(123), "123");
    EXPECT_EQ(StringExtension::SeparateThousands(123456), "123 456");
    EXPECT_EQ(StringExtension::SeparateThousands(0), "0");
    EXPECT_EQ(StringExtension::SeparateThousands(-12345), "-12 345");
    EXPECT_EQ(StringExtension::SeparateThousands(-123456), "-123 456");  // not "- 123 456"
}

TEST(StringExtensionTest, RandomAlphanumericStringAnyLength) {
    engine::Random::InitState(4);
    // Length 8 ends just before the dot at index 8, and 13 and 40 go past the file-name shape,
    // where no second dot may appear.
    for (int count : {0, 6, 8, 12, 13, 40}) {
        std::string s = StringExtension::RandomAlphanumericString(count);
        ASSERT_EQ(static_cast<int>(s.size()), count);
        for (int i = 0; i < count; ++i) {
            if (i == 8) {
                EXPECT_EQ(s[i], '.');  // the file-name shape up to 12
            } else {
                // The cast matters because the character functions are undefined for negative char
                // values.
                EXPECT_TRUE(std::islower(static_cast<unsigned char>(s[i])) || std::isdigit(static_cast<unsigned char>(s[i])))
                    << s;
            }
        }
    }
    EXPECT_NE(StringExtension::RandomAlphanumericString(6), StringExtension::RandomAlphanumericString(6));
    EXPECT_EQ(StringExtension::RandomAlphanumericString(-3), "");
}

TEST(StringExtensionTest, DefaultFloatTextAndPadding) {
    using Tinkerkit::detail::DefaultFloatText;
    using Tinkerkit::detail::PaddedInteger;
    EXPECT_EQ(DefaultFloatText(0.1f), "0.1");
    EXPECT_EQ(DefaultFloatText(3.0f), "3");
    EXPECT_EQ(DefaultFloatText(12.25f), "12.25");
    EXPECT_EQ(DefaultFloatText(400.0f), "400");  // fixed below 1e7, not "4e+02"
    EXPECT_EQ(DefaultFloatText(-1200000.0f), "-1200000");
    EXPECT_EQ(DefaultFloatText(1e7f), "1e+07");
    EXPECT_EQ(DefaultFloatText(0.0001f), "0.0001");
    EXPECT_EQ(PaddedInteger(5.6, 2), "06");
    EXPECT_EQ(PaddedInteger(2.5, 2), "02");  // halves to even
    // The width is a minimum, so a longer number is not cut.
    EXPECT_EQ(PaddedInteger(123, 2), "123");
}
