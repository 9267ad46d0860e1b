/*
 * Stores entities by archetype, the exact set of their component types, in fixed-size chunks that
 * hold an id array followed by one array per component. A record per entity index gives the chunk,
 * row and version, and every structural change has to keep records and rows in step. Adding or
 * removing a component moves the entity along a cached edge to another archetype, either at once
 * through MoveEntity or in a batch through AddMove and ReplayMoves. Rows stay dense because the
 * last row fills each hole. Structural calls are refused while an IterationScope is open, and
 * queries cache the archetypes they match.
 */
#include "engine/ecs/World.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#include <sys/mman.h>

#include "engine/core/Log.h"
#include "engine/ecs/CommandBuffer.h"
#include "engine/ecs/System.h"

namespace engine {

// [SECTION] Archetypes and chunks

uint32_t Archetype::BytesPerEntity() const {
    // Alignment gaps between columns are not counted, so a capacity worked out from this sum is an
    // upper estimate that Layout still has to confirm.
    uint32_t bytes = sizeof(Entity);
    for (const ChunkColumn& c : columns) bytes += c.size;
    return bytes;
}

namespace {

// Works for any non-zero alignment, not just powers of two: AlignUp(808, 16) is 823 / 16 * 16 =
// 816.
uint32_t AlignUp(uint32_t v, uint32_t a) { return (v + a - 1) / a * a; }

// The chunk space: 4 GiB of address space (a record's 32-bit place), less when the system refuses.
constexpr size_t kChunkSpaceBytes = size_t(1) << 32;
constexpr size_t kSmallestChunkSpace = size_t(64) << 20;

// Lays out columns for a capacity; false when they do not fit in one chunk.
bool Layout(Archetype& a, uint32_t capacity) {
    // The id array sits at offset 0 and the columns follow, aligned to at least 16. With capacity
    // 101 the ids end at 808, a 12-byte column starts at 816 and ends at 2028, and the next starts
    // at 2032. Offsets are written even when the result is false, so the last call has to be the
    // one with the capacity that is kept.
    uint32_t offset = sizeof(Entity) * capacity;
    for (ChunkColumn& c : a.columns) {
        // A tag has no bytes to place; its presence is recorded by the archetype alone.
        if (c.size == 0) {
            c.offset = 0;
            continue;
        }
        offset = AlignUp(offset, std::max<uint32_t>(c.info->align, 16));
        c.offset = offset;
        offset += c.size * capacity;
    }
    return offset <= kChunkSize;
}

// Plain bytes of one value; the common sizes as fixed-size copies the compiler keeps in registers.
inline void CopyBytes(void* dst, const void* src, uint32_t size) {
    switch (size) {
        case 4: std::memcpy(dst, src, 4); return;
        case 8: std::memcpy(dst, src, 8); return;
        case 12: std::memcpy(dst, src, 12); return;
        case 16: std::memcpy(dst, src, 16); return;
        case 20: std::memcpy(dst, src, 20); return;
        case 24: std::memcpy(dst, src, 24); return;
        case 32: std::memcpy(dst, src, 32); return;
        case 64: std::memcpy(dst, src, 64); return;
        default: std::memcpy(dst, src, size); return;
    }
}

// n copies of one value side by side, doubling what is already written.
void FillCopies(std::byte* dst, const void* src, uint32_t size, uint32_t n) {
    // The block copied is at most as long as the part already written, so source and destination
    // do not overlap. For n = 5 the filled count goes 1, 2, 4, 5.
    if (n == 0) return;
    std::memcpy(dst, src, size);
    size_t done = 1;
    while (done < n) {
        const size_t step = std::min<size_t>(done, n - done);
        std::memcpy(dst + done * size, dst, step * size);
        done += step;
    }
}

// Moves a value into raw memory and leaves the source dead: callers must neither destruct the
// source afterwards nor expect a live value at the destination beforehand.
void RelocateValue(const ComponentInfo* info, uint32_t size, void* dst, void* src) {
    if (info->relocate)
        info->relocate(dst, src);
    else
        CopyBytes(dst, src, size);
}

void RelocateColumn(const ChunkColumn& c, void* dst, void* src) { RelocateValue(c.info, c.size, dst, src); }

// The hook runs first because it needs a value that is still alive.
void DestroyColumnValue(const ChunkColumn& c, void* p) {
    if (c.info->onRemoved) c.info->onRemoved(p);
    if (c.info->destruct) c.info->destruct(p);
}

// Recycled chunks still hold old bytes, so a type without a constructor has to be zeroed here to
// start out fresh.
void ConstructColumnValue(const ChunkColumn& c, void* p) {
    if (c.info->construct)
        c.info->construct(p);
    else
        std::memset(p, 0, c.size);
}


}  // namespace

// A counter rather than a flag, so scopes can nest: structural changes become possible again when
// the outermost one ends.
IterationScope::IterationScope(World& world) : world(world) { ++world.iterationDepth; }
IterationScope::~IterationScope() { --world.iterationDepth; }

// [SECTION] World

World::World() : endSimulationCommands(std::make_unique<EntityCommandBuffer>()) {
    static std::atomic<uint64_t> made{0};
    // Counting starts at 1, and a serial is not reused when a later world lands at the same
    // address.
    serial = ++made;
    // Reserved, not committed: a page costs memory only once a row is written to it.
    for (size_t bytes = kChunkSpaceBytes; bytes >= kSmallestChunkSpace && !reservation; bytes /= 2) {
        // One huge page more than needed, so that the start can be rounded up to a huge-page
        // boundary and the full chunk space still fits behind it.
        reservationBytes = bytes + ecs_detail::kHugePageBytes;
        void* p = mmap(nullptr, reservationBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        // A refused size is tried again at half, from 4 GiB down to 64 MiB; below that the
        // constructor throws.
        if (p == MAP_FAILED) continue;
        reservation = p;
        chunkSpaceBytes = bytes;
    }
    if (!reservation) throw std::bad_alloc();
    // Adding the page size less one and clearing the low bits rounds up; the mask relies on the
    // huge page size being a power of two.
    const uintptr_t aligned = (reinterpret_cast<uintptr_t>(reservation) + ecs_detail::kHugePageBytes - 1) &
                              ~uintptr_t(ecs_detail::kHugePageBytes - 1);
    chunkSpace = reinterpret_cast<std::byte*>(aligned);
    // Small worlds stay on small pages; a crowd's chunks past the first huge page touch every page
    // each frame: fewer, larger pages.
    madvise(chunkSpace + ecs_detail::kHugePageBytes, chunkSpaceBytes - ecs_detail::kHugePageBytes, MADV_HUGEPAGE);
    // Chunk 0 is not given to any archetype, so a record whose place is 0 can stand for a dead
    // entity and leads to archetype row 0.
    chunkArchetype.assign(1, 0);  // chunk 0: no entity
    records.resize(1);  // index 0 stays unused so Entity{} is never alive
    slotTable.resize(kMaxComponentTypes);  // row 0: no entity, nothing present
    emptyArchetype = GetOrCreateArchetype({});
}

World::~World() {
    // Systems shut down in reverse order of creation, while all of them and all entities still
    // exist. They are freed in a second step, so an OnDestroy can still reach another system.
    for (auto it = systems.rbegin(); it != systems.rend(); ++it) it->system->OnDestroy();
    systems.clear();
    // Release buffer storage and managed values; removal hooks do not run at teardown.
    for (auto& a : archetypes)
        for (Chunk& c : a->chunks)
            for (size_t col = 0; col < a->columns.size(); ++col) {
                const ChunkColumn& column = a->columns[col];
                if (!column.info->destruct) continue;
                // The chunks are part of one mapping, so values that own storage must be
                // destructed by hand before it is unmapped.
                for (uint32_t row = 0; row < c.count; ++row) column.info->destruct(a->At(c, int(col), row));
            }
    munmap(reservation, reservationBytes);
}

namespace ecs_detail {
// Sizes from one huge page up are rounded to whole huge pages and aligned to one, so that madvise
// covers only memory of this block. One byte more than two huge pages takes three.
void* AllocateLarge(size_t bytes) {
    if (bytes < kHugePageBytes) return ::operator new(bytes, std::align_val_t{64});
    bytes = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    void* p = ::operator new(bytes, std::align_val_t{kHugePageBytes});
    // Large crowds touch every page of their chunks and records each frame: fewer, larger pages.
    madvise(p, bytes, MADV_HUGEPAGE);
    return p;
}
// Needs the byte count that was passed to AllocateLarge, since the alignment given to delete must
// equal the one used for new. Rounding up does not cross the threshold, so the unrounded count
// picks the same side.
void FreeLarge(void* p, size_t bytes) {
    ::operator delete(p, std::align_val_t{bytes < kHugePageBytes ? 64 : kHugePageBytes});
}
uint32_t NextSignatureId() {
    static std::atomic<uint32_t> next{0};
    return next++;
}
// The operation text has to bring its own opening angle bracket, as the message closes it after
// the type name.
void ReportStaleAccess(const char* operation, const std::string& typeName) {
    (void)ENGINE_CHECK(false, operation + typeName + "> on a stale entity or one without it");
}
}  // namespace ecs_detail

namespace {
std::unique_ptr<World>& DefaultSlot() {
    static std::unique_ptr<World> world;
    return world;
}
}  // namespace

World& World::Default() {
    auto& slot = DefaultSlot();
    if (!slot) {
        // The slot is filled before any system is created, so an OnCreate that asks for the
        // default world gets this one instead of starting another.
        slot = std::make_unique<World>();
        slot->CreateRegisteredSystems();
    }
    return *slot;
}

bool World::HasDefault() { return DefaultSlot() != nullptr; }

// The next call of Default builds a new world with newly created systems.
void World::DestroyDefault() { DefaultSlot().reset(); }

// Returns false when a query is iterating, and the callers then leave the world as it was. Moving
// rows at that point would shift entities under the spans the iteration holds.
bool World::AllowStructural(const char* operation) {
    if (iterationDepth == 0) return true;
    return ENGINE_CHECK(false, std::string(operation) + " while a query iterates: record it in a command buffer");
}

Archetype* World::GetOrCreateArchetype(std::vector<ComponentTypeId> types) {
    // Sorting and removing duplicates gives each set one key: {B, A, A} and {A, B} lead to the
    // same archetype.
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    auto found = archetypeByTypes.find(types);
    if (found != archetypeByTypes.end()) return found->second;

    auto a = std::make_unique<Archetype>();
    a->types = types;
    a->creationIndex = uint32_t(archetypes.size());
    // The types are sorted, so the last is the largest and the lookup table needs no more than
    // that many entries plus one; -1 marks an absent type.
    ComponentTypeId maxType = types.empty() ? 0 : types.back();
    a->indexOfType.assign(size_t(maxType) + 1, -1);
    for (size_t i = 0; i < types.size(); ++i) {
        const ComponentInfo& info = ComponentRegistry::Info(types[i]);
        a->columns.push_back({types[i], 0, info.size, &info});
        a->indexOfType[types[i]] = int16_t(i);
    }
    a->isPrefab = a->Has(TypeId<Prefab>());
    a->isDisabled = a->Has(TypeId<Disabled>());
    a->linkedGroupColumn = a->ColumnIndex(TypeId<LinkedEntityGroup>());
    for (const ChunkColumn& c : a->columns) {
        // These flags let later operations skip work: trivial columns are filled by plain byte
        // copies, and archetypes without destructors or removal hooks are destroyed without
        // visiting their values.
        if (c.info->relocate || c.info->destruct || c.info->onRemoved) a->trivialColumns = false;
        if (c.info->destruct || c.info->onRemoved) a->hasRemoveHooks = true;
        if (c.info->remap) a->hasRemap = true;
    }
    // Sets aside 16 bytes per column for alignment gaps as a first estimate; the loop below then
    // shrinks the capacity until the layout fits.
    uint32_t capacity = (kChunkSize - 16 * uint32_t(a->columns.size())) / a->BytesPerEntity();
    while (capacity > 1 && !Layout(*a, capacity)) --capacity;
    ENGINE_ASSERT(Layout(*a, capacity), "one entity of this archetype does not fit in a chunk");
    a->capacity = capacity;
    // The table holds one row of slots per archetype, indexed by type. Resizing can move it, so
    // the row pointer is taken afterwards.
    slotTable.resize(size_t(RowOf(a.get()) + 1) * kMaxComponentTypes);
    ValueSlot* slots = &slotTable[size_t(RowOf(a.get())) * kMaxComponentTypes];
    for (const ChunkColumn& c : a->columns) slots[c.type] = c.size ? ValueSlot{c.offset, c.size} : ValueSlot{kTagSlot, 0};
    Archetype* raw = a.get();
    // Archetypes are separate heap objects, so raw pointers to them survive growth of this list.
    // New ones go at the end, which EntityQuery::UpdateCache relies on.
    archetypes.push_back(std::move(a));
    archetypeByTypes.emplace(std::move(types), raw);
    return raw;
}

namespace {

// Which columns travel, which start fresh and which end, for a move between two archetypes.
std::unique_ptr<ArchetypeEdge> MakeEdge(Archetype* from, Archetype* to, ComponentTypeId type) {
    // Going from {A, B} to {A, B, C}, A and B are shared and C is added; on the way back C is
    // dropped. Tags appear in none of the lists because they have no bytes to move.
    auto edge = std::make_unique<ArchetypeEdge>();
    edge->type = type;
    edge->to = to;
    edge->batchable = true;
    for (size_t col = 0; col < to->columns.size(); ++col) {
        const ChunkColumn& c = to->columns[col];
        if (!c.size) continue;
        const int src = from->ColumnIndex(c.type);
        if (src >= 0)
            edge->shared.push_back({from->columns[size_t(src)].offset, c.offset, c.size, c.info});
        else
            edge->added.push_back(uint32_t(col));
    }
    for (size_t col = 0; col < from->columns.size(); ++col) {
        const ChunkColumn& c = from->columns[col];
        if (!c.size || to->Has(c.type)) continue;
        edge->dropped.push_back(uint32_t(col));
        if (c.info->onRemoved) edge->batchable = false;  // a hook may look at the world mid-move
    }
    return edge;
}

}  // namespace

const ArchetypeEdge& World::AddEdge(Archetype* from, ComponentTypeId type) {
    // Edges are made once per archetype and type, then found by a short linear search. They are
    // held by pointer, so a returned reference stays valid when more edges are added.
    for (const auto& edge : from->addEdges)
        if (edge->type == type) return *edge;
    // The type should be absent from the source archetype, as AddRaw makes sure; otherwise the
    // duplicate would be dropped and the edge would lead back to its start.
    std::vector<ComponentTypeId> types = from->types;
    types.push_back(type);
    Archetype* to = GetOrCreateArchetype(std::move(types));
    from->addEdges.push_back(MakeEdge(from, to, type));
    return *from->addEdges.back();
}

const ArchetypeEdge& World::RemoveEdge(Archetype* from, ComponentTypeId type) {
    for (const auto& edge : from->removeEdges)
        if (edge->type == type) return *edge;
    std::vector<ComponentTypeId> types = from->types;
    // The list is a copy of the source's sorted types, so the source archetype itself stays as it
    // is.
    types.erase(std::remove(types.begin(), types.end(), type), types.end());
    Archetype* to = GetOrCreateArchetype(std::move(types));
    from->removeEdges.push_back(MakeEdge(from, to, type));
    return *from->removeEdges.back();
}

std::byte* World::AllocateChunkMemory() {
    // Emptied chunks are reused before new space is carved. Their memory is not cleared, so
    // whoever appends a row must write each of its values.
    if (!freeChunks.empty()) {
        std::byte* p = freeChunks.back();
        freeChunks.pop_back();
        return p;
    }
    if ((chunksCarved + 1) * kChunkSize > chunkSpaceBytes) throw std::bad_alloc();
    std::byte* p = chunkSpace + chunksCarved * kChunkSize;
    ++chunksCarved;
    // Grows only with newly carved chunks; a recycled one already has an entry, which
    // ChunkWithRoom overwrites with its new archetype.
    chunkArchetype.push_back(0);
    return p;
}

// May grow the record array and so move it: take references to records after this call, not
// before. A reused index keeps the version that DestroyOne advanced, which is what makes old
// handles stale.
uint32_t World::TakeIndex() {
    if (!freeIndices.empty()) {
        const uint32_t index = freeIndices.back();
        freeIndices.pop_back();
        return index;
    }
    records.emplace_back();
    return uint32_t(records.size() - 1);
}

Chunk& World::ChunkWithRoom(Archetype* a) {
    // Only the last chunk can have room, since all before it are kept full. That lets appending
    // look at one chunk and removal take its filler from the end.
    if (a->chunks.empty() || a->chunks.back().count == a->capacity) {
        std::byte* data = AllocateChunkMemory();
        chunkArchetype[size_t(data - chunkSpace) / kChunkSize] = RowOf(a);
        a->chunks.push_back({data, 0});
    }
    return a->chunks.back();
}

std::pair<std::byte*, uint32_t> World::AppendRow(Archetype* a) {
    Chunk& c = ChunkWithRoom(a);
    uint32_t row = c.count++;
    ++a->entityCount;
    return {c.data, row};
}

// With construct false the component values are left as raw memory, and the caller has to fill
// them before anything reads them.
Entity World::AllocateEntity(Archetype* a, bool construct) {
    const uint32_t index = TakeIndex();
    EntityRecord& r = records[index];
    auto [chunk, row] = AppendRow(a);
    Place(r, chunk, row);
    Entity e{index, r.version};
    reinterpret_cast<Entity*>(chunk)[row] = e;
    if (construct)
        for (size_t col = 0; col < a->columns.size(); ++col)
            if (a->columns[col].size) ConstructColumnValue(a->columns[col], a->ValueAt(chunk, int(col), row));
    ++liveCount;
    return e;
}

// Fills the hole at (chunk, row) with the archetype's last entity; the hole's values are already dead.
void World::RemoveRow(Archetype* a, std::byte* hole, uint32_t row) {
    // With ten rows and a hole at row 3, the entity of row 9 moves to row 3 and the count drops to
    // 9. If the hole is the last row itself, nothing is copied. Row order is therefore not stable
    // across removals.
    Chunk& last = a->chunks.back();
    uint32_t lastRow = last.count - 1;
    if (hole != last.data || row != lastRow) {
        if (a->trivialColumns) {
            for (const ChunkColumn& column : a->columns)
                if (column.size)
                    CopyBytes(hole + column.offset + size_t(column.size) * row,
                              last.data + column.offset + size_t(column.size) * lastRow, column.size);
        } else {
            for (size_t col = 0; col < a->columns.size(); ++col) {
                const ChunkColumn& column = a->columns[col];
                if (column.size) RelocateColumn(column, a->ValueAt(hole, int(col), row), a->ValueAt(last.data, int(col), lastRow));
            }
        }
        Entity moved = a->Entities(last)[lastRow];
        reinterpret_cast<Entity*>(hole)[row] = moved;
        // Without this the moved entity's record would still point at the row that is about to
        // disappear.
        Place(records[moved.index], hole, row);
    }
    --last.count;
    --a->entityCount;
    // No empty chunk is kept, so the last chunk of an archetype holds at least one entity;
    // Validate checks this.
    if (last.count == 0) {
        freeChunks.push_back(last.data);
        a->chunks.pop_back();
    }
}

Entity World::CreateEntity() {
    if (!AllowStructural("CreateEntity")) return {};
    return AllocateEntity(emptyArchetype, true);
}

Entity World::CreateEntityWith(std::vector<ComponentTypeId> types) {
    if (!AllowStructural("CreateEntity")) return {};
    return AllocateEntity(GetOrCreateArchetype(std::move(types)), true);
}

void World::MoveEntity(Entity e, const ArchetypeEdge& edge) {
    // The reference stays valid throughout, because moving an entity changes chunks and does not
    // grow the record array.
    EntityRecord& r = records[e.index];
    Archetype* from = ArchetypeOf(r);
    Archetype* to = edge.to;
    std::byte* src = ChunkData(r);
    const uint32_t fromRow = r.Row();
    auto [dst, toRow] = AppendRow(to);
    reinterpret_cast<Entity*>(dst)[toRow] = e;
    for (const ColumnPair& c : edge.shared)
        RelocateValue(c.info, c.size, dst + c.toOffset + size_t(c.size) * toRow,
                      src + c.fromOffset + size_t(c.size) * fromRow);
    for (uint32_t col : edge.added) ConstructColumnValue(to->columns[col], to->ValueAt(dst, int(col), toRow));
    // Shared values were relocated and are dead in the old row; once the dropped ones are
    // destroyed too, the whole row is dead, as RemoveRow requires.
    for (uint32_t col : edge.dropped) DestroyColumnValue(from->columns[col], from->ValueAt(src, int(col), fromRow));
    RemoveRow(from, src, fromRow);
    // Set last, because the old place was still needed to find the source row, and removal hooks
    // run while the record points there.
    Place(r, dst, toRow);
}

namespace {

using ecs_detail::MoveStep;

// How many rows ahead the batched moves fetch what they will touch.
constexpr uint32_t kPrefetchAhead = 8;

template <uint32_t Size>
void ReplayFixed(std::span<const MoveStep> steps, uint32_t fromOffset, uint32_t toOffset) {
    // Steps must run in order, since a later one can read what an earlier one wrote. If A leaves
    // row 0 and D comes from row 3 to fill it, a following move of D reads its value from row 0.
    for (const MoveStep& st : steps) {
        std::byte* hole = st.from + fromOffset + size_t(Size) * st.fromRow;
        std::memcpy(st.to + toOffset + size_t(Size) * st.toRow, hole, Size);
        if (st.Fills()) std::memcpy(hole, st.last + fromOffset + size_t(Size) * st.lastRow, Size);
    }
}

template <uint32_t Size>
void FillFixed(std::span<const MoveStep> steps, uint32_t offset) {
    for (const MoveStep& st : steps)
        if (st.Fills())
            std::memcpy(st.from + offset + size_t(Size) * st.fromRow, st.last + offset + size_t(Size) * st.lastRow, Size);
}

template <uint32_t Size>
void WriteFixed(std::span<const MoveStep> steps, std::span<const void* const> values, uint32_t offset) {
    for (size_t i = 0; i < steps.size(); ++i)
        std::memcpy(steps[i].to + offset + size_t(Size) * steps[i].toRow, values[i], Size);
}

// Runs f with the column width as a constant for the common sizes, so each row is a fixed-size copy.
template <class F>
bool WithFixedSize(uint32_t size, F&& f) {
    switch (size) {
        case 4: f(std::integral_constant<uint32_t, 4>{}); return true;
        case 8: f(std::integral_constant<uint32_t, 8>{}); return true;
        case 12: f(std::integral_constant<uint32_t, 12>{}); return true;
        case 16: f(std::integral_constant<uint32_t, 16>{}); return true;
        case 20: f(std::integral_constant<uint32_t, 20>{}); return true;
        case 24: f(std::integral_constant<uint32_t, 24>{}); return true;
        case 32: f(std::integral_constant<uint32_t, 32>{}); return true;
        case 64: f(std::integral_constant<uint32_t, 64>{}); return true;
        default: return false;
    }
}

// One shared column of a batch, in the order single moves would do it: the value travels to its
// landing row, then the hole takes the last row's value.
void ReplayShared(std::span<const MoveStep> steps, const ColumnPair& c) {
    // A type with its own relocate function cannot be copied as bytes, whatever its size.
    if (!c.info->relocate &&
        WithFixedSize(c.size, [&](auto size) { ReplayFixed<decltype(size)::value>(steps, c.fromOffset, c.toOffset); }))
        return;
    for (const MoveStep& st : steps) {
        std::byte* hole = st.from + c.fromOffset + size_t(c.size) * st.fromRow;
        RelocateValue(c.info, c.size, st.to + c.toOffset + size_t(c.size) * st.toRow, hole);
        if (st.Fills()) RelocateValue(c.info, c.size, hole, st.last + c.fromOffset + size_t(c.size) * st.lastRow);
    }
}

// A column that ends with the move: the leaving value dies, then the hole takes the last row's.
void ReplayDropped(std::span<const MoveStep> steps, const ChunkColumn& c) {
    if (!c.info->relocate && !c.info->destruct &&
        WithFixedSize(c.size, [&](auto size) { FillFixed<decltype(size)::value>(steps, c.offset); }))
        return;
    for (const MoveStep& st : steps) {
        std::byte* hole = st.from + c.offset + size_t(c.size) * st.fromRow;
        // onRemoved is not called here; MakeEdge marks edges that drop a column with such a hook
        // as not batchable.
        if (c.info->destruct) c.info->destruct(hole);
        if (st.Fills()) RelocateValue(c.info, c.size, hole, st.last + c.offset + size_t(c.size) * st.lastRow);
    }
}

// A column the move adds: the recorded value, else a fresh one.
void ReplayAdded(std::span<const MoveStep> steps, std::span<const void* const> values, const ChunkColumn& c) {
    // The bulk path needs a recorded value for every step. One null, or an empty list as passed
    // for columns other than the edge's own, leads to the loop that decides row by row.
    const bool allValues =
        values.size() == steps.size() && std::find(values.begin(), values.end(), nullptr) == values.end();
    if (allValues && !c.info->copy &&
        WithFixedSize(c.size, [&](auto size) { WriteFixed<decltype(size)::value>(steps, values, c.offset); }))
        return;
    for (size_t i = 0; i < steps.size(); ++i) {
        std::byte* p = steps[i].to + c.offset + size_t(c.size) * steps[i].toRow;
        const void* value = i < values.size() ? values[i] : nullptr;
        if (!value)
            ConstructColumnValue(c, p);
        else if (c.info->copy)
            c.info->copy(p, value);
        else
            std::memcpy(p, value, c.size);
    }
}

}  // namespace

// Queues one move along a batchable edge. The entity must be alive and in the edge's source
// archetype, and value must stay readable until the replay. Between this call and the replay the
// record already names the new row while the bytes are still in the old one, so component values
// of the entities involved must not be read.
void World::AddMove(PendingMoves& moves, const ArchetypeEdge& edge, Entity e, const void* value) {
    EntityRecord& r = records[e.index];
    if (moves.edge != &edge) {
        // A batch covers one edge. The old one is finished first, which also removes its emptied
        // chunks; otherwise an archetype could still end in an empty chunk when the next batch
        // appends to or takes from it.
        FinishMoves(moves);
        moves.edge = &edge;
        moves.from = ArchetypeOf(r);
        // The number of source chunks that still hold rows. It stands in for the list's end while
        // emptied chunks wait for the replay.
        moves.tail = uint32_t(moves.from->chunks.size());
    }
    // The bookkeeping now, exactly as a single move does it, so the next command sees where the entity
    // went; the values follow column by column when the batch is replayed.
    Archetype* from = moves.from;
    Archetype* to = edge.to;
    Chunk& landing = to->chunks.empty() || to->chunks.back().count == to->capacity ? ChunkWithRoom(to) : to->chunks.back();
    std::byte* dst = landing.data;
    const uint32_t toRow = landing.count++;
    ++to->entityCount;
    reinterpret_cast<Entity*>(dst)[toRow] = e;
    std::byte* hole = ChunkData(r);
    const uint32_t row = r.Row();
    // The replay reads the leaving values and the fill writes the record of a row a few steps from
    // the tail: both are scattered, so start fetching them now.
    for (const ColumnPair& c : edge.shared) __builtin_prefetch(hole + c.fromOffset + size_t(c.size) * row);
    // Starts with the hole as its own last row, meaning nothing has to fill it; the branch below
    // replaces that when another entity moves in.
    MoveStep step{hole, dst, hole, row, toRow, row};
    Chunk& last = from->chunks[moves.tail - 1];
    const uint32_t lastRow = last.count - 1;
    // The tail shrinks by one per step, so the entity eight rows before it will have its record
    // rewritten about eight moves from now. The test keeps the subtraction from going below row 0.
    if (lastRow >= kPrefetchAhead) __builtin_prefetch(&records[from->Entities(last)[lastRow - kPrefetchAhead].index], 1);
    if (last.data != hole || lastRow != row) {
        Entity moved = from->Entities(last)[lastRow];
        reinterpret_cast<Entity*>(hole)[row] = moved;
        Place(records[moved.index], hole, row);
        step.last = last.data;
        step.lastRow = lastRow;
    }
    moves.steps.push_back(step);
    moves.values.push_back(value);
    // An emptied last chunk stays until the values are out of it.
    if (--last.count == 0) --moves.tail;
    --from->entityCount;
    Place(r, dst, toRow);
}

void World::ReplayMoves(PendingMoves& moves) {
    if (!moves.edge || moves.steps.empty()) return;
    const ArchetypeEdge& edge = *moves.edge;
    const std::span<const MoveStep> steps(moves.steps);
    // Columns do not depend on each other, so each is replayed over all steps before the next;
    // within a column the steps keep their order.
    for (const ColumnPair& c : edge.shared) ReplayShared(steps, c);
    for (uint32_t col : edge.added) {
        const ChunkColumn& column = edge.to->columns[col];
        // Recorded values belong to the component the command added. Any other added column gets
        // an empty list and is constructed fresh.
        ReplayAdded(steps, column.type == edge.type ? std::span<const void* const>(moves.values) : std::span<const void* const>{},
                    column);
    }
    for (uint32_t col : edge.dropped) ReplayDropped(steps, moves.from->columns[col]);
    Archetype* from = moves.from;
    // All values are out now, so the chunks that AddMove emptied can go back to the pool. The edge
    // stays set, and further moves along it may be queued.
    while (!from->chunks.empty() && from->chunks.back().count == 0) {
        freeChunks.push_back(from->chunks.back().data);
        from->chunks.pop_back();
    }
    moves.tail = uint32_t(from->chunks.size());
    moves.steps.clear();
    moves.values.clear();
}

void World::FinishMoves(PendingMoves& moves) {
    // Replay first: it needs the edge and the source archetype that are cleared next.
    ReplayMoves(moves);
    moves.edge = nullptr;
    moves.from = nullptr;
}

// Returns true only if the component was absent and has been added. For one already present the
// value is overwritten in place, which is not a structural change and so is allowed during
// iteration. A null value leaves the fresh or existing one untouched.
bool World::AddRaw(Entity e, ComponentTypeId type, const void* value) {
    const EntityRecord* r = Record(e);
    if (!r) return false;
    Archetype* a = ArchetypeOf(*r);
    int col = a->ColumnIndex(type);
    bool added = false;
    if (col < 0) {
        if (!AllowStructural("Add component")) return false;
        const ArchetypeEdge& edge = AddEdge(a, type);
        MoveEntity(e, edge);
        a = edge.to;
        col = a->ColumnIndex(type);
        added = true;
    }
    const ChunkColumn& column = a->columns[size_t(col)];
    if (value && column.size) {
        // MoveEntity has updated the record behind r, so this is the value in the new row.
        void* p = a->ValueAt(ChunkData(*r), col, r->Row());
        const ComponentInfo& info = *column.info;
        if (info.kind == ComponentKind::Managed || info.kind == ComponentKind::Buffer) {
            // Copy builds a new value in raw memory, so the one there, fresh or old, is destructed
            // first to release what it holds.
            info.destruct(p);
            info.copy(p, value);
        } else {
            CopyBytes(p, value, column.size);
        }
    }
    return added;
}

bool World::RemoveRaw(Entity e, ComponentTypeId type) {
    const EntityRecord* r = Record(e);
    // A stale entity or an absent component returns false before the iteration check, so such a
    // call raises no error inside a query.
    if (!r || !ArchetypeOf(*r)->Has(type)) return false;
    if (!AllowStructural("Remove component")) return false;
    MoveEntity(e, RemoveEdge(ArchetypeOf(*r), type));
    return true;
}

void World::DestroyOne(Entity e) {
    EntityRecord& r = records[e.index];
    Archetype* a = ArchetypeOf(r);
    // The values end while the handle is still valid, so a hook can still look the entity up.
    if (a->hasRemoveHooks) {
        IterationScope hooks(*this);  // removal hooks must not change structure
        for (size_t col = 0; col < a->columns.size(); ++col)
            if (a->columns[col].size) DestroyColumnValue(a->columns[col], a->ValueAt(ChunkData(r), int(col), r.Row()));
    }
    RemoveRow(a, ChunkData(r), r.Row());
    // Place 0 marks the record dead until TakeIndex hands the index out again.
    r.place = 0;
    // Version 0 is skipped on wrap-around: after 0xFFFFFFFF comes 1.
    r.version = r.version + 1 == 0 ? 1 : r.version + 1;
    freeIndices.push_back(e.index);
    --liveCount;
}

bool World::Destroy(Entity e) {
    const EntityRecord* r = Record(e);
    if (!r) return false;
    if (!AllowStructural("Destroy")) return false;
    if (ArchetypeOf(*r)->linkedGroupColumn < 0) {
        DestroyOne(e);
        return true;
    }
    // Linked groups: the owner first, then its members (and theirs), each once.
    scratchDestroy.clear();
    scratchDestroy.push_back(e);
    // Walks by index because the list grows, and may move, while it is read. A member reached
    // twice, or through a cycle, is dead by its second turn and is skipped, so the loop ends.
    for (size_t i = 0; i < scratchDestroy.size(); ++i) {
        Entity x = scratchDestroy[i];
        if (!Exists(x)) continue;
        // The group is read before its owner is destroyed, since the buffer's storage ends with
        // it.
        DynamicBuffer<LinkedEntityGroup> group = GetBuffer<LinkedEntityGroup>(x);
        if (group.IsValid())
            for (const LinkedEntityGroup& member : group)
                if (member.value != x && Exists(member.value)) scratchDestroy.push_back(member.value);
        DestroyOne(x);
    }
    return true;
}

void World::Destroy(std::span<const Entity> entities) {
    for (Entity e : entities) Destroy(e);
}

void World::DestroyAllEntities() {
    if (!AllowStructural("DestroyAllEntities")) return;
    for (auto& a : archetypes)
        while (!a->chunks.empty()) {
            Chunk& c = a->chunks.back();
            // Taking the last row each time means no other entity has to move into a hole. Linked
            // groups need no special treatment because everything goes.
            DestroyOne(a->Entities(c)[c.count - 1]);
        }
}

// [SECTION] Templates

Entity World::Instantiate(Entity prefab) {
    Entity out;
    Instantiate(prefab, std::span<Entity>(&out, 1));
    return out;
}

void World::Instantiate(Entity prefab, std::span<Entity> out) {
    // Cleared up front, so each early return leaves empty entities and not stale handles.
    for (Entity& e : out) e = {};
    if (!Exists(prefab) || out.empty()) return;
    if (!AllowStructural("Instantiate")) return;
    const size_t count = out.size();
    scratchSources.clear();
    // The template comes first in the list, so its copies are the first count entries of
    // scratchCopies. Groups of the members themselves are not followed, unlike in Destroy.
    scratchSources.push_back(prefab);
    DynamicBuffer<LinkedEntityGroup> group = GetBuffer<LinkedEntityGroup>(prefab);
    if (group.IsValid())
        for (const LinkedEntityGroup& member : group)
            if (member.value != prefab && Exists(member.value)) scratchSources.push_back(member.value);
    const size_t members = scratchSources.size();
    // Copy i of member m is at m * count + i: with 10 instances, copy 4 of member 2 is entry 24.
    scratchCopies.resize(members * count);
    const ComponentTypeId prefabType = TypeId<Prefab>();

    for (size_t m = 0; m < members; ++m) {
        Entity source = scratchSources[m];
        Archetype* from = ArchetypeOf(records[source.index]);
        // Copies lose the Prefab tag, which makes them visible to ordinary queries. Every other
        // component type stays, so each column of the target has one in the source.
        Archetype* to = from->isPrefab ? WithoutType(from, prefabType) : from;
        scratchColumns.clear();  // (destination column, source column) of every sized column
        for (size_t col = 0; col < to->columns.size(); ++col)
            if (to->columns[col].size) scratchColumns.emplace_back(int(col), from->ColumnIndex(to->columns[col].type));
        // Rows go in chunk by chunk: ids first, then each column's copies in one run.
        for (size_t i = 0; i < count;) {
            Chunk& chunk = ChunkWithRoom(to);
            const uint32_t first = chunk.count;
            // Fills the room left in the chunk: with capacity 100, 90 rows used and 25 copies
            // wanted, the first round takes 10 and the second 15.
            const uint32_t n = uint32_t(std::min<size_t>(to->capacity - first, count - i));
            chunk.count += n;
            to->entityCount += n;
            Entity* ids = to->Entities(chunk);
            for (uint32_t k = 0; k < n; ++k) {
                const uint32_t index = TakeIndex();
                EntityRecord& r = records[index];
                Place(r, chunk.data, first + k);
                ids[first + k] = Entity{index, r.version};
                scratchCopies[m * count + i + k] = ids[first + k];
            }
            liveCount += n;
            const EntityRecord& src = records[source.index];  // re-read: chunks may have grown
            for (auto [toCol, fromCol] : scratchColumns) {
                const ChunkColumn& column = to->columns[size_t(toCol)];
                const std::byte* value = from->ValueAt(ChunkData(src), fromCol, src.Row());
                std::byte* dst = to->At(chunk, toCol, first);
                // Types with a copy function get a separate copy per row; the rest are duplicated
                // as bytes in one run.
                if (column.info->copy)
                    for (uint32_t k = 0; k < n; ++k) column.info->copy(dst + size_t(column.size) * k, value);
                else
                    FillCopies(dst, value, column.size, n);
            }
            i += n;
        }
    }

    // Point references among the copied members at the copies of the same instance.
    struct RemapContext {
        const World* world;
        size_t instance;
        size_t count;
    };
    bool anyRemap = false;
    // All copies of a member share an archetype, so looking at the first instance is enough.
    for (size_t m = 0; m < members; ++m) anyRemap |= ArchetypeOf(records[scratchCopies[m * count].index])->hasRemap;
    if (!anyRemap) {
        for (size_t i = 0; i < count; ++i) out[i] = scratchCopies[i];
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        RemapContext context{this, i, count};
        // The lambda captures nothing and so converts to the plain function pointer EntityRemap
        // takes; its state travels in the context. An entity outside the copied set is returned
        // unchanged, so references to the rest of the world are kept.
        EntityRemap remap(
            [](const void* p, Entity e) {
                const auto* ctx = static_cast<const RemapContext*>(p);
                const auto& sources = ctx->world->scratchSources;
                for (size_t m = 0; m < sources.size(); ++m)
                    if (sources[m] == e) return ctx->world->scratchCopies[m * ctx->count + ctx->instance];
                return e;
            },
            &context);
        for (size_t m = 0; m < members; ++m) {
            Entity copy = scratchCopies[m * count + i];
            const EntityRecord& r = records[copy.index];
            Archetype* a = ArchetypeOf(r);
            // Only the copies are rewritten. Element 0 of a copied linked group, which named the
            // template, now names the copy's own owner.
            for (size_t col = 0; col < a->columns.size(); ++col)
                if (a->columns[col].info->remap) a->columns[col].info->remap(a->ValueAt(ChunkData(r), int(col), r.Row()), remap);
        }
        out[i] = scratchCopies[i];
    }
}

// [SECTION] Checks

size_t World::ChunkCount() const {
    size_t n = 0;
    for (auto& a : archetypes) n += a->chunks.size();
    return n;
}

// Stops at the first broken rule and describes it in error, which may be null. It checks rows
// against records, then entity totals, then the free lists, and changes nothing in the world.
bool World::Validate(std::string* error) const {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    size_t live = 0;
    for (auto& a : archetypes) {
        uint32_t total = 0;
        for (size_t ci = 0; ci < a->chunks.size(); ++ci) {
            const Chunk& c = a->chunks[ci];
            if (c.count == 0) return fail("empty chunk kept");
            if (c.count > a->capacity) return fail("chunk overflow");
            if (ci + 1 < a->chunks.size() && c.count != a->capacity) return fail("chunk before the last not full");
            total += c.count;
            for (uint32_t row = 0; row < c.count; ++row) {
                Entity e = a->Entities(c)[row];
                if (e.index == 0 || e.index >= records.size()) return fail("entity index out of range");
                const EntityRecord& r = records[e.index];
                // Checked from the row's side; together with the totals below this shows that no
                // live entity is lost or stored twice.
                if (ArchetypeRow(r) != RowOf(a.get()) || ChunkData(r) != c.data || r.Row() != row || r.version != e.version)
                    return fail("record does not match chunk row of entity " + std::to_string(e.index));
                for (size_t col = 0; col < a->columns.size(); ++col) {
                    const ChunkColumn& column = a->columns[col];
                    if (column.info->kind != ComponentKind::Buffer) continue;
                    const auto* h = reinterpret_cast<const BufferHeader*>(a->At(c, int(col), row));
                    if (h->length > h->capacity) return fail("buffer longer than its capacity");
                    // A buffer must have heap storage exactly when its capacity differs from the
                    // inline capacity.
                    if ((h->heap == nullptr) != (h->capacity == column.info->inlineCapacity))
                        return fail("buffer storage does not match its capacity");
                }
            }
        }
        if (total != a->entityCount) return fail("archetype entity count wrong");
        live += total;
    }
    if (live != liveCount) return fail("live entity count wrong");
    size_t dead = 0;
    for (size_t i = 1; i < records.size(); ++i)
        if (!records[i].place) ++dead;
    if (dead != freeIndices.size()) return fail("free list does not match dead records");
    for (uint32_t i : freeIndices)
        if (records[i].place) return fail("live entity on the free list");
    // Each carved chunk is either in use or in the pool; the one subtracted is chunk 0, which
    // holds no entities.
    if (freeChunks.size() + ChunkCount() != chunksCarved - 1) return fail("chunk pool lost a chunk");
    return true;
}

// [SECTION] Queries

bool EntityQuery::Matches(const Archetype& a) const {
    // Templates match if the query includes them explicitly or requires the Prefab type; naming it
    // under any does not count. Disabled works the same way, and an archetype with both tags needs
    // both permissions.
    bool prefabAsked = a.isPrefab && (desc.includePrefab || std::count(desc.all.begin(), desc.all.end(), TypeId<Prefab>()));
    bool disabledAsked =
        a.isDisabled && (desc.includeDisabled || std::count(desc.all.begin(), desc.all.end(), TypeId<Disabled>()));
    if (a.isPrefab && !prefabAsked) return false;
    if (a.isDisabled && !disabledAsked) return false;
    for (ComponentTypeId t : desc.all)
        if (!a.Has(t)) return false;
    for (ComponentTypeId t : desc.none)
        if (a.Has(t)) return false;
    if (desc.any.empty()) return true;
    for (ComponentTypeId t : desc.any)
        if (a.Has(t)) return true;
    return false;
}

void EntityQuery::UpdateCache() {
    const auto& all = world->archetypes;
    // Archetypes are appended and keep their component set, so those already seen need no second
    // look. The matches stay in creation order, which fixes the order of chunks and results.
    for (; archetypesSeen < all.size(); ++archetypesSeen)
        if (Matches(*all[archetypesSeen])) matched.push_back(all[archetypesSeen].get());
}

size_t EntityQuery::Count() {
    UpdateCache();
    size_t n = 0;
    for (Archetype* a : matched) n += a->entityCount;
    return n;
}

bool EntityQuery::IsEmpty() {
    UpdateCache();
    // An archetype stays in the list after its entities are gone, so the entity count decides, not
    // the number of matches.
    for (Archetype* a : matched)
        if (a->entityCount) return false;
    return true;
}

// The result is a copy, so the caller may change structure while walking it; entities destroyed on
// the way then read as stale.
std::vector<Entity> EntityQuery::ToEntityArray() {
    UpdateCache();
    std::vector<Entity> result;
    result.reserve(Count());
    for (Archetype* a : matched)
        for (const Chunk& c : a->chunks) result.insert(result.end(), a->Entities(c), a->Entities(c) + c.count);
    return result;
}

// The returned list is reused by the next call on this query, and its views point into the
// archetypes' chunk lists, so use it before any structural change. The third argument is the
// position in this list, which ChunkOrderedLists uses to pick a chunk's slot.
const std::vector<ChunkView>& EntityQuery::Chunks() {
    UpdateCache();
    chunkScratch.clear();
    for (Archetype* a : matched)
        for (const Chunk& c : a->chunks) chunkScratch.emplace_back(a, &c, chunkScratch.size());
    return chunkScratch;
}

}  // namespace engine
