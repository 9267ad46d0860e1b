/*
 * Two separate static pools share this code: each front end pairs one PoolStore with one host
 * component that lives across scene loads. Calls go to the function-local store, which asks for
 * its host through a callback. FindOrCreateHost then answers from the cached Ref, a search or a
 * new object.
 */
#include "foundation/pool/Stockpile.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace {

constexpr const char* kNullObject = "The object you want to destroy is null";

void ReturnToPoolLater(pool_detail::PoolStore& store, engine::SceneObject* obj, float t) {
    if (!obj) {
        engine::Log::Error(kNullObject);
        return;
    }
    store.ReturnLater(*obj, t);
}

// The search goes by component type, so the two front ends keep separate hosts although both give
// a created one the same object name.
template <class T>
T& FindOrCreateHost(engine::Ref<T>& known) {
    if (T* live = known.Get(); live && !live->IsDestroying()) return *live;
    // Inactive objects are searched too; otherwise a switched-off host would be missed and a
    // second one created beside it.
    T* found = engine::FindFirst<T>(engine::FindOptions{.includeInactive = true});
    if (!found || found->IsDestroying())
        found = &engine::SceneObject::Create("Stockpile (Singleton)").AddComponent<T>();
    engine::KeepAcrossLoads(found->Host().Root());
    known = found;
    return *found;
}

}  // namespace

namespace CorvaneTools::Stockpile {

namespace {
engine::Ref<Stockpile> stockpileHost;
}

Stockpile& Stockpile::Instance() {
    return FindOrCreateHost(stockpileHost);
}

pool_detail::PoolStore& Stockpile::Store() {
    // Built on first use. The lambda resolves the host when called, so a host that has died is
    // replaced without rebuilding the store.
    static pool_detail::PoolStore store([]() -> engine::Component& { return Instance(); });
    return store;
}

void Stockpile::Destroy(engine::SceneObject* obj) {
    if (!obj) {
        engine::Log::Error(kNullObject);
        return;
    }
    if (Store().Return(*obj)) return;
    engine::Log::Error(obj->Name() + ": its template was not found in the pools, the object is destroyed");
    engine::Destroy(*obj);
}

void Stockpile::Destroy(engine::SceneObject* obj, float t) {
    ReturnToPoolLater(Store(), obj, t);
}

}  // namespace CorvaneTools::Stockpile

namespace CorvaneTools::Core::DesignPatterns {

namespace {
engine::Ref<ObjectPooler> poolerHost;
}

ObjectPooler& ObjectPooler::Instance() {
    return FindOrCreateHost(poolerHost);
}

pool_detail::PoolStore& ObjectPooler::Store() {
    // Separate from Stockpile's store: a copy handed out there is not in use here, so Destroy
    // refuses it.
    static pool_detail::PoolStore store([]() -> engine::Component& { return Instance(); });
    return store;
}

void ObjectPooler::Destroy(engine::SceneObject* obj) {
    // Unlike Stockpile, an object no pool holds in use is refused and left as it is.
    if (!obj || !Store().Return(*obj)) engine::Log::Error(kNullObject);
}

void ObjectPooler::Destroy(engine::SceneObject* obj, float t) {
    ReturnToPoolLater(Store(), obj, t);
}

}  // namespace CorvaneTools::Core::DesignPatterns
