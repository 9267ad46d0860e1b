// A real level drawn under the offscreen driver: once the first wave has spawned, pixels in the
// world's enemy colour appear on the field, and a menu draws over the scene.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "battle/ecs/GameSystemOrder.h"
#include "battle/spawn/CrowdSpawners.h"
#include "battle/spawn/SpawnMaterials.h"
#include "battle/spawn/WaveSequencePlayer.h"
#include "content/BattlefieldDressing.h"
#include "content/LevelTemplates.h"
#include "engine/EngineModules.h"
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/ecs/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/InterfaceDrawer.h"
#include "engine/render/RenderBridge.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Interface.h"
#include "flow/level/LevelController.h"
#include "flow/level/LevelProgression.h"
#include "foundation/touch/TouchInputHandler.h"
#include "presentation/menus/MenuManager.h"

namespace {

// Portrait size shared by the virtual screen, the render context and the pixel loops, so an image
// coordinate and a tap position mean the same place. The centre tap lands at (90, 160).
constexpr int kWidth = 180;
constexpr int kHeight = 320;

// Gives the hue in degrees from 0 up to 360, or -1 for a grey, whose channels are too close
// together to have a hue. For (0.85, 0.22, 0.18) red is highest, so the result is (0.22 - 0.18) /
// 0.67 * 60, about 3.6.
float Hue(float r, float g, float b) {
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi - lo < 1e-4f) return -1.0f;
    float h = hi == r   ? (g - b) / (hi - lo)
              : hi == g ? 2.0f + (b - r) / (hi - lo)
                        : 4.0f + (r - g) / (hi - lo);
    h *= 60.0f;
    // With red highest and blue above green the value is negative: (1, 0, 0.5) gives -30, which
    // wraps to 330.
    return h < 0 ? h + 360.0f : h;
}

// Compares hue alone, so a lit or shaded pixel still matches its base colour. Greys match nothing,
// not even another grey.
bool SameHue(glm::u8vec4 p, glm::vec4 colour) {
    const float a = Hue(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f), b = Hue(colour.r, colour.g, colour.b);
    if (a < 0 || b < 0) return false;
    const float d = std::abs(a - b);
    // Hue is a circle, so the shorter way round counts: 350 and 5 differ by 345 one way and 15 the
    // other, which is a match.
    return std::min(d, 360.0f - d) < 20.0f;
}

class CrowdDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::ResetForTests();
        engine::RenderAssets::Main().Clear();
        engine::RenderEnvironment::Reset();
        engine::World::DestroyDefault();
        engine::Screen::SetVirtual(kWidth, kHeight);
        engine::EngineModulesOptions modules;
        // The modules get a pointer to the fixture's own script, so taps added later by the test
        // body still reach the input.
        modules.script = &script;
        engine::InstallEngineModules(modules);
        InstallGameEntityWorld();
        content::RegisterLevelTemplates();
        // The position in this list is the scene index: the test's load of scene 1 builds "Game",
        // while "Warmup" at 0 builds nothing.
        engine::Scenes::SetBuildList(
            {{"Warmup", [] {}}, {"Game", [] {
                                     content::BuildStandaloneLevelScene();
                                     content::BuildBattlefieldDressing();  // the camera at the eye
                                 }}});
        progression = std::make_shared<MemoryLevelProgression>();
        // The fixture keeps its own pointer to the same object, so the test can choose a world and
        // level without going through the controller.
        LevelController::progression = progression;
        context = std::make_unique<engine::RenderContext>(
            engine::OpenRenderContext({.title = "crowd", .width = kWidth, .height = kHeight}, false));
        bridge = std::make_unique<engine::RenderBridge>(*context);
        // As the program does: entity material ids are the spawners' table.
        bridge->SetMaterialSource([](std::uint32_t id) { return SpawnMaterials::Shared(id); });
        drawer = std::make_unique<engine::InterfaceDrawer>(*context->renderer);
        // The overlay lambda holds a raw pointer to the drawer, so no frame may be drawn once the
        // drawer has been reset.
        engine::InterfaceDrawer* d = drawer.get();
        bridge->AddOverlayDrawer([d](engine::Renderer&) { d->Draw(engine::Interface::CollectDrawList()); });
    }
    // The drawer and the bridge were built from the context and its renderer, so both go before
    // the context does.
    void TearDown() override {
        drawer.reset();
        bridge.reset();
        LevelController::progression.reset();
        engine::Interface::Uninstall();
        engine::Runtime::ResetForTests();
        CorvaneTools::TouchInput::TouchInputHandler::ResetSharedManagerForTests();
        engine::World::DestroyDefault();
        context.reset();
        engine::RenderAssets::Main().Clear();
        engine::RenderEnvironment::Reset();
    }
    // Renders and reads back the current state without advancing the game. A PNG is written only
    // when HOLDLINE_SHOT_DIR is set; the world number in "crowd_w1" and "crowd_w3" keeps those
    // shots apart, while the other names are overwritten by the second world.
    engine::CapturedImage Draw(const std::string& name) {
        bridge->DrawFrame();
        engine::CapturedImage image = context->renderer->CaptureImage();
        if (const char* out = std::getenv("HOLDLINE_SHOT_DIR"))
            engine::WritePng((std::string(out) + "/" + name + ".png").c_str(), image);
        return image;
    }
    // Pixels that turned to the colour's hue between the two frames.
    static int NewPixelsOfHue(const engine::CapturedImage& before, const engine::CapturedImage& after,
                              glm::vec4 colour) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const glm::u8vec4 a = before.PixelFromBottom(x, y), b = after.PixelFromBottom(x, y);
                // Scenery that already had the hue is left out, and so is a pixel that did not
                // change, which leaves what the crowd added.
                if (a != b && SameHue(b, colour) && !SameHue(a, colour)) ++n;
            }
        return n;
    }
    // Tests the predicate before each frame and once more at the end, so it must be free of side
    // effects. A limit of 0 runs no frame and just reports the current answer.
    template <class P>
    bool RunUntil(P predicate, int limit) {
        for (int i = 0; i < limit && !predicate(); ++i) engine::FrameLoop::RunFrame();
        return predicate();
    }

    engine::ScriptedInput script;
    std::shared_ptr<MemoryLevelProgression> progression;
    std::unique_ptr<engine::RenderContext> context;
    std::unique_ptr<engine::RenderBridge> bridge;
    std::unique_ptr<engine::InterfaceDrawer> drawer;
};

