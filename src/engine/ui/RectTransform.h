#pragma once
// The rect of an interface element, kept as component data on its scene object.
// Interface space is pixels with the origin at the bottom-left (1 unit = 1 px), so screen points
// and interface points agree. Semantics:
//   anchorMin/anchorMax  fractions of the parent rect the corners are tied to
//   pivot                fraction of the own rect that the anchored position places
//   anchoredPosition     pivot offset from the anchor reference point (the pivot's place between the anchors)
//   sizeDelta            own size minus the distance between the anchors
//   offsetMin/offsetMax  lower-left and upper-right corners relative to their anchors
// Setting the size delta keeps the anchored position; setting offsetMin keeps offsetMax and the
// other way round. The host's local scale (x, y) scales the rect about its pivot; the host's local
// position and rotation are not used by the interface layout.
// The parent rect is the nearest ancestor's; a canvas in screen-space overlay always covers the screen.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;

// Interface rects are plain pixel rects (lower-left corner, then size).
using UiRect = Rect;

// Where a rect sits in interface space: its pivot, its scale, and its rect relative to the pivot in
// its own (unscaled) units.
struct RectFrame {
    glm::vec2 pivotWorld{0.0f};
    glm::vec2 scale{1.0f};
    UiRect local{};

    UiRect World() const;
};

class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    glm::vec2 Pivot() const { return pivot; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    glm::vec2 SizeDelta() const { return sizeDelta; }
    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }

    void SetAnchorMin(glm::vec2 value) { anchorMin = value; }
    void SetAnchorMax(glm::vec2 value) { anchorMax = value; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min, anchorMax = max; }
    void SetPivot(glm::vec2 value) { pivot = value; }
    void SetAnchoredPosition(glm::vec2 value) { anchoredPosition = value; }
    void SetSizeDelta(glm::vec2 value) { sizeDelta = value; }
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    // Anchors (0,0)-(1,1), offsets 0: covers the parent.
    void Stretch();

    // Computed now from the parent chain (layout groups apply in the layout pass).
    UiRect Rect() const;  // relative to the pivot, own units
    glm::vec2 RectSize() const { return Rect().Size(); }
    RectFrame Frame() const;
    UiRect WorldRect() const;  // interface pixels
    RectTransform* ParentRect() const;

    // Sibling order is the host's child order: it is the draw order and the reverse hit order.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // Raised by the layout pass when the rect's size changed since the pass before.
    Event<> onSizeChanged;

    // The interface components on the same object, filled as they are created.
    Canvas* canvas = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    Graphic* graphic = nullptr;
    LayoutGroup* layoutGroup = nullptr;

    // What the last layout pass found (interface pixels).
    UiRect laidOutRect{};
    glm::vec2 laidOutSize{0.0f};
    bool laidOut = false;

protected:
    void OnCreated() override;

private:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
};

// The child's frame inside its parent's frame (the layout pass and the fresh getters share it).
RectFrame ChildFrame(const RectFrame& parent, const RectTransform& child);
// The host's RectTransform, added when missing (interface components need one).
RectTransform& RequireRect(Component& component);
// The other half of RequireRect: when the host's rect still points at component through field
// (its canvas, group, graphic or layout group), that pointer is cleared.
// The host's RectTransform, or nullptr.
RectTransform* FindRect(Component& component);
template <typename T>
void UnlinkFromRect(Component& component, T* RectTransform::*field) {
    if (RectTransform* rect = FindRect(component); rect && rect->*field == &component) rect->*field = nullptr;
}

}  // namespace engine
