#pragma once
// Canvases start a drawing and hit-testing root; canvas groups fade and gate a subtree.
// Every canvas, nested ones too, is its own root: it draws and is hit in the order of its sorting
// order (ties in the order the canvases were found, which is creation order), its elements in
// depth-first sibling order. A nested canvas still inherits the canvas groups above it.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, WorldSpace = 1 };

class Canvas : public Component {
public:
    // Overlay canvases cover the screen (their rect is set to it by every layout pass) and are hit
    // tested when they carry a GraphicRaycaster. World-space canvases (gauges over enemies) lay
    // out in their own units around the host's pivot; the renderer places them with the host's
    // world matrix, and they take no touches.
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher draws later and is hit first; may change at any time

    bool IsOverlay() const { return renderMode == CanvasRenderMode::ScreenSpaceOverlay; }

    // Every created canvas, in creation order (active or not).
    static std::vector<Canvas*>& All();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

// Multiplies the alpha of everything below it; interactable false disables the selectables below;
// blocksRaycasts false lets touches through everything below.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

// Marks a canvas as one the graphic raycast tests.
class GraphicRaycaster : public Component {};

// Alpha, interactable and blocks-raycasts of an object as the canvas groups above it say.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const SceneObject& object);

}  // namespace engine
