#pragma once
// Draws the interface tree's draw list as overlay quads: canvases in sorting order (the
// list comes sorted; the canvas's order becomes the quads' sorting order), the canvas-group
// alpha already in each item's colour, images with their fill (horizontal, vertical,
// radial 360), and texts through the glyph atlas. World-space canvases are projected with
// the drawing base camera and drawn flat on top of the scene.
// A missing sprite draws the image's plain colour; the resource store logs it once.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Interface.h"

namespace engine {

class Renderer;

struct ImageDraw {
    glm::vec2 min{0.0f};  // pixels, bottom-left origin
    glm::vec2 max{0.0f};
    glm::vec4 color{1.0f};
    TextureHandle texture{};
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // the image's part of the texture: u0, v0 (top-left), u1, v1
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    int sortingOrder = 0;
};

struct TextDraw {
    std::string text;          // no tags
    float size = 36.0f;        // pixels of this run
    float baseSize = 36.0f;    // the text's own size: its line's baseline is one base ascent below the top
    glm::vec2 position{0.0f};  // left end, top of the line
    glm::vec4 color{1.0f};
    int sortingOrder = 0;
};

class InterfaceDrawer {
public:
    explicit InterfaceDrawer(Renderer& renderer, std::string fontPath = GlyphAtlas::kDefaultFont,
                             int faceIndex = 0);
    ~InterfaceDrawer();
    InterfaceDrawer(const InterfaceDrawer&) = delete;
    InterfaceDrawer& operator=(const InterfaceDrawer&) = delete;

    // One frame of the interface.
    void Draw(const DrawList& list);
    void DrawImage(const ImageDraw& image);
    // Answers the pen's end, pixels from the run's left end.
    float DrawText(const TextDraw& text);

    GlyphAtlas& Atlas() { return atlas; }
    AtlasSprite Sprite(const std::string& name);  // empty texture when missing

private:
    void Quad(const glm::vec2& min, const glm::vec2& max, const glm::vec4& color, TextureHandle texture,
              const glm::vec4& uv, int order);

    Renderer& renderer;
    GlyphAtlas atlas;
    SpriteAtlas sprites;
};

}  // namespace engine
