// The GL renderer under SDL's offscreen driver: pixels are read back and checked where
// the geometry must be, never compared with golden images.
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RenderContext.h"

namespace engine {
namespace {

// Draws quads, meshes and instances with a real GL renderer and checks chosen pixels of the
// finished frame. One window and renderer serve the whole suite, while SetUp restores default
// settings and begins a frame for every test. A test then queues its draws, calls Render with a
// camera and reads the picture back, finding the pixels of a mesh by projecting its world position
// with the same camera. Queued draws belong to one frame, so a test that renders a second picture
// calls BeginFrame first. Meshes and textures live in the shared renderer, so tests destroy the
// ones they create.
constexpr int kWidth = 320;
// Overlay rectangles below use literal pixel coordinates up to 300 across and 220 up, so a smaller
// window would push them off the picture.
constexpr int kHeight = 240;

// GoogleTest builds a new fixture object for each test, so the camera starts fresh; only the
// static context carries state from one test to the next.
class GlRendererTest : public ::testing::Test {
protected:
    // The false argument does not force headless mode, yet opening may still fall back to it when
    // no window can be had. SetUp therefore checks the result before any test draws.
    static void SetUpTestSuite() {
        context = std::make_unique<RenderContext>(OpenRenderContext({.title = "test", .width = kWidth, .height = kHeight}, false));
    }
    // Releases the window and renderer while main is still running instead of leaving them to
    // static destruction.
    static void TearDownTestSuite() { context.reset(); }

    // A fatal assertion here makes GoogleTest skip the test body, so tests may use r without
    // checking it again.
    void SetUp() override {
        ASSERT_FALSE(context->IsHeadless()) << "the offscreen driver should give a GL 3.3 window";
        r = context->renderer.get();
        // Settings are kept by the shared renderer; without the reset, the fog and light of one
        // test would colour the pixels of the next.
        r->Settings() = RenderSettings{};
        context->BeginFrame();
        // BeginFrame has just picked up the current window size, so a size left behind by another
        // test is caught here and not as a puzzling pixel mismatch.
        ASSERT_EQ(r->ScreenSize(), glm::ivec2(kWidth, kHeight));
        black.clear = CameraClear::SolidColor;
        black.clearColor = {0, 0, 0, 1};
    }

    // Unlit colours ignore the light and can be compared with the read-back pixel directly. Fog
    // still changes them, which the fog cases rely on.
    static MaterialPtr Unlit(const glm::vec4& colour) { return MakeMaterial("Unlit", MaterialShader::Unlit, colour); }

