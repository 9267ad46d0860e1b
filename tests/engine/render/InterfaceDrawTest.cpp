// The interface drawn under the offscreen driver: text pixels inside the text's rect and
// nowhere else, image fills, canvas order and canvas-group alpha, and a missing font.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/InterfaceDrawer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Draws text, images and whole canvases through InterfaceDrawer and inspects the frame read back
// from a GL window shared by the suite. Some tests call the drawer directly, others build scene
// objects and pass it the list from Interface::CollectDrawList. Both ways queue overlay quads that
// appear when Render runs the camera and captures the picture. The virtual screen has the size of
// the window, so layout coordinates are image pixels counted from the bottom left.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The window is opened once, while scene objects belong to a single test and are cleared before
// and after it.
class InterfaceDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        context = std::make_unique<RenderContext>(
            OpenRenderContext({.title = "ui", .width = kWidth, .height = kHeight}, false));
    }
    static void TearDownTestSuite() { context.reset(); }

    void SetUp() override {
        ASSERT_FALSE(context->IsHeadless());
        Runtime::ResetForTests();
        // Layout reads the virtual screen, not the window. Different sizes would scale or shift
        // the elements away from the pixels the tests sample.
        Screen::SetVirtual(kWidth, kHeight);
        context->BeginFrame();
        black.clear = CameraClear::SolidColor;
        black.clearColor = {0, 0, 0, 1};
        // No mesh layer is drawn, yet overlay quads still appear: they do not depend on the
        // culling mask.
        black.cullingMask = 0;
    }
    // Scene objects live in global runtime state, so canvases left here would turn up in the next
    // draw list.
    void TearDown() override { Runtime::ResetForTests(); }

    // Call it after the drawer has queued its work. A second picture in the same test needs
    // BeginFrame first.
    CapturedImage Render() {
        context->renderer->Render(black);
        return context->renderer->CaptureImage();
    }

    // Pixels brighter than the black clear colour inside and outside a rect.
    static std::pair<int, int> LitInsideOutside(const CapturedImage& image, glm::vec2 min, glm::vec2 max) {
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const glm::u8vec4 p = image.PixelFromBottom(x, y);
                // Skips pixels whose three channels sum to less than 60 of 765, so black and very
                // faint edge pixels count on neither side.
                if (p.r + p.g + p.b < 60) continue;
                // The rectangle is widened by one pixel on every side, so smoothed glyph edges
                // still count as inside. A minimum of 20 accepts x from 19.
                const bool in = x >= min.x - 1 && x <= max.x + 1 && y >= min.y - 1 && y <= max.y + 1;
                (in ? inside : outside)++;
            }
        return {inside, outside};
    }

    // Equal anchors and a pivot at the lower-left corner make the position that corner and the
    // size delta the full size: {200, 0, 100, 100} covers x 200 to 300. The scene owns the object;
    // the reference must not be used after the runtime is reset.
    SceneObject& Element(const char* name, SceneObject& parent, UiRect r) {
        SceneObject& object = SceneObject::Create(name, parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({r.x, r.y});
        rect.SetSizeDelta({r.width, r.height});
        return object;
    }

    static std::unique_ptr<RenderContext> context;
    RenderCamera black;
};
std::unique_ptr<RenderContext> InterfaceDrawTest::context;

// A little wider than exact: 4 steps per channel, with alpha ignored.
MATCHER_P3(IsRgb, red, green, blue, "") {
    return std::abs(arg.r - red) <= 4 && std::abs(arg.g - green) <= 4 && std::abs(arg.b - blue) <= 4;
}

TEST_F(InterfaceDrawTest, TextDrawsPixelsInsideItsRectOnly) {
    InterfaceDrawer drawer(*context->renderer);
    ASSERT_TRUE(drawer.Atlas().HasFont());
    // Chinese and Latin on one line, the second run at half size.
    const float width =
        drawer.DrawText({.text = "第一战役 ", .size = 32, .baseSize = 32, .position = {20, 200}});
    drawer.DrawText({.text = "Level 3", .size = 16, .baseSize = 32, .position = {20 + width, 200}});
    const CapturedImage image = Render();
    // The position is the top of the text, so the expected area reaches 40 pixels down from y 200.
    // The half-size run gets 16 * 5 = 80 pixels beyond the first.
    const auto [inside, outside] = LitInsideOutside(image, {20, 200 - 40}, {20 + width + 16 * 5, 200});
    EXPECT_GT(inside, 200) << "glyphs are drawn";
    EXPECT_EQ(outside, 0);
    // Four full-width characters at size 32 take about 128 pixels; the limit of 115.2 leaves room
    // for differences between fonts.
    EXPECT_GT(width, 32 * 4 * 0.9f) << "four wide characters";
    // The two runs hold nine different visible characters, four Chinese and L, e, v, l, 3; the
    // repeated e needs no second glyph.
    EXPECT_GT(drawer.Atlas().GlyphCount(), 8);
}

