/*
 * Measures text by decoding UTF-8, stripping size tags and adding up glyph advances line by line.
 * Characters() does the decoding and tag handling for both Measure and the rich-text helpers, so
 * their character counts agree. Measure then asks FontFor for a font at each character's pixel
 * size; fonts are opened on first use and kept until the object is destroyed. If the library or a
 * font fails to open, a lasting flag switches this object to estimates.
 */
#include "engine/ui/TextMeasure.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 character at text[i]; bad bytes give U+FFFD and move on by one.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    // The top bits of the lead byte tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a character. For 0xE4, c >> 4 is 0xE, so two more are expected.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    // The last byte needed is at i + extra, so a sequence cut off by the end of the text stops
    // here before reading past it.
    if (extra < 0 || i + size_t(extra) >= text.size()) {
        ++i;
        return kReplacement;
    }
    // The mask keeps the payload bits of the lead byte, and each continuation byte adds six more:
    // E4 B8 AD goes 0x4, 0x138, 0x4E2D.
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + size_t(k));
        // Stepping over the lead byte alone lets the byte that broke the sequence be decoded on
        // its own, so an ordinary letter there is not lost.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

// Matters for estimates alone: a wide character counts as one em, others as 0.55.
bool IsWide(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == 0x3000 || cp == 0xA0; }

// A tag at text[i] ('<'): "<size=NN%>" sets scale to NN / 100, "</size>" pops. Returns the byte length
// of a recognised tag, 0 for anything else (which is then ordinary text).
size_t ParseTag(std::string_view text, size_t i, bool& open, float& scale) {
    size_t close = text.find('>', i);
    if (close == std::string_view::npos) return 0;
    std::string inner(text.substr(i + 1, close - i - 1));
    for (char& ch : inner) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    if (inner == "/size") {
        open = false;
        return close - i + 1;
    }
    // Seven is the shortest valid form: "size=", one digit and '%'. For "size=150%" the number is
    // the three characters from index 5.
    if (inner.rfind("size=", 0) != 0 || inner.size() < 7 || inner.back() != '%') return 0;
    std::string number = inner.substr(5, inner.size() - 6);
    char* end = nullptr;
    double percent = std::strtod(number.c_str(), &end);
    // Requires the whole number to be consumed; the negated comparison turns away NaN as well as
    // negative values.
    if (end == number.c_str() || *end != '\0' || !(percent >= 0.0)) return 0;
    open = true;
    scale = float(percent / 100.0);
    return close - i + 1;
}

struct Character {
    uint32_t codepoint;
    float scale;
    int byteOffset;
};

// The characters of the text with the size scale each carries; tags removed when richText.
std::vector<Character> Characters(std::string_view text, bool richText) {
    std::vector<Character> out;
    // The bottom entry is never popped, so back() is valid even after surplus closing tags, which
    // are still removed from the text. Nested scales replace each other: 50% inside 200% gives
    // 0.5, not 1.
    std::vector<float> scales{1.0f};
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            bool open = false;
            float scale = 1.0f;
            size_t length = ParseTag(text, i, open, scale);
            if (length > 0) {
                if (open) scales.push_back(scale);
                else if (scales.size() > 1) scales.pop_back();
                i += length;
                continue;
            }
        }
        // Taken before decoding moves i. It indexes the source text with its tags, which
        // StripRichTextTags relies on.
        int offset = int(i);
        uint32_t cp = NextCodepoint(text, i);
        out.push_back(Character{cp, scales.back(), offset});
    }
    return out;
}

}  // namespace

// Checks each '<' whose next characters look like a size tag and lets ParseTag decide, so this
// agrees with what Characters() removes. "<size=abc>" is broken, "<b>" is ignored.
bool HasBrokenSizeTag(std::string_view utf8) {
    for (size_t i = utf8.find('<'); i != std::string_view::npos; i = utf8.find('<', i + 1)) {
        std::string head(utf8.substr(i + 1, 5));
        for (char& ch : head) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        if (head.rfind("size", 0) != 0 && head != "/size") continue;
        bool open = false;
        float scale = 1.0f;
        if (ParseTag(utf8, i, open, scale) == 0) return true;
    }
    return false;
}

void TextMeasure::FontCloser::operator()(_TTF_Font* font) const {
    if (font) TTF_CloseFont(font);
}

TextMeasure::TextMeasure(std::string fontPath, int faceIndex) : path(std::move(fontPath)), face(faceIndex) {}

TextMeasure::~TextMeasure() {
    // Fonts must be closed before the library shuts down; left to member destruction, they would
    // be closed after TTF_Quit.
    fonts.clear();
    if (ttfStarted) TTF_Quit();
}

