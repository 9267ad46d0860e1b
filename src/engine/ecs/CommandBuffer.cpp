/*
 * Records structural changes to a World as commands and replays them in order. Plain values sit in
 * one byte payload and others in the managed list; commands refer to them by offset, which Append
 * rebases when it joins two buffers. Playback swaps the recorded lists out, maps placeholders to
 * real entities through resolved, and then either gathers a command into pendingMoves or runs it
 * by itself. Gathered moves have to be finished before a command that cannot join them, and once
 * more at the end.
 */
#include "engine/ecs/CommandBuffer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ecs/World.h"

namespace engine {

// The placeholder is the running number with the top bit set and version 0, so the third one has
// index 0x80000002. The number is also its slot in resolved at playback.
Entity EntityCommandBuffer::CreateEntity() {
    Entity placeholder{kDeferredBit | deferredCount++, 0};
    commands.push_back({Kind::Create, placeholder, 0, 0, 0});
    return placeholder;
}

Entity EntityCommandBuffer::Instantiate(Entity prefab) {
    Entity placeholder{kDeferredBit | deferredCount++, 0};
    // The prefab's index and version travel in the offset and size fields, so code that reads size
    // as a byte count has to handle this kind first.
    commands.push_back({Kind::Instantiate, placeholder, 0, uint32_t(prefab.index), prefab.version});
    return placeholder;
}

void EntityCommandBuffer::Destroy(Entity e) { commands.push_back({Kind::Destroy, e, 0, 0, 0}); }

// Takes over other's commands and leaves it empty. With three placeholders here already, other's
// number 0 becomes 3; a handle the caller kept from other is not renumbered with it.
void EntityCommandBuffer::Append(EntityCommandBuffer&& other) {
    const uint32_t shift = deferredCount;
    const uint32_t payloadBase = uint32_t(payloadSize);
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
            // Size 0 also covers tags and fresh buffers, whose offset is unused; only managed
            // values index a list here.
            c.offset += managedBase;
        }
        commands.push_back(c);
    }
    if (other.payloadSize) AppendBytes(other.payload.data(), other.payloadSize);
    for (auto& m : other.managed) managed.push_back(std::move(m));
    deferredCount += other.deferredCount;
    other.Clear();
}

void EntityCommandBuffer::Clear() {
    commands.clear();
    // Only the used length is reset; the vector keeps its size, and later values overwrite the old
    // bytes.
    payloadSize = 0;
    managed.clear();
    deferredCount = 0;
}