// Three images side by side, one per fill method, each sampled on both sides of the line where its
// fill ends.
TEST_F(InterfaceDrawTest, ImageFillsCoverTheirShare) {
    InterfaceDrawer drawer(*context->renderer);
    const glm::vec4 red(1, 0, 0, 1);
    // Origin 0 starts at the left, so 0.3 of 100 pixels covers x 0 to 30: pixel 25 is red and
    // pixel 40 is not.
    drawer.DrawImage({.min = {0, 0},
                      .max = {100, 100},
                      .color = red,
                      .type = ImageType::Filled,
                      .fillMethod = FillMethod::Horizontal,
                      .fillOrigin = 0,
                      .fillAmount = 0.3f});
    // Vertical origin 1 starts at the top. Half the height fills y 50 to 100, so 80 is red and 20
    // stays black.
    drawer.DrawImage({.min = {110, 0},
                      .max = {210, 100},
                      .color = red,
                      .type = ImageType::Filled,
                      .fillMethod = FillMethod::Vertical,
                      .fillOrigin = 1,
                      .fillAmount = 0.5f});
    // A quarter, clockwise from the bottom: the lower-left quadrant.
    drawer.DrawImage({.min = {220, 0},
                      .max = {320, 100},
                      .color = red,
                      .type = ImageType::Filled,
                      .fillMethod = FillMethod::Radial360,
                      .fillOrigin = 0,
                      .fillAmount = 0.25f});
    const CapturedImage image = Render();
    EXPECT_THAT(image.PixelFromBottom(25, 50), IsRgb(255, 0, 0));
    EXPECT_THAT(image.PixelFromBottom(40, 50), IsRgb(0, 0, 0));
    EXPECT_THAT(image.PixelFromBottom(160, 80), IsRgb(255, 0, 0));
    EXPECT_THAT(image.PixelFromBottom(160, 20), IsRgb(0, 0, 0));
    // The filled quadrant spans x 220 to 270 and y 0 to 50. The next two samples are its
    // neighbours to the right and above, which a wrong start or direction would fill.
    EXPECT_THAT(image.PixelFromBottom(240, 20), IsRgb(255, 0, 0));
    EXPECT_THAT(image.PixelFromBottom(300, 20), IsRgb(0, 0, 0));
    EXPECT_THAT(image.PixelFromBottom(240, 80), IsRgb(0, 0, 0));
}

TEST_F(InterfaceDrawTest, DrawListCanvasOrderGroupAlphaAndText) {
    SceneObject& front = SceneObject::Create("Front");
    // Created first but with the higher order, so blue on top at x 75 cannot come from creation
    // order.
    front.AddComponent<Canvas>().sortingOrder = 5;
    Element("Blue", front, {0, 0, 100, 100}).AddComponent<Image>().color = {0, 0, 1, 1};
    SceneObject& back = SceneObject::Create("Back");
    back.AddComponent<Canvas>().sortingOrder = 1;
    Element("Green", back, {50, 0, 100, 100}).AddComponent<Image>().color = {0, 1, 0, 1};
    SceneObject& faded = Element("Faded", back, {200, 0, 100, 100});
    // The group's alpha multiplies the image's own: 0.5 * 1 over black turns white into about 128.
    faded.AddComponent<CanvasGroup>().alpha = 0.5f;
    faded.AddComponent<Image>().color = {1, 1, 1, 1};
    SceneObject& label = Element("Label", back, {0, 140, 320, 60});
    auto& text = label.AddComponent<Text>();
    text.SetText("+1 200 金币");
    text.fontSize = 30;
    text.color = {1, 1, 0, 1};

    InterfaceDrawer drawer(*context->renderer);
    drawer.Draw(Interface::CollectDrawList());
    const CapturedImage image = Render();
    EXPECT_THAT(image.PixelFromBottom(75, 50), IsRgb(0, 0, 255)) << "the higher canvas on top";
    EXPECT_THAT(image.PixelFromBottom(125, 50), IsRgb(0, 255, 0));
    EXPECT_THAT(image.PixelFromBottom(250, 50), IsRgb(128, 128, 128)) << "the group's alpha";
    int yellow = 0;
    for (int y = 140; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const glm::u8vec4 p = image.PixelFromBottom(x, y);
            // Adds 1 for each pixel with strong red and green and little blue. Counting shows that
            // text was drawn in its colour without depending on the shape of any glyph.
            yellow += p.r > 128 && p.g > 128 && p.b < 60;
        }
    EXPECT_GT(yellow, 100);
}

