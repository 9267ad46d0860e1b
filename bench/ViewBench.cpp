// The whole drawing path at 1280 x 720 on the offscreen driver: the battlefield dressing,
// a demo crowd of entity soldiers (owner plus four level children each) through the
// transform pass and the render bridge, and an interface on top (a HUD's images and texts
// through the glyph atlas). Also the time from process start to the first drawn frame.
#include <chrono>
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "../tests/support/DemoCrowd.h"
#include "content/BattlefieldDressing.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ecs/TransformSystem.h"
#include "engine/ecs/World.h"
#include "engine/render/InterfaceDrawer.h"
#include "engine/render/RenderBridge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
const Clock::time_point kProcessStart = Clock::now();

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void BuildHud() {
    SceneObject& canvasObject = SceneObject::Create("HUD");
    canvasObject.AddComponent<Canvas>().sortingOrder = 10;
    auto element = [&](const char* name, UiRect r) -> SceneObject& {
        SceneObject& o = SceneObject::Create(name, canvasObject);
        auto& rect = o.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({r.x, r.y});
        rect.SetSizeDelta({r.width, r.height});
        return o;
    };
    for (int i = 0; i < 12; ++i) {
        auto& image = element("Icon", {20.0f + i * 70.0f, 640, 60, 60}).AddComponent<Image>();
        image.color = {1, 1, 1, 0.8f};
        if (i % 3 == 0) {
            image.type = ImageType::Filled;
            image.fillMethod = FillMethod::Radial360;
            image.fillAmount = 0.6f;
        }
    }
    const char* labels[] = {"第1关 Level 1", "+1 200", "击杀 345", "金币 12 345", "弹药 30/30", "00:42"};
    for (int i = 0; i < 6; ++i) {
        auto& text = element("Label", {20.0f + (i % 3) * 400.0f, 560.0f - (i / 3) * 50.0f, 380, 44})
                         .AddComponent<Text>();
        text.SetText(labels[i]);
        text.fontSize = 36;
    }
}

struct ViewScene {
    std::unique_ptr<RenderContext> context;
    std::unique_ptr<RenderBridge> bridge;
    std::unique_ptr<InterfaceDrawer> drawer;
    World world;

    bool Open(int soldiers, float lastDistance = 100.0f) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Log::SetConsoleEnabled(false);
        Runtime::ResetForTests();
        RenderAssets::Main().Clear();
        Screen::SetVirtual(kWidth, kHeight);
        context = std::make_unique<RenderContext>(
            OpenRenderContext({.title = "bench", .width = kWidth, .height = kHeight}, false));
        if (context->IsHeadless()) return false;
        content::BuildBattlefieldDressing();
        BuildHud();
        testsupport::SpawnDemoCrowd(world, {.count = soldiers,
                                            .origin = {0, 0, 25},
                                            .perRow = 100,
                                            .spacing = 1.1f,
                                            .distances = {10.0f, 20.0f, 30.0f, lastDistance}});
        bridge = std::make_unique<RenderBridge>(*context);
        bridge->SetWorld(&world);
        drawer = std::make_unique<InterfaceDrawer>(*context->renderer);
        InterfaceDrawer* d = drawer.get();
        bridge->AddOverlayDrawer([d](Renderer&) { d->Draw(Interface::CollectDrawList()); });
        return true;
    }
    void Frame() {
        UpdateLocalToWorld(world);
        bridge->DrawFrame();
        context->Present();
        context->renderer->Finish();
    }
    ~ViewScene() {
        drawer.reset();
        bridge.reset();
        Runtime::ResetForTests();
        context.reset();
        RenderAssets::Main().Clear();
    }
};

void BM_StartToFirstDrawnFrame(benchmark::State& state) {
    double sinceStart = 0.0;
    for (auto _ : state) {
        ViewScene scene;
        if (!scene.Open(1000)) {
            state.SkipWithError("no GL window");
            break;
        }
        scene.Frame();
        if (sinceStart == 0.0)
            sinceStart = std::chrono::duration<double, std::milli>(Clock::now() - kProcessStart).count();
    }
    state.counters["since_process_start_ms"] = sinceStart;
}
BENCHMARK(BM_StartToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_CrowdWithInterface(benchmark::State& state) {
    ViewScene scene;
    if (!scene.Open(static_cast<int>(state.range(0)), state.range(1) ? 1000.0f : 100.0f)) {
        state.SkipWithError("no GL window");
        return;
    }
    scene.Frame();  // warm-up: buffers and the glyph atlas fill
    for (auto _ : state) {
        scene.Frame();
    }
    const RenderStats& stats = scene.context->renderer->Stats();
    state.counters["drawn"] = stats.instancesDrawn;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["entity_instances"] = scene.bridge->Stats().entityInstances;
    state.counters["overlay_quads"] = stats.overlayQuads;
}
// all_far: the last level reaches 1 km, so every soldier of the field is drawn (the spawners'
// default stops at 100 m).
BENCHMARK(BM_CrowdWithInterface)
    ->ArgNames({"soldiers", "all_far"})
    ->Args({0, 0})
    ->Args({5000, 0})
    ->Args({10000, 0})
    ->Args({5000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
