#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <filesystem>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kPadding = 1;
constexpr int kMinSize = 4;
constexpr int kMaxSize = 256;

std::uint64_t Key(std::uint32_t codepoint, int size) {
    return (static_cast<std::uint64_t>(size) << 32) | codepoint;
}

const char* const kFallbackFonts[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

}  // namespace

std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t cp = c;
        if (c >= 0x80) {
            if ((c >> 5) == 0x6)
                extra = 1, cp = c & 0x1Fu;
            else if ((c >> 4) == 0xE)
                extra = 2, cp = c & 0x0Fu;
            else if ((c >> 3) == 0x1E)
                extra = 3, cp = c & 0x07u;
            else
                extra = 99;
        }
        bool ok = extra != 99 && i + extra < n;
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

void GlyphAtlas::FontCloser::operator()(_TTF_Font* font) const {
    if (font) TTF_CloseFont(font);
}

GlyphAtlas::GlyphAtlas(Renderer& renderer, std::string fontPath, int faceIndex)
    : renderer(renderer), path(std::move(fontPath)), face(faceIndex) {
    texture = renderer.CreateTexture(kSize, kSize, nullptr,
                                     {.format = TextureFormat::Alpha8, .filter = TextureFilter::Linear});
}

GlyphAtlas::~GlyphAtlas() {
    fonts.clear();
    if (ttfStarted) TTF_Quit();
    renderer.DestroyTexture(texture);
}

_TTF_Font* GlyphAtlas::FontFor(int pixelSize) {
    if (fontMissing) return nullptr;
    auto it = fonts.find(pixelSize);
    if (it != fonts.end()) return it->second.get();
    if (!ttfStarted) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Text cannot be drawn: the font library does not start (") +
                       TTF_GetError() + ")");
            fontMissing = true;
            return nullptr;
        }
        ttfStarted = true;
    }
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, face);
    if (!font) {
        for (const char* fallback : kFallbackFonts) {
            if (!std::filesystem::exists(fallback)) continue;
            Log::Error("Font '" + path + "' cannot be opened (" + TTF_GetError() + "); using " + fallback);
            path = fallback;
            face = 0;
            font = TTF_OpenFontIndex(path.c_str(), pixelSize, face);
            if (font) break;
        }
    }
    if (!font) {
        Log::Error("Font '" + path +
                   "' cannot be opened and no fallback font is installed; text shows as boxes");
        fontMissing = true;
        return nullptr;
    }
    fonts.emplace(pixelSize, std::unique_ptr<_TTF_Font, FontCloser>(font));
    return font;
}

void GlyphAtlas::Clear() {
    glyphs.clear();
    shelfX = shelfY = shelfHeight = 0;
    full = false;
    ++clears;
    std::vector<std::uint8_t> zero(static_cast<std::size_t>(kSize) * kSize, 0);
    renderer.UpdateTexture(texture, 0, 0, kSize, kSize, zero.data());
}

void GlyphAtlas::BeginFrame() {
    if (full) Clear();
}

float GlyphAtlas::Ascent(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    TTF_Font* font = FontFor(pixelSize);
    return font ? static_cast<float>(TTF_FontAscent(font)) : static_cast<float>(pixelSize) * 0.8f;
}

float GlyphAtlas::Kerning(std::uint32_t previous, std::uint32_t codepoint, int pixelSize) {
    TTF_Font* font = FontFor(std::clamp(pixelSize, kMinSize, kMaxSize));
    return font ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, codepoint)) : 0.0f;
}

const AtlasGlyph& GlyphAtlas::Glyph(std::uint32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    const std::uint64_t key = Key(codepoint, pixelSize);
    auto found = glyphs.find(key);
    if (found != glyphs.end()) return found->second;
    static const AtlasGlyph kSkipped{};
    AtlasGlyph g;
    TTF_Font* font = FontFor(pixelSize);
    if (!font) {  // boxes: the caller draws a plain quad of the advance
        g.advance = static_cast<float>(pixelSize) * (codepoint < 0x2E80 ? 0.5f : 1.0f);
        g.size = {g.advance * 0.8f, static_cast<float>(pixelSize)};
        return glyphs.emplace(key, g).first->second;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = static_cast<float>(advance);
    if (codepoint == ' ' || codepoint == 0x3000 || codepoint == '\t')
        return glyphs.emplace(key, g).first->second;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, white);
    if (!rendered) return glyphs.emplace(key, g).first->second;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return glyphs.emplace(key, g).first->second;
    const int w = surface->w, h = surface->h;
    if (shelfX + w + kPadding > kSize) {
        shelfX = 0;
        shelfY += shelfHeight + kPadding;
        shelfHeight = 0;
    }
    if (w > kSize || shelfY + h > kSize) {
        full = true;  // cleared next frame; this glyph is skipped until then
        SDL_FreeSurface(surface);
        return kSkipped;
    }
    scratch.assign(static_cast<std::size_t>(w) * h, 0);
    SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x)
            scratch[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    renderer.UpdateTexture(texture, shelfX, shelfY, w, h, scratch.data());
    const float inv = 1.0f / static_cast<float>(kSize);
    g.uv = {shelfX * inv, shelfY * inv, (shelfX + w) * inv, (shelfY + h) * inv};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    g.drawable = true;
    shelfX += w + kPadding;
    shelfHeight = std::max(shelfHeight, h);
    return glyphs.emplace(key, g).first->second;
}

}  // namespace engine
