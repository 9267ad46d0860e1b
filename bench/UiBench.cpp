// Layout pass and hit testing of an interface tree of 2,000 elements: 40 panels with a grid of
// 49 images each, under one overlay canvas.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

// Builds one static interface tree and times layout, hit testing, raycasting and draw list
// collection on it. Each benchmark builds the tree before its timed loop and resets the runtime
// after it, so neither cost is measured. The tree does not change between iterations.
void BuildTree() {
    engine::Runtime::ResetForTests();
    engine::Screen::SetVirtual(1080, 1920);
    engine::SceneObject& root = engine::SceneObject::Create("Canvas");
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::GraphicRaycaster>();
    for (int p = 0; p < 40; ++p) {
        engine::SceneObject& panel = engine::SceneObject::Create("Panel" + std::to_string(p), root);
        auto& rect = panel.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({270, 192});
        // Four columns of 270 and ten rows of 192 fill the 1080 x 1920 screen exactly; panel 5
        // lands at (270, 192).
        rect.SetAnchoredPosition({float(p % 4) * 270.0f, float(p / 4) * 192.0f});
        panel.AddComponent<engine::Image>();
        auto& grid = panel.AddComponent<engine::GridLayoutGroup>();
        grid.cellSize = {36, 26};
        grid.constraint = engine::GridConstraint::FixedColumnCount;
        // Seven columns of 36 take 252 of the panel's 270, and seven rows of 26 take 182 of its
        // 192.
        grid.constraintCount = 7;
        for (int i = 0; i < 49; ++i) {
            engine::SceneObject& cell = engine::SceneObject::Create("Cell" + std::to_string(i), panel);
            cell.AddComponent<engine::RectTransform>();
            cell.AddComponent<engine::Image>();
            // The first cell of each run of seven gets a button: 7 per panel, 280 in all.
            if (i % 7 == 0) cell.AddComponent<engine::Button>();
        }
    }
}

void BM_LayoutAndHitTest2000(benchmark::State& state) {
    BuildTree();
    for (auto _ : state) {
        engine::Interface::UpdateLayout();
        // Ten points on a diagonal, from (53, 37) to (962, 1666), so one iteration is a layout
        // plus ten lookups.
        for (int i = 0; i < 10; ++i)
            benchmark::DoNotOptimize(
                engine::Interface::SelectableAt({53.0f + 101.0f * float(i), 37.0f + 181.0f * float(i)}));
    }
    // Read before the reset below, while the tree still exists.
    state.counters["elements"] = double(engine::Interface::LaidOutElementCount());
    engine::Runtime::ResetForTests();
}
BENCHMARK(BM_LayoutAndHitTest2000)->Unit(benchmark::kMicrosecond);

void BM_Layout2000(benchmark::State& state) {
    BuildTree();
    for (auto _ : state) engine::Interface::UpdateLayout();
    engine::Runtime::ResetForTests();
}
BENCHMARK(BM_Layout2000)->Unit(benchmark::kMicrosecond);

void BM_Raycast2000(benchmark::State& state) {
    BuildTree();
    // Laid out once, outside the loop, so that only the raycast is timed.
    engine::Interface::UpdateLayout();
    // The point falls in column 3, row 9, which is panel 39, the last one created.
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Interface::Raycast({1000.0f, 1900.0f}));  // near the last drawn
    engine::Runtime::ResetForTests();
}
BENCHMARK(BM_Raycast2000)->Unit(benchmark::kMicrosecond);

void BM_DrawList2000(benchmark::State& state) {
    BuildTree();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Interface::CollectDrawList());
    engine::Runtime::ResetForTests();
}
BENCHMARK(BM_DrawList2000)->Unit(benchmark::kMicrosecond);

}  // namespace