TEST_F(CrowdDrawTest, FirstWaveShowsInTheWorldsColourUnderTheInterface) {
    ASSERT_FALSE(context->IsHeadless());
    // The hues are about 4 and 215 degrees, far more than the 20 degree tolerance apart, so one
    // world's crowd cannot pass for the other's.
    const struct {
        int world;
        glm::vec4 colour;  // the world's mainEnemyColor in the content pack
    } cases[] = {{0, {0.85f, 0.22f, 0.18f, 1.0f}}, {2, {0.2f, 0.42f, 0.72f, 1.0f}}};
    for (const auto& k : cases) {
        SCOPED_TRACE("world " + std::to_string(k.world + 1));
        // The choice is made before the scene loads, so the level is built with it already in
        // place.
        progression->worldToLoad = k.world;
        progression->levelToLoad = 0;
        engine::Scenes::LoadSceneImmediate(1);
        for (int i = 0; i < 3; ++i) engine::FrameLoop::RunFrame();
        // The baseline for the hue count, taken before the tap starts the level, while no entity
        // is drawn.
        const engine::CapturedImage empty = Draw("crowd_before");
        EXPECT_EQ(bridge->Stats().entityInstances, 0);

        auto* menus = CorvaneTools::Menus::MenuManager::Instance();
        ASSERT_NE(menus, nullptr);
        if (menus->GetMenu("levelStartMenu")->IsDisplayed())  // past the first level of a session
            engine::Interface::Press("MenuManager/levelStartMenu/StartButton");
        // The counter is static and may already hold the previous world's spawns, so the wait
        // compares with this value and not with zero.
        const long long spawned = CrowdSpawner::TotalSpawned;
        script.Tap(static_cast<int>(engine::Time::FrameCount()), {kWidth / 2.0f, kHeight / 2.0f});
        LevelController& level = *engine::FindFirst<LevelController>();
        // Waits until something has spawned and the group has finished spawning, so the picture
        // holds a whole wave. The pointers are tested first because the wave player or its group
        // may not be set yet, and 1800 frames is the limit.
        ASSERT_TRUE(RunUntil(
            [&] {
                WaveSequencePlayer* waves = level.wavePlayer.Get();
                return CrowdSpawner::TotalSpawned > spawned && waves && waves->spawnerGroup.Get() &&
                       !waves->spawnerGroup.Get()->AnySpawning();
            },
            60 * 30));
        const engine::CapturedImage crowd = Draw("crowd_w" + std::to_string(k.world + 1));
        EXPECT_GT(bridge->Stats().entityInstances, 0);
        EXPECT_GT(NewPixelsOfHue(empty, crowd, k.colour), 30) << "the crowd in the world's colour";

        // A menu over the field: its label's pixels replace the scene's.
        menus->GetMenu("victoryMenu")->ShowImmediately();
        engine::FrameLoop::RunFrame();  // the interface lays out in the input phase
        const engine::CapturedImage withMenu = Draw("crowd_menu");
        int changed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const glm::u8vec4 a = crowd.PixelFromBottom(x, y), b = withMenu.PixelFromBottom(x, y);
                // Red and green differences are added and blue is ignored: 40 in red and 25 in
                // green make 65, which counts, while small changes from the moving crowd mostly
                // stay below the limit.
                if (std::abs(int(a.r) - int(b.r)) + std::abs(int(a.g) - int(b.g)) > 60) ++changed;
            }
        EXPECT_GT(changed, 20) << "the victory menu's button draws over the scene";
        menus->HideAllMenusImmediately();
        level.ClearAll();  // the next load starts from an empty field
    }
}

}  // namespace
