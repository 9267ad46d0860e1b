#pragma once
// Archetypes and chunks: every entity with the same set of component types lives in one archetype,
// packed into fixed-size chunks, structure of arrays: [entities][column 0][column 1]...
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/ecs/ComponentType.h"
#include "engine/ecs/Entity.h"

namespace engine {

// 64 KiB: long enough column runs that a 1M-entity loop streams like a plain array, few enough
// chunks that a large crowd is a few hundred blocks rather than thousands. Chunks sit at multiples
// of 64 KiB in the world's chunk space, so an entity record holds its chunk and row in 32 bits.
inline constexpr uint32_t kChunkSize = 64 * 1024;

struct ChunkColumn {
    ComponentTypeId type = 0;
    uint32_t offset = 0;  // from the chunk's start
    uint32_t size = 0;    // per entity
    const ComponentInfo* info = nullptr;
};

// One column of an archetype move: where a value sits in the source and the destination chunk.
struct ColumnPair {
    uint32_t fromOffset = 0;
    uint32_t toOffset = 0;
    uint32_t size = 0;
    const ComponentInfo* info = nullptr;
};

// A cached archetype move, from one archetype to the one with a type added or removed.
struct ArchetypeEdge {
    ComponentTypeId type = 0;
    class Archetype* to = nullptr;
    std::vector<ColumnPair> shared;            // values that travel with the entity
    std::vector<uint32_t> added;               // destination columns constructed fresh
    std::vector<uint32_t> dropped;             // source columns whose values end here
    bool batchable = false;                    // no removal hook runs, so rows may move column by column
};

// Where a column sits in each chunk of an archetype: offset 0 when absent (columns start after the
// entity ids), kTagSlot for a tag (size 0).
struct ValueSlot {
    uint32_t offset = 0;
    uint32_t size = 0;
};
inline constexpr uint32_t kTagSlot = 1;

struct Chunk {
    std::byte* data = nullptr;  // kChunkSize bytes, owned by the world's chunk pool
    uint32_t count = 0;
};

class Archetype {
public:
    std::vector<ComponentTypeId> types;  // sorted ascending
    std::vector<ChunkColumn> columns;    // parallel to types; tags have size 0
    std::vector<int16_t> indexOfType;    // type id -> column, -1 when absent
    std::vector<Chunk> chunks;
    uint32_t capacity = 0;     // entities per chunk
    uint32_t creationIndex = 0;
    uint32_t entityCount = 0;
    bool isPrefab = false;
    bool isDisabled = false;
    std::vector<std::unique_ptr<ArchetypeEdge>> addEdges;
    std::vector<std::unique_ptr<ArchetypeEdge>> removeEdges;
    // Summaries of the columns, so common paths skip per-column checks.
    bool trivialColumns = true;     // every value column is plain bytes (no relocate, destruct or hook)
    bool hasRemoveHooks = false;    // some column runs a removal hook or a destructor
    bool hasRemap = false;          // some column holds entity references
    int linkedGroupColumn = -1;     // the LinkedEntityGroup buffer column, -1 when absent

    int ColumnIndex(ComponentTypeId t) const { return t < indexOfType.size() ? indexOfType[t] : -1; }
    bool Has(ComponentTypeId t) const { return ColumnIndex(t) >= 0; }
    Entity* Entities(const Chunk& c) const { return reinterpret_cast<Entity*>(c.data); }
    std::byte* ColumnData(const Chunk& c, int column) const { return c.data + columns[column].offset; }
    std::byte* At(const Chunk& c, int column, uint32_t row) const {
        return c.data + columns[column].offset + size_t(columns[column].size) * row;
    }
    // The value of a present, sized column at a row of a chunk's data (no checks).
    std::byte* ValueAt(std::byte* chunk, int column, uint32_t row) const {
        const ChunkColumn& c = columns[size_t(column)];
        return chunk + c.offset + size_t(c.size) * row;
    }
    // Bytes one entity takes in a chunk: its id plus every column.
    uint32_t BytesPerEntity() const;
};

namespace ecs_detail {
// One row of a batched move: the leaving row, the landing row, the row that refills the hole.
struct MoveStep {
    std::byte* from;
    std::byte* to;
    std::byte* last;
    uint32_t fromRow, toRow, lastRow;
    bool Fills() const { return last != from || lastRow != fromRow; }
};
// Moves along one edge gathered during a command-buffer playback (see World::AddMove).
struct PendingMoves {
    const ArchetypeEdge* edge = nullptr;
    Archetype* from = nullptr;
    uint32_t tail = 0;  // chunks past it were emptied by the batch, freed once their values are out
    std::vector<MoveStep> steps;
    std::vector<const void*> values;  // the added column's value per step, null for a fresh one
};
}  // namespace ecs_detail

// Buffers of one chunk column, by row.
template <class T>
class BufferAccessor {
public:
    BufferAccessor(std::byte* base, uint32_t stride, uint32_t count) : base(base), stride(stride), count(count) {}
    DynamicBuffer<T> operator[](uint32_t row) const {
        return DynamicBuffer<T>(reinterpret_cast<BufferHeader*>(base + size_t(stride) * row));
    }
    uint32_t Length() const { return count; }

private:
    std::byte* base;
    uint32_t stride;
    uint32_t count;
};

// One chunk as a query hands it out. `Index()` is the chunk's position in the query's order.
class ChunkView {
public:
    ChunkView(const Archetype* archetype, const Chunk* chunk, size_t index)
        : archetype(archetype), chunk(chunk), index(index) {}

    uint32_t Count() const { return chunk->count; }
    size_t Index() const { return index; }
    std::span<const Entity> Entities() const { return {archetype->Entities(*chunk), chunk->count}; }

    template <class T>
    bool Has() const {
        return archetype->Has(TypeId<T>());
    }

    // The column of a value or managed component; T may be const for read-only use.
    template <class T>
    std::span<T> Get() const {
        using U = std::remove_const_t<T>;
        static_assert(!std::is_empty_v<U> && !BufferElementType<U>, "Get is for value and managed components");
        int column = archetype->ColumnIndex(TypeId<U>());
        if (column < 0) [[unlikely]] {
            ecs_detail::ReportMissingColumn<U>("chunk has no ");
            return {};
        }
        return {reinterpret_cast<T*>(archetype->ColumnData(*chunk, column)), chunk->count};
    }

    // The column if present, else an empty span.
    template <class T>
    std::span<T> TryGet() const {
        using U = std::remove_const_t<T>;
        int column = archetype->ColumnIndex(TypeId<U>());
        if (column < 0) return {};
        return {reinterpret_cast<T*>(archetype->ColumnData(*chunk, column)), chunk->count};
    }

    template <class T>
    BufferAccessor<T> GetBuffers() const {
        static_assert(BufferElementType<T>, "GetBuffers is for buffer elements");
        int column = archetype->ColumnIndex(TypeId<T>());
        if (column < 0) [[unlikely]] {
            ecs_detail::ReportMissingColumn<T>("chunk has no buffer ");
            return {nullptr, 0, 0};
        }
        return {archetype->ColumnData(*chunk, column), archetype->columns[column].size, chunk->count};
    }

    const Archetype& GetArchetype() const { return *archetype; }

private:
    const Archetype* archetype;
    const Chunk* chunk;
    size_t index;
};

}  // namespace engine
