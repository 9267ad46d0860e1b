/*
 * Turns a draw list into overlay quads, one frame at a time. Draw walks the items in list order,
 * works out each one's pixel rect and scale from its canvas, then fills an ImageDraw, or one
 * TextDraw per run, for DrawImage or DrawText. Both end in the member Quad, which makes the
 * renderer call. Positions run upward from the bottom-left while texture v runs downward from the
 * top, so code that cuts a rect into parts has to flip v.
 */
#include "engine/render/InterfaceDrawer.h"

#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kTau = 6.28318530718f;

// Clockwise or counter-clockwise angle from the fill origin, 0..2 pi, of a point given in
// the rect's own [-1, 1] square.
float RadialAngle(const glm::vec2& d, int origin, bool clockwise) {
    static const glm::vec2 kStarts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // bottom, right, top, left
    // The clamp keeps an origin outside 0..3 from reading past the table.
    const glm::vec2 s = kStarts[std::clamp(origin, 0, 3)];
    // Cross and dot product are the sine and cosine of the turn from s to d, so atan2 gives
    // -pi..pi, counter-clockwise positive. From the top, the point (1, 0) gives -pi/2, which
    // becomes 3 pi/2; read clockwise it is pi/2.
    float ccw = std::atan2(s.x * d.y - s.y * d.x, glm::dot(s, d));
    if (ccw < 0.0f) ccw += kTau;
    // A point exactly on the start direction stays at 0 both ways; without the test, clockwise
    // would make it a full turn and it would fill last instead of first.
    return clockwise ? (ccw == 0.0f ? 0.0f : kTau - ccw) : ccw;
}

}  // namespace

// The renderer is held by reference and shared with both atlases, so it must outlive the drawer.
InterfaceDrawer::InterfaceDrawer(Renderer& renderer, std::string fontPath, int faceIndex)
    : renderer(renderer), atlas(renderer, std::move(fontPath), faceIndex), sprites(renderer) {}

InterfaceDrawer::~InterfaceDrawer() = default;

void InterfaceDrawer::Quad(const glm::vec2& min, const glm::vec2& max, const glm::vec4& color,
                           TextureHandle texture, const glm::vec4& uv, int order) {
    // Empty or inverted rects and fully transparent colours end here, so callers can pass
    // zero-width glyphs or fills unchecked.
    if (max.x <= min.x || max.y <= min.y || color.a <= 0.0f) return;
    renderer.DrawOverlayQuad(
        {.min = min, .max = max, .color = color, .texture = texture, .uv = uv, .sortingOrder = order});
}

AtlasSprite InterfaceDrawer::Sprite(const std::string& name) {
    if (name.empty()) return {};
    // A render texture is looked up every frame: it may appear, or be made anew, at any time.
    if (name.starts_with(kRenderTexturePrefix)) return {.texture = RenderTextures::Find(name)};
    return sprites.Find(name);
}

