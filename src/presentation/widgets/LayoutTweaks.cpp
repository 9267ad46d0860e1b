/*
 * Sizes grid cells from the width of the tweaker's own rectangle, and sizes a rectangle from its
 * label's character count. Both put off measuring at enable: the grid until the frame after a
 * layout update, the label for 0.02 seconds. A Refresh that arrives while the object is inactive
 * is left for OnEnabled to carry out.
 */
#include "presentation/widgets/LayoutTweaks.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/StringExtension.h"

// [SECTION] GridLayoutTweaker

void GridLayoutTweaker::OnEnabled() {
    if (refreshWhenEnabled) Refresh(true);
}

void GridLayoutTweaker::Refresh(bool waitOneFrame) {
    if (!Host().ActiveInHierarchy()) {
        refreshWhenEnabled = true;
        return;
    }
    if (waitOneFrame)
        StartRoutine(RefreshNextFrame());
    else
        Tweak();
}

engine::Routine GridLayoutTweaker::RefreshNextFrame() {
    engine::Interface::UpdateLayout();
    co_await engine::NextFrame{};
    Tweak();
}

void GridLayoutTweaker::Tweak() {
    auto* rect = Host().TryGetComponent<engine::RectTransform>();
    const float width = rect ? rect->RectSize().x : 0.0f;
    engine::Log::Info("total width = " + Tinkerkit::detail::DefaultFloatText(width));
    if (engine::GridLayoutGroup* g = grid.Get()) {
        const int count = std::max(1, g->constraintCount);
        // With a width of 340, three columns, spacing 10 and padding 10 on both sides, a cell is
        // (340 - 20 - 20) / 3 = 100 wide. A ratio of 2 makes it 50 high; a ratio of 0 gives square
        // cells.
        const float cell =
            (width - g->spacing.x * static_cast<float>(count - 1) - g->padding.left - g->padding.right) /
            static_cast<float>(count);
        g->cellSize = {cell, itemSizeRatio != 0.0f ? cell / itemSizeRatio : cell};
    }
    // The callback is taken out before it runs, so one that it stores in AtTweakEnd itself
    // survives for the next Tweak.
    if (std::function<void()> done = std::exchange(AtTweakEnd, {})) done();
}

// [SECTION] WidthFromTextFitter

namespace Tinkerkit::UI {

void WidthFromTextFitter::OnEnabled() { StartRoutine(FitSoon()); }

engine::Routine WidthFromTextFitter::FitSoon() {
    co_await engine::WaitSeconds{0.02};
    Fit();
}

void WidthFromTextFitter::Fit() {
    auto* rect = Host().TryGetComponent<engine::RectTransform>();
    engine::Text* label = text.Get();
    if (rect == nullptr || label == nullptr) return;
    const float width = marginLeft + letterWidth * static_cast<float>(label->RenderedCharacterCount()) + marginRight;
    // The size delta is the size for a rect whose anchors meet; stretched anchors add their span.
    const float span = rect->RectSize().x - rect->SizeDelta().x;
    // A rect 200 wide with a delta of -20 has a span of 220, so a wanted width of 100 needs a
    // delta of -120.
    rect->SetSizeDelta({width - span, rect->SizeDelta().y});
}

}  // namespace Tinkerkit::UI