    // Takes window coordinates with the origin at the bottom left and truncates them, so 80.7
    // reads pixel 80, the one that contains the point. A projected vec3 may be passed too; its
    // depth is dropped.
    glm::u8vec4 Pixel(const CapturedImage& image, glm::vec2 at) const {
        return image.PixelFromBottom(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    static std::unique_ptr<RenderContext> context;
    // Not owned: points into the shared context and is set again by SetUp for each test.
    Renderer* r = nullptr;
    RenderCamera black;  // at the origin, looking down -z, cleared to black
};
std::unique_ptr<RenderContext> GlRendererTest::context;

// Allows 3 steps of difference per channel for rounding, so both 127 and 128 pass for half white.
// Alpha is not compared. The 8-bit channels are promoted to int before subtracting, so a small
// negative difference does not wrap.
MATCHER_P3(IsRgb, red, green, blue, "") {
    return std::abs(arg.r - red) <= 3 && std::abs(arg.g - green) <= 3 && std::abs(arg.b - blue) <= 3;
}

// The quad covers pixels 40 to 119 across and 30 to 89 up, the maximum being exclusive. Samples
// sit in two opposite corners, in the middle, and just beyond each of the four sides.
TEST_F(GlRendererTest, RedQuadIsRedInsideItsRectOnly) {
    r->DrawOverlayQuad({.min = {40, 30}, .max = {120, 90}, .color = {1, 0, 0, 1}});
    r->Render(black);
    const CapturedImage image = r->CaptureImage();
    ASSERT_EQ(image.width, kWidth);
    for (glm::vec2 inside : {glm::vec2(41, 31), glm::vec2(119, 89), glm::vec2(80, 60)})
        EXPECT_THAT(Pixel(image, inside), IsRgb(255, 0, 0)) << inside.x << "," << inside.y;
    // Two pixels clear of each edge: 38 against 40 on the left, 122 against 120 on the right, so
    // edge rounding cannot decide the result.
    for (glm::vec2 outside : {glm::vec2(38, 60), glm::vec2(122, 60), glm::vec2(80, 28), glm::vec2(80, 92)})
        EXPECT_THAT(Pixel(image, outside), IsRgb(0, 0, 0)) << outside.x << "," << outside.y;
}

// All quads go into a single frame at separate places, apart from the blue and green pair, which
// overlaps on purpose to show the sorting.
TEST_F(GlRendererTest, OverlayQuadsSortBlendAndSampleUpright) {
    // Submitted first but with a higher order: drawn on top of the green one.
    r->DrawOverlayQuad({.min = {0, 0}, .max = {100, 100}, .color = {0, 0, 1, 1}, .sortingOrder = 5});
    // Overlaps the blue quad from x 50 to 100. Pixel 75 therefore shows which one is on top, and
    // pixel 125 shows green alone.
    r->DrawOverlayQuad({.min = {50, 0}, .max = {150, 100}, .color = {0, 1, 0, 1}, .sortingOrder = 1});
    // Half-transparent white over the black clear colour: 1 * 0.5 + 0 * 0.5 = 0.5, read back as
    // about 128.
    r->DrawOverlayQuad({.min = {200, 0}, .max = {300, 100}, .color = {1, 1, 1, 0.5f}});
    // A 2x2 texture, rows from the top: red green / blue white.
    const std::uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // Nearest filtering turns each texel into a flat block of 50 by 50 pixels, so a sample inside
    // a block has one pure colour.
    const TextureHandle tex = r->CreateTexture(2, 2, texels, {.filter = TextureFilter::Nearest});
    r->DrawOverlayQuad({.min = {0, 120}, .max = {100, 220}, .texture = tex});
    // A glyph-atlas style alpha texture, filled later through a sub-rectangle update.
    const TextureHandle atlas = r->CreateTexture(4, 4, nullptr, {.format = TextureFormat::Alpha8, .filter = TextureFilter::Nearest});
    // Alpha8 takes one byte per texel, so a 2 by 2 update needs four bytes, not sixteen.
    const std::uint8_t glyph[4] = {255, 255, 255, 255};
    // Column 2, row 0, size 2 by 2 fills columns 2 and 3 of rows 0 and 1. Rows count from the top,
    // like the texels above.
    ASSERT_TRUE(r->UpdateTexture(atlas, 2, 0, 2, 2, glyph));  // the top-right quarter
    // The uv rectangle runs from u 0.5, v 0 to u 1, v 0.5, which is 2/4 to 4/4 across and 0/4 to
    // 2/4 down: exactly the quarter just filled.
    r->DrawOverlayQuad({.min = {200, 120}, .max = {240, 160}, .color = {1, 1, 0, 1}, .texture = atlas,
                        .uv = {0.5f, 0.0f, 1.0f, 0.5f}});
    // Samples the opposite, bottom-left quarter. Nothing was uploaded there, so the quad must
    // leave the background black even though its colour is yellow.
    r->DrawOverlayQuad({.min = {250, 120}, .max = {290, 160}, .color = {1, 1, 0, 1}, .texture = atlas,
                        .uv = {0.0f, 0.5f, 0.5f, 1.0f}});
    // Capturing begins after the valid calls, so the count below belongs to the rejected update
    // alone.
    ScopedLogCapture log;
    // Starting at 3 with size 2 would reach 5 in a texture 4 wide and 4 high. The update is
    // refused with one warning, and the glyph uploaded earlier is still expected in the picture.
    EXPECT_FALSE(r->UpdateTexture(atlas, 3, 3, 2, 2, glyph));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    r->Render(black);
    const CapturedImage image = r->CaptureImage();
    // Blue has order 5 and green order 1, so the higher order wins although blue was submitted
    // first.
    EXPECT_THAT(Pixel(image, {75, 50}), IsRgb(0, 0, 255));
    EXPECT_THAT(Pixel(image, {125, 50}), IsRgb(0, 255, 0));
    EXPECT_THAT(Pixel(image, {250, 50}), IsRgb(128, 128, 128));
    EXPECT_THAT(Pixel(image, {25, 195}), IsRgb(255, 0, 0));     // top-left texel at the top-left
    EXPECT_THAT(Pixel(image, {75, 195}), IsRgb(0, 255, 0));
    EXPECT_THAT(Pixel(image, {25, 145}), IsRgb(0, 0, 255));
    EXPECT_THAT(Pixel(image, {75, 145}), IsRgb(255, 255, 255));
    EXPECT_THAT(Pixel(image, {220, 140}), IsRgb(255, 255, 0));  // covered glyph texels
    EXPECT_THAT(Pixel(image, {270, 140}), IsRgb(0, 0, 0));      // empty atlas space
    // The renderer outlives the test, so its textures have to be given back by hand, after the
    // frame that used them was rendered.
    r->DestroyTexture(tex);
    r->DestroyTexture(atlas);
}

// Compares two ways to the same pixel: the mesh drawn through GL and the point computed by
// WorldToScreenPoint. They agree only while both use the same view, projection and bottom-left
// origin.
TEST_F(GlRendererTest, MeshShowsWhereWorldToScreenSays) {
    const MeshHandle box = r->CreateMesh(MakeBox(glm::vec3(0.3f)));
    RenderCamera camera = black;
    camera.position = {2.0f, 3.0f, 9.0f};
    camera.LookAt({0, 0, 0});
    // The spots lie on both sides of the centre and at different depths, so a mirrored axis or a
    // wrong aspect ratio would move at least one box off its expected pixel.
    const glm::vec3 spots[] = {{0, 0, 0}, {2.5f, 1.0f, -2.0f}, {-3.0f, -1.0f, 1.0f}, {1.0f, 2.0f, 3.0f}};
    const glm::vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    for (int i = 0; i < 4; ++i) r->DrawMesh(box, Unlit(colours[i]), glm::translate(glm::mat4(1.0f), spots[i]));
    r->Render(camera);
    const CapturedImage image = r->CaptureImage();
    const glm::vec2 screen(kWidth, kHeight);
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 at = camera.WorldToScreenPoint(spots[i], screen);
        // The palette holds only 0 and 1 per channel, so scaling gives exactly 0 or 255 and loses
        // nothing in the cast.
        const glm::u8vec4 expected = glm::u8vec4(colours[i] * 255.0f);
        EXPECT_THAT(Pixel(image, at), IsRgb(expected.r, expected.g, expected.b)) << "spot " << i;
    }
    // A corner away from the boxes must keep the clear colour; otherwise a mesh smeared over the
    // whole view could satisfy the checks above.
    EXPECT_THAT(image.PixelFromBottom(5, 5), IsRgb(0, 0, 0));
    r->DestroyMesh(box);
}

// First frame: a base camera and an overlay camera with different masks. Second frame: one camera
// sees both boxes, which shows that ordinary depth testing would have hidden the blue one.
TEST_F(GlRendererTest, CullingMaskAndOverlayCameraStack) {
    const MeshHandle box = r->CreateMesh(MakeBox(glm::vec3(1.0f)));
    // A red wall close to the base camera covers the whole view.
    r->DrawMesh(box, Unlit({1, 0, 0, 1}), glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, -3}), {20, 20, 1}));
    // Far behind the wall, on layer 8: only the overlay camera draws it, over the wall.
    r->DrawMesh(box, Unlit({0, 0, 1, 1}), glm::translate(glm::mat4(1.0f), {0, 0, -10}), glm::vec4(1), 8);
    // Layer 9 is drawn by nobody.
    r->DrawMesh(box, Unlit({0, 1, 0, 1}), glm::translate(glm::mat4(1.0f), {2, 0, -10}), glm::vec4(1), 9);
    RenderCamera base = black;
    // The wall is drawn without a layer argument and so lands on layer 0, the only layer this
    // camera draws.
    base.cullingMask = LayerBit(0);
    RenderCamera overlay = black;
    overlay.cullingMask = LayerBit(8);
    const RenderCamera stack[] = {overlay};
    // The base camera is drawn first and the stacked camera over it. Blue at distance 10 can
    // appear in front of a wall at distance 3 only if the overlay is not held back by the depth
    // the base camera left.
    r->Render(base, stack);
    CapturedImage image = r->CaptureImage();
    const glm::vec2 screen(kWidth, kHeight);
    EXPECT_THAT(Pixel(image, overlay.WorldToScreenPoint({0, 0, -10}, screen)), IsRgb(0, 0, 255));
    // The green box stands at this point on layer 9. Red shows that neither mask let it through.
    EXPECT_THAT(Pixel(image, base.WorldToScreenPoint({2, 0, -10}, screen)), IsRgb(255, 0, 0));
    EXPECT_THAT(image.PixelFromBottom(5, 5), IsRgb(255, 0, 0));  // the overlay did not clear colour