void InterfaceDrawer::DrawImage(const ImageDraw& image) {
    const glm::vec2 size = image.max - image.min;
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // Fills work in the image's own uv square; its part of the texture maps them.
    const glm::vec4 r = image.uvRect;
    const glm::vec2 span(r.z - r.x, r.w - r.y);
    // Hides the member Quad on purpose of the uv mapping: fills below pass uv in 0..1 of the
    // image. With uvRect (0.5, 0, 1, 0.5), a left half (0, 0, 0.5, 1) becomes (0.5, 0, 0.75, 0.5).
    auto Quad = [&](const glm::vec2& min, const glm::vec2& max, const glm::vec4& color, TextureHandle texture,
                    const glm::vec4& uv, int order) {
        this->Quad(min, max, color, texture,
                   {r.x + uv.x * span.x, r.y + uv.y * span.y, r.x + uv.z * span.x, r.y + uv.w * span.y}, order);
    };
    const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.type != ImageType::Filled ||
        f >= 1.0f) {  // sliced images draw whole, unstretched borders aside
        Quad(image.min, image.max, image.color, image.texture, {0, 0, 1, 1}, image.sortingOrder);
        return;
    }
    if (f <= 0.0f) return;
    // Rect and uv are cut by the same fraction, so the picture is uncovered rather than squeezed.
    // An image from x 100 to 300 filled 0.25 from the right covers 250..300 with u 0.75..1. An
    // origin other than 1 counts as left.
    if (image.fillMethod == FillMethod::Horizontal) {
        const bool fromRight = image.fillOrigin == 1;
        const glm::vec2 min(fromRight ? image.max.x - size.x * f : image.min.x, image.min.y);
        const glm::vec2 max(fromRight ? image.max.x : image.min.x + size.x * f, image.max.y);
        const glm::vec4 uv = fromRight ? glm::vec4(1.0f - f, 0, 1, 1) : glm::vec4(0, 0, f, 1);
        Quad(min, max, image.color, image.texture, uv, image.sortingOrder);
        return;
    }
    if (image.fillMethod == FillMethod::Vertical) {
        const bool fromTop = image.fillOrigin == 1;
        const glm::vec2 min(image.min.x, fromTop ? image.max.y - size.y * f : image.min.y);
        const glm::vec2 max(image.max.x, fromTop ? image.max.y : image.min.y + size.y * f);
        // At a fill of 0.25 the top quarter takes v 0..0.25 and the bottom quarter v 0.75..1.
        const glm::vec4 uv =
            fromTop ? glm::vec4(0, 0, 1, f) : glm::vec4(0, 1.0f - f, 1, 1);  // v from the top
        Quad(min, max, image.color, image.texture, uv, image.sortingOrder);
        return;
    }
    // Radial 360: columns of cells, runs of cells inside the swept angle merged into quads.
    constexpr int kColumns = 32, kRows = 64;
    // The sweep is measured in the normalised square, not in pixels, so on a wide image an eighth
    // of a turn from the top still ends at the corner.
    const float limit = f * kTau;
    const glm::vec2 cell = size / glm::vec2(kColumns, kRows);
    for (int cx = 0; cx < kColumns; ++cx) {
        int runStart = -1;
        // Goes one row past the last: that extra step is never inside, so it closes a run that
        // reaches the top edge.
        for (int cy = 0; cy <= kRows; ++cy) {
            bool inside = false;
            if (cy < kRows) {
                // A cell is in or out as a whole, judged by its centre.
                const glm::vec2 d((cx + 0.5f) / kColumns * 2.0f - 1.0f, (cy + 0.5f) / kRows * 2.0f - 1.0f);
                inside = RadialAngle(d, image.fillOrigin, image.fillClockwise) <= limit;
            }
            if (inside && runStart < 0) runStart = cy;
            if (!inside && runStart >= 0) {
                const glm::vec2 min = image.min + cell * glm::vec2(cx, runStart);
                const glm::vec2 max = image.min + cell * glm::vec2(cx + 1, cy);
                const glm::vec2 u0 = (min - image.min) / size, u1 = (max - image.min) / size;
                // Rows count from the bottom, v from the top: a run over rows 0 to 32 spans
                // heights 0..0.5 and so takes v 0.5..1.
                Quad(min, max, image.color, image.texture, {u0.x, 1.0f - u1.y, u1.x, 1.0f - u0.y},
                     image.sortingOrder);
                runStart = -1;
            }
        }
    }
}

float InterfaceDrawer::DrawText(const TextDraw& text) {
    const int px = std::max(1, static_cast<int>(std::lround(text.size)));
    // Runs of different sizes share the baseline set by baseSize. With a base ascent of 30 and a
    // run ascent of 15, a line top at 100 puts the baseline at 70 and the run's top at 85.
    const float baseline =
        text.position.y - atlas.Ascent(std::max(1, static_cast<int>(std::lround(text.baseSize))));
    const float top = baseline + atlas.Ascent(px);
    float pen = text.position.x;
    std::uint32_t previous = 0;
    for (std::uint32_t cp : DecodeUtf8(text.text)) {
        // Line breaks draw nothing and do not move the pen; a run is one line already placed by
        // its position.
        if (cp == '\n' || cp == '\r') continue;
        // Kerning belongs to the pair, so it moves the pen before the glyph is placed; the first
        // character has no predecessor.
        if (previous) pen += atlas.Kerning(previous, cp, px);
        const AtlasGlyph& g = atlas.Glyph(cp, px);
        // With boxes in place of glyphs, each character but the space becomes an untextured,
        // fainter block on the baseline; advances still apply, so the returned width keeps its
        // meaning.
        if (atlas.DrawsBoxes()) {
            if (cp != ' ')
                Quad({pen, baseline}, {pen + g.size.x, baseline + g.size.y * 0.7f},
                     text.color * glm::vec4(1, 1, 1, 0.6f), {}, {0, 0, 1, 1}, text.sortingOrder);
        } else if (g.drawable) {
            Quad({pen, top - g.size.y}, {pen + g.size.x, top}, text.color, atlas.Texture(), g.uv,
                 text.sortingOrder);
        }
        pen += g.advance;
        previous = cp;
    }
    return pen - text.position.x;
}

