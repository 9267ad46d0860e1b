/*
 * Works out where an interface rect lies from its anchors, pivot, anchored position and size
 * delta. Frame() climbs from rect to parent rect until it meets an enabled canvas or runs out of
 * parents, takes a starting frame from RootFrame, and applies ChildFrame at each level on the way
 * back down. Nothing is cached here, so a getter reflects the fields as they are now and costs
 * more the deeper the rect sits. Offsets are not stored: their setters rewrite sizeDelta and
 * anchoredPosition.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

UiRect RectFrame::World() const {
    glm::vec2 a = pivotWorld + scale * local.Min();
    glm::vec2 b = pivotWorld + scale * local.Max();
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);  // a negative scale mirrors
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Shrinking the size by delta and moving the pivot by delta * (1 - pivot) cancel out at the
// upper-right corner. With pivot 0.5, size 100 and position 0, going from -50 to -30 gives size 80
// and position 10, and OffsetMax stays 50.
void RectTransform::SetOffsetMin(glm::vec2 value) {
    glm::vec2 delta = value - OffsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (glm::vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    glm::vec2 delta = value - OffsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * pivot;
}

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

RectTransform* RectTransform::ParentRect() const {
    for (SceneObject* at = Host().Parent(); at != nullptr; at = at->Parent())
        if (auto* rect = at->TryGetComponent<RectTransform>()) return rect;
    return nullptr;
}

namespace {

// A rect without a parent rect sits in a zero-size rect at the origin; an overlay canvas covers
// the screen.
RectFrame RootFrame(const RectTransform& rect) {
    // The canvas field may still be empty while components are being created, hence the lookup on
    // the host.
    const Canvas* canvas = rect.canvas ? rect.canvas : rect.Host().TryGetComponent<Canvas>();
    if (canvas != nullptr && canvas->Enabled() && canvas->IsOverlay()) {
        glm::vec2 screen(float(Screen::Width()), float(Screen::Height()));
        RectFrame f;
        // Anchors, size delta and local scale play no part here: the frame keeps scale 1 and its
        // lower-left corner lands on (0, 0).
        f.pivotWorld = rect.Pivot() * screen;
        f.local = {-rect.Pivot().x * screen.x, -rect.Pivot().y * screen.y, screen.x, screen.y};
        return f;
    }
    return ChildFrame(RectFrame{}, rect);
}

// An enabled canvas of either kind ends the climb even below other rects; a disabled one is laid
// out like an ordinary child.
bool IsRoot(const RectTransform& rect) {
    const Canvas* canvas = rect.canvas ? rect.canvas : rect.Host().TryGetComponent<Canvas>();
    return canvas != nullptr && canvas->Enabled();
}

}  // namespace

RectFrame ChildFrame(const RectFrame& parent, const RectTransform& child) {
    const UiRect& p = parent.local;
    glm::vec2 aMin = p.Min() + child.AnchorMin() * p.Size();
    glm::vec2 aMax = p.Min() + child.AnchorMax() * p.Size();
    glm::vec2 size = (aMax - aMin) + child.SizeDelta();
    // The anchored position counts from the pivot's place between the anchors. In a parent 200
    // wide with pivot 0.5, anchors 0 and 1 lie at -100 and 100; size delta -20 then gives width
    // 180 with the pivot at 0.
    glm::vec2 pivotLocal = aMin + (aMax - aMin) * child.Pivot() + child.AnchoredPosition();
    glm::vec3 s = child.Host().LocalScale();
    RectFrame f;
    // The offset takes the parent's scale but not the child's own, so scaling a child leaves its
    // pivot in place.
    f.pivotWorld = parent.pivotWorld + parent.scale * pivotLocal;
    f.scale = parent.scale * glm::vec2(s.x, s.y);
    f.local = {-child.Pivot().x * size.x, -child.Pivot().y * size.y, size.x, size.y};
    return f;
}

RectFrame RectTransform::Frame() const {
    if (IsRoot(*this)) return RootFrame(*this);
    RectTransform* parentRect = ParentRect();
    if (parentRect == nullptr) return RootFrame(*this);
    return ChildFrame(parentRect->Frame(), *this);
}

UiRect RectTransform::Rect() const {
    return Frame().local;
}
UiRect RectTransform::WorldRect() const {
    return Frame().World();
}

int RectTransform::SiblingIndex() const {
    return Host().SiblingIndex();
}
void RectTransform::SetSiblingIndex(int index) {
    Host().SetSiblingIndex(index);
}
void RectTransform::SetAsFirstSibling() {
    Host().SetSiblingIndex(0);
}
void RectTransform::SetAsLastSibling() {
    SceneObject* parent = Host().Parent();
    // The child count includes this host, so the last index is one less.
    Host().SetSiblingIndex(parent ? int(parent->ChildCount()) - 1 : 0);
}

void RectTransform::OnCreated() {
    // Interface components created before this one find it through these fields.
    SceneObject& host = Host();
    if (!canvas) canvas = host.TryGetComponent<Canvas>();
    if (!canvasGroup) canvasGroup = host.TryGetComponent<CanvasGroup>();
}

RectTransform& RequireRect(Component& component) {
    if (RectTransform* rect = FindRect(component)) return *rect;
    return component.Host().AddComponent<RectTransform>();
}

RectTransform* FindRect(Component& component) {
    return component.Host().TryGetComponent<RectTransform>();
}

}  // namespace engine