    context->BeginFrame();  // without the overlay the wall hides the blue box
    r->DrawMesh(box, Unlit({1, 0, 0, 1}), glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, -3}), {20, 20, 1}));
    // The same blue box, now on layer 0 and drawn by the same camera as the wall, so depth decides
    // between them.
    r->DrawMesh(box, Unlit({0, 0, 1, 1}), glm::translate(glm::mat4(1.0f), {0, 0, -10}), glm::vec4(1), 0);
    r->Render(black);
    image = r->CaptureImage();
    EXPECT_THAT(image.PixelFromBottom(kWidth / 2, kHeight / 2), IsRgb(255, 0, 0));
    r->DestroyMesh(box);
}

// Four instances share one draw request: one for each level, one past the last distance and one
// behind the camera.
TEST_F(GlRendererTest, InstancesPickLevelByDistanceAndTint) {
    MeshData nearMesh = MakeBox(glm::vec3(0.8f));
    // The alpha of the vertex colour says how far the instance tint applies. With alpha 1 white
    // takes the tint {1, 0, 1} and turns magenta; with alpha 0, as in the far mesh, green stays
    // green.
    nearMesh.SetColour({1, 1, 1, 1});  // fully tinted
    MeshData farMesh = MakeBox(glm::vec3(0.8f));
    farMesh.SetColour({0, 1, 0, 0});  // keeps green
    MeshLodGroup lods;
    lods.levelCount = 2;
    lods.meshes = {r->CreateMesh(nearMesh), r->CreateMesh(farMesh)};
    // Each value is where its level ends. From the camera at x 3 the boxes are about 5.8, 20.2 and
    // 40.1 away, giving level 0, level 1 and nothing.
    lods.distances = {10.0f, 30.0f};
    const float zs[] = {-5.0f, -20.0f, -40.0f};  // level 0, level 1, beyond the last level
    std::vector<Instance> instances;
    for (float z : zs) instances.push_back({glm::translate(glm::mat4(1.0f), {0, 0, z}), {1, 0, 1, 1}});
    instances.push_back({glm::translate(glm::mat4(1.0f), {0, 0, 20}), {1, 1, 1, 1}});  // behind: culled
    const MaterialPtr mat = Unlit({1, 1, 1, 1});
    r->DrawInstances({.lods = lods, .material = mat, .instances = instances});
    RenderCamera camera = black;
    // The boxes stand in line on the z axis. Looking from the side spreads them over the screen,
    // so the near one does not cover the others.
    camera.position = {3, 0, 0};
    camera.LookAt({0, 0, -20});
    // Keeps the box at 40 within the far plane, so its absence can come only from the level
    // distances.
    camera.farClip = 100.0f;
    r->Render(camera);
    EXPECT_EQ(r->Stats().instancesDrawn, 2);
    // The box past distance 30 and the one behind the camera are counted alike as culled.
    EXPECT_EQ(r->Stats().instancesCulled, 2);
    EXPECT_EQ(r->Stats().drawCalls, 2);  // one per level mesh
    const CapturedImage image = r->CaptureImage();
    const glm::vec2 screen(kWidth, kHeight);
    EXPECT_THAT(Pixel(image, camera.WorldToScreenPoint({0, 0, -5}, screen)), IsRgb(255, 0, 255));
    EXPECT_THAT(Pixel(image, camera.WorldToScreenPoint({0, 0, -20}, screen)), IsRgb(0, 255, 0));
    EXPECT_THAT(Pixel(image, camera.WorldToScreenPoint({0, 0, -40}, screen)), IsRgb(0, 0, 0));
    r->DestroyMesh(lods.meshes[0]);
    r->DestroyMesh(lods.meshes[1]);
}

