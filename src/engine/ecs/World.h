#pragma once
// The entity world: entities, archetype chunks, queries, lookups, templates and system groups.
//
// Threading and structural changes: the world belongs to the main thread. Creating, destroying,
// instantiating and adding or removing components are structural changes; they are refused while a
// query iterates (debug: assert; release: logged no-op). Inside a query, record them in an
// EntityCommandBuffer and let it play back after the system or at the end of the simulation group.
// Lookups (Get, TryGet, Has, Set, GetBuffer) are allowed at any time; Get/GetBuffer hand out
// references that stay valid until the next structural change.
//
// Order: archetypes iterate in creation order, chunks in order, rows in order. A destroyed or moved
// entity's row is filled by the archetype's last entity, so the order is deterministic for a given
// sequence of operations.
// [SECTION] Queries   [SECTION] World   [SECTION] Lookups
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ecs/Archetype.h"
#include "engine/ecs/ComponentType.h"
#include "engine/ecs/Components.h"
#include "engine/core/Assert.h"
#include "engine/ecs/Entity.h"

// Look-ups sit inside callers' loops: always inlined, so the loop keeps its constants in registers.
#define ECS_HOT [[gnu::always_inline]] inline

namespace engine {

class World;
class SystemBase;
class EntityCommandBuffer;

namespace ecs_detail {
inline constexpr size_t kHugePageBytes = size_t(2) << 20;
// Blocks of a huge page or more are huge-page aligned and advised as such; smaller ones are
// cache-line aligned.
void* AllocateLarge(size_t bytes);
void FreeLarge(void* p, size_t bytes);
template <class T>
struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(AllocateLarge(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { FreeLarge(p, n * sizeof(T)); }
    friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator&) { return true; }
};
}  // namespace ecs_detail

// [SECTION] Queries

struct QueryDesc {
    std::vector<ComponentTypeId> all;
    std::vector<ComponentTypeId> none;
    std::vector<ComponentTypeId> any;
    bool includePrefab = false;
    bool includeDisabled = false;
};

namespace ecs_detail {

template <class... Ts>
struct TypeList {};

template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) const> {
    using Args = TypeList<A...>;
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...)> {
    using Args = TypeList<A...>;
};

template <class A>
struct ArgAccess {
    using Plain = std::remove_reference_t<A>;  // may be const
    static_assert(std::is_reference_v<A>, "ForEach takes components by reference");
    using Column = Plain*;
    static Column Get(const ChunkView& v) { return v.Get<Plain>().data(); }
    static A At(Column c, uint32_t i) { return c[i]; }
};
template <>
struct ArgAccess<Entity> {
    using Column = const Entity*;
    static Column Get(const ChunkView& v) { return v.Entities().data(); }
    static Entity At(Column c, uint32_t i) { return c[i]; }
};
template <>
struct ArgAccess<const Entity&> : ArgAccess<Entity> {};
template <class T>
struct ArgAccess<DynamicBuffer<T>> {
    using Column = BufferAccessor<T>;
    static Column Get(const ChunkView& v) { return v.GetBuffers<T>(); }
    static DynamicBuffer<T> At(const Column& c, uint32_t i) { return c[i]; }
};

}  // namespace ecs_detail

// Marks the world as iterating while it lives; structural changes are refused meanwhile.
class IterationScope {
public:
    explicit IterationScope(World& world);
    ~IterationScope();
    IterationScope(const IterationScope&) = delete;
    IterationScope& operator=(const IterationScope&) = delete;

private:
    World& world;
};

// A query over the world's archetypes. Cheap to keep: matching archetypes are cached and new
// archetypes are checked when the query is next used. It must not outlive its world.
class EntityQuery {
public:
    EntityQuery() = default;
    EntityQuery(World& world, QueryDesc desc) : world(&world), desc(std::move(desc)) {}

    size_t Count();
    bool IsEmpty();
    std::vector<Entity> ToEntityArray();
    // Chunks in iteration order (valid until the next structural change).
    const std::vector<ChunkView>& Chunks();

    // fn(ChunkView): the fast path, plain array loops over chunk columns.
    template <class F>
    void ForEachChunk(F&& fn) {
        UpdateCache();
        IterationScope scope(*world);
        size_t index = 0;
        for (Archetype* a : matched)
            for (const Chunk& c : a->chunks) RunChunk(fn, ChunkView(a, &c, index++));
    }

