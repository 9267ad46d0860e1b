#pragma once
// A static pool keyed by object template: hands out inactive copies, takes them back, grows without
// limit. Pools, folders and free copies live for the whole run on one host kept across loads.
// A delayed return is one pending return per object: an immediate return or a new hand-out of the
// object cancels it, so a late timer never takes a copy from its next user.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "foundation/pool/ObjectTemplate.h"
#include "foundation/pool/PoolStore.h"

namespace CorvaneTools::Stockpile {

class Stockpile : public engine::Component {
public:
    // The host: the first Stockpile in the loaded scenes, else a new "Stockpile (Singleton)"; kept.
    static Stockpile& Instance();

    static void CreatePool(const TemplateRef& source) { Store().CreatePool(source); }
    // Only for a template without a pool: the pool and size free copies. An existing pool is left as is.
    static void SetPoolSize(const TemplateRef& source, int size) { Store().SetPoolSize(source, size); }
    static engine::SceneObject* InstantiateSceneObject(const TemplateRef& source) {
        return Store().InstantiateSceneObject(source);
    }

    // A copy placed and activated; T is the component the caller wants from it (SceneObject: the object).
    // Without position and rotation: the template's own; without parent: the scene root.
    template <class T = engine::SceneObject>
    static T* Instantiate(const TemplateRef& source, engine::SceneObject* parent = nullptr) {
        return As<T>(Store().Take(source, nullptr, nullptr, parent));
    }
    template <class T = engine::SceneObject>
    static T* Instantiate(const TemplateRef& source, const glm::vec3& position, const glm::quat& rotation,
                          engine::SceneObject* parent = nullptr) {
        return As<T>(Store().Take(source, &position, &rotation, parent));
    }

    // Back to its pool. An object no pool holds in use is logged and destroyed outright.
    static void Destroy(engine::SceneObject* obj);
    static void Destroy(engine::Component* component) { Destroy(component ? &component->Host() : nullptr); }
    // The same after t seconds of game time.
    static void Destroy(engine::SceneObject* obj, float t);
    static void Destroy(engine::Component* component, float t) {
        Destroy(component ? &component->Host() : nullptr, t);
    }

    static void ClearPool(const TemplateRef& source) { Store().Clear(source.get()); }
    static void ClearAllPools() { Store().ClearAll(); }

    static pool_detail::PoolStore& Store();

private:
    template <class T>
    static T* As(engine::SceneObject* obj) {
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            return obj;
        else
            return obj ? obj->TryGetComponent<T>() : nullptr;
    }
};

}  // namespace CorvaneTools::Stockpile

namespace CorvaneTools::Core::DesignPatterns {

// The older twin of Stockpile, with no user: a missing object is refused with an error rather than
// destroyed, and clearing is called Release.
class ObjectPooler : public engine::Component {
public:
    static ObjectPooler& Instance();

    static void CreatePool(const TemplateRef& source) { Store().CreatePool(source); }
    static void SetPoolSize(const TemplateRef& source, int size) { Store().SetPoolSize(source, size); }
    static engine::SceneObject* InstantiateSceneObject(const TemplateRef& source) {
        return Store().InstantiateSceneObject(source);
    }
    static engine::SceneObject* Instantiate(const TemplateRef& source,
                                            engine::SceneObject* parent = nullptr) {
        return Store().Take(source, nullptr, nullptr, parent);
    }
    static engine::SceneObject* Instantiate(const TemplateRef& source, const glm::vec3& position,
                                            const glm::quat& rotation,
                                            engine::SceneObject* parent = nullptr) {
        return Store().Take(source, &position, &rotation, parent);
    }
    static void Destroy(engine::SceneObject* obj);
    static void Destroy(engine::SceneObject* obj, float t);
    static void ReleasePoolObjects(const TemplateRef& source) { Store().Clear(source.get()); }
    static void ReleaseAllPoolsObjects() { Store().ClearAll(); }

    static pool_detail::PoolStore& Store();
};

}  // namespace CorvaneTools::Core::DesignPatterns