TEST_F(GlRendererTest, LargeCrowdOfTinyMeshesKeepsPlacesAndTints) {
    // Enough instances of a small mesh that the renderer moves them into one vertex stream.
    const MeshHandle box = r->CreateMesh(MakeBox(glm::vec3(0.5f)));
    const glm::vec4 palette[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
    std::vector<Instance> crowd;
    std::vector<glm::vec3> places;
    // Lays out 8 columns and 5 rows one unit apart. For i = 13 the column is 13 % 8 = 5 and the
    // row 13 / 8 = 1, giving x 1.5 and y -1; the integer division is intended.
    for (int i = 0; i < 40; ++i) {
        const glm::vec3 p(-3.5f + (i % 8), -2.0f + (i / 8), -10.0f);
        // Rotation is applied before translation, so each box turns about its own centre and still
        // covers the point stored in places. The differing angles show that each instance keeps
        // its own matrix.
        glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), p), glm::radians(10.0f * i), glm::vec3(0, 1, 0));
        // Five colours against rows of eight: neighbours to the side differ by 1 and those above
        // by 8 % 5 = 3 palette steps, so a box in a neighbour's place would show a wrong colour.
        crowd.push_back({m, palette[i % 5]});
        places.push_back(p);
    }
    r->DrawInstances({.lods = MeshLodGroup::Single(box), .material = Unlit({1, 1, 1, 1}), .instances = crowd});
    r->Render(black);
    // Merging the instances into one stream must not change the statistics: each is still counted.
    EXPECT_EQ(r->Stats().instancesDrawn, 40);
    const CapturedImage image = r->CaptureImage();
    for (int i = 0; i < 40; ++i) {
        const glm::u8vec4 expected(palette[i % 5] * 255.0f);
        EXPECT_THAT(Pixel(image, black.WorldToScreenPoint(places[i], glm::vec2(kWidth, kHeight))),
                    IsRgb(expected.r, expected.g, expected.b)) << "instance " << i;
    }
    r->DestroyMesh(box);
}