    // fn([Entity], T& / const T& ..., DynamicBuffer<B> ...) per entity.
    template <class F>
    void ForEach(F&& fn) {
        ForEachImpl(fn, typename ecs_detail::CallableTraits<std::decay_t<F>>::Args{});
    }

    const QueryDesc& Desc() const { return desc; }
    World& GetWorld() const { return *world; }
    bool Matches(const Archetype& a) const;

private:
    template <class F, class... A>
    void ForEachImpl(F& fn, ecs_detail::TypeList<A...>) {
        ForEachChunk([&](const ChunkView& view) {
            std::tuple<typename ecs_detail::ArgAccess<A>::Column...> columns{ecs_detail::ArgAccess<A>::Get(view)...};
            const uint32_t n = view.Count();
            RunRows(fn, columns, n, std::index_sequence_for<A...>{}, ecs_detail::TypeList<A...>{});
        });
    }
    // One chunk per call, not inlined into the chunk loop: with no call left around the row loop,
    // the compiler keeps the loop's constants in registers instead of reloading them per row.
    template <class F>
    [[gnu::noinline]] static void RunChunk(F& fn, const ChunkView& view) {
        fn(view);
    }
    template <class F, class Tuple, size_t... I, class... A>
    static void RunRows(F& fn, Tuple& columns, uint32_t n, std::index_sequence<I...>, ecs_detail::TypeList<A...>) {
        for (uint32_t i = 0; i < n; ++i) fn(ecs_detail::ArgAccess<A>::At(std::get<I>(columns), i)...);
    }
    void UpdateCache();

    World* world = nullptr;
    QueryDesc desc;
    std::vector<Archetype*> matched;
    size_t archetypesSeen = 0;
    std::vector<ChunkView> chunkScratch;
};

class QueryBuilder {
public:
    explicit QueryBuilder(World& world) : world(world) {}
    template <class... Ts>
    QueryBuilder& All() {
        (desc.all.push_back(TypeId<Ts>()), ...);
        return *this;
    }
    template <class... Ts>
    QueryBuilder& None() {
        (desc.none.push_back(TypeId<Ts>()), ...);
        return *this;
    }
    template <class... Ts>
    QueryBuilder& Any() {
        (desc.any.push_back(TypeId<Ts>()), ...);
        return *this;
    }
    QueryBuilder& IncludePrefab() {
        desc.includePrefab = true;
        return *this;
    }
    QueryBuilder& IncludeDisabled() {
        desc.includeDisabled = true;
        return *this;
    }
    // Every entity: templates and disabled entities included.
    QueryBuilder& Universal() { return IncludePrefab().IncludeDisabled(); }
    EntityQuery Build() const { return EntityQuery(world, desc); }
    const QueryDesc& Desc() const { return desc; }

private:
    World& world;
    QueryDesc desc;
};

// [SECTION] World

enum class SystemGroup { Initialization, Simulation };

struct WorldTime {
    float deltaTime = 0.0f;     // seconds of this frame (scaled)
    double elapsedTime = 0.0;   // seconds since the world started (scaled)
};

using SystemTypeId = uint32_t;

// One row of a group's order table: a system type, or a place where a hook runs.
struct SystemOrderEntry {
    enum class Kind { System, PhysicsStep };
    Kind kind = Kind::System;
    SystemTypeId type = 0;
    static SystemOrderEntry PhysicsStep() { return {Kind::PhysicsStep, 0}; }
    template <class T>
    static SystemOrderEntry Of();
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The process-wide world: lives across scene loads; its registered systems are created with it.
    static World& Default();
    static bool HasDefault();
    static void DestroyDefault();
    // Different for every world made in the process: a cache keyed by address alone would take a
    // new world at a freed one's address for the old.
    uint64_t Serial() const { return serial; }

    // -- entities --
    Entity CreateEntity();
    template <class... Ts>
    Entity CreateEntity(const Ts&... values);
    bool Exists(Entity e) const { return Record(e) != nullptr; }
    // Destroys e and every member of its linked-entity group. Stale or empty entities: false, no-op.
    bool Destroy(Entity e);
    void Destroy(std::span<const Entity> entities);
    // Every entity, templates included (hooks run).
    void DestroyAllEntities();
    size_t EntityCount() const { return liveCount; }

    // -- templates --
    // Copies every component of the template except Prefab; linked children are copied too and
    // entity references inside the copies (parent, group, level of detail) point at the new copies.
    Entity Instantiate(Entity prefab);
    void Instantiate(Entity prefab, std::span<Entity> out);
    void Instantiate(Entity prefab, size_t count, std::span<Entity> out) {
        if (ENGINE_CHECK(count <= out.size(), "Instantiate: output span shorter than count")) Instantiate(prefab, out.first(count));
    }

