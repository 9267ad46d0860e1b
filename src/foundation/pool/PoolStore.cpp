/*
 * Keeps one pool per template, each with a queue of free copies, a list of those in use and a
 * folder object that parents the idle ones. Take moves a copy from free to in use, building one
 * when none is left, and Return moves it back. A delayed return is a routine on the host, recorded
 * in pending under the object's key so that a later Take, Return or new delay can cancel it. Lists
 * hold Refs, because objects may be destroyed while the store still lists them.
 */
#include "foundation/pool/PoolStore.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"

namespace pool_detail {

namespace {

// An object whose destruction is pending still resolves, but must not be handed out or put away.
bool Alive(const engine::Ref<engine::SceneObject>& r) {
    engine::SceneObject* o = r.Get();
    return o && !o->IsDestroying();
}

engine::Routine ReturnAfter(PoolStore& store, engine::Ref<engine::SceneObject> obj, double seconds) {
    co_await engine::WaitSeconds{seconds};
    // The Ref is resolved after the wait, since the object may have been destroyed meanwhile.
    if (engine::SceneObject* o = obj.Get()) store.Return(*o);
}

}  // namespace

PoolStore::Pool* PoolStore::Find(const ObjectTemplate* source) {
    for (Pool& p : pools)
        if (p.source.get() == source) return &p;
    return nullptr;
}

const PoolStore::Pool* PoolStore::Find(const ObjectTemplate* source) const {
    for (const Pool& p : pools)
        if (p.source.get() == source) return &p;
    return nullptr;
}

void PoolStore::CreatePool(const TemplateRef& source) {
    if (!source || Find(source.get())) return;
    pools.push_back({source, {}, {}, {}});
    FolderOf(pools.back());
}

// Needs a non-null source: CreatePool ignores null, and the lookup would then have nothing to
// dereference. Callers test it first.
PoolStore::Pool& PoolStore::Ensure(const TemplateRef& source) {
    CreatePool(source);
    return *Find(source.get());
}

engine::SceneObject& PoolStore::FolderOf(Pool& pool) {
    // A folder that was destroyed is made again on the next use.
    if (engine::SceneObject* folder = pool.folder.Get()) return *folder;
    engine::SceneObject& folder = engine::SceneObject::Create(pool.source->Name(), host().Host());
    pool.folder = &folder;
    return folder;
}

void PoolStore::SetPoolSize(const TemplateRef& source, int size) {
    if (!source || Find(source.get())) return;  // an existing pool keeps what it has
    CreatePool(source);
    for (int i = 0; i < size; ++i)
        if (engine::SceneObject* copy = InstantiateSceneObject(source))
            Find(source.get())->free.push_back(copy);
}

// The new copy is in neither list yet; the caller has to add it.
engine::SceneObject* PoolStore::InstantiateSceneObject(const TemplateRef& source) {
    if (!source) return nullptr;
    Pool& pool = Ensure(source);
    engine::SceneObject& folder = FolderOf(pool);
    engine::SceneObject& copy = source->Instantiate(&folder);
    // The count includes the copy just made: with 1 free and 2 in use, the folder is labelled [4].
    folder.SetName("[" + std::to_string(pool.free.size() + pool.inUse.size() + 1) + "] " + source->Name());
    copy.SetActive(false);
    return &copy;
}

engine::SceneObject* PoolStore::Take(const TemplateRef& source, const glm::vec3* position,
                                     const glm::quat* rotation, engine::SceneObject* parent) {
    if (!source) return nullptr;
    Pool& pool = Ensure(source);
    engine::SceneObject* obj = nullptr;
    // Entries destroyed while free (by others, or by a second return) are dropped here.
    while (!pool.free.empty() && !obj) {
        // Taken from the front while returns go to the back, so the copy that has been idle
        // longest is reused first.
        engine::Ref<engine::SceneObject> next = pool.free.front();
        pool.free.pop_front();
        if (Alive(next)) obj = next.Get();
    }
    if (!obj) obj = InstantiateSceneObject(source);
    if (!obj) return nullptr;
    CancelPending(*obj);  // a return queued before this hand-out must not take the new user's copy
    // Listed before activation, so enable logic that returns the object at once finds it in use.
    pool.inUse.push_back(obj);
    // Without a position or rotation the copy keeps the one it has, which for a reused copy is
    // where its last user left it.
    obj->SetPosition(position ? *position : obj->Position());
    obj->SetRotation(rotation ? *rotation : obj->Rotation());
    obj->SetParent(parent, true);
    obj->SetActive(true);  // last: the object's enable logic sees the final pose
    return obj;
}

void PoolStore::PutAway(Pool& pool, engine::SceneObject& obj) {
    pool.free.push_back(&obj);
    obj.SetActive(false);
    obj.SetParent(&FolderOf(pool), true);
}

bool PoolStore::Return(engine::SceneObject& obj) {
    CancelPending(obj);
    for (Pool& pool : pools) {
        auto it = std::find(pool.inUse.begin(), pool.inUse.end(), engine::Ref<engine::SceneObject>(&obj));
        if (it == pool.inUse.end()) continue;
        // Erased before PutAway, so a second Return made while the object is being switched off
        // finds nothing and cannot queue it twice.
        pool.inUse.erase(it);
        PutAway(pool, obj);
        return true;
    }
    // Not in use in any pool: a foreign object, or one already returned. Its pending return has
    // been cancelled all the same.
    return false;
}

void PoolStore::ReturnLater(engine::SceneObject& obj, double seconds) {
    CancelPending(obj);  // one pending return per object: the latest request counts
    engine::RoutineHandle handle = host().StartRoutine(ReturnAfter(*this, &obj, seconds));
    // A routine that is already over is not recorded, so pending does not keep a dead handle for
    // it.
    if (!handle.IsNull() && engine::IsRoutineRunning(handle)) pending[Key(obj)] = handle;
}

void PoolStore::CancelPending(const engine::SceneObject& obj) {
    auto it = pending.find(Key(obj));
    if (it == pending.end()) return;
    // Copied first, because erasing the entry invalidates the iterator.
    const engine::RoutineHandle handle = it->second;
    pending.erase(it);
    host().StopRoutine(handle);
}

void PoolStore::Clear(const ObjectTemplate* source) {
    Pool* pool = Find(source);
    if (!pool) return;
    // The list is moved out so that callbacks run by PutAway cannot change it during the loop.
    // Destroyed objects are dropped. Delayed returns stay queued: Take cancels one when it hands
    // the copy out again, and one that fires earlier finds nothing in use.
    std::vector<engine::Ref<engine::SceneObject>> inUse = std::move(pool->inUse);
    pool->inUse.clear();
    for (const auto& r : inUse)
        if (Alive(r)) PutAway(*pool, *r.Get());
}

void PoolStore::ClearAll() {
    for (Pool& pool : pools) Clear(pool.source.get());
    for (const auto& [key, handle] : pending) host().StopRoutine(handle);
    pending.clear();
}

// Entries destroyed while free are counted until Take drops them; an unknown template gives 0.
size_t PoolStore::FreeCount(const ObjectTemplate* source) const {
    const Pool* p = Find(source);
    return p ? p->free.size() : 0;
}

size_t PoolStore::InUseCount(const ObjectTemplate* source) const {
    const Pool* p = Find(source);
    return p ? p->inUse.size() : 0;
}

engine::SceneObject* PoolStore::Folder(const ObjectTemplate* source) const {
    const Pool* p = Find(source);
    return p ? p->folder.Get() : nullptr;
}

// Forgets the records only; this neither destroys the copies nor stops their routines.
void PoolStore::Reset() {
    pools.clear();
    pending.clear();
}

}  // namespace pool_detail
