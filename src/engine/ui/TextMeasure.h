#pragma once
// Measures UTF-8 text laid out with the interface font (WenQuanYi Micro Hei through SDL2_ttf): size,
// lines, per-glyph advances, and the rich-text size tag "<size=NN%>" .. "</size>", which scales the
// glyphs between them. Other tags are ordinary text. Main thread only.
//
// Without the font (missing file, no TTF) every measure is an estimate (Latin half an em, wide
// characters one em) and one error line says so; nothing fails.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace engine {

struct GlyphMetrics {
    uint32_t codepoint = 0;
    int line = 0;
    float x = 0.0f;        // pen position on its line, pixels
    float advance = 0.0f;  // pixels, kerning with the previous glyph included
    float size = 0.0f;     // pixel size after size tags
    int byteOffset = 0;    // where the character starts in the source text
};

struct TextMetrics {
    float width = 0.0f;   // widest line, pixels
    float height = 0.0f;  // sum of the line heights
    std::vector<float> lineWidths;
    std::vector<GlyphMetrics> glyphs;  // every character, line breaks and spaces included
    int characterCount = 0;            // characters without tags, line breaks and spaces included
    int visibleCount = 0;              // characters that draw something (no spaces, no line breaks)
    bool estimated = false;            // the font was missing

    int LineCount() const { return int(lineWidths.size()); }
};

class TextMeasure {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    explicit TextMeasure(std::string fontPath = kDefaultFontPath, int faceIndex = 0);
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    TextMetrics Measure(std::string_view utf8, float fontSize, bool richText = true);
    // Line height of the base size, pixels.
    float LineHeight(float fontSize);
    bool HasFont();
    int CachedFontCount() const { return int(fonts.size()); }

private:
    struct FontCloser {
        void operator()(_TTF_Font* font) const;
    };
    _TTF_Font* FontFor(int pixelSize);  // nullptr when the font is missing

    std::string path;
    int face = 0;
    bool ttfStarted = false;
    bool failed = false;  // logged once, estimates from then on
    std::map<int, std::unique_ptr<_TTF_Font, FontCloser>> fonts;
};

// [SECTION] Rich-text helpers (no font needed)

// The text without the tags the text component understands.
std::string StripRichTextTags(std::string_view utf8);
// Characters without tags (what "visible characters" counts).
int RichTextCharacterCount(std::string_view utf8);
// Whether the text holds something that starts like a size tag ("<size", "</size") but is not
// one: it is then drawn as written.
bool HasBrokenSizeTag(std::string_view utf8);
// How many characters draw a glyph when only the first maxVisible characters are shown.
int RenderedCharacterCount(std::string_view utf8, int maxVisible);

}  // namespace engine
