/*
 * Forwards destruction, child listing, layer and nearest-object calls to EngineExtension, and adds
 * component copying and get-or-add on top. The forceImmediate flags are passed down to
 * ObjectX::SafeDestroy, which ignores them, so both values behave alike.
 */
#pragma once
// Scene-object helpers of the older extension set, over the same scene members
// EngineExtension.h lists, plus object.template AddComponent<T>() returning T&.
#include <exception>
#include <typeinfo>

#include "engine/core/Log.h"
#include "foundation/utils/EngineExtension.h"

namespace CorvaneTools::Core::Extensions {

class ObjectX {
public:
    // forceImmediate has no effect: destruction is deferred to the end of the frame.
    template <typename T>
    static void SafeDestroy(T* object, bool forceImmediate = false) {
        (void)forceImmediate;
        Tinkerkit::EngineExtension::SafeDestroy(object);
    }
};

class ComponentX {
public:
    // Nothing when the two dynamic types differ; otherwise T's copy assignment
    // copies every field (the component base keeps its own identity on assignment).
    template <typename T, typename Base>
    static T* CopyFieldsOf(Base& target, const Base& source) {
        if (typeid(target) != typeid(source)) return nullptr;
        // T may be the shared dynamic type or a base of it; with a base, only T's part is
        // assigned. An unrelated T makes both casts null.
        T* t = dynamic_cast<T*>(&target);
        const T* s = dynamic_cast<const T*>(&source);
        if (!t || !s) return nullptr;
        try {
            *t = *s;
        } catch (const std::exception&) {
            // A throwing assignment is logged and goes no further. The caller still gets t, so a
            // non-null result does not prove that the copy completed.
            engine::Log::Error("GetCopyOf error");
        }
        return t;
    }
};

class SceneObjectX {
public:
    template <typename T, typename SceneObject>
    static T& GetOrAddComponent(SceneObject& object) {
        if (T* existing = object.template TryGetComponent<T>()) return *existing;
        return object.template AddComponent<T>();
    }

    // Adds a new component even when the object already has a T. The copy needs equal dynamic
    // types: if source is of a class derived from T, the new component comes back without its
    // fields copied.
    template <typename T, typename SceneObject>
    static T& CopyComponent(SceneObject& object, const T& source) {
        T& added = object.template AddComponent<T>();
        ComponentX::CopyFieldsOf<T>(added, source);
        return added;
    }

    // T must be named by the caller, as it cannot be deduced from the arguments.
    template <typename T, typename Range, typename Position>
    static T* FindClosestObjectsOfType(const Range& candidates, const glm::vec3& center, Position position) {
        return Tinkerkit::EngineExtension::FindClosest<T>(candidates, center, position);
    }

    template <typename SceneObject>
    static void SetLayer(SceneObject& object, int layer, bool recursively) {
        if (recursively) {
            Tinkerkit::EngineExtension::SetLayerRecursively(object, layer);
        } else {
            object.SetLayer(layer);
        }
    }
};

class TransformX {
public:
    template <typename Node>
    static auto GetOnlyChildren(Node& container) {
        return Tinkerkit::EngineExtension::GetOnlyChildren(container);
    }
    template <typename T, typename Node>
    static std::vector<T*> GetOnlyChildrenOfType(Node& container) {
        return Tinkerkit::EngineExtension::GetOnlyChildrenOfType<T>(container);
    }
    template <typename Node>
    static void SafeDestroyChildren(Node& container, bool forceImmediate = false) {
        // The children are gathered into a vector before the first Destroy, so the loop does not
        // walk the container's own child list.
        for (auto* child : GetOnlyChildren(container)) ObjectX::SafeDestroy(child, forceImmediate);
    }
    template <typename T, typename Node>
    static void SafeDestroyChildrenOfType(Node& container, bool forceImmediate = false) {
        // Destroys the whole child object that holds the T, not just the component. Only direct
        // children are looked at.
        for (T* t : GetOnlyChildrenOfType<T>(container)) ObjectX::SafeDestroy(&t->SceneObject(), forceImmediate);
    }
};

}  // namespace CorvaneTools::Core::Extensions