TEST_F(GlRendererTest, SkyGradientFogAndLight) {
    // A reference to the renderer's live settings, so each change below applies to the next
    // Render.
    RenderSettings& s = r->Settings();
    s.sky.topColor = {0, 0, 1, 1};
    s.sky.horizonColor = {1, 1, 1, 1};
    RenderCamera sky;  // looking at the horizon: white in the middle, bluer toward the top
    sky.clear = CameraClear::Sky;
    r->Render(sky);
    CapturedImage image = r->CaptureImage();
    const glm::u8vec4 middle = image.PixelFromBottom(kWidth / 2, kHeight / 2);
    const glm::u8vec4 top = image.PixelFromBottom(kWidth / 2, kHeight - 1);
    const glm::u8vec4 bottom = image.PixelFromBottom(kWidth / 2, 0);
    EXPECT_THAT(middle, IsRgb(255, 255, 255));
    // Below the horizon the gradient holds the horizon colour instead of running on or mirroring.
    EXPECT_THAT(bottom, IsRgb(255, 255, 255));
    // Toward the top the colour moves from white to blue: red falls, while blue is 1 at both ends
    // and stays at 255.
    EXPECT_LT(top.r, 200);
    EXPECT_EQ(top.b, 255);

    const MeshHandle box = r->CreateMesh(MakeBox(glm::vec3(1.0f)));
    // Fog values are mode, colour, start, end and density. The box is one unit deep, so its front
    // face is 0.5 nearer than z: at -15.5 it is 15 away, and (15 - 10) / (20 - 10) = 0.5 mixes red
    // and green equally.
    const struct { Fog fog; float z; glm::u8vec3 expected; } cases[] = {
        {{FogMode::Linear, {0, 1, 0, 1}, 10.0f, 20.0f, 0.0f}, -30.0f, {0, 255, 0}},  // past the end: all fog
        {{FogMode::Linear, {0, 1, 0, 1}, 10.0f, 20.0f, 0.0f}, -5.0f, {255, 0, 0}},   // before the start: none
        {{FogMode::Linear, {0, 1, 0, 1}, 10.0f, 20.0f, 0.0f}, -15.5f, {128, 128, 0}},
        {{FogMode::Exponential, {0, 0, 1, 1}, 0.0f, 0.0f, 0.0693f}, -10.5f, {128, 0, 128}},  // exp(-0.693 * 10) = 1/2
    };
    for (const auto& c : cases) {
        // Each case needs a frame of its own, or the boxes of earlier cases would still be queued.
        context->BeginFrame();
        s.fog = c.fog;
        r->DrawMesh(box, Unlit({1, 0, 0, 1}), glm::translate(glm::mat4(1.0f), {0, 0, c.z}));
        r->Render(black);
        image = r->CaptureImage();
        const glm::u8vec4 p = image.PixelFromBottom(kWidth / 2, kHeight / 2);
        EXPECT_NEAR(p.r, c.expected.x, 4) << c.z;
        EXPECT_NEAR(p.g, c.expected.y, 4) << c.z;
        EXPECT_NEAR(p.b, c.expected.z, 4) << c.z;
    }

    // Lit: a face turned to the light is brighter than one in shadow, which keeps the ambient.
    s.fog = {};
    s.light.direction = {0, 0, -1};  // travelling away from the camera: the front face is lit
    s.light.color = {1, 1, 1};
    s.light.ambient = {0.2f, 0.2f, 0.2f};
    const MaterialPtr lit = MakeMaterial("Lit", MaterialShader::Lit, {1, 1, 1, 1});
    // Light travelling along -z meets the front face head on and gives full white. Reversed, it
    // leaves only the ambient part: 0.2 * 255 = 51.
    for (const auto& [direction, level] : {std::pair{glm::vec3(0, 0, -1), 255}, std::pair{glm::vec3(0, 0, 1), 51}}) {
        context->BeginFrame();
        s.light.direction = direction;
        r->DrawMesh(box, lit, glm::translate(glm::mat4(1.0f), {0, 0, -5}));
        r->Render(black);
        EXPECT_THAT(r->CaptureImage().PixelFromBottom(kWidth / 2, kHeight / 2), IsRgb(level, level, level));
    }
    r->DestroyMesh(box);
}

