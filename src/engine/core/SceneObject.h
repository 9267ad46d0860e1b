#pragma once
// A named thing in a scene: tag, layer, active flag, a transform in a hierarchy and
// components. Objects are owned by the runtime; hold them through Ref<SceneObject>.
// Transform: local pose (position, rotation, scale) relative to the parent; world values
// are composed on demand. Forward is +Z, up +Y, right +X.
// Verbs: GetComponent<T> requires the component (asserts), TryGetComponent<T> and the
// other Try... look-ups answer nullptr. Destroyed-but-pending components are still found.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

namespace detail {
struct RuntimeAccess;
}

class SceneObject {
public:
    // Created active, in the loaded scene (or in the scene being built), at the origin.
    static SceneObject& Create(std::string name = "SceneObject");
    // Created as the last child of parent, with an identity local pose.
    static SceneObject& Create(std::string name, SceneObject& parent);

    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value);  // 0..31; other values are refused with a warning

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    // Destroy was called on it or an ancestor; it goes at the end of the frame.
    bool IsDestroying() const;
    bool IsKeptAcrossLoads() const { return kept; }

    // [SECTION] Hierarchy
    SceneObject* Parent() const { return parent; }
    SceneObject& Root();
    // Keeps the world pose by default. A parent inside this object's own subtree is refused.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    const std::vector<SceneObject*>& Children() const { return children; }
    std::size_t ChildCount() const { return children.size(); }
    SceneObject& Child(std::size_t index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);                           // clamped to the sibling range
    bool IsChildOf(const SceneObject& ancestor) const;         // true for itself too
    SceneObject* FindChild(std::string_view childName) const;  // direct children only

    // [SECTION] Transform
    const glm::vec3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& value) { localPosition = value; }
    const glm::quat& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& value) { localRotation = glm::normalize(value); }
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& value) { localScale = value; }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);
    glm::vec3 LossyScale() const;  // component-wise product up the chain (exact without skew)

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;  // rotation only
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    glm::vec3 TransformVector(const glm::vec3& local) const;  // rotation and scale
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    void Translate(const glm::vec3& worldDelta);
    // Turns forward toward the target point; does nothing when the target is here.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // [SECTION] Components
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    template <typename T>
    T* TryGetComponent() const {
        for (const auto& component : components)
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        return nullptr;
    }

    template <typename T>
    T& GetComponent() const {
        T* found = TryGetComponent<T>();
        ENGINE_ASSERT(found != nullptr, "GetComponent: the object has no component of that type");
        return *found;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : components)
            if (T* found = dynamic_cast<T*>(component.get())) result.push_back(found);
        return result;
    }

    // Self first, then the children depth-first in sibling order. Inactive objects are
    // skipped unless asked for.
    template <typename T>
    T* TryGetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* found = TryGetComponent<T>()) return found;
        for (SceneObject* child : children)
            if (T* found = child->TryGetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }

    // Self first, then each parent up to the root.
    template <typename T>
    T* TryGetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* at = this; at != nullptr; at = at->parent) {
            if (!includeInactive && !at->activeInHierarchy) continue;
            if (T* found = at->TryGetComponent<T>()) return found;
        }
        return nullptr;
    }

    std::size_t ComponentCount() const { return components.size(); }
    Component& ComponentAt(std::size_t index) const { return *components.at(index); }

    std::uint32_t HandleSlot() const { return slot; }
    std::uint32_t HandleGeneration() const { return generation; }

private:
    friend struct detail::RuntimeAccess;
    explicit SceneObject(std::string objectName);
    void Attach(std::unique_ptr<Component> component);  // forwards to the runtime

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (const auto& component : components)
            if (T* found = dynamic_cast<T*>(component.get())) out.push_back(found);
        for (SceneObject* child : children) child->CollectInChildren(out, includeInactive);
    }

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool kept = false;
    bool destroyRequested = false;
    bool tearingDown = false;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    std::uint32_t orderIndex = 0;

    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace engine