    // -- components --
    template <class T>
    bool Add(Entity e, const T& value = T{});  // sets the value when present; false when not added
    template <class T>
    bool Remove(Entity e);                    // tolerant: false when absent
    template <class T>
    bool Has(Entity e) const;
    template <class T>
    T* TryGet(Entity e);
    template <class T>
    T& Get(Entity e);                          // precondition: alive and present
    template <class T>
    void Set(Entity e, const T& value);        // precondition: alive and present
    // Several components of one entity through one record look-up: each pointer is set, null for
    // the absent ones. False (all null) when the entity is stale or empty.
    template <class... Ts>
    bool TryGetEach(Entity e, Ts*&... out);
    template <class T>
    DynamicBuffer<T> AddBuffer(Entity e);
    template <class T>
    DynamicBuffer<T> GetBuffer(Entity e);      // invalid buffer when absent
    template <class T>
    DynamicBuffer<T> TryGetBuffer(Entity e) { return GetBuffer<T>(e); }

    // Type-erased forms used by command buffers; value may be null (default value).
    bool AddRaw(Entity e, ComponentTypeId type, const void* value);
    bool RemoveRaw(Entity e, ComponentTypeId type);
    ECS_HOT void* GetRaw(Entity e, ComponentTypeId type) {
        if (type >= kMaxComponentTypes) return nullptr;  // a raw id from outside the registry
        const EntityRecord* r = LiveRecord(e);
        if (!r) return nullptr;
        const ValueSlot slot = SlotOf(ArchetypeRow(*r), type);
        if (slot.size == 0) return nullptr;
        return ChunkData(*r) + slot.offset + size_t(slot.size) * r->Row();
    }
    ECS_HOT bool HasRaw(Entity e, ComponentTypeId type) const {
        if (type >= kMaxComponentTypes) return false;
        const EntityRecord* r = LiveRecord(e);
        return r && SlotOf(ArchetypeRow(*r), type).offset != 0;
    }

    QueryBuilder Query() { return QueryBuilder(*this); }

    // -- systems --
    template <class T>
    T& GetOrCreateSystem();
    template <class T>
    T* GetExistingSystem();
    SystemBase* GetExistingSystem(SystemTypeId type);
    // Creates every registered system not yet present (in name order), except the registry's excluded type.
    void CreateRegisteredSystems();
    void SetAllSystemsEnabled(bool enabled);
    // Every system in creation order (a pause remembers which were enabled).
    std::vector<SystemBase*> AllSystems() const;
    void SetOrder(SystemGroup group, std::vector<SystemOrderEntry> order);
    void SetPhysicsStep(std::function<void(World&)> step) { physicsStep = std::move(step); }
    void SetTime(const WorldTime& time) { this->time = time; }
    const WorldTime& Time() const { return time; }
    // Run one group. Systems in the order table first, in table order; then the group's other
    // systems by name. The simulation group ends with the end-of-simulation buffer playback.
    void UpdateInitializationGroup();
    void UpdateSimulationGroup();
    void UpdateInitializationGroup(const WorldTime& t) { SetTime(t); UpdateInitializationGroup(); }
    void UpdateSimulationGroup(const WorldTime& t) { SetTime(t); UpdateSimulationGroup(); }
    EntityCommandBuffer& EndSimulationCommands() { return *endSimulationCommands; }

    // -- checks --
    bool IsIterating() const { return iterationDepth > 0; }
    // Whole-structure invariant check for tests: records <-> chunk rows, chunk fill, buffers.
    bool Validate(std::string* error = nullptr) const;
    const std::vector<std::unique_ptr<Archetype>>& Archetypes() const { return archetypes; }
    size_t ChunkCount() const;
    size_t PooledChunkCount() const { return freeChunks.size(); }

private:
    friend class EntityQuery;
    friend class IterationScope;
    friend class EntityCommandBuffer;

    // 8 bytes, eight a cache line: the version, checked first, and where the entity lives as its
    // chunk's offset in the world's chunk space with the row in the low bits (0: no entity). The
    // chunk's archetype comes from a small per-chunk table that stays in cache, so a look-up is the
    // record, the chunk's archetype row, one slot and one multiply-add.
    struct EntityRecord {
        uint32_t version = 1;
        uint32_t place = 0;
        uint32_t Row() const { return place & (kChunkSize - 1); }
        uint32_t ChunkIndex() const { return place / kChunkSize; }
    };
    static_assert(sizeof(EntityRecord) == 8);
    static_assert(kChunkSize / sizeof(Entity) <= kChunkSize, "rows fit below the chunk alignment");

