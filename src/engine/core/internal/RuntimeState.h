#pragma once
// The whole-process state of scene objects, components and scenes.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/internal/SlotTable.h"

namespace engine::detail {

struct PendingDestroy {
    Ref<SceneObject> object;
    Ref<Component> component;
};

struct NamedHook {
    std::string name;
    std::function<void()> hook;
};

struct RuntimeState {
    SlotTable<std::unique_ptr<SceneObject>> objects;
    SlotTable<Component*> components;  // owned by their host objects
    // Creation order, the order of callbacks and look-ups. Destroyed entries become null
    // and are squeezed out at the end of the frame.
    std::vector<SceneObject*> objectOrder;
    std::vector<Component*> componentOrder;
    bool orderHasHoles = false;

    std::vector<Ref<Component>> firstFrameQueue;
    std::vector<Ref<Component>> firstFrameScratch;
    std::vector<PendingDestroy> pendingDestroys;

    std::vector<SceneObject*> sceneRoots;
    std::vector<SceneObject*> keptRoots;
    int activeSceneIndex = -1;
    std::string activeSceneName;
    bool buildingScene = false;
    std::vector<Ref<Component>> addedWhileBuilding;

    std::vector<SceneBuildEntry> buildList;
    std::deque<std::shared_ptr<SceneLoadOperation>> loads;
    int asyncLoadFrames = 3;
    std::vector<NamedHook> beforeFirstScene;
    bool beforeFirstSceneRan = false;

    bool quitting = false;
};

RuntimeState& State();

inline std::vector<SceneObject*>& RootsOf(bool kept) {
    return kept ? State().keptRoots : State().sceneRoots;
}

}  // namespace engine::detail
