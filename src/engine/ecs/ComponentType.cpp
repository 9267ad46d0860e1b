/*
 * Keeps the process-wide table of component descriptions and manages the heap storage of dynamic
 * buffers. Register hands out ids in order under a mutex, and Info reads without it once the count
 * shows the id as published.
 */
#include "engine/ecs/ComponentType.h"

#include <array>
#include <atomic>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>


namespace engine {

namespace {
// Entries are held by pointer in a fixed array, so a reference from Info stays valid as more types
// register.
std::array<std::unique_ptr<ComponentInfo>, kMaxComponentTypes> infos;
std::atomic<size_t> infoCount{0};
std::mutex registerMutex;
}  // namespace

ComponentTypeId ComponentRegistry::Register(ComponentInfo info) {
    std::lock_guard lock(registerMutex);
    size_t id = infoCount.load();
    if (id >= kMaxComponentTypes - 1) {  // the last id stands for "not registered"
        std::fprintf(stderr, "entity world: more than %zu component types\n", kMaxComponentTypes - 1);
        std::abort();
    }
    infos[id] = std::make_unique<ComponentInfo>(std::move(info));
    // Stored after the entry, so a reader that sees the new count also finds the entry filled.
    infoCount.store(id + 1);
    return static_cast<ComponentTypeId>(id);
}

const ComponentInfo& ComponentRegistry::Info(ComponentTypeId id) {
    // An id read relaxed on another thread than the one that registered it: take the lock once.
    if (id >= infoCount.load(std::memory_order_acquire)) {
        std::lock_guard lock(registerMutex);
        return *infos[id];
    }
    return *infos[id];
}

size_t ComponentRegistry::Count() { return infoCount.load(); }

namespace ecs_detail {

void* AllocateBufferStorage(size_t bytes) { return ::operator new(bytes, std::align_val_t{16}); }
void FreeBufferStorage(void* p) { ::operator delete(p, std::align_val_t{16}); }

void ReserveBuffer(BufferHeader* h, size_t elementSize, uint32_t capacity) {
    if (capacity <= h->capacity) return;
    auto* fresh = static_cast<std::byte*>(AllocateBufferStorage(elementSize * capacity));
    // Copied before the old heap block is freed and before heap changes, since BufferData picks
    // its source by that field.
    std::memcpy(fresh, BufferData(h), elementSize * h->length);
    if (h->heap) FreeBufferStorage(h->heap);
    h->heap = fresh;
    h->capacity = capacity;
}

}  // namespace ecs_detail
}  // namespace engine
