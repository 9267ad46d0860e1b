// Widgets drawn under the offscreen driver: a gauge's fill and a sprite where their rects say,
// a missing sprite and a broken size tag drawn plain with one line each, and the gallery of
// every widget and HUD sprite, whose picture is kept for a person to look at.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/LevelInterface.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/render/InterfaceDrawer.h"
#include "engine/render/RenderContext.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/HealthBarMenu.h"
#include "presentation/screens/TimerMenu.h"
#include "presentation/screens/WeaponChoiceMenu.h"
#include "presentation/widgets/GaugeUI.h"
#include "presentation/widgets/HudSprites.h"
#include "presentation/widgets/WidgetGallery.h"
#include "presentation/widgets/WidgetTestSupport.h"

namespace widgettest {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// The tests of this suite share one render context. They draw the canvas into an image and read
// its pixels, with y counted from the bottom as in the element rects.
class WidgetDrawTest : public WidgetTest {
protected:
    static void SetUpTestSuite() {
        context = std::make_unique<engine::RenderContext>(
            engine::OpenRenderContext({.title = "widgets", .width = kWidth, .height = kHeight}, false));
    }
    static void TearDownTestSuite() { context.reset(); }

    void SetUp() override {
        WidgetTest::SetUp();
        // Pixel checks need a real renderer; a fatal failure in SetUp ends the test before its
        // body runs.
        ASSERT_FALSE(context->IsHeadless());
        context->BeginFrame();
        black.clear = engine::CameraClear::SolidColor;
        black.clearColor = {0, 0, 0, 1};
        // The empty mask keeps scene layers out of the render and the clear is black, so a lit
        // pixel comes from the interface.
        black.cullingMask = 0;
    }

    // The interface list goes to the drawer before the camera renders, and the capture comes last
    // so that it reads the finished picture.
    engine::CapturedImage Draw() {
        engine::InterfaceDrawer drawer(*context->renderer);
        drawer.Draw(engine::Interface::CollectDrawList());
        context->renderer->Render(black);
        return context->renderer->CaptureImage();
    }

