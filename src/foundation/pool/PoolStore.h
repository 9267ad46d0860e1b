#pragma once
// The machinery shared by the static template pools (Stockpile and its older twin): per template a
// first-in first-out queue of free copies, the list of copies in use and a folder under the host,
// plus at most one pending delayed return per object. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "foundation/pool/ObjectTemplate.h"

namespace pool_detail {

class PoolStore {
public:
    // host: the component that holds the folders and runs the delayed returns (created on demand).
    explicit PoolStore(std::function<engine::Component&()> host) : host(std::move(host)) {}

    void CreatePool(const TemplateRef& source);
    bool HasPool(const ObjectTemplate* source) const { return Find(source) != nullptr; }
    void SetPoolSize(const TemplateRef& source, int size);
    engine::SceneObject* InstantiateSceneObject(const TemplateRef& source);
    // Hands out a copy: the oldest free one that still exists, else a new one. parent null: scene root.
    engine::SceneObject* Take(const TemplateRef& source, const glm::vec3* position, const glm::quat* rotation,
                              engine::SceneObject* parent);
    // False when no pool holds obj in use.
    bool Return(engine::SceneObject& obj);
    void ReturnLater(engine::SceneObject& obj, double seconds);
    void Clear(const ObjectTemplate* source);
    void ClearAll();

    size_t FreeCount(const ObjectTemplate* source) const;
    size_t InUseCount(const ObjectTemplate* source) const;
    engine::SceneObject* Folder(const ObjectTemplate* source) const;
    bool HasPendingReturn(const engine::SceneObject& obj) const { return pending.count(Key(obj)) != 0; }
    // Forgets every pool (the process is being reset); objects are left to their owners.
    void Reset();

private:
    struct Pool {
        TemplateRef source;
        std::deque<engine::Ref<engine::SceneObject>> free;
        std::vector<engine::Ref<engine::SceneObject>> inUse;
        engine::Ref<engine::SceneObject> folder;
    };
    static uint64_t Key(const engine::SceneObject& o) {
        return (uint64_t(o.HandleGeneration()) << 32) | o.HandleSlot();
    }
    Pool* Find(const ObjectTemplate* source);
    const Pool* Find(const ObjectTemplate* source) const;
    Pool& Ensure(const TemplateRef& source);
    engine::SceneObject& FolderOf(Pool& pool);
    void CancelPending(const engine::SceneObject& obj);
    void PutAway(Pool& pool, engine::SceneObject& obj);

    std::function<engine::Component&()> host;
    std::vector<Pool> pools;  // creation order
    std::unordered_map<uint64_t, engine::RoutineHandle> pending;
};

}  // namespace pool_detail
