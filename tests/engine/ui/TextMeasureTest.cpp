/*
 * Measures rich text with the real font and compares widths, line counts and character counts with
 * known relations, with SDL_ttf itself and, where no font can be opened, with fixed estimates.
 * Size tags change the size of the glyphs inside them and are not characters themselves. Two
 * counts are kept apart throughout: characters, which include spaces and line breaks, and visible
 * glyphs, which do not.
 */
#include <numeric>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/TextMeasure.h"

namespace engine {
namespace {

TEST(TextMeasure, ChineseAndSizeTagsMeasureTheirGlyphs) {
    TextMeasure text;
    ASSERT_TRUE(text.HasFont()) << "fonts-wqy-microhei is part of the build dependencies";
    TextMetrics latin = text.Measure("Level 3", 40.0f);
    TextMetrics mixed = text.Measure("第一战役 Level 3", 40.0f);
    TextMetrics tagged = text.Measure("第一<size=50%>战役</size> Level 3", 40.0f);
    EXPECT_FALSE(latin.estimated);
    EXPECT_GT(latin.width, 0.0f);
    EXPECT_GT(mixed.width, latin.width);
    // Halving two of the four Chinese glyphs saves about one em, which still leaves the line
    // longer than the Latin part alone.
    EXPECT_LT(tagged.width, mixed.width);
    EXPECT_GT(tagged.width, latin.width);
    ASSERT_EQ(tagged.characterCount, 12);
    // A CJK glyph is about one em wide; the tagged ones half that.
    EXPECT_NEAR(mixed.glyphs[0].advance, 40.0f, 4.0f);
    EXPECT_FLOAT_EQ(tagged.glyphs[2].size, 20.0f);
    EXPECT_NEAR(tagged.glyphs[2].advance, mixed.glyphs[2].advance / 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(tagged.glyphs[4].size, 40.0f);  // back to full size after </size>
    float sum = 0.0f;
    for (const GlyphMetrics& g : mixed.glyphs) sum += g.advance;
    // The width is exactly the sum of the advances, so a caller can place glyphs one after another
    // from them.
    EXPECT_FLOAT_EQ(sum, mixed.width);
    EXPECT_GE(text.CachedFontCount(), 2);  // 40 and 20 px
}

TEST(TextMeasure, PlainWidthAgreesWithTheFontLibrary) {
    TextMeasure text;
    ASSERT_TRUE(text.HasFont());
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFontIndex(TextMeasure::kDefaultFontPath, 40, 0);
    ASSERT_NE(font, nullptr);
    for (const char* s : {"Level 3", "第一战役 Level 3 +1 200", "奖励X 12"}) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, s, &w, &h);
        // The library returns whole pixels for the complete string, while the measurer adds up
        // single advances, hence the tolerance of 2 px.
        EXPECT_NEAR(text.Measure(s, 40.0f).width, float(w), 2.0f) << s;
    }
    // The font is closed before TTF_Quit, which matches the TTF_Init above.
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(TextMeasure, LineBreaksAndCounts) {
    TextMeasure text;
    TextMetrics one = text.Measure("完成", 30.0f);
    // The size tag spans the line break, so the second line is set at 0.8 * 30 = 24.
    TextMetrics two = text.Measure("战役 4 / 12<size=80%>\n完成</size>   ", 30.0f);
    ASSERT_EQ(two.LineCount(), 2);
    EXPECT_FLOAT_EQ(one.height, text.LineHeight(30.0f));
    EXPECT_GT(two.height, one.height);
    EXPECT_LT(two.height, 2.0f * one.height + 0.01f);  // the second line is at 80 %
    EXPECT_EQ(two.glyphs.back().line, 1);
    EXPECT_FLOAT_EQ(two.width, std::max(two.lineWidths[0], two.lineWidths[1]));
    // Counts: tags excluded; line breaks and spaces are characters but draw nothing.
    EXPECT_EQ(two.characterCount, 15);
    EXPECT_EQ(two.visibleCount, 8);

    std::string kills = "7 <size=50%>人</size>  ";
    EXPECT_EQ(RichTextCharacterCount(kills), 5);
    EXPECT_EQ(StripRichTextTags(kills), "7 人  ");
    EXPECT_EQ(RenderedCharacterCount(kills, 0), 0);
    // The limit counts characters, not glyphs: the first two are "7" and a space, so one is drawn.
    // A limit beyond the end gives the full count of 2.
    EXPECT_EQ(RenderedCharacterCount(kills, 2), 1);
    EXPECT_EQ(RenderedCharacterCount(kills, 99), 2);
    // Unknown tags and broken ones are plain text.
    EXPECT_EQ(RichTextCharacterCount("<b>a</b>"), 8);
    EXPECT_EQ(RichTextCharacterCount("<size=abc%>"), 11);
    // With rich text switched off the tag is measured as text: 10 characters and the "x".
    EXPECT_EQ(text.Measure("<size=50%>x", 20.0f, false).characterCount, 11);
    // Empty text still has one line.
    EXPECT_EQ(text.Measure("", 20.0f).LineCount(), 1);
    // The literal is split because "b" would otherwise be read as another hex digit of the escape.
    EXPECT_EQ(RichTextCharacterCount("a\xff" "b"), 3);  // a bad byte counts as one replacement character
}

TEST(TextMeasure, MissingFontLogsOnceAndEstimates) {
    ScopedLogCapture log;
    TextMeasure text("/nonexistent/font.ttc");
    TextMetrics latin = text.Measure("ab", 20.0f);
    TextMetrics chinese = text.Measure("完成", 20.0f);
    EXPECT_TRUE(latin.estimated);
    // The estimate is 0.55 em for a Latin letter, so 2 * 11 = 22, and a full em for a Chinese one,
    // so 2 * 20 = 40.
    EXPECT_FLOAT_EQ(latin.width, 22.0f);
    EXPECT_FLOAT_EQ(chinese.width, 40.0f);
    EXPECT_GT(chinese.height, 0.0f);
    EXPECT_FALSE(text.HasFont());
    // Two measurements and the HasFont query share one error; the failed attempt is remembered.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring("/nonexistent/font.ttc face 0 could not be opened"));
}

}  // namespace
}  // namespace engine
