#include "engine/ecs/CommandBuffer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ecs/World.h"

namespace engine {

Entity EntityCommandBuffer::CreateEntity() {
    Entity placeholder{kDeferredBit | deferredCount++, 0};
    commands.push_back({Kind::Create, placeholder, 0, 0, 0});
    return placeholder;
}

Entity EntityCommandBuffer::Instantiate(Entity prefab) {
    Entity placeholder{kDeferredBit | deferredCount++, 0};
    commands.push_back({Kind::Instantiate, placeholder, 0, uint32_t(prefab.index), prefab.version});
    return placeholder;
}

void EntityCommandBuffer::Destroy(Entity e) { commands.push_back({Kind::Destroy, e, 0, 0, 0}); }

void EntityCommandBuffer::Append(EntityCommandBuffer&& other) {
    const uint32_t shift = deferredCount;
    const uint32_t payloadBase = uint32_t(payload.size());
    const uint32_t managedBase = uint32_t(managed.size());
    auto shiftEntity = [&](Entity& e) {
        if (IsDeferred(e)) e.index = kDeferredBit | ((e.index & ~kDeferredBit) + shift);
    };
    for (Command c : other.commands) {
        shiftEntity(c.entity);
        if (c.kind == Kind::Instantiate) {
            Entity prefab{c.offset, c.size};
            shiftEntity(prefab);
            c.offset = prefab.index;
            c.size = prefab.version;
        } else if (c.size > 0) {
            c.offset += payloadBase;
        } else if ((c.kind == Kind::Add || c.kind == Kind::Set) &&
                   ComponentRegistry::Info(c.type).kind == ComponentKind::Managed) {
            c.offset += managedBase;
        }
        commands.push_back(c);
    }
    payload.insert(payload.end(), other.payload.begin(), other.payload.end());
    for (auto& m : other.managed) managed.push_back(std::move(m));
    deferredCount += other.deferredCount;
    other.Clear();
}

void EntityCommandBuffer::Clear() {
    commands.clear();
    payload.clear();
    managed.clear();
    deferredCount = 0;
}

void EntityCommandBuffer::Playback(World& world) {
    if (commands.empty()) return;
    if (!world.AllowStructural("Command buffer playback")) return;
    resolved.assign(deferredCount, Entity{});
    struct Context {
        const std::vector<Entity>* resolved;
    } context{&resolved};
    EntityRemap remap(
        [](const void* p, Entity e) {
            if (!IsDeferred(e)) return e;
            const auto& table = *static_cast<const Context*>(p)->resolved;
            uint32_t i = e.index & ~kDeferredBit;
            return i < table.size() ? table[i] : Entity{};
        },
        &context);

    // Commands may be recorded again while playing (a hook, a nested buffer): take them out first.
    // Swapping with the playback lists keeps both sets of capacity, so steady frames allocate nothing.
    playing.clear();
    playingPayload.clear();
    playingManaged.clear();
    std::swap(playing, commands);
    std::swap(playingPayload, payload);
    std::swap(playingManaged, managed);
    deferredCount = 0;
    const std::vector<Command>& list = playing;
    const std::vector<std::byte>& bytes = playingPayload;
    const std::vector<std::unique_ptr<ManagedValue>>& values = playingManaged;

    alignas(16) std::byte scratch[256];
    size_t skipped = 0;

    // Consecutive adds or removes that move entities along one archetype edge are gathered and moved
    // as one batch, column by column; the batch ends at any other command, another edge, or an entity
    // it already holds, so the result is exactly that of playing the commands one by one.
    const ArchetypeEdge* batchEdge = nullptr;
    const ComponentInfo* batchInfo = nullptr;
    ComponentTypeId batchType = 0;
    ++batchStamp;
    if (batchStamp == 0) {
        std::fill(pendingStamp.begin(), pendingStamp.end(), 0u);
        batchStamp = 1;
    }
    batchEntities.clear();
    batchValues.clear();
    batchBytes.clear();
    auto flush = [&] {
        if (!batchEdge) return;
        world.MoveEntities(batchEntities, *batchEdge);
        if (batchInfo && batchInfo->size) {
            // The values land in the rows the batch just filled.
            const Archetype* to = batchEdge->to;
            const int column = to->ColumnIndex(batchType);
            const bool plain = batchInfo->kind == ComponentKind::Value;
            for (size_t i = 0; i < batchEntities.size(); ++i) {
                const auto [at, pointer] = batchValues[i];
                if (!pointer && at == kNoValue) continue;
                const void* value = pointer ? pointer : batchBytes.data() + at;
                const World::EntityRecord& r = world.records[batchEntities[i].index];
                void* p = to->ValueAt(r.Chunk(), column, r.Row());
                if (plain) {
                    std::memcpy(p, value, batchInfo->size);
                } else {
                    batchInfo->destruct(p);
                    batchInfo->copy(p, value);
                }
            }
        }
        batchEdge = nullptr;
        batchEntities.clear();
        batchValues.clear();
        batchBytes.clear();
        if (++batchStamp == 0) {
            std::fill(pendingStamp.begin(), pendingStamp.end(), 0u);
            batchStamp = 1;
        }
    };
    if (pendingStamp.size() < world.records.size()) pendingStamp.resize(world.records.size(), 0u);
    const Archetype* lastFrom = nullptr;
    const ArchetypeEdge* lastEdge = nullptr;
    ComponentTypeId lastType = 0;
    Kind lastKind = Kind::Create;

    for (const Command& c : list) {
        Entity e = IsDeferred(c.entity) ? remap.Map(c.entity) : c.entity;
        // A structural add or remove joins (or starts) the batch of its edge.
        if (c.kind == Kind::Add || c.kind == Kind::Remove) {
            auto edgeOf = [&]() -> const ArchetypeEdge* {
                const World::EntityRecord* r = world.Record(e);
                if (!r || (c.kind == Kind::Add) == r->archetype->Has(c.type)) return nullptr;
                // Runs of the same change from the same archetype skip the edge search.
                if (r->archetype == lastFrom && c.type == lastType && c.kind == lastKind) return lastEdge;
                lastFrom = r->archetype;
                lastType = c.type;
                lastKind = c.kind;
                lastEdge = c.kind == Kind::Add ? &world.AddEdge(r->archetype, c.type)
                                               : &world.RemoveEdge(r->archetype, c.type);
                return lastEdge;
            };
            const ArchetypeEdge* edge = edgeOf();
            if (edge && pendingStamp.size() <= e.index) pendingStamp.resize(world.records.size(), 0u);
            if (edge && batchEdge && (batchEdge != edge || pendingStamp[e.index] == batchStamp)) {
                flush();  // the entity may have moved with it: look again
                edge = edgeOf();
            }
            if (edge) {
                if (!batchEdge) {
                    batchEdge = edge;
                    batchType = c.type;
                    batchInfo = c.kind == Kind::Add ? &ComponentRegistry::Info(c.type) : nullptr;
                }
                pendingStamp[e.index] = batchStamp;
                batchEntities.push_back(e);
                if (batchInfo) {
                    const ComponentInfo& info = *batchInfo;
                    if (c.size > 0) {
                        if (info.remap) {
                            const uint32_t at = uint32_t(batchBytes.size());
                            batchBytes.resize(at + c.size);
                            std::memcpy(batchBytes.data() + at, bytes.data() + c.offset, c.size);
                            info.remap(batchBytes.data() + at, remap);  // placeholders resolved above
                            batchValues.emplace_back(at, nullptr);
                        } else {
                            batchValues.emplace_back(0, bytes.data() + c.offset);
                        }
                    } else if (info.kind == ComponentKind::Managed) {
                        batchValues.emplace_back(0, values[c.offset]->Get());
                    } else {
                        batchValues.emplace_back(kNoValue, nullptr);
                    }
                }
                continue;
            }
        }
        flush();
        switch (c.kind) {
            case Kind::Create:
                resolved[c.entity.index & ~kDeferredBit] = world.CreateEntity();
                continue;
            case Kind::Instantiate:
                resolved[c.entity.index & ~kDeferredBit] = world.Instantiate(remap.Map(Entity{c.offset, c.size}));
                continue;
            case Kind::Destroy:
                world.Destroy(e);  // idempotent: a gone entity is simply skipped
                continue;
            default:
                break;
        }
        if (!world.Exists(e)) {
            ++skipped;
            continue;
        }
        const ComponentInfo& info = ComponentRegistry::Info(c.type);
        const void* value = nullptr;
        std::unique_ptr<std::byte[]> big;
        if (c.size > 0) {
            std::byte* dst = scratch;
            if (c.size > sizeof(scratch)) {
                big = std::make_unique<std::byte[]>(c.size + 16);
                dst = big.get();
            }
            std::memcpy(dst, bytes.data() + c.offset, c.size);
            if (info.remap && c.kind != Kind::Append) info.remap(dst, remap);
            value = dst;
        } else if (info.kind == ComponentKind::Managed && (c.kind == Kind::Add || c.kind == Kind::Set)) {
            value = values[c.offset]->Get();
        }
        switch (c.kind) {
            case Kind::Add:
                world.AddRaw(e, c.type, value);
                break;
            case Kind::Set:
                if (world.HasRaw(e, c.type)) {
                    world.AddRaw(e, c.type, value);
                } else {
                    Log::Warning("command buffer: Set of " + info.name + " on an entity without it skipped");
                }
                break;
            case Kind::Remove:
                world.RemoveRaw(e, c.type);
                break;
            case Kind::Append: {
                auto* h = static_cast<BufferHeader*>(world.GetRaw(e, c.type));
                if (!h) {
                    Log::Warning("command buffer: append to a missing buffer " + info.name + " skipped");
                    break;
                }
                if (h->length == h->capacity)
                    ecs_detail::ReserveBuffer(h, info.elementSize, ecs_detail::GrownCapacity(h->capacity));
                std::memcpy(ecs_detail::BufferData(h) + size_t(info.elementSize) * h->length, value, info.elementSize);
                ++h->length;
                break;
            }
            default:
                break;
        }
    }
    flush();
    playingManaged.clear();
    if (skipped)
        Log::Warning("command buffer: " + std::to_string(skipped) + " command(s) on destroyed entities skipped");
}

}  // namespace engine
