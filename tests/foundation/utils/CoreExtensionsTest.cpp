/*
 * Checks the small helpers for text, layers, colours, contacts, rotations, time and vectors
 * against tables and literal results. The camera and rect transform helpers are given local
 * structs with just the fields they touch, so those helpers must go on accepting any type with
 * such members. Layer names and the random generator are shared engine state, which the tests set
 * before they rely on it.
 */
#include "foundation/utils/CoreExtensions.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace CorvaneTools::Core::Extensions;

TEST(StringXTest, FormatAndSuffixTable) {
    struct Case {
        const char* number;
        const char* text;
    } cases[] = {
        {"1234", "1.23K"}, {"12000", "12K"},  {"1005", "1K"},      {"1200", "1.20K"}, {"999", "999"},
        {"12.5", "12,5"},  {".5", "0,5"},     {"", "0"},           {"1234567", "1.23M"},
        {"-1234", "-1.23K"}, {"-123456", "-123.45K"}, {"1000000000000000", "1Q"}, {"1000000000000000000", "1KQ"},
    };
    // Digits past the second decimal are cut, not rounded: -123456 gives -123.45K. Decimals go
    // only when both are zero, so 1005 gives 1K but 1200 keeps 1.20K. Below a thousand the point
    // turns into a comma, and a missing whole part becomes 0.
    for (const Case& c : cases) EXPECT_EQ(StringX::Format(c.number), c.text) << c.number;
    EXPECT_EQ(StringX::GetSuffix(4), "T");
    EXPECT_EQ(StringX::GetSuffix(7), "MQ");
    // The index counts groups of three digits. After Q at 5 the series starts over with a Q
    // appended, so 6 is KQ and 7 is MQ; 11 is two rounds of five and one more, KQQ.
    EXPECT_EQ(StringX::GetSuffix(11), "KQQ");
    EXPECT_EQ(StringX::GetSuffix(0), "");
}

TEST(StringXTest, NumbersWrittenHashDotHashHash) {
    EXPECT_EQ(StringX::ToStringFormated(1234), "1.23K");
    EXPECT_EQ(StringX::ToStringFormated(12.5f), "12,5");
    // Here the value is rounded to two decimals, where Format cuts, and trailing zeros are
    // dropped, as 3.10 shows below.
    EXPECT_EQ(StringX::ToStringFormated(0.456), "0,46");
    EXPECT_EQ(StringX::ToStringFormated(0), "0");
    EXPECT_EQ(StringX::ToStringFormated(3.10L), "3,1");
    EXPECT_EQ(StringX::ToStringFormated(-0.5f), "-0,5");
    EXPECT_EQ(StringX::SeparateThousands(123456, "."), "123.456");  // no leading separator
    EXPECT_EQ(StringX::SeparateThousands(1234567, ","), "1,234,567");
    // The sign is not a digit: counted as one it would make four characters and bring in a
    // separator.
    EXPECT_EQ(StringX::SeparateThousands(-999, " "), "-999");
}

TEST(LayerMaskXTest, ContainsTable) {
    struct Case {
        std::int32_t mask;
        int layer;
        bool in;
    } cases[] = {
        {0b1010, 1, true}, {0b1010, 2, false}, {0b1010, 33, true},  // 33 wraps to 1
        {static_cast<std::int32_t>(0x80000000u), 31, true},
        {static_cast<std::int32_t>(0x80000000u), -1, false},  // an unknown name's layer is in no mask
        {-1, -5, false},
    };
    // Wrapping alone would turn layer -1 into 31 and find the sign bit set, and a mask of -1 has
    // every bit set. Negative layers therefore have to be refused before the wrap.
    for (const Case& c : cases) EXPECT_EQ(LayerMaskX::Contains({c.mask}, c.layer), c.in) << c.mask << " " << c.layer;
}

TEST(CameraXTest, CullingByMaskAndName) {
    struct Camera {
        std::int32_t cullingMask = 0;
    } camera;
    LayerMask::SetLayerName(8, "Enemies");
    CameraX::LayerCullingShow(camera, "Enemies");
    CameraX::LayerCullingShow(camera, LayerMask{0b1});
    // Showing adds to the mask: bit 8 for the name and bit 0 from the second call. Hiding the name
    // later clears bit 8 alone and leaves 1.
    EXPECT_EQ(camera.cullingMask, (1 << 8) | 1);
    EXPECT_TRUE(CameraX::LayerCullingIncludes(camera, "Enemies"));
    CameraX::LayerCullingHide(camera, "Enemies");
    EXPECT_FALSE(CameraX::LayerCullingIncludes(camera, "Enemies"));
    EXPECT_FALSE(CameraX::LayerCullingIncludes(camera, "NoSuchLayer"));
    EXPECT_EQ(camera.cullingMask, 1);
}

