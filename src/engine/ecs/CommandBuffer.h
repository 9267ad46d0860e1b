#pragma once
// Structural changes recorded now and played back later, in recording order, on the main thread.
// Entities created or instantiated here are placeholders until playback; later commands of the same
// buffer may use them. Destroying an entity twice, or one already gone, is fine.
// Other commands on an entity that is gone at playback are skipped with one warning per playback.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/ecs/Archetype.h"
#include "engine/ecs/ComponentType.h"
#include "engine/ecs/Entity.h"

namespace engine {

class World;

class EntityCommandBuffer {
public:
    EntityCommandBuffer() = default;
    EntityCommandBuffer(EntityCommandBuffer&&) = default;
    EntityCommandBuffer& operator=(EntityCommandBuffer&&) = default;

    Entity CreateEntity();
    Entity Instantiate(Entity prefab);
    void Destroy(Entity e);
    template <class T>
    void Add(Entity e, const T& value = T{}) {
        Record(Kind::Add, e, TypeId<T>(), value);
    }
    template <class T>
    void Set(Entity e, const T& value) {
        Record(Kind::Set, e, TypeId<T>(), value);
    }
    template <class T>
    void Remove(Entity e) {
        commands.push_back({Kind::Remove, e, TypeId<T>(), 0, 0});
    }
    template <class T>
    void AddBuffer(Entity e) {
        static_assert(BufferElementType<T>);
        commands.push_back({Kind::Add, e, TypeId<T>(), 0, 0});
    }
    template <class T>
    void AppendToBuffer(Entity e, const T& element) {
        static_assert(BufferElementType<T>);
        commands.push_back({Kind::Append, e, TypeId<T>(), uint32_t(payloadSize), uint32_t(sizeof(T))});
        AppendBytes(&element, sizeof(T));
    }

    // Moves other's commands to the end of this buffer (per-chunk buffers merged in chunk order).
    void Append(EntityCommandBuffer&& other);
    void Playback(World& world);
    void Clear();
    bool IsEmpty() const { return commands.empty(); }
    size_t CommandCount() const { return commands.size(); }

    static bool IsDeferred(Entity e) { return e.version == 0 && (e.index & kDeferredBit); }

private:
    enum class Kind : uint8_t { Create, Instantiate, Destroy, Add, Set, Remove, Append };
    struct Command {
        Kind kind;
        Entity entity;
        ComponentTypeId type;
        uint32_t offset;  // payload bytes, or index into managed
        uint32_t size;
    };
    struct ManagedValue {
        virtual ~ManagedValue() = default;
        virtual const void* Get() const = 0;
    };
    template <class T>
    struct ManagedHolder final : ManagedValue {
        explicit ManagedHolder(const T& v) : value(v) {}
        const void* Get() const override { return &value; }
        T value;
    };
    static constexpr uint32_t kDeferredBit = 0x80000000u;

    template <class T>
    void Record(Kind kind, Entity e, ComponentTypeId type, const T& value) {
        static_assert(!BufferElementType<T>, "use AddBuffer / AppendToBuffer for buffers");
        if constexpr (std::is_empty_v<T>) {
            commands.push_back({kind, e, type, 0, 0});
        } else if constexpr (std::is_trivially_copyable_v<T>) {
            commands.push_back({kind, e, type, uint32_t(payloadSize), uint32_t(sizeof(T))});
            AppendBytes(&value, sizeof(T));
        } else {
            commands.push_back({kind, e, type, uint32_t(managed.size()), 0});
            managed.push_back(std::make_unique<ManagedHolder<T>>(value));
        }
    }
    void AppendBytes(const void* p, size_t n) {
        // The bytes grow in large steps and are written in place: a recorded value is one copy.
        const size_t at = payloadSize;
        if (at + n > payload.size()) payload.resize(std::max(payload.size() * 2, at + n + 256));
        std::memcpy(payload.data() + at, p, n);
        payloadSize = at + n;
    }

    std::vector<Command> commands;
    std::vector<std::byte> payload;  // the first payloadSize bytes are recorded values
    size_t payloadSize = 0;
    std::vector<std::unique_ptr<ManagedValue>> managed;
    uint32_t deferredCount = 0;
    // Playback scratch: placeholder -> real entity, and the lists being played.
    std::vector<Entity> resolved;
    std::vector<Command> playing;
    std::vector<std::byte> playingPayload;
    std::vector<std::unique_ptr<ManagedValue>> playingManaged;
    // Batched moves along one archetype edge, replayed every kMoveBlock steps so their bookkeeping
    // stays in cache; values holding entity references are remapped into `remapped`, one per step.
    static constexpr size_t kMoveBlock = 512;
    static constexpr size_t kPrefetchAhead = 8;
    ecs_detail::PendingMoves pendingMoves;
    std::vector<std::byte> remapped;
};

}  // namespace engine
