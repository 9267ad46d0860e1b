/*
 * Keeps the list of created canvases and the pointers on RectTransform through which layout
 * reaches a canvas or group without a component search, and folds the groups above an object into
 * one state.
 */
#include "engine/ui/Canvas.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<Canvas*>& Canvas::All() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void Canvas::OnCreated() {
    RequireRect(*this).canvas = this;
    All().push_back(this);
}

void Canvas::OnDestroyed() {
    UnlinkFromRect(*this, &RectTransform::canvas);
    std::erase(All(), this);
}
void CanvasGroup::OnCreated() {
    RequireRect(*this).canvasGroup = this;
}
void CanvasGroup::OnDestroyed() {
    UnlinkFromRect(*this, &RectTransform::canvasGroup);
}

GroupState GroupStateOf(const SceneObject& object) {
    GroupState state;
    // The object's own groups count too; nested alphas 0.5 and 0.5 give 0.25. A group ignoring its
    // parents is applied before the walk stops.
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        for (CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            if (group->ignoreParentGroups) return state;
        }
    }
    return state;
}

}  // namespace engine
