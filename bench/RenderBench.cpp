// Frame cost of the GL renderer on the offscreen driver at 1280x720: crowds of instanced
// placeholder soldiers with levels of detail, ground, sky, fog and a few overlay quads;
// and the time from start to the first drawn frame.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RenderContext.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// As near to process start as static initialisation gets.
const Clock::time_point kProcessStart = Clock::now();

// Build creates the meshes, Draw can then run any number of times, and Release destroys them.
// There is no destructor to do it, so Release must come before another Build and while the
// renderer still exists.
struct Scene {
    std::vector<MeshLodGroup> bodies;  // one per body kind
    MaterialPtr soldierMaterial, groundMaterial;
    MeshHandle ground;
    std::vector<std::vector<Instance>> crowd;  // per body kind
    RenderCamera camera;

    // With lodOnly set, every level gets the mesh of that one level. The group still has all its
    // levels and distances, so the choice by distance stays in the cost while the geometry remains
    // the simplest.
    void Build(Renderer& r, int soldiers, bool useLod, int lodOnly = -1) {
        const SoldierBody kinds[] = {SoldierBody::Footman, SoldierBody::ShieldBearer, SoldierBody::Horseman,
                                     SoldierBody::BigEnemy};
        bodies.clear();
        for (SoldierBody kind : kinds) {
            MeshLodGroup g;
            g.levelCount = useLod ? kPlaceholderLodCount : 1;
            for (int l = 0; l < g.levelCount; ++l) g.meshes[l] = r.CreateMesh(MakeSoldierMesh(kind, lodOnly >= 0 ? lodOnly : l));
            g.distances = {15.0f, 30.0f, 60.0f, 1e9f};
            // With a single level its limit has to reach as far as the last one normally does, or
            // soldiers beyond 15 units would have no level to fall into.
            if (!useLod) g.distances[0] = 1e9f;
            bodies.push_back(g);
        }
        soldierMaterial = MakeMaterial("Soldier");
        groundMaterial = MakeMaterial("Ground");
        ground = r.CreateMesh(MakeGroundMesh({300, 300}, 8));
        crowd.assign(bodies.size(), {});
        // Seeded again on each Build, so runs with the same number of soldiers draw the same
        // field.
        Random::InitState(7);
        // A field of soldiers from 5 m to about 150 m in front of the camera.
        const int perRow = 100;
        for (int i = 0; i < soldiers; ++i) {
            // Rows hold 100 soldiers, 1 unit apart and 1.5 behind one another. Number 9,999 is in
            // row 99, at z = -5 - 148.5 = -153.5.
            const int row = i / perRow, column = i % perRow;
            const glm::vec3 p(-50.0f + column * 1.0f + Random::Range(-0.3f, 0.3f), 0.0f, -5.0f - row * 1.5f);
            glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), p), glm::radians(Random::Range(150.0f, 210.0f)),
                                      glm::vec3(0, 1, 0));
            // The numbers index kinds, so the two must keep the same order. The first match wins:
            // 60 gives 3 although it also divides by 3, 21 gives 2, 9 gives 1 and 1 gives 0.
            const int kind = i % 20 == 0 ? 3 : i % 7 == 0 ? 2 : i % 3 == 0 ? 1 : 0;
            const glm::vec4 colour = i % 2 ? glm::vec4(0.8f, 0.15f, 0.1f, 1) : glm::vec4(0.15f, 0.3f, 0.85f, 1);
            crowd[kind].push_back({m, colour});
        }
        camera.position = {0.0f, 9.0f, 12.0f};
        camera.LookAt({0.0f, 0.0f, -30.0f});
        // The last row of 10,000 soldiers is about 166 units from the camera along z, well within
        // this.
        camera.farClip = 400.0f;
        r.Settings().fog = {FogMode::Linear, {0.78f, 0.86f, 0.95f, 1}, 60.0f, 250.0f, 0.0f};
    }

    // Everything for the frame is handed over before Render is called with the camera. Present and
    // Finish belong to the measured frame too.
    void Draw(RenderContext& context) {
        Renderer& r = *context.renderer;
        context.BeginFrame();
        r.DrawMesh(ground, groundMaterial, glm::mat4(1.0f));
        // bodies and crowd share an index, one submission per kind. With 0 soldiers the four
        // submissions still happen with empty lists, which gives the cost of the rest of the
        // frame.
        for (std::size_t k = 0; k < bodies.size(); ++k)
            r.DrawInstances({.lods = bodies[k], .material = soldierMaterial, .instances = crowd[k]});
        for (int q = 0; q < 6; ++q)  // a HUD's worth of quads
            r.DrawOverlayQuad({.min = {20.0f + q * 60.0f, 650}, .max = {70.0f + q * 60.0f, 700},
                               .color = {1, 1, 1, 0.7f}, .sortingOrder = q});
        r.Render(camera);
        context.Present();
        r.Finish();
    }

    void Release(Renderer& r) {
        for (const MeshLodGroup& g : bodies)
            for (int l = 0; l < g.levelCount; ++l) r.DestroyMesh(g.meshes[l]);
        r.DestroyMesh(ground);
    }
};

