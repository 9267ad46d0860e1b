#pragma once
// Layout groups place their active children (those with a RectTransform) inside their own rect,
// minus the padding, in sibling order, each child keeping its size delta as its size (the grid
// gives every child the cell size). They run in the layout pass before their children lay out,
// and at once through ForceRebuild. Children are anchored to the upper-left corner.
// ScrollRect moves its content inside its own rect (the viewport).
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Component {
public:
    Padding padding{};
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Places the children now.
    virtual void Apply(RectTransform& self) = 0;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    void Apply(RectTransform& self) override;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    void Apply(RectTransform& self) override;
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Rows from the top, left to right.
class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  // >= 1
    void Apply(RectTransform& self) override;
};

// Runs the layout groups of rect and of everything below it now, top-down.
void ForceRebuildLayout(RectTransform& rect);

class ScrollRect : public Component {
public:
    Ref<RectTransform> content;  // a child of this object
    bool horizontal = true;
    bool vertical = true;

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge; 0 when the content fits.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    // Moves the content by a pointer delta (interface pixels), kept inside the bounds.
    void Scroll(glm::vec2 delta);

protected:
    void OnCreated() override;
};

}  // namespace engine
