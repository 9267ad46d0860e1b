#pragma once
// Engine-internal access to the lifecycle state of objects and components, and the
// per-frame entry points the frame loop calls. Game code never includes this.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::detail {

struct RuntimeAccess {
    static std::uint32_t& RoutineCount(Component& component) { return component.routineCount; }
    static SceneObject* HostOf(const Component& component) { return component.host; }
    static bool HostActive(const Component& component) {
        return component.host != nullptr && component.host->activeInHierarchy && !component.tearingDown &&
               !component.host->tearingDown;
    }
    static bool Gone(const Component& component) {
        return component.tearingDown || component.host == nullptr || component.host->tearingDown;
    }
    static bool Gone(const SceneObject& object) { return object.tearingDown; }
    static bool Created(const Component& component) { return component.created; }

    static void SetOrderIndex(Component& component, std::uint32_t index) { component.orderIndex = index; }
    static void SetOrderIndex(SceneObject& object, std::uint32_t index) { object.orderIndex = index; }

    // Implemented in Runtime.cpp.
    static void Attach(SceneObject& host, std::unique_ptr<Component> component);
    static void Refresh(Component& component);
    static void CreateIfReady(Component& component);
    static void HierarchyChanged(SceneObject& top);
    static void DestroyNow(SceneObject& object);
    static void DestroyNow(Component& component);
    static void RequestDestroy(SceneObject& object);
    static void RequestDestroy(Component& component);
    static void Keep(SceneObject& object);
    static void SetKept(SceneObject& object, bool kept);
    static void RunFirstFrameAndFrame();
    static void RunLateFrame();
    static void RunPhysicsStep();
    static void RunQuit();
    // The callback on every live, started component in creation order (Runtime.cpp only).
    template <void (Component::*Callback)()>
    static void ForEachStarted();
};

// The frame loop's built-in work, in Runtime.cpp.
void RunFirstFrameAndFrameCallbacks();
void RunLateFrameCallbacks();
void RunPhysicsStepCallbacks();
void RunEndOfFrame();

}  // namespace engine::detail
