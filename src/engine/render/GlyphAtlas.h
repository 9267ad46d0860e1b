#pragma once
// Glyphs of the interface font (WenQuanYi Micro Hei, face 0, through SDL2_ttf) rendered on
// demand into one Alpha8 texture of the renderer, packed in shelves. A full atlas is cleared
// at the start of the next frame; glyphs that did not fit are skipped for that one frame.
// A missing font: one error line, then the fallback fonts, then boxes in place of glyphs.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderTypes.h"

struct _TTF_Font;

namespace engine {

class Renderer;

struct AtlasGlyph {
    glm::vec4 uv{0.0f};     // u0, v0 (top-left), u1, v1, as OverlayQuad takes them
    glm::vec2 size{0.0f};   // pixels of the rendered box (the font's height tall)
    float advance = 0.0f;   // pixels
    bool drawable = false;  // false: space, or not in the atlas this frame
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    explicit GlyphAtlas(Renderer& renderer, std::string fontPath = kDefaultFont, int faceIndex = 0);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Call once a frame before drawing text: clears the atlas when it filled up.
    void BeginFrame();
    const AtlasGlyph& Glyph(std::uint32_t codepoint, int pixelSize);
    float Ascent(int pixelSize);
    float Kerning(std::uint32_t previous, std::uint32_t codepoint, int pixelSize);
    bool HasFont() { return FontFor(16) != nullptr; }
    // No font at all: callers draw a plain box of Glyph().size for each character.
    bool DrawsBoxes() const { return fontMissing; }
    TextureHandle Texture() const { return texture; }
    int GlyphCount() const { return static_cast<int>(glyphs.size()); }
    int Clears() const { return clears; }

private:
    struct FontCloser {
        void operator()(_TTF_Font* font) const;
    };
    _TTF_Font* FontFor(int pixelSize);
    void Clear();

    Renderer& renderer;
    std::string path;
    int face = 0;
    bool ttfStarted = false;
    bool fontMissing = false;
    TextureHandle texture;
    std::map<int, std::unique_ptr<_TTF_Font, FontCloser>> fonts;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    bool full = false;
    int clears = 0;
    std::vector<std::uint8_t> scratch;
};

// UTF-8 to code points; a broken sequence gives U+FFFD and goes on.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);

}  // namespace engine