TEST(ColorExtensionsTest, HexAndAlpha) {
    // The hex pair 80 is 128 of 255, slightly more than a half, so the expected value is written
    // as the fraction. Alpha is 1 when the text has six digits.
    EXPECT_EQ(ColorExtensions::HexToColor("ff8000"), glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(ColorExtensions::HexToColor("#00FF00"), glm::vec4(0, 1, 0, 1));
    {
        engine::ScopedLogCapture log;
        // A wrong length and a wrong digit both end in opaque black with one warning each, not in
        // an exception.
        EXPECT_EQ(ColorExtensions::HexToColor("12345"), glm::vec4(0, 0, 0, 1));
        EXPECT_EQ(ColorExtensions::HexToColor("zz0000"), glm::vec4(0, 0, 0, 1));
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    }
    // The colour comes from the second argument and the alpha, 0.5, from the first.
    EXPECT_EQ(ColorExtensions::WithColor({1, 1, 1, 0.5f}, {0.1f, 0.2f, 0.3f, 1}), glm::vec4(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(ColorExtensions::WithAlpha({1, 0, 0, 1}, 0.25f), glm::vec4(1, 0, 0, 0.25f));
    TexturePixels t = ColorExtensions::ToTexture2D({0, 0, 1, 1}, 3, 2);
    EXPECT_EQ(t.pixels.size(), 6u);
    EXPECT_EQ(t.pixels[5], glm::vec4(0, 0, 1, 1));
}

TEST(CoreExtensionsTest, CollisionsRotationsRectsAndTime) {
    std::vector<ContactPoint> contacts = {{{0, 0, 0}, {0, 1, 0}}, {{2, 0, 0}, {1, 0, 0}}};
    // The normals add up to (1, 1, 0), which is then brought to length 1; the centre is the plain
    // mean, (0 + 2) / 2 = 1 in x.
    EXPECT_NEAR(glm::length(CollisionX::GetAverageNormal(contacts) - glm::normalize(glm::vec3(1, 1, 0))), 0, 1e-6f);
    EXPECT_EQ(CollisionX::GetAverageCenter(contacts), glm::vec3(1, 0, 0));
    EXPECT_EQ(CollisionX::GetAverageNormal({}), glm::vec3(0));  // no NaN without contacts
    EXPECT_EQ(CollisionX::GetAverageCenter({}), glm::vec3(0));

    glm::quat a = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
    glm::quat b = glm::angleAxis(glm::radians(13.0f), glm::vec3(0, 1, 0));
    // The rotations are 3 degrees apart and the tolerance is in degrees, so 3.5 accepts them and
    // 2.5 does not.
    EXPECT_TRUE(QuaternionX::IsEqualTo(a, b, 3.5f));
    EXPECT_FALSE(QuaternionX::IsEqualTo(a, b, 2.5f));

    engine::Random::InitState(2);
    for (int i = 0; i < 500; ++i) {
        glm::vec2 p = RectX::GetRandomPosition({10, 20, 4, 2});
        // The rectangle is given by its centre and size: x is 10 plus or minus 2, y is 20 plus or
        // minus 1.
        ASSERT_TRUE(p.x >= 8 && p.x <= 12 && p.y >= 19 && p.y <= 21);
    }

    EXPECT_FALSE(TimeX::IsTimeUp(10, 5, 14.9));
    // The arguments are start, duration and now, and the end itself, 10 + 5, already counts as up.
    EXPECT_TRUE(TimeX::IsTimeUp(10, 5, 15));
    EXPECT_FLOAT_EQ(TimeX::TimeProgression(10, 4, 11), 0.25f);
    EXPECT_FLOAT_EQ(TimeX::TimeProgression(10, 4, 20), 1.0f);
    EXPECT_FLOAT_EQ(TimeX::TimeProgression(10, 0, 10), 1.0f);  // no division by zero
    EXPECT_FLOAT_EQ(TimeX::TimeProgression(10, 0, 9), 0.0f);
}

TEST(CoreExtensionsTest, VectorSwizzlesAndRectTransform) {
    // The letters name the axes that receive x and y in turn: ZX puts 1 into z and 2 into x.
    EXPECT_EQ(VectorX::ToVector3ZX({1, 2}), glm::vec3(2, 0, 1));
    EXPECT_EQ(VectorX::ToVector3YX({1, 2}), glm::vec3(2, 1, 0));
    EXPECT_EQ(VectorX::ToVector3ZY({1, 2}), glm::vec3(0, 2, 1));
    EXPECT_EQ(VectorX::ToVector2YZ({1, 2, 3}), glm::vec2(2, 3));
    EXPECT_EQ(VectorX::WithZ({1, 2, 3}, 9), glm::vec3(1, 2, 9));
    EXPECT_TRUE(MathX::Inside(1, 1, 2) && MathX::Inside(2, 1, 2) && !MathX::Inside(2.01f, 1, 2));

    struct RectTransform {
        glm::vec2 offsetMin{0}, offsetMax{0};
    } rt;
    RectTransformX::SetLeft(rt, 5);
    RectTransformX::SetRight(rt, 6);
    RectTransformX::SetTop(rt, 7);
    RectTransformX::SetBottom(rt, 8);
    // Each setter takes an inset from its own edge. Left and bottom are stored as given, while
    // right and top are negated because inward is the negative direction there.
    EXPECT_EQ(rt.offsetMin, glm::vec2(5, 8));
    EXPECT_EQ(rt.offsetMax, glm::vec2(-6, -7));
}