void EntityCommandBuffer::Playback(World& world) {
    if (commands.empty()) return;
    // On refusal nothing has been taken out yet, so the commands stay recorded.
    if (!world.AllowStructural("Command buffer playback")) return;
    // A placeholder whose create has not played yet maps to an empty Entity.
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
    playingManaged.clear();
    std::swap(playing, commands);
    std::swap(playingPayload, payload);
    payloadSize = 0;
    std::swap(playingManaged, managed);
    deferredCount = 0;
    const std::vector<Command>& list = playing;
    const std::vector<std::byte>& bytes = playingPayload;
    const std::vector<std::unique_ptr<ManagedValue>>& values = playingManaged;

    alignas(16) std::byte scratch[256];
    size_t skipped = 0;

    // Consecutive adds or removes that move entities along one archetype edge are gathered and moved as
    // one batch. Each joins with a single move's bookkeeping, so the next command sees where its entity
    // went; the batch ends at any other command or another edge, and the world ends exactly as with the
    // commands played one by one.
    ecs_detail::PendingMoves& moves = pendingMoves;
    moves.steps.clear();
    moves.values.clear();
    uint32_t lastRow = 0;  // the slot-table row of the archetype the last edge leaves
    const ArchetypeEdge* lastEdge = nullptr;
    ComponentTypeId lastType = 0;
    Kind lastKind = Kind::Create;
    const ComponentInfo* edgeInfo = nullptr;  // of lastType
    size_t remapAt = 0;                   // next free value in remapped, for values holding entities

    const size_t recordCount = world.records.size();
    for (size_t i = 0; i < list.size(); ++i) {
        const Command& c = list[i];
        // Records of entities a few commands on are scattered: start fetching them now.
        if (i + kPrefetchAhead < list.size()) {
            const uint32_t ahead = list[i + kPrefetchAhead].entity.index;
            // Placeholder indices have the top bit set, so they fall outside the table and are not
            // prefetched.
            if (ahead < recordCount) __builtin_prefetch(&world.records[ahead]);
        }
        Entity e = IsDeferred(c.entity) ? remap.Map(c.entity) : c.entity;
        if (c.kind == Kind::Add || c.kind == Kind::Remove) {
            const World::EntityRecord* r = world.Record(e);
            const uint32_t row = r ? world.ArchetypeRow(*r) : 0;
            // SlotOf gives offset 0 for an absent type, and even a tag has a nonzero one. Only an
            // add of an absent type or a removal of a present one changes the archetype; the rest
            // go to the one-by-one path.
            if (r && (c.kind == Kind::Add) != (world.SlotOf(row, c.type).offset != 0)) {
                // Runs of the same change from the same archetype skip the edge search.
                if (row != lastRow || c.type != lastType || c.kind != lastKind || !lastEdge) {
                    Archetype* from = world.ArchetypeOf(*r);
                    lastEdge = c.kind == Kind::Add ? &world.AddEdge(from, c.type) : &world.RemoveEdge(from, c.type);
                    lastRow = row;
                    lastType = c.type;
                    lastKind = c.kind;
                    edgeInfo = &ComponentRegistry::Info(c.type);
                }
                if (lastEdge->batchable) {
                    // A new edge or a full block of 512 steps replays what is gathered; the
                    // remapped slots are then reused from 0.
                    if (moves.edge != lastEdge || moves.steps.size() == kMoveBlock) {
                        world.ReplayMoves(moves);
                        remapAt = 0;
                    }
                    const void* value = nullptr;
                    if (c.kind == Kind::Add) {
                        if (c.size > 0) {
                            value = bytes.data() + c.offset;
                            if (edgeInfo->remap) {
                                // One slot per step of the block: the storage does not move under it.
                                if (remapped.size() < kMoveBlock * size_t(c.size)) remapped.resize(kMoveBlock * size_t(c.size));
                                // The third 24-byte value lands at byte 48. A block has one type
                                // and so one size, which means the resize can only happen on its
                                // first step, before any pointer into remapped is kept.
                                std::byte* at = remapped.data() + remapAt * c.size;
                                ++remapAt;
                                std::memcpy(at, value, c.size);
                                edgeInfo->remap(at, remap);  // placeholders resolved above
                                value = at;
                            }
                        } else if (edgeInfo->kind == ComponentKind::Managed) {
                            // The pointer outlives the batch: playingManaged is cleared only after
                            // the last FinishMoves.
                            value = values[c.offset]->Get();
                        }
                    }
                    world.AddMove(moves, *lastEdge, e, value);
                    continue;
                }
            }
        }
        // This command did not join the batch, so the gathered moves must land before it reads or
        // changes the world.
        world.FinishMoves(moves);
        remapAt = 0;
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
        // Create, Instantiate and Destroy have already moved on to the next command, so only
        // commands that need a living entity are counted.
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
                // AddRaw also serves Add, so Set checks first to avoid putting the type on an
                // entity that lacks it.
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
                // A full buffer of 8 grows to 16, and one below 4 to 8. Growth moves the elements
                // to the heap, so BufferData is asked again afterwards.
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
    world.FinishMoves(moves);
    playingManaged.clear();
    if (skipped)
        Log::Warning("command buffer: " + std::to_string(skipped) + " command(s) on destroyed entities skipped");
}

}  // namespace engine
