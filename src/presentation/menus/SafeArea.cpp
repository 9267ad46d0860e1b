/*
 * Converts the screen's safe area into the offsets of one rect. Creation, a size change and a new
 * banner height only raise a flag; the late frame lowers it, recomputes once however many causes
 * there were, and raises the shared event. The static list lets one banner call reach the enabled
 * instances.
 */
#include "presentation/menus/SafeArea.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"

namespace CorvaneTools::Menus::Utils {

std::vector<SafeArea*> SafeArea::safeAreas;
float SafeArea::adsHeight = 0.0f;
engine::Event<> SafeArea::OnSafeAreaChanged;

void SafeArea::AdsHeightChanged(float height) {
    adsHeight = height;
    for (SafeArea* area : safeAreas) area->updateRectThisFrame = true;
}

void SafeArea::OnCreated() {
    updateRectThisFrame = true;
    engine::RectTransform& rect = engine::RequireRect(*this);
    observed = rect;
    sizeChanged = engine::Subscribe(rect.onSizeChanged, [this] { updateRectThisFrame = true; });
}

void SafeArea::OnEnabled() {
    safeAreas.push_back(this);
}
void SafeArea::OnDisabled() {
    std::erase(safeAreas, this);
}

void SafeArea::OnDestroyed() {
    destroyed = true;
    // Destroyed alone: unsubscribe. With its object: the rect's event dies too.
    if (observed.Get() != nullptr)
        sizeChanged.Reset();
    else
        sizeChanged.Release();
}

void SafeArea::OnLateFrame() {
    if (!updateRectThisFrame) return;
    // Lowered before the work: if the new offsets change the rect's size, the flag raised by that
    // is kept for a later late frame.
    updateRectThisFrame = false;
    Recompute();
    OnSafeAreaChanged.Invoke();
}

void SafeArea::Recompute() {
    if (destroyed) return;
    // Looked up again on each call until both references are found.
    if (!rectTransform || !rectTransformParent) {
        rectTransform = Host().TryGetComponent<engine::RectTransform>();
        rectTransformParent = rectTransform ? rectTransform->ParentRect() : nullptr;
    }
    engine::RectTransform* rect = rectTransform.Get();
    engine::RectTransform* parent = rectTransformParent.Get();
    if (rect == nullptr || parent == nullptr) return;
    glm::vec2 parentSize = parent->RectSize();
    engine::ScreenRect safe = engine::Screen::SafeArea();
    if (usingAdsHeight) {
        // With y 0, height 2000 and a banner of 150, the area becomes y 150 and height 1850; its
        // top stays at 2000.
        safe.height -= adsHeight;
        safe.y += adsHeight;
    }
    // At least 1, to avoid dividing by zero.
    float ws = float(std::max(1, engine::Screen::Width()));
    float hs = float(std::max(1, engine::Screen::Height()));
    glm::vec2 lowerLeft(parentSize.x * safe.x / ws, parentSize.y * safe.y / hs);
    glm::vec2 size(parentSize.x * safe.width / ws, parentSize.y * safe.height / hs);
    // Both corners set directly: setting the size delta after the lower-left offset would move a
    // rect whose pivot is not at its lower-left corner.
    rect->SetOffsetMin(lowerLeft);
    // The upper offset counts from the parent's far corner: with a parent 1000 wide, left 50 and
    // width 900 give -50.
    rect->SetOffsetMax(lowerLeft + size - parentSize);
}

}  // namespace CorvaneTools::Menus::Utils