// One context serves all BM_Soldiers runs, so opening it is not paid for again by each set of
// arguments. The last setenv argument, 0, leaves a driver already chosen in the environment alone.
RenderContext& SharedContext() {
    static std::unique_ptr<RenderContext> context;
    if (!context) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        context = std::make_unique<RenderContext>(OpenRenderContext({.title = "bench", .width = 1280, .height = 720}, false));
    }
    return *context;
}

// Each iteration opens its own context and builds a scene of 1,000, so the timing covers the whole
// path to a drawn frame. The time since process start is taken in the first iteration alone; later
// ones would include the earlier iterations.
void BM_StartToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetConsoleEnabled(false);
    double sinceProcessStart = 0.0;
    for (auto _ : state) {
        RenderContext context = OpenRenderContext({.title = "bench", .width = 1280, .height = 720}, false);
        if (context.IsHeadless()) {
            // After SkipWithError the loop has to be left by hand, hence the break.
            state.SkipWithError("no GL window");
            break;
        }
        Scene scene;
        scene.Build(*context.renderer, 1000, true);
        scene.Draw(context);
        if (sinceProcessStart == 0.0)
            sinceProcessStart = std::chrono::duration<double, std::milli>(Clock::now() - kProcessStart).count();
        scene.Release(*context.renderer);
    }
    state.counters["since_process_start_ms"] = sinceProcessStart;
}
// Wall time is reported because CPU time of the main thread would miss waiting and work done on
// other threads.
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_Soldiers(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    RenderContext& context = SharedContext();
    if (context.IsHeadless()) {
        state.SkipWithError("no GL window");
        return;
    }
    Scene scene;
    // The second argument does two jobs: any value but 0 turns levels on, and 3 also forces the
    // farthest mesh into all of them.
    scene.Build(*context.renderer, static_cast<int>(state.range(0)), state.range(1) != 0, state.range(1) == 3 ? 3 : -1);
    scene.Draw(context);  // warm-up: buffers grow to size
    for (auto _ : state) scene.Draw(context);
    const RenderStats& stats = context.renderer->Stats();
    state.counters["drawn"] = stats.instancesDrawn;
    state.counters["culled"] = stats.instancesCulled;
    state.counters["draw_calls"] = stats.drawCalls;
    scene.Release(*context.renderer);
}
// lod: 1 = four levels by distance, 0 = full detail only, 3 = the farthest level only (a floor).
BENCHMARK(BM_Soldiers)
    ->ArgNames({"soldiers", "lod"})
    ->Args({0, 1})
    ->Args({5000, 3})
    ->Args({5000, 1})
    ->Args({10000, 1})
    ->Args({5000, 0})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