_TTF_Font* TextMeasure::FontFor(int pixelSize) {
    // Tested before the cache, so after one failure even sizes opened earlier are no longer handed
    // out.
    if (failed) return nullptr;
    pixelSize = std::max(pixelSize, 1);
    auto it = fonts.find(pixelSize);
    if (it != fonts.end()) return it->second.get();
    if (!ttfStarted) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("text: the font library did not start (") + TTF_GetError() +
                       "); text sizes are estimates");
            failed = true;
            return nullptr;
        }
        ttfStarted = true;
    }
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, face);
    if (!font) {
        Log::Error("text: font " + path + " face " + std::to_string(face) + " could not be opened (" +
                   TTF_GetError() + "); text sizes are estimates");
        failed = true;
        return nullptr;
    }
    TTF_SetFontKerning(font, 1);
    fonts.emplace(pixelSize, std::unique_ptr<_TTF_Font, FontCloser>(font));
    return font;
}

// Opens and caches a font of 32 pixels as a probe, so it can raise CachedFontCount.
bool TextMeasure::HasFont() { return FontFor(32) != nullptr; }

float TextMeasure::LineHeight(float fontSize) {
    int px = std::max(1, int(std::lround(fontSize)));
    // Fonts exist in whole pixel sizes, so the result is scaled back: 20.4 uses the 20 pixel font
    // times 1.02.
    if (TTF_Font* font = FontFor(px)) return float(TTF_FontLineSkip(font)) * fontSize / float(px);
    return fontSize * 1.3f;
}

TextMetrics TextMeasure::Measure(std::string_view utf8, float fontSize, bool richText) {
    TextMetrics m;
    std::vector<Character> chars = Characters(utf8, richText);
    float pen = 0.0f;
    float lineHeight = 0.0f;
    int line = 0;
    uint32_t previous = 0;
    float previousSize = -1.0f;
    // The base height serves a line that gathered no height of its own, such as empty text or the
    // line after a final line break. Clearing previous stops kerning across lines.
    auto endLine = [&](float baseHeight) {
        m.lineWidths.push_back(pen);
        m.width = std::max(m.width, pen);
        m.height += lineHeight > 0.0f ? lineHeight : baseHeight;
        pen = 0.0f;
        lineHeight = 0.0f;
        previous = 0;
        ++line;
    };
    float baseHeight = LineHeight(fontSize);
    m.estimated = failed;
    for (const Character& c : chars) {
        float size = fontSize * c.scale;
        int px = std::max(1, int(std::lround(size)));
        TTF_Font* font = FontFor(px);
        float factor = size / float(px);  // the cache holds whole pixel sizes
        GlyphMetrics g;
        g.codepoint = c.codepoint;
        g.line = line;
        g.x = pen;
        g.size = size;
        g.byteOffset = c.byteOffset;
        ++m.characterCount;
        float height = font ? float(TTF_FontLineSkip(font)) * factor : size * 1.3f;
        lineHeight = std::max(lineHeight, height);
        if (c.codepoint == '\n') {
            m.glyphs.push_back(g);
            endLine(baseHeight);
            continue;
        }
        if (!IsSpace(c.codepoint)) ++m.visibleCount;
        float advance;
        if (font) {
            int minx, maxx, miny, maxy, adv = 0;
            // A glyph whose metrics cannot be read adds no advance of its own.
            if (TTF_GlyphMetrics32(font, c.codepoint, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
            advance = float(adv) * factor;
            // Kerning needs both glyphs from the same font size, so a size change skips it. It
            // goes into this glyph's advance, while g.x stays at the pen position before kerning.
            if (previous != 0 && previousSize == size)
                advance += float(TTF_GetFontKerningSizeGlyphs32(font, previous, c.codepoint)) * factor;
        } else {
            advance = size * (IsWide(c.codepoint) ? 1.0f : 0.55f);
        }
        g.advance = advance;
        pen += advance;
        previous = c.codepoint;
        previousSize = size;
        m.glyphs.push_back(g);
    }
    // The last line has no break to close it, so even empty text yields one line.
    endLine(baseHeight);
    // Read again because a font for a scaled size may have failed to open during the loop.
    m.estimated = failed;
    return m;
}

// [SECTION] Rich-text helpers

std::string StripRichTextTags(std::string_view utf8) {
    std::string out;
    for (const Character& c : Characters(utf8, true)) {
        size_t i = size_t(c.byteOffset);
        size_t end = i;
        // Decoding again finds the length in bytes; copying the source bytes keeps malformed ones
        // unchanged instead of replacing them.
        NextCodepoint(utf8, end);
        out.append(utf8.substr(i, end - i));
    }
    return out;
}

int RichTextCharacterCount(std::string_view utf8) { return int(Characters(utf8, true).size()); }

// Spaces and line breaks use up the limit but are not counted: "A B" with a limit of 3 gives 2. A
// negative limit counts as 0, and one past the end covers the whole text.
int RenderedCharacterCount(std::string_view utf8, int maxVisible) {
    std::vector<Character> chars = Characters(utf8, true);
    int shown = std::clamp(maxVisible, 0, int(chars.size()));
    int rendered = 0;
    for (int i = 0; i < shown; ++i) rendered += IsSpace(chars[size_t(i)].codepoint) ? 0 : 1;
    return rendered;
}

}  // namespace engine
