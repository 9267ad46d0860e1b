#pragma once
// Look-ups over the loaded scene and the kept objects, in creation order.
// "Active" means the host object is active in the hierarchy (the component's own
// enabled flag does not matter). All of them may answer nothing.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

struct FindOptions {
    bool includeInactive = false;
};

namespace detail {
const std::vector<Component*>& ComponentOrder();  // may hold nulls for destroyed entries
bool IsFindable(const Component& component, bool includeInactive);
}  // namespace detail

template <typename T>
T* FindFirst(FindOptions options = {}) {
    for (Component* component : detail::ComponentOrder()) {
        if (component == nullptr || !detail::IsFindable(*component, options.includeInactive)) continue;
        if (T* found = dynamic_cast<T*>(component)) return found;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> FindAll(FindOptions options = {}) {
    std::vector<T*> result;
    for (Component* component : detail::ComponentOrder()) {
        if (component == nullptr || !detail::IsFindable(*component, options.includeInactive)) continue;
        if (T* found = dynamic_cast<T*>(component)) result.push_back(found);
    }
    return result;
}

SceneObject* FindByName(std::string_view name, FindOptions options = {});
SceneObject* FindWithTag(std::string_view tag, FindOptions options = {});
std::vector<SceneObject*> FindAllWithTag(std::string_view tag, FindOptions options = {});
// Root objects of the loaded scene, then the kept ones, each in order.
std::vector<SceneObject*> RootObjects();

}  // namespace engine
