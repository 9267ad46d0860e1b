/*
 * Computes where layout groups put their children and how far a scroll view's content is shifted.
 * A group reads its own rect size, gathers its active children and hands PlaceChild a size and an
 * offset from the upper-left corner, which become anchors, size delta and anchored position.
 * ForceRebuildLayout walks down the tree and runs the enabled groups on the way. The scroll code
 * stores no position: it derives one from the world rects of viewport and content, and writes a
 * change back as the content's anchored position.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A child left out here takes up no cell and no spacing, so its siblings close the gap.
std::vector<RectTransform*> LayoutChildren(const RectTransform& self) {
    std::vector<RectTransform*> out;
    for (SceneObject* child : self.Host().Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto* rect = child->TryGetComponent<RectTransform>()) out.push_back(rect);
    }
    return out;
}

// Alignment factors: x 0 left .. 1 right, y 0 top .. 1 bottom.
glm::vec2 AlignFactor(TextAnchor a) {
    // Relies on the enum running row by row through a 3 by 3 grid: value 5 is column 2, row 1,
    // giving (1, 0.5).
    int i = int(a);
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

// Puts the child's upper-left corner at (left, top) below the parent's upper-left corner, size kept.
void PlaceChild(RectTransform& child, float left, float top, glm::vec2 size) {
    // Both anchors share one point, so the size delta is the whole size and does not stretch with
    // the parent.
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta(size);
    glm::vec2 p = child.Pivot();
    // The anchored position locates the pivot, with y growing upwards. Size 100 x 40, pivot (0.5,
    // 0.5), left 10 and top 20 give (60, -40).
    child.SetAnchoredPosition({left + p.x * size.x, -top - (1.0f - p.y) * size.y});
}

// One row (axis 0) or one column (axis 1) in sibling order, aligned as a block along the axis and
// each child on its own across it. Positions are (left, top) offsets inside the padding.
void ApplyLine(RectTransform& self, const LayoutGroup& group, float spacing, int axis) {
    std::vector<RectTransform*> children = LayoutChildren(self);
    if (children.empty()) return;
    const Padding& padding = group.padding;
    const int across = 1 - axis;
    const glm::vec2 lead(padding.left, padding.top);
    glm::vec2 inner = self.RectSize() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    float total = spacing * float(children.size() - 1);
    for (RectTransform* c : children) total += c->SizeDelta()[axis];
    glm::vec2 align = AlignFactor(group.childAlignment);
    // The free space is shared out by the alignment factor. Inner width 300 with children of 100
    // and 50 and spacing 10 leaves 140, so centring starts 70 past the padding. Children that need
    // more than the inner size make this negative and overflow.
    float along = lead[axis] + (inner[axis] - total) * align[axis];
    for (RectTransform* c : children) {
        glm::vec2 size = c->SizeDelta();
        glm::vec2 at;
        at[axis] = along;
        at[across] = lead[across] + (inner[across] - size[across]) * align[across];
        PlaceChild(*c, at.x, at.y, size);
        along += size[axis] + spacing;
    }
}

}  // namespace

void LayoutGroup::OnCreated() {
    // The rect has one slot for a group, so a group created later on the same object replaces the
    // earlier one in it.
    RequireRect(*this).layoutGroup = this;
}
void LayoutGroup::OnDestroyed() {
    UnlinkFromRect(*this, &RectTransform::layoutGroup);
}

void HorizontalLayoutGroup::Apply(RectTransform& self) {
    ApplyLine(self, *this, spacing, 0);
}

void VerticalLayoutGroup::Apply(RectTransform& self) {
    ApplyLine(self, *this, spacing, 1);
}

void GridLayoutGroup::Apply(RectTransform& self) {
    std::vector<RectTransform*> children = LayoutChildren(self);
    if (children.empty()) return;
    int n = int(children.size());
    int count = std::max(1, constraintCount);
    glm::vec2 inner = self.RectSize() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    int columns = 1;
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            columns = count;
            break;
        case GridConstraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need 3 columns.
            columns = (n + count - 1) / count;
            break;
        case GridConstraint::Flexible: {
            float step = cellSize.x + spacing.x;
            // One spacing is added because the last column has none after it: width 320, cells of
            // 100 and spacing 10 give 330 / 110 = 3 columns. A step of zero or less puts all
            // children in one row.
            columns = step > 0.0f ? int(std::floor((inner.x + spacing.x) / step)) : n;
            break;
        }
    }
    // Keeps the divisions below valid, and with fewer children than columns the block is aligned
    // by the cells really used. The early return guarantees n >= 1, which clamp needs.
    columns = std::clamp(columns, 1, n);
    int rows = (n + columns - 1) / columns;
    glm::vec2 block(float(columns) * cellSize.x + float(columns - 1) * spacing.x,
                    float(rows) * cellSize.y + float(rows - 1) * spacing.y);
    glm::vec2 align = AlignFactor(childAlignment);
    float left = padding.left + (inner.x - block.x) * align.x;
    float top = padding.top + (inner.y - block.y) * align.y;
    for (int i = 0; i < n; ++i) {
        int col = i % columns, row = i / columns;
        PlaceChild(*children[size_t(i)], left + float(col) * (cellSize.x + spacing.x),
                   top + float(row) * (cellSize.y + spacing.y), cellSize);
    }
}

void ForceRebuildLayout(RectTransform& rect) {
    // The parent goes first because a grid sets its children's sizes, which their own groups then
    // read. A disabled group is skipped, but the walk still goes below it.
    if (LayoutGroup* group = rect.Host().TryGetComponent<LayoutGroup>(); group && group->Enabled())
        group->Apply(rect);
    for (SceneObject* child : rect.Host().Children())
        if (auto* childRect = child->TryGetComponent<RectTransform>()) ForceRebuildLayout(*childRect);
}

// [SECTION] Scroll rect

void ScrollRect::OnCreated() {
    RequireRect(*this);
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    const RectTransform* c = content.Get();
    if (c == nullptr) return glm::vec2(0.0f);
    UiRect view = Host().GetComponent<RectTransform>().WorldRect();
    UiRect r = c->WorldRect();
    glm::vec2 out(0.0f);
    // The overhang is the range: a viewport at x 0 of width 200 and content at x -75 of width 500
    // give 75 / 300 = 0.25. Content that fits stays at 0, which also avoids dividing by zero.
    if (r.width > view.width) out.x = std::clamp((view.x - r.x) / (r.width - view.width), 0.0f, 1.0f);
    if (r.height > view.height) out.y = std::clamp((view.y - r.y) / (r.height - view.height), 0.0f, 1.0f);
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    RectTransform& self = Host().GetComponent<RectTransform>();
    UiRect view = self.WorldRect();
    UiRect r = c->WorldRect();
    glm::vec2 shift(0.0f);
    value = glm::clamp(value, glm::vec2(0.0f), glm::vec2(1.0f));
    // Inverse of NormalizedPosition: the content edge that value asks for, minus where it is now.
    // An axis on which the content fits is not moved.
    if (r.width > view.width) shift.x = (view.x - value.x * (r.width - view.width)) - r.x;
    if (r.height > view.height) shift.y = (view.y - value.y * (r.height - view.height)) - r.y;
    glm::vec2 scale = self.Frame().scale;
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    // World rects are measured after scaling, the anchored position before it, so the shift is
    // divided by the scale.
    c->SetAnchoredPosition(c->AnchoredPosition() + shift / scale);
}

void ScrollRect::Scroll(glm::vec2 delta) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    UiRect view = Host().GetComponent<RectTransform>().WorldRect();
    UiRect r = c->WorldRect();
    glm::vec2 t = NormalizedPosition();
    // Moving the content right shows more of its left side.
    if (horizontal && r.width > view.width) t.x -= delta.x / (r.width - view.width);
    // Dividing by the overhang turns pixels into a fraction: a delta of 30 over an overhang of 300
    // changes the position by 0.1. SetNormalizedPosition then clamps it, which stops the content
    // at its edges.
    if (vertical && r.height > view.height) t.y -= delta.y / (r.height - view.height);
    SetNormalizedPosition(t);
}

}  // namespace engine