    bool AllowStructural(const char* operation);
    Entity CreateEntityWith(std::vector<ComponentTypeId> types);
    // The record of a live entity, else null.
    ECS_HOT const EntityRecord* Record(Entity e) const {
        const EntityRecord* r = LiveRecord(e);
        return r && r->place ? r : nullptr;
    }
    // The record when the version matches; a dead one has place 0, in chunk 0, whose archetype row 0
    // has all slots absent.
    ECS_HOT const EntityRecord* LiveRecord(Entity e) const {
        if (e.index >= records.size()) return nullptr;
        const EntityRecord& r = records[e.index];
        if (r.version != e.version) return nullptr;
        return &r;
    }
    ECS_HOT ValueSlot SlotOf(uint32_t archetypeRow, ComponentTypeId type) const {
        return slotTable[size_t(archetypeRow) * kMaxComponentTypes + type];
    }
    // The offset of type in an archetype, kept as the type's last look-up.
    [[gnu::noinline]] uint32_t RememberSlot(ComponentTypeId type, uint32_t archetypeRow) {
        const uint32_t offset = SlotOf(archetypeRow, type).offset;
        lastSlot[type].store(uint64_t(archetypeRow) << 32 | offset, std::memory_order_relaxed);
        return offset;
    }
    ECS_HOT uint32_t ArchetypeRow(const EntityRecord& r) const { return chunkArchetype[r.ChunkIndex()]; }
    ECS_HOT std::byte* ChunkData(const EntityRecord& r) const { return chunkSpace + (r.place & ~(kChunkSize - 1)); }
    void Place(EntityRecord& r, std::byte* chunk, uint32_t row) const { r.place = uint32_t(chunk - chunkSpace) | row; }
    Archetype* ArchetypeOf(const EntityRecord& r) const { return archetypes[ArchetypeRow(r) - 1].get(); }
    static uint32_t RowOf(const Archetype* a) { return a->creationIndex + 1; }
    Archetype* GetOrCreateArchetype(std::vector<ComponentTypeId> types);
    const ArchetypeEdge& AddEdge(Archetype* from, ComponentTypeId type);
    const ArchetypeEdge& RemoveEdge(Archetype* from, ComponentTypeId type);
    Archetype* WithType(Archetype* from, ComponentTypeId type) { return AddEdge(from, type).to; }
    Archetype* WithoutType(Archetype* from, ComponentTypeId type) { return RemoveEdge(from, type).to; }
    Entity AllocateEntity(Archetype* archetype, bool construct);
    void MoveEntity(Entity e, const ArchetypeEdge& edge);
    // Moves along one edge, gathered: each AddMove does a single move's bookkeeping at once (records,
    // ids, the hole filled by the last row), and ReplayMoves moves the values column by column, in the
    // same order, so the world ends as with single moves. value: the added column's value, or null.
    using PendingMoves = ecs_detail::PendingMoves;
    void AddMove(PendingMoves& moves, const ArchetypeEdge& edge, Entity e, const void* value);
    void ReplayMoves(PendingMoves& moves);
    void FinishMoves(PendingMoves& moves);
    void RemoveRow(Archetype* a, std::byte* chunk, uint32_t row);
    void DestroyOne(Entity e);
    template <class... Ts>
    Archetype* ArchetypeFor();
    template <class T>
    void WriteNew(Archetype* a, const EntityRecord& r, const T& value);
    std::byte* AllocateChunkMemory();
    uint32_t TakeIndex();               // a free entity index, or a new one
    Chunk& ChunkWithRoom(Archetype* a);  // the last chunk, or a new one when it is full
    std::pair<std::byte*, uint32_t> AppendRow(Archetype* a);  // chunk data and row
    void RunGroup(SystemGroup group);
    void RunSystem(SystemBase& system);
    std::vector<SystemBase*> GroupOrder(SystemGroup group);
    SystemBase& AddSystem(std::unique_ptr<SystemBase> system, SystemTypeId type, const std::string& name,
                          SystemGroup group);

