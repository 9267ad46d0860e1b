#include "engine/ecs/World.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/Log.h"
#include "engine/ecs/CommandBuffer.h"
#include "engine/ecs/System.h"

namespace engine {

// [SECTION] Archetypes and chunks

uint32_t Archetype::BytesPerEntity() const {
    uint32_t bytes = sizeof(Entity);
    for (const ChunkColumn& c : columns) bytes += c.size;
    return bytes;
}

namespace {

uint32_t AlignUp(uint32_t v, uint32_t a) { return (v + a - 1) / a * a; }

// Lays out columns for a capacity; false when they do not fit in one chunk.
bool Layout(Archetype& a, uint32_t capacity) {
    uint32_t offset = sizeof(Entity) * capacity;
    for (ChunkColumn& c : a.columns) {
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

void RelocateColumn(const ChunkColumn& c, void* dst, void* src) {
    if (c.info->relocate)
        c.info->relocate(dst, src);
    else
        std::memcpy(dst, src, c.size);
}

void DestroyColumnValue(const ChunkColumn& c, void* p) {
    if (c.info->onRemoved) c.info->onRemoved(p);
    if (c.info->destruct) c.info->destruct(p);
}

void ConstructColumnValue(const ChunkColumn& c, void* p) {
    if (c.info->construct)
        c.info->construct(p);
    else
        std::memset(p, 0, c.size);
}

void CopyColumnValue(const ChunkColumn& c, void* dst, const void* src) {
    if (c.info->copy)
        c.info->copy(dst, src);
    else
        std::memcpy(dst, src, c.size);
}

}  // namespace

IterationScope::IterationScope(World& world) : world(world) { ++world.iterationDepth; }
IterationScope::~IterationScope() { --world.iterationDepth; }

// [SECTION] World

World::World() : endSimulationCommands(std::make_unique<EntityCommandBuffer>()) {
    records.resize(1);  // index 0 stays unused so Entity{} is never alive
    emptyArchetype = GetOrCreateArchetype({});
}

World::~World() {
    for (auto it = systems.rbegin(); it != systems.rend(); ++it) it->system->OnDestroy();
    systems.clear();
    // Release buffer storage and managed values; removal hooks do not run at teardown.
    for (auto& a : archetypes)
        for (Chunk& c : a->chunks)
            for (size_t col = 0; col < a->columns.size(); ++col) {
                const ChunkColumn& column = a->columns[col];
                if (!column.info->destruct) continue;
                for (uint32_t row = 0; row < c.count; ++row) column.info->destruct(a->At(c, int(col), row));
            }
    for (std::byte* p : allChunks) ::operator delete(p, std::align_val_t{64});
}

namespace {
std::unique_ptr<World>& DefaultSlot() {
    static std::unique_ptr<World> world;
    return world;
}
}  // namespace

World& World::Default() {
    auto& slot = DefaultSlot();
    if (!slot) {
        slot = std::make_unique<World>();
        slot->CreateRegisteredSystems();
    }
    return *slot;
}

bool World::HasDefault() { return DefaultSlot() != nullptr; }

void World::DestroyDefault() { DefaultSlot().reset(); }

bool World::AllowStructural(const char* operation) {
    if (iterationDepth == 0) return true;
    return ENGINE_CHECK(false, std::string(operation) + " while a query iterates: record it in a command buffer");
}

Archetype* World::GetOrCreateArchetype(std::vector<ComponentTypeId> types) {
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    auto found = archetypeByTypes.find(types);
    if (found != archetypeByTypes.end()) return found->second;

    auto a = std::make_unique<Archetype>();
    a->types = types;
    a->creationIndex = uint32_t(archetypes.size());
    ComponentTypeId maxType = types.empty() ? 0 : types.back();
    a->indexOfType.assign(size_t(maxType) + 1, -1);
    for (size_t i = 0; i < types.size(); ++i) {
        const ComponentInfo& info = ComponentRegistry::Info(types[i]);
        a->columns.push_back({types[i], 0, info.size, &info});
        a->indexOfType[types[i]] = int16_t(i);
    }
    a->isPrefab = a->Has(TypeId<Prefab>());
    a->isDisabled = a->Has(TypeId<Disabled>());
    uint32_t capacity = (kChunkSize - 16 * uint32_t(a->columns.size())) / a->BytesPerEntity();
    while (capacity > 1 && !Layout(*a, capacity)) --capacity;
    ENGINE_ASSERT(Layout(*a, capacity), "one entity of this archetype does not fit in a chunk");
    a->capacity = capacity;
    Archetype* raw = a.get();
    archetypes.push_back(std::move(a));
    archetypeByTypes.emplace(std::move(types), raw);
    return raw;
}

Archetype* World::WithType(Archetype* from, ComponentTypeId type) {
    for (auto& [t, to] : from->addEdges)
        if (t == type) return to;
    std::vector<ComponentTypeId> types = from->types;
    types.push_back(type);
    Archetype* to = GetOrCreateArchetype(std::move(types));
    from->addEdges.emplace_back(type, to);
    return to;
}

Archetype* World::WithoutType(Archetype* from, ComponentTypeId type) {
    for (auto& [t, to] : from->removeEdges)
        if (t == type) return to;
    std::vector<ComponentTypeId> types = from->types;
    types.erase(std::remove(types.begin(), types.end(), type), types.end());
    Archetype* to = GetOrCreateArchetype(std::move(types));
    from->removeEdges.emplace_back(type, to);
    return to;
}

std::byte* World::AllocateChunkMemory() {
    if (!freeChunks.empty()) {
        std::byte* p = freeChunks.back();
        freeChunks.pop_back();
        return p;
    }
    auto* p = static_cast<std::byte*>(::operator new(kChunkSize, std::align_val_t{64}));
    allChunks.push_back(p);
    return p;
}

std::pair<uint32_t, uint32_t> World::AppendRow(Archetype* a) {
    if (a->chunks.empty() || a->chunks.back().count == a->capacity) a->chunks.push_back({AllocateChunkMemory(), 0});
    Chunk& c = a->chunks.back();
    uint32_t row = c.count++;
    ++a->entityCount;
    return {uint32_t(a->chunks.size() - 1), row};
}

Entity World::AllocateEntity(Archetype* a, bool construct) {
    uint32_t index;
    if (!freeIndices.empty()) {
        index = freeIndices.back();
        freeIndices.pop_back();
    } else {
        index = uint32_t(records.size());
        records.emplace_back();
    }
    EntityRecord& r = records[index];
    auto [chunk, row] = AppendRow(a);
    r.archetype = a;
    r.chunk = chunk;
    r.row = row;
    Entity e{index, r.version};
    Chunk& c = a->chunks[chunk];
    a->Entities(c)[row] = e;
    if (construct)
        for (size_t col = 0; col < a->columns.size(); ++col)
            if (a->columns[col].size) ConstructColumnValue(a->columns[col], a->At(c, int(col), row));
    ++liveCount;
    return e;
}

// Fills the hole at (chunk, row) with the archetype's last entity; the hole's values are already dead.
void World::RemoveRow(Archetype* a, uint32_t chunk, uint32_t row) {
    Chunk& last = a->chunks.back();
    uint32_t lastChunk = uint32_t(a->chunks.size() - 1);
    uint32_t lastRow = last.count - 1;
    if (chunk != lastChunk || row != lastRow) {
        Chunk& hole = a->chunks[chunk];
        for (size_t col = 0; col < a->columns.size(); ++col) {
            const ChunkColumn& column = a->columns[col];
            if (column.size) RelocateColumn(column, a->At(hole, int(col), row), a->At(last, int(col), lastRow));
        }
        Entity moved = a->Entities(last)[lastRow];
        a->Entities(hole)[row] = moved;
        records[moved.index].chunk = chunk;
        records[moved.index].row = row;
    }
    --last.count;
    --a->entityCount;
    if (last.count == 0) {
        freeChunks.push_back(last.data);
        a->chunks.pop_back();
    }
}

const World::EntityRecord* World::Record(Entity e) const {
    if (e.index == 0 || e.index >= records.size()) return nullptr;
    const EntityRecord& r = records[e.index];
    if (r.archetype == nullptr || r.version != e.version) return nullptr;
    return &r;
}

bool World::Exists(Entity e) const { return Record(e) != nullptr; }

Entity World::CreateEntity() {
    if (!AllowStructural("CreateEntity")) return {};
    return AllocateEntity(emptyArchetype, true);
}

Entity World::CreateEntityWith(std::vector<ComponentTypeId> types) {
    if (!AllowStructural("CreateEntity")) return {};
    return AllocateEntity(GetOrCreateArchetype(std::move(types)), true);
}

void World::MoveEntity(Entity e, Archetype* to) {
    EntityRecord& r = records[e.index];
    Archetype* from = r.archetype;
    uint32_t fromChunk = r.chunk, fromRow = r.row;
    auto [toChunk, toRow] = AppendRow(to);
    Chunk& src = from->chunks[fromChunk];
    Chunk& dst = to->chunks[toChunk];
    to->Entities(dst)[toRow] = e;
    for (size_t col = 0; col < to->columns.size(); ++col) {
        const ChunkColumn& column = to->columns[col];
        if (!column.size) continue;
        int srcCol = from->ColumnIndex(column.type);
        if (srcCol >= 0)
            RelocateColumn(column, to->At(dst, int(col), toRow), from->At(src, srcCol, fromRow));
        else
            ConstructColumnValue(column, to->At(dst, int(col), toRow));
    }
    for (size_t col = 0; col < from->columns.size(); ++col) {
        const ChunkColumn& column = from->columns[col];
        if (column.size && !to->Has(column.type)) DestroyColumnValue(column, from->At(src, int(col), fromRow));
    }
    RemoveRow(from, fromChunk, fromRow);
    r.archetype = to;
    r.chunk = toChunk;
    r.row = toRow;
}

bool World::AddRaw(Entity e, ComponentTypeId type, const void* value) {
    if (!Exists(e)) return false;
    const EntityRecord* r = Record(e);
    bool added = false;
    if (!r->archetype->Has(type)) {
        if (!AllowStructural("Add component")) return false;
        MoveEntity(e, WithType(r->archetype, type));
        added = true;
    }
    const ComponentInfo& info = ComponentRegistry::Info(type);
    if (value && info.size) {
        void* p = GetRaw(e, type);
        if (info.kind == ComponentKind::Managed || info.kind == ComponentKind::Buffer) {
            info.destruct(p);
            info.copy(p, value);
        } else {
            std::memcpy(p, value, info.size);
        }
    }
    return added;
}

bool World::RemoveRaw(Entity e, ComponentTypeId type) {
    const EntityRecord* r = Record(e);
    if (!r || !r->archetype->Has(type)) return false;
    if (!AllowStructural("Remove component")) return false;
    MoveEntity(e, WithoutType(r->archetype, type));
    return true;
}

void* World::GetRaw(Entity e, ComponentTypeId type) {
    const EntityRecord* r = Record(e);
    if (!r) return nullptr;
    int col = r->archetype->ColumnIndex(type);
    if (col < 0 || r->archetype->columns[col].size == 0) return nullptr;
    return r->archetype->At(r->archetype->chunks[r->chunk], col, r->row);
}

bool World::HasRaw(Entity e, ComponentTypeId type) const {
    const EntityRecord* r = Record(e);
    return r && r->archetype->Has(type);
}

void World::DestroyOne(Entity e) {
    EntityRecord& r = records[e.index];
    Archetype* a = r.archetype;
    Chunk& c = a->chunks[r.chunk];
    {
        IterationScope hooks(*this);  // removal hooks must not change structure
        for (size_t col = 0; col < a->columns.size(); ++col)
            if (a->columns[col].size) DestroyColumnValue(a->columns[col], a->At(c, int(col), r.row));
    }
    RemoveRow(a, r.chunk, r.row);
    r.archetype = nullptr;
    r.version = r.version + 1 == 0 ? 1 : r.version + 1;
    freeIndices.push_back(e.index);
    --liveCount;
}

bool World::Destroy(Entity e) {
    if (!Exists(e)) return false;
    if (!AllowStructural("Destroy")) return false;
    // Linked groups: the owner first, then its members (and theirs), each once.
    scratchDestroy.clear();
    scratchDestroy.push_back(e);
    for (size_t i = 0; i < scratchDestroy.size(); ++i) {
        Entity x = scratchDestroy[i];
        if (!Exists(x)) continue;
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
    for (Entity& e : out) e = {};
    if (!Exists(prefab) || out.empty()) return;
    if (!AllowStructural("Instantiate")) return;
    const size_t count = out.size();
    scratchSources.clear();
    scratchSources.push_back(prefab);
    DynamicBuffer<LinkedEntityGroup> group = GetBuffer<LinkedEntityGroup>(prefab);
    if (group.IsValid())
        for (const LinkedEntityGroup& member : group)
            if (member.value != prefab && Exists(member.value)) scratchSources.push_back(member.value);
    const size_t members = scratchSources.size();
    scratchCopies.resize(members * count);
    const ComponentTypeId prefabType = TypeId<Prefab>();

    for (size_t m = 0; m < members; ++m) {
        Entity source = scratchSources[m];
        Archetype* from = records[source.index].archetype;
        Archetype* to = from->isPrefab ? WithoutType(from, prefabType) : from;
        for (size_t i = 0; i < count; ++i) {
            Entity copy = AllocateEntity(to, false);
            scratchCopies[m * count + i] = copy;
            const EntityRecord& src = records[source.index];  // re-read: chunks may have grown
            const EntityRecord& dst = records[copy.index];
            const Chunk& srcChunk = from->chunks[src.chunk];
            const Chunk& dstChunk = to->chunks[dst.chunk];
            for (size_t col = 0; col < to->columns.size(); ++col) {
                const ChunkColumn& column = to->columns[col];
                if (!column.size) continue;
                CopyColumnValue(column, to->At(dstChunk, int(col), dst.row),
                                from->At(srcChunk, from->ColumnIndex(column.type), src.row));
            }
        }
    }

    // Point references among the copied members at the copies of the same instance.
    struct RemapContext {
        const World* world;
        size_t instance;
        size_t count;
    };
    for (size_t i = 0; i < count; ++i) {
        RemapContext context{this, i, count};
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
            Archetype* a = r.archetype;
            for (size_t col = 0; col < a->columns.size(); ++col)
                if (a->columns[col].info->remap) a->columns[col].info->remap(a->At(a->chunks[r.chunk], int(col), r.row), remap);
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
                if (r.archetype != a.get() || r.chunk != ci || r.row != row || r.version != e.version)
                    return fail("record does not match chunk row of entity " + std::to_string(e.index));
                for (size_t col = 0; col < a->columns.size(); ++col) {
                    const ChunkColumn& column = a->columns[col];
                    if (column.info->kind != ComponentKind::Buffer) continue;
                    const auto* h = reinterpret_cast<const BufferHeader*>(a->At(c, int(col), row));
                    if (h->length > h->capacity) return fail("buffer longer than its capacity");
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
        if (!records[i].archetype) ++dead;
    if (dead != freeIndices.size()) return fail("free list does not match dead records");
    for (uint32_t i : freeIndices)
        if (records[i].archetype) return fail("live entity on the free list");
    if (freeChunks.size() + ChunkCount() != allChunks.size()) return fail("chunk pool lost a chunk");
    return true;
}

// [SECTION] Queries

bool EntityQuery::Matches(const Archetype& a) const {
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
    for (Archetype* a : matched)
        if (a->entityCount) return false;
    return true;
}

std::vector<Entity> EntityQuery::ToEntityArray() {
    UpdateCache();
    std::vector<Entity> result;
    result.reserve(Count());
    for (Archetype* a : matched)
        for (const Chunk& c : a->chunks) result.insert(result.end(), a->Entities(c), a->Entities(c) + c.count);
    return result;
}

const std::vector<ChunkView>& EntityQuery::Chunks() {
    UpdateCache();
    chunkScratch.clear();
    for (Archetype* a : matched)
        for (const Chunk& c : a->chunks) chunkScratch.emplace_back(a, &c, chunkScratch.size());
    return chunkScratch;
}

}  // namespace engine