TEST_F(GlRendererTest, MaterialInstanceDrawsItsOwnColour) {
    const MeshHandle box = r->CreateMesh(MakeBox(glm::vec3(1.0f)));
    const MaterialPtr shared = Unlit({1, 0, 0, 1});
    RenderItem left(box, shared), right(box, shared);
    left.localToWorld = glm::translate(glm::mat4(1.0f), {-1.5f, 0, -6});
    right.localToWorld = glm::translate(glm::mat4(1.0f), {1.5f, 0, -6});
    // Gives the right item its own copy of the material. The left one still points to the shared
    // red, so both colours must appear although mesh and original material are the same.
    right.MaterialInstance().SetColor("_Color", {0, 0, 1, 1});
    r->Submit(left);
    r->Submit(right);
    r->Render(black);
    const CapturedImage image = r->CaptureImage();
    const glm::vec2 screen(kWidth, kHeight);
    EXPECT_THAT(Pixel(image, black.WorldToScreenPoint({-1.5f, 0, -6}, screen)), IsRgb(255, 0, 0));
    EXPECT_THAT(Pixel(image, black.WorldToScreenPoint({1.5f, 0, -6}, screen)), IsRgb(0, 0, 255));
    r->DestroyMesh(box);
}

TEST_F(GlRendererTest, WideIndexMeshAndPlaceholderArtDraw) {
    // 300 segments a side make 301 * 301 = 90601 vertices, more than a 16-bit index can address.
    const MeshHandle plane = r->CreateMesh(MakePlane({4, 4}, 300));  // needs 32-bit indices
    ASSERT_TRUE(plane.IsValid());
    // The plane lies flat and would be seen edge on from the origin. A quarter turn about x brings
    // its upper side round to +z, facing the camera.
    r->DrawMesh(plane, Unlit({1, 1, 0, 1}), glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0, -5}),
                                                         glm::radians(90.0f), glm::vec3(1, 0, 0)));
    r->Render(black);
    EXPECT_THAT(r->CaptureImage().PixelFromBottom(kWidth / 2, kHeight / 2), IsRgb(255, 255, 0));
    r->DestroyMesh(plane);

    context->BeginFrame();
    const MeshHandle soldier = r->CreateMesh(MakeSoldierMesh(SoldierBody::ShieldBearer));
    RenderCamera camera = black;
    // Level with the sampled point and straight in front of it, so the shield is checked at the
    // centre of the screen.
    camera.position = {0, 1, 4};
    camera.LookAt({0, 1, 0});
    r->DrawMesh(soldier, MakeMaterial("Soldier"), glm::mat4(1.0f), {0.1f, 0.3f, 0.9f, 1});
    r->Render(camera);
    // The shield faces the camera in the team colour: more blue than red.
    const glm::u8vec4 p = Pixel(r->CaptureImage(), camera.WorldToScreenPoint({0, 1.0f, 0.34f}, glm::vec2(kWidth, kHeight)));
    // Only the balance of the channels is tested, because shading may alter the level: the tint
    // has 0.9 blue against 0.1 red.
    EXPECT_GT(p.b, p.r + 40);
    r->DestroyMesh(soldier);
}