    std::vector<EntityRecord, ecs_detail::LargeBlockAllocator<EntityRecord>> records;  // index 0 is never used
    std::vector<uint32_t> freeIndices;
    size_t liveCount = 0;
    std::vector<std::unique_ptr<Archetype>> archetypes;
    // kMaxComponentTypes slots per archetype, by RowOf; row 0 (no entity) is all absent.
    std::vector<ValueSlot> slotTable;
    std::map<std::vector<ComponentTypeId>, Archetype*> archetypeByTypes;
    Archetype* emptyArchetype = nullptr;
    // Chunks are carved in order from one reserved range of address space (pages are touched only
    // as rows are written), so a record names its chunk with a 32-bit offset. Chunk 0 is never
    // handed out: place 0 means no entity.
    std::byte* chunkSpace = nullptr;
    size_t chunkSpaceBytes = 0;
    void* reservation = nullptr;
    size_t reservationBytes = 0;
    size_t chunksCarved = 1;
    std::vector<uint32_t> chunkArchetype;  // by chunk index: the archetype row of its entities
    std::vector<std::byte*> freeChunks;
    // By type: the archetype row and offset of the last typed look-up (row 0, offset 0 at first).
    // Jobs may look up at the same time; a pair is one word, and every pair ever stored stays true.
    std::atomic<uint64_t> lastSlot[kMaxComponentTypes] = {};
    int iterationDepth = 0;
    // Scratch for instantiate and destroy, kept so steady-state batches allocate nothing.
    std::vector<Entity> scratchSources;
    std::vector<Entity> scratchCopies;
    std::vector<Entity> scratchDestroy;
    std::vector<std::pair<int, int>> scratchColumns;
    std::vector<uint32_t> scratchRows;
    // CreateEntity(values...): the archetype of each distinct type list, by the list's number.
    std::vector<Archetype*> archetypeBySignature;

    struct SystemSlot {
        std::unique_ptr<SystemBase> system;
        SystemTypeId type = 0;
        std::string name;
        SystemGroup group = SystemGroup::Simulation;
    };
    std::vector<SystemSlot> systems;  // creation order
    std::vector<SystemOrderEntry> order[2];
    std::vector<SystemBase*> groupScratch;
    std::vector<size_t> restScratch;
    std::function<void(World&)> physicsStep;
    WorldTime time;
    std::unique_ptr<EntityCommandBuffer> endSimulationCommands;
    uint64_t serial;
};

// [SECTION] Lookups

// A typed lookup for systems that read or write other entities' components by entity.
template <class T>
class ComponentLookup {
public:
    explicit ComponentLookup(World& world) : world(&world) {}
    bool Has(Entity e) const { return world->Has<std::remove_const_t<T>>(e); }
    T* TryGet(Entity e) const { return world->TryGet<std::remove_const_t<T>>(e); }
    T& operator[](Entity e) const { return world->Get<std::remove_const_t<T>>(e); }

private:
    World* world;
};

namespace ecs_detail {
uint32_t NextSignatureId();
template <class... Ts>
uint32_t SignatureOf() {
    static const uint32_t id = NextSignatureId();
    return id;
}
template <class... Ts>
struct DistinctTypes : std::true_type {};
template <class T, class... Rest>
struct DistinctTypes<T, Rest...> : std::bool_constant<(!std::is_same_v<T, Rest> && ...) && DistinctTypes<Rest...>::value> {};
// Written straight into a fresh row: no buffers (they need their header) and each type once.
template <class... Ts>
inline constexpr bool kDirectCreate = DistinctTypes<Ts...>::value && (!BufferElementType<Ts> && ...);
[[gnu::cold, gnu::noinline]] void ReportStaleAccess(const char* operation, const std::string& typeName);
}  // namespace ecs_detail

template <class... Ts>
Archetype* World::ArchetypeFor() {
    const uint32_t signature = ecs_detail::SignatureOf<Ts...>();
    if (signature < archetypeBySignature.size() && archetypeBySignature[signature]) [[likely]]
        return archetypeBySignature[signature];
    Archetype* a = GetOrCreateArchetype({TypeId<Ts>()...});
    if (signature >= archetypeBySignature.size()) archetypeBySignature.resize(size_t(signature) + 1, nullptr);
    archetypeBySignature[signature] = a;
    return a;
}

template <class T>
void World::WriteNew(Archetype* a, const EntityRecord& r, const T& value) {
    if constexpr (!std::is_empty_v<T>) {
        void* p = a->ValueAt(ChunkData(r), a->ColumnIndex(TypeId<T>()), r.Row());
        if constexpr (std::is_trivially_copyable_v<T>)
            std::memcpy(p, &value, sizeof(T));
        else
            new (p) T(value);
    }
}

