#pragma once
// Scene helpers. They are templates over the scene types, written against these
// members (the scene-object core provides them):
//   object.Destroy()                       deferred destruction of an object or component
//   node.ChildCount(), node.GetChild(i)    direct children in order (GetChild returns a reference)
//   node.SetLayer(layer)                   the layer of that one object
//   node.template TryGetComponent<T>()     T* or nullptr
//   component.SceneObject()                the component's object, for destroying it whole
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <type_traits>
#include <vector>

namespace Tinkerkit {

class EngineExtension {
public:
    // Destruction in our engine is always deferred to the end of the frame, so
    // there is no immediate case to pick.
    template <typename T>
    static void SafeDestroy(T* object) {
        if (object) object->Destroy();
    }

    template <typename Node>
    static auto GetOnlyChildren(Node& container) {
        using Child = std::remove_reference_t<decltype(container.GetChild(0))>;
        std::vector<Child*> children;
        int count = container.ChildCount();
        children.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
        for (int i = 0; i < count; ++i) children.push_back(std::addressof(container.GetChild(i)));
        return children;
    }

    template <typename T, typename Node>
    static std::vector<T*> GetOnlyChildrenOfType(Node& container) {
        std::vector<T*> found;
        for (auto* child : GetOnlyChildren(container)) {
            if (T* t = child->template TryGetComponent<T>()) found.push_back(t);
        }
        return found;
    }

    template <typename Node>
    static void SafeDestroyChildren(Node& container) {
        for (auto* child : GetOnlyChildren(container)) SafeDestroy(child);
    }

    template <typename T, typename Node>
    static void SafeDestroyChildrenOfType(Node& container) {
        for (T* t : GetOnlyChildrenOfType<T>(container)) SafeDestroy(&t->SceneObject());
    }

    // Depth first: the target, then each child's whole subtree in order.
    template <typename Node>
    static void SetLayerRecursively(Node& target, int layer) {
        target.SetLayer(layer);
        int count = target.ChildCount();
        for (int i = 0; i < count; ++i) SetLayerRecursively(target.GetChild(i), layer);
    }

    // Among the candidates (the scene's active T components, as its query gives them),
    // the one nearest to center; the first wins a tie; nullptr when there is none.
    // position(const T&) gives a candidate's world position.
    template <typename T, typename Range, typename Position>
    static T* FindClosest(const Range& candidates, const glm::vec3& center, Position position) {
        T* best = nullptr;
        float bestDistance = 0.0f;
        for (T* candidate : candidates) {
            if (!candidate) continue;
            glm::vec3 d = position(*candidate) - center;
            float distance = glm::dot(d, d);
            if (!best || distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
        }
        return best;
    }
};

}  // namespace Tinkerkit