TEST_F(GlRendererTest, ScreenshotWritesReadablePng) {
    r->DrawOverlayQuad({.min = {0, 0}, .max = {10, 10}, .color = {0, 1, 0, 1}});
    r->Render(black);
    // The process id keeps test processes running side by side from writing the same file.
    const auto path = std::filesystem::temp_directory_path() / ("holdline_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(r->SaveScreenshot(path.string()));
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file holds, so the offset
    // below can count 4 bytes per pixel.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // The last row starts at (240 - 1) * 320 * 4 = 305920 bytes. The green square must be there
    // and not in the first row, which catches a picture saved upside down.
    const unsigned char* bottomLeft = data + (static_cast<std::size_t>(h - 1) * w) * 4;  // PNG rows go top down
    EXPECT_EQ(bottomLeft[1], 255);
    EXPECT_EQ(data[1], 0);
    stbi_image_free(data);
    std::filesystem::remove(path);
    ScopedLogCapture log;
    // A path that cannot be written returns false with a single warning and does not throw.
    EXPECT_FALSE(r->SaveScreenshot("/nonexistent_dir/x.png"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(GlRendererTest, ResizeChangesTheDrawable) {
    context->window->SetSize(200, 100);
    // The new size is taken over when a frame begins, so ScreenSize is checked only after this
    // call.
    context->BeginFrame();
    EXPECT_EQ(r->ScreenSize(), glm::ivec2(200, 100));
    // Fills the top-right corner of the new size; a projection still using 320 by 240 would draw
    // it elsewhere.
    r->DrawOverlayQuad({.min = {190, 90}, .max = {200, 100}, .color = {1, 0, 0, 1}});
    r->Render(black);
    const CapturedImage image = r->CaptureImage();
    EXPECT_EQ(image.width, 200);
    EXPECT_THAT(image.PixelFromBottom(195, 95), IsRgb(255, 0, 0));
    // The window is shared, and the next SetUp expects the original size once its BeginFrame has
    // run.
    context->window->SetSize(kWidth, kHeight);
}

}  // namespace
}  // namespace engine