template <class... Ts>
Entity World::CreateEntity(const Ts&... values) {
    // Straight into the final archetype: no trip through the intermediate ones.
    if constexpr (ecs_detail::kDirectCreate<Ts...>) {
        if (!AllowStructural("CreateEntity")) return {};
        Archetype* a = ArchetypeFor<Ts...>();
        Entity e = AllocateEntity(a, false);
        const EntityRecord& r = records[e.index];
        (WriteNew<Ts>(a, r, values), ...);
        return e;
    } else {
        Entity e = CreateEntityWith({TypeId<Ts>()...});
        if (e.IsNull()) return e;
        (Add<Ts>(e, values), ...);
        return e;
    }
}

template <class T>
bool World::Add(Entity e, const T& value) {
    return AddRaw(e, TypeId<T>(), std::is_empty_v<T> ? nullptr : static_cast<const void*>(&value));
}

template <class T>
bool World::Remove(Entity e) {
    return RemoveRaw(e, TypeId<T>());
}

template <class T>
ECS_HOT bool World::Has(Entity e) const {
    const EntityRecord* r = LiveRecord(e);
    return r && SlotOf(ArchetypeRow(*r), LookupTypeId<T>()).offset != 0;
}

template <class T>
ECS_HOT T* World::TryGet(Entity e) {
    static_assert(!std::is_empty_v<T> && !BufferElementType<T>, "TryGet is for value and managed components");
    const EntityRecord* r = LiveRecord(e);
    if (!r) return nullptr;
    // A value column is sizeof(T) wide: only the offset comes from the table. The offset is the one
    // the last look-up of T found while the archetype is the same, so the address waits on the
    // record alone and the check runs beside it (a branch, not a data dependency).
    const ComponentTypeId type = LookupTypeId<T>();
    const uint64_t last = lastSlot[type].load(std::memory_order_relaxed);
    uint32_t offset = uint32_t(last);
    if (ArchetypeRow(*r) != uint32_t(last >> 32)) [[unlikely]]
        offset = RememberSlot(type, ArchetypeRow(*r));
    if (offset == 0) return nullptr;
    return reinterpret_cast<T*>(ChunkData(*r) + offset + sizeof(T) * r->Row());
}

namespace ecs_detail {
// What Get hands out when the entity is stale or lacks the component, after the report.
template <class T>
[[gnu::cold, gnu::noinline]] T& StaleFallback() {
    ReportStaleAccess("Get<", TypeName<T>());
    static T fallback{};
    fallback = T{};
    return fallback;
}
}  // namespace ecs_detail

template <class T>
ECS_HOT T& World::Get(Entity e) {
    T* p = TryGet<T>(e);
    if (p == nullptr) [[unlikely]]
        return ecs_detail::StaleFallback<T>();
    return *p;
}

template <class... Ts>
ECS_HOT bool World::TryGetEach(Entity e, Ts*&... out) {
    static_assert(((!std::is_empty_v<Ts> && !BufferElementType<Ts>) && ...), "TryGetEach is for value components");
    const EntityRecord* r = LiveRecord(e);
    if (!r || !r->place) {
        ((out = nullptr), ...);
        return false;
    }
    std::byte* data = ChunkData(*r);
    const uint32_t row = r->Row();
    const ValueSlot* slots = &slotTable[size_t(ArchetypeRow(*r)) * kMaxComponentTypes];
    auto find = [&](ComponentTypeId type, size_t size) -> std::byte* {
        const uint32_t offset = slots[type].offset;
        return offset ? data + offset + size * row : nullptr;
    };
    ((out = reinterpret_cast<Ts*>(find(LookupTypeId<Ts>(), sizeof(Ts)))), ...);
    return true;
}

template <class T>
void World::Set(Entity e, const T& value) {
    T* p = TryGet<T>(e);
    if (p == nullptr) [[unlikely]] {
        ecs_detail::ReportStaleAccess("Set<", ecs_detail::TypeName<T>());
        return;
    }
    *p = value;
}

template <class T>
DynamicBuffer<T> World::AddBuffer(Entity e) {
    static_assert(BufferElementType<T>);
    AddRaw(e, TypeId<T>(), nullptr);
    return GetBuffer<T>(e);
}

template <class T>
DynamicBuffer<T> World::GetBuffer(Entity e) {
    static_assert(BufferElementType<T>);
    return DynamicBuffer<T>(static_cast<BufferHeader*>(GetRaw(e, LookupTypeId<T>())));
}

}  // namespace engine
