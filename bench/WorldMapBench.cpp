// A frame of the world map as the player sees it between levels, at 1280 x 720 on the offscreen
// driver: the map's scenery (three worlds of territories, markers and path), the figure walking
// from node to node, and the between-level menus on top. A frame is the whole frame loop (the
// walk's routine, the figure's hop, drawing) plus present and finish.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "content/LevelInterface.h"
#include "content/WorldMapScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/InterfaceDrawer.h"
#include "engine/render/RenderBridge.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Interface.h"
#include "flow/level/LevelController.h"
#include "flow/level/LevelProgression.h"
#include "presentation/menus/MenuManager.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kTargetMs = 8.0;

void BM_WorldMapWalkingFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetConsoleEnabled(false);
    ScopedLogCapture quiet;
    Runtime::ResetForTests();
    RenderAssets::Main().Clear();
    Screen::SetVirtual(kWidth, kHeight);
    auto context = std::make_unique<RenderContext>(
        OpenRenderContext({.title = "bench", .width = kWidth, .height = kHeight}, false));
    if (context->IsHeadless()) {
        state.SkipWithError("no GL window");
        return;
    }
    // Before the third level of the first world: the map frames world 1, worlds 1 and 2 shown.
    auto progression = std::make_shared<MemoryLevelProgression>();
    progression->lastLevel = 2;
    LevelController::progression = progression;
    WorldMap::WorldMapManager& map = content::BuildWorldMap();
    content::BuildLevelInterface();
    FrameLoop::RunFrame();  // first frames: the map initialises and hides
    map.ShowWorldMap();
    if (auto* menus = CorvaneTools::Menus::MenuManager::Instance())
        for (const char* name : {"worldDisplayMenu", "healthBarMenu", "currencyMenu", "showArsenalMenu",
                                 "gameOptionsMenu", "levelStartMenu", "currencyBonusRvMenu"})
            if (CorvaneTools::Menus::Menu* menu = menus->GetMenu(name)) menu->ShowImmediately();

    RenderBridge bridge(*context);
    InterfaceDrawer drawer(*context->renderer);
    bridge.AddOverlayDrawer([&drawer](Renderer&) { drawer.Draw(Interface::CollectDrawList()); });
    bridge.Install();
    WorldMap::WMNavigation& walk = *map.Navigation();
    int walks = 0;
    auto frame = [&] {
        // Back and forth between the first two nodes of the level: always walking, never resting.
        if (walk.CurrentStatus == WorldMap::WMNavigation::Status::Idle) {
            walk.Transition(walks % 2 ? 2 : 1, walks % 2 ? 1 : 2, 0.0f);
            ++walks;
        }
        FrameLoop::RunFrame();
        context->Present();
        context->renderer->Finish();
    };
    for (int i = 0; i < 30; ++i) frame();  // uploads and the glyph atlas
    if (const char* out = std::getenv("HOLDLINE_SHOT_DIR")) {
        bridge.RequestScreenshot(std::string(out) + "/world_map.png", Time::FrameCount());
        frame();
    }
    double renderPhase = 0.0;
    for (auto _ : state) {
        frame();
        renderPhase += FrameLoop::LastPhaseSeconds(FramePhase::Render);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["render_phase_ms"] = 1000.0 * renderPhase / n;
    state.counters["target_ms"] = kTargetMs;
    state.counters["draw_calls"] = context->renderer->Stats().drawCalls;
    state.counters["overlay_quads"] = context->renderer->Stats().overlayQuads;
    state.counters["walks"] = walks;
    bridge.Uninstall();
    LevelController::progression.reset();
    Runtime::ResetForTests();
    RenderAssets::Main().Clear();
}
BENCHMARK(BM_WorldMapWalkingFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