void InterfaceDrawer::Draw(const DrawList& list) {
    atlas.BeginFrame();
    // May be null; world-space items are then skipped while the other canvases still draw, their
    // rects taken directly as pixels.
    const Camera* camera = Camera::DrawingBase();
    const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // Worked out once: world-space canvases project four corners per item.
    const RenderCamera::ScreenProjection project =
        camera ? camera->CurrentView().Projection(screen) : RenderCamera::ScreenProjection{};
    for (const DrawItem& item : list.items) {
        if (item.canvas < 0 || item.canvas >= static_cast<int>(list.canvases.size())) continue;
        const DrawCanvas& canvas = list.canvases[static_cast<std::size_t>(item.canvas)];
        // Where the item's rect lands on screen, and how much its units are scaled.
        glm::vec2 min = item.rect.Min(), max = item.rect.Max();
        float scale = 1.0f;
        if (canvas.renderMode == CanvasRenderMode::WorldSpace) {
            if (!camera) continue;
            // Starts inverted so that the first corner sets both bounds. The result is an upright
            // box around the projected corners, so a tilted canvas loses its tilt.
            glm::vec2 lo(1e30f), hi(-1e30f);
            bool behind = false;
            for (const glm::vec2 corner : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
                const glm::vec3 p = project(glm::vec3(canvas.worldMatrix * glm::vec4(corner, 0.0f, 1.0f)));
                behind = behind || p.z <= 0.0f;
                lo = glm::min(lo, glm::vec2(p));
                hi = glm::max(hi, glm::vec2(p));
            }
            // One corner at or behind the camera drops the whole item, since its projected
            // position would spoil the box.
            if (behind || hi.x < 0 || hi.y < 0 || lo.x > screen.x || lo.y > screen.y) continue;
            // Pixels per canvas unit, taken from the height: a rect 50 units high that covers 100
            // pixels gives 2. A flat rect falls back to 1 to avoid dividing by zero.
            scale = item.rect.height > 0.0f ? (hi.y - lo.y) / item.rect.height : 1.0f;
            min = lo;
            max = hi;
        }
        if (item.kind == DrawKind::Image) {
            ImageDraw image;
            image.min = min;
            image.max = max;
            image.color = item.color;
            const AtlasSprite sprite = Sprite(item.sprite);
            image.texture = sprite.texture;
            image.uvRect = sprite.uv;
            image.type = item.imageType;
            image.fillMethod = item.fillMethod;
            image.fillOrigin = item.fillOrigin;
            image.fillAmount = item.fillAmount;
            image.fillClockwise = item.fillClockwise;
            image.sortingOrder = canvas.sortingOrder;
            DrawImage(image);
            continue;
        }
        // Null when the source is gone or is not a Text; the base size then falls back to 36,
        // unscaled by a parent.
        const Text* source = dynamic_cast<const Text*>(item.source.Get());
        // The runs come scaled with the text's rect (a scaled parent); its baseline box follows.
        float textScale = 1.0f;
        if (const auto* own = source ? source->Host().TryGetComponent<RectTransform>() : nullptr)
            if (const UiRect local = own->Rect(); local.width > 0.0f && item.rect.width > 0.0f)
                textScale = item.rect.width / local.width;
        // For example, a local width of 200 drawn 300 wide gives a textScale of 1.5, so a font
        // size of 20 counts as 30 here.
        const float baseSize = (source ? source->fontSize : 36.0f) * textScale;
        for (int r = item.firstRun;
             r < item.firstRun + item.runCount && r < static_cast<int>(list.runs.size()); ++r) {
            const TextRun& run = list.runs[static_cast<std::size_t>(r)];
            TextDraw t;
            t.text = run.text;
            t.size = run.size * scale;
            t.baseSize = baseSize * scale;
            // Run positions are in the same units as the item's rect, so only the offset from its
            // corner is scaled. With the corner at (10, 10), a run at (30, 40), scale 2 and min
            // (100, 200), the text lands at (140, 260).
            t.position = min + (run.position - item.rect.Min()) * scale;
            t.color = item.color;
            t.sortingOrder = canvas.sortingOrder;
            DrawText(t);
        }
    }
}

}  // namespace engine