// Sprites share one atlas texture: a row of them is one draw, and its picture is the very one
// of each sprite drawn from a texture of its own (edges, scaling and fills alike).
TEST_F(InterfaceDrawTest, AtlasSpritesDrawInOneRunWithTheirOwnPixels) {
    struct Case {
        const char* sprite;
        UiRect rect;
        ImageType type;
        float fill;
    };
    // Fractional positions and sizes put sprite edges between pixels, where filtering would show
    // any difference between the atlas and a separate texture.
    const Case cases[] = {{"IconCoin", {10.3f, 10.6f, 61.2f, 61.2f}, ImageType::Simple, 1.0f},
                          {"Crosshair", {80.0f, 10.0f, 130.0f, 130.0f}, ImageType::Simple, 1.0f},
                          {"HealthBarFill", {10.0f, 150.0f, 300.0f, 40.0f}, ImageType::Filled, 0.45f}};
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    for (const Case& c : cases) {
        auto& image = Element(c.sprite, canvas, c.rect).AddComponent<Image>();
        image.sprite = c.sprite;
        image.type = c.type;
        image.fillAmount = c.fill;
    }
    InterfaceDrawer drawer(*context->renderer);
    drawer.Draw(Interface::CollectDrawList());
    const CapturedImage atlas = Render();
    // Three sprites from one texture with nothing else between them join into a single draw call.
    EXPECT_EQ(context->renderer->Stats().drawCalls, 1);

    // Begins the second picture, so the atlas quads are no longer queued and the draw count starts
    // again.
    context->BeginFrame();
    std::vector<TextureHandle> own;
    for (const Case& c : cases) {
        SpritePixels pixels;
        ASSERT_TRUE(LoadSpritePixels(c.sprite, pixels)) << c.sprite;
        own.push_back(context->renderer->CreateTexture(pixels.width, pixels.height, pixels.rgba.data()));
        // Goes round the canvas and passes the corners directly, so the comparison also covers the
        // layout done by Element.
        drawer.DrawImage({.min = c.rect.Min(), .max = c.rect.Max(), .texture = own.back(), .type = c.type,
                          .fillAmount = c.fill});
    }
    const CapturedImage separate = Render();
    EXPECT_EQ(context->renderer->Stats().drawCalls, 3);
    // Destroyed only after the frame that samples them has been rendered and captured.
    for (TextureHandle t : own) context->renderer->DestroyTexture(t);
    ASSERT_EQ(atlas.rgba.size(), separate.rgba.size());
    // Compared byte for byte, without tolerance: a neighbour in the atlas bleeding into a sprite's
    // edge by one step would fail.
    EXPECT_TRUE(atlas.rgba == separate.rgba);
    int lit = 0;
    for (std::uint8_t v : atlas.rgba) lit += v > 40;
    EXPECT_GT(lit, 1000) << "the sprites are drawn";
}

TEST_F(InterfaceDrawTest, MissingFontIsOneLineAndBoxes) {
    // Capturing begins before the drawer exists, so the error is counted whether it is logged on
    // construction or at the first text.
    ScopedLogCapture log;
    InterfaceDrawer drawer(*context->renderer, "/nonexistent/font.ttc");
    drawer.DrawText({.text = "Hi 你好", .size = 20, .baseSize = 20, .position = {10, 100}});
    drawer.DrawText({.text = "again", .size = 20, .baseSize = 20, .position = {10, 60}});
    const CapturedImage image = Render();
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    // Together with the line above this means exactly one error, although two texts are drawn: the
    // missing font is not reported for each text.
    EXPECT_LE(log.Count(LogLevel::Error), 1);
    // The area covers both lines, whose tops are at 100 and 60, so it is enough that either leaves
    // visible pixels.
    EXPECT_GT(LitInsideOutside(image, {10, 40}, {200, 100}).first, 0) << "something still shows";
}

}  // namespace
}  // namespace engine
