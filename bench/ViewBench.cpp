// The whole drawing path at 1280 x 720 on the offscreen driver: the battlefield dressing,
// a demo crowd of entity soldiers (owner plus four level children each) through the
// transform pass and the render bridge, and an interface on top (a HUD's images and texts
// through the glyph atlas). Also the time from process start to the first drawn frame, and a
// frame of the pack's largest level as the program plays it.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "../tests/support/DemoCrowd.h"
#include "app/Bot.h"
#include "battle/ecs/EntityComponents.h"
#include "battle/ecs/GameSystemOrder.h"
#include "battle/spawn/SpawnMaterials.h"
#include "content/BattlefieldDressing.h"
#include "content/CrowdArt.h"
#include "content/LevelInterface.h"
#include "content/LevelTemplates.h"
#include "engine/EngineModules.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/ecs/TransformSystem.h"
#include "engine/ecs/World.h"
#include "engine/render/InterfaceDrawer.h"
#include "engine/render/RenderBridge.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "flow/level/LevelController.h"
#include "flow/level/LevelProgression.h"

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

    bool Open(int soldiers, glm::vec4 distances = {10.0f, 20.0f, 30.0f, 100.0f}) {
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
                                            .distances = distances});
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
    const glm::vec4 distances = state.range(1) == 2   ? content::kEnemyLodDistances
                                : state.range(1) == 1 ? glm::vec4(10.0f, 20.0f, 30.0f, 1000.0f)
                                                      : glm::vec4(10.0f, 20.0f, 30.0f, 100.0f);
    if (!scene.Open(static_cast<int>(state.range(0)), distances)) {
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
// all_far: 1, the last level reaches 1 km, so every soldier of the field is drawn (the
// spawners' default stops at 100 m); 2, the game's enemy distances (content/CrowdArt.h).
BENCHMARK(BM_CrowdWithInterface)
    ->ArgNames({"soldiers", "all_far"})
    ->Args({0, 0})
    ->Args({5000, 0})
    ->Args({10000, 0})
    ->Args({5000, 1})
    ->Args({10000, 1})
    ->Args({5000, 2})
    ->Args({10000, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A real level: world 3 level 8 (the largest crowd of the pack), the game scene's field and its
// battle HUD, drawn once the crowd is at its largest. The bot only starts the level (its tap) and
// then holds fire, so the whole crowd stays alive. A frame is the whole frame loop (simulation,
// transforms, drawing) plus present and finish, the HUD drawn. Each iteration also draws one
// frame without the interface (the HUD still laid out): no_hud_frame_ms and hud_draw_ms give
// what drawing the HUD adds over the level.
void BM_LargestLevelFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetConsoleEnabled(false);
    ScopedLogCapture quiet;
    Runtime::ResetForTests();
    World::DestroyDefault();
    RenderAssets::Main().Clear();
    Screen::SetVirtual(kWidth, kHeight);
    auto context = std::make_unique<RenderContext>(
        OpenRenderContext({.title = "bench", .width = kWidth, .height = kHeight}, false));
    if (context->IsHeadless()) {
        state.SkipWithError("no GL window");
        return;
    }
    auto bot = std::make_unique<app::Bot>(1);
    EngineModulesOptions modules;
    modules.script = &bot->Script();
    InstallEngineModules(modules);
    InstallGameEntityWorld();
    content::RegisterLevelTemplates();
    Scenes::SetBuildList({{"Warmup", [] {}}, {"Game", [] {
                                                  content::BuildStandaloneLevelScene();
                                                  content::BuildBattlefieldDressing();
                                              }}});
    auto progression = std::make_shared<MemoryLevelProgression>();
    progression->worldToLoad = 2;
    progression->levelToLoad = 7;
    LevelController::progression = progression;
    Scenes::LoadSceneImmediate(1);
    EntityQuery enemies = World::Default().Query().All<EnemyTag>().Build();
    // Played undrawn until 2,200 are alive at once (about 85 s in): nobody shoots, but the crowd
    // spends itself on the position, and near 95 s the level is lost and the field cleared.
    EntityQuery positions = World::Default().Query().All<EnemyTag, Position>().Build();
    auto inFront = [&] {
        std::size_t n = 0;
        positions.ForEach([&](const Position& p) { n += p.value.z > content::kPlayerEyeZ ? 1 : 0; });
        return n;
    };
    // The bot taps to start; from the first frame of play on it is left out, so nothing fires.
    auto drive = [&] {
        LevelController* level = FindFirst<LevelController>();
        if (!level || !level->playerStartPlaying) bot->BeforeFrame();
    };
    int frames = 0;
    for (; frames < 60 * 600 && enemies.Count() < 2200; ++frames) {
        drive();
        FrameLoop::RunFrame();
    }
    RenderBridge bridge(*context);
    bridge.SetMaterialSource([](std::uint32_t id) { return SpawnMaterials::Shared(id); });
    InterfaceDrawer drawer(*context->renderer);
    bool drawHud = true;
    bridge.AddOverlayDrawer([&drawer, &drawHud](Renderer&) {
        if (drawHud) drawer.Draw(Interface::CollectDrawList());
    });
    bridge.Install();
    double loopSeconds = 0.0, presentSeconds = 0.0;
    // One frame; answers its whole time in seconds. Only frames with the HUD add to the phase sums.
    auto frame = [&] {
        drive();
        const auto start = Clock::now();
        FrameLoop::RunFrame();
        const auto ran = Clock::now();
        context->Present();
        context->renderer->Finish();
        const auto end = Clock::now();
        if (drawHud) {
            loopSeconds += std::chrono::duration<double>(ran - start).count();
            presentSeconds += std::chrono::duration<double>(end - ran).count();
        }
        return std::chrono::duration<double>(end - start).count();
    };
    for (int i = 0; i < 30; ++i) frame();  // the crowd on the move, uploads and atlas done
    if (const char* out = std::getenv("HOLDLINE_SHOT_DIR")) {
        bridge.RequestScreenshot(std::string(out) + "/largest_level.png", Time::FrameCount());
        frame();
    }
    double renderPhase = 0.0, withHud = 0.0, withoutHud = 0.0, hudQuads = 0.0;
    loopSeconds = presentSeconds = 0.0;
    for (auto _ : state) {
        const double seconds = frame();
        state.SetIterationTime(seconds);
        withHud += seconds;
        renderPhase += FrameLoop::LastPhaseSeconds(FramePhase::Render);
        hudQuads = context->renderer->Stats().overlayQuads;
        drawHud = false;
        withoutHud += frame();
        drawHud = true;
    }
    state.counters["enemies"] = static_cast<double>(enemies.Count());
    state.counters["in_front"] = static_cast<double>(inFront());
    state.counters["entity_instances"] = bridge.Stats().entityInstances;
    state.counters["drawn"] = context->renderer->Stats().instancesDrawn;
    const double n = static_cast<double>(state.iterations());
    state.counters["render_phase_ms"] = 1000.0 * renderPhase / n;
    state.counters["rest_of_loop_ms"] = 1000.0 * (loopSeconds - renderPhase) / n;
    state.counters["present_finish_ms"] = 1000.0 * presentSeconds / n;
    state.counters["level_frame"] = frames;
    state.counters["no_hud_frame_ms"] = 1000.0 * withoutHud / n;
    state.counters["hud_draw_ms"] = 1000.0 * (withHud - withoutHud) / n;
    state.counters["overlay_quads"] = hudQuads;
    state.SetLabel("target: the frame <= 10 ms + 1 ms for the HUD (hud_draw_ms <= 1)");
    bridge.Uninstall();
    LevelController::progression.reset();
    Runtime::ResetForTests();
    World::DestroyDefault();
    RenderAssets::Main().Clear();
}
BENCHMARK(BM_LargestLevelFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