    static std::unique_ptr<engine::RenderContext> context;
    engine::RenderCamera black;
};
std::unique_ptr<engine::RenderContext> WidgetDrawTest::context;

// The channels are added as int, so bright pixels do not wrap at 255. The limit is 30 out of 765,
// which lets near-black count as dark.
bool Dark(glm::u8vec4 p) { return p.r + p.g + p.b < 30; }

TEST_F(WidgetDrawTest, GaugeFillAndSpriteLandInsideTheirRects) {
    engine::SceneObject& bar = Element("HealthBar", {100, 100, 400, 40});
    auto& fill = Element("Fill", bar, {0, 0, 400, 40}).AddComponent<engine::Image>();
    fill.sprite = HudSprites::HealthBarFill;
    fill.type = engine::ImageType::Filled;
    fill.color = {1, 0, 0, 1};
    auto& gauge = bar.AddComponent<Tinkerkit::UI::GaugeUI>();
    gauge.fillBar = fill;
    // Half of the 400 pixel bar is filled, from x 100 to 300: the sample at 200 must be red and
    // the one at 400 dark. The bar's lower edge is at y 100, so y 90 lies outside.
    gauge.Init(1250, 2500);
    Element("Coin", {600, 100, 96, 96}).AddComponent<engine::Image>().sprite = HudSprites::IconCoin;

    engine::ScopedLogCapture log;
    const engine::CapturedImage image = Draw();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "both sprites are found";
    const glm::u8vec4 filled = image.PixelFromBottom(200, 120);
    EXPECT_GT(filled.r, 150);
    EXPECT_LT(filled.g, 40) << "the white sprite takes the image's red";
    EXPECT_TRUE(Dark(image.PixelFromBottom(400, 120))) << "past half the bar: empty";
    EXPECT_TRUE(Dark(image.PixelFromBottom(200, 90))) << "below the bar";
    // The coin covers x 600 to 696 and y 100 to 196. This sample is 20 left of its centre; those
    // at 595 and 701 lie 5 pixels beyond its sides.
    const glm::u8vec4 coin = image.PixelFromBottom(648 - 20, 148);
    EXPECT_GT(coin.r, 180);
    EXPECT_GT(coin.g, 120);
    EXPECT_LT(coin.b, 120) << "gold";
    EXPECT_TRUE(Dark(image.PixelFromBottom(595, 148)));
    EXPECT_TRUE(Dark(image.PixelFromBottom(701, 148)));
}

TEST_F(WidgetDrawTest, MissingSpriteAndBrokenSizeTagAreOneLineEachAndDrawnPlain) {
    engine::ScopedLogCapture log;
    auto& missing = Element("Missing", {100, 100, 100, 100}).AddComponent<engine::Image>();
    missing.sprite = "NoSuchSprite";
    missing.color = {0, 1, 0, 1};
    auto& text = Element("Broken", {100, 300, 600, 100}).AddComponent<engine::Text>();
    text.SetText("<size=80x>12 金币");
    text.SetText("<size=80x>12 金币");  // the same text again: no second line
    Draw();
    // The second picture goes through a new drawer and still must add no line, so the total stays
    // at one for the sprite and one for the tag.
    const engine::CapturedImage image = Draw();
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_TRUE(log.ContainsSubstring("missing image \"Sprites/NoSuchSprite\""));
    EXPECT_TRUE(log.ContainsSubstring("broken size tag"));
    const glm::u8vec4 green = image.PixelFromBottom(150, 150);
    EXPECT_GT(green.g, 240);
    EXPECT_LT(green.r, 10);
    // Counts over the text's whole rect, 600 x 100 pixels, so the check does not depend on where
    // single glyphs land.
    int lit = 0;
    for (int y = 300; y < 400; ++y)
        for (int x = 100; x < 700; ++x) lit += !Dark(image.PixelFromBottom(x, y));
    EXPECT_GT(lit, 200) << "the broken text still shows, as written";
}

TEST_F(WidgetDrawTest, GalleryDrawsEveryWidgetWithItsSprites) {
    engine::ScopedLogCapture log;
    WidgetGallery gallery = BuildWidgetGallery(*canvas);
    // The feeder gets the frame number before each step, so the 26 and the 375 below are what four
    // seconds of feeding, frames 0 to 239, have reached.
    for (int frame = 0; frame < 240; ++frame) {
        FeedWidgetGallery(gallery, frame);
        Frames(1);
    }
    const engine::CapturedImage image = Draw();
    EXPECT_FALSE(log.ContainsSubstring("not found")) << "every sprite the gallery names exists";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(gallery.kills->TxtDisplay->GetText(), "26");
    EXPECT_EQ(gallery.money->Value, 375);

    const char* kept = std::getenv("HOLDLINE_GALLERY_PNG");
    // The environment variable names the picture's place; without it the file goes to the test's
    // temporary folder. The checks above are not fatal, so the picture is written even when one of
    // them fails.
    const std::string path =
        kept ? kept : (std::filesystem::path(::testing::TempDir()) / "widget_gallery.png").string();
    EXPECT_TRUE(context->renderer->SaveScreenshot(path));
    std::cout << "gallery picture: " << path << "\n";
    const glm::u8vec4 health = image.PixelFromBottom(250, 1814);
    EXPECT_GT(health.r, 150) << "the health fill, red";
}

// The battle HUD as the level builds it: the health bar, the timer and the first selector slot
// light up the pixels inside their laid-out rects, and those go dark once their menu hides.
TEST_F(WidgetDrawTest, HudElementsAreDrawnWhereTheirRectsSay) {
    content::BuildLevelInterface();
    auto* menus = CorvaneTools::Menus::MenuManager::Instance();
    ASSERT_NE(menus, nullptr);
    const CorvaneTools::Menus::MenuList& list = menus->MenuList();
    const struct {
        const char* path;
        CorvaneTools::Menus::Menu* menu;
    } cases[] = {
        {"healthBarMenu/SafeArea/Hud/HealthBar/Fill", list.HealthBarMenu()},
        {"timerMenu/SafeArea/Hud/Timer/Panel", list.TimerMenu()},
        {"weaponChoiceMenu/SafeArea/Hud/Slots/Slot0", list.WeaponChoiceMenu()},
    };
    for (const auto& c : cases) c.menu->ShowImmediately();
    WeaponItem cannon;
    cannon.weapon = WeaponType::Cannon;
    // Gives the first slot a weapon before its pixels are checked. The item is passed by address
    // and, as a local of the test, outlives the draws below.
    list.WeaponChoiceMenu()->weaponSlots[0]->Setup(&cannon, false, false);
    Frames(2);  // safe areas and scales laid out
    // The share of lit pixels in the rect, a few pixels in from its edges (rounded sprite corners).
    auto litShare = [](const engine::CapturedImage& image, engine::UiRect r) {
        int lit = 0, all = 0;
        for (int y = static_cast<int>(r.y) + 8; y < static_cast<int>(r.y + r.height) - 8; y += 2)
            for (int x = static_cast<int>(r.x) + 8; x < static_cast<int>(r.x + r.width) - 8; x += 2, ++all)
                lit += !Dark(image.PixelFromBottom(x, y));
        return all ? static_cast<float>(lit) / static_cast<float>(all) : 0.0f;
    };
    const engine::CapturedImage shown = Draw();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        engine::SceneObject* element = engine::Interface::Find(std::string(content::kInterfaceRoot) + "/" + c.path);
        ASSERT_NE(element, nullptr);
        const engine::UiRect r = element->GetComponent<engine::RectTransform>().WorldRect();
        // More than 40 pixels each way leaves samples inside litShare's margins; the bounds below
        // keep them within the picture's width.
        ASSERT_GT(r.width, 40.0f);
        ASSERT_GT(r.height, 40.0f);
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.x + r.width, static_cast<float>(kWidth));
        EXPECT_GT(litShare(shown, r), 0.9f);
        // Hides this one menu while the others stay up. The frame after it lets the change take
        // effect, and r still holds the rect measured while the menu was shown.
        c.menu->HideImmediately();
        Frames(1);
        context->BeginFrame();
        EXPECT_LT(litShare(Draw(), r), 0.05f);
        // Brought back so that the next case starts with the whole HUD up again.
        c.menu->ShowImmediately();
        Frames(1);
    }
}

}  // namespace
}  // namespace widgettest
