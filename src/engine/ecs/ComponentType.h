#pragma once
// Component types of the entity world, registered on first use.
//   Value:   trivially copyable data, stored in chunk columns.
//   Tag:     an empty type; present or not, no storage.
//   Buffer:  a trivially copyable element type declaring `static constexpr uint32_t kBufferInlineCapacity`;
//            each entity holds a growable array: inline storage first, then the heap.
//   Managed: any other copyable C++ type (a weak handle, a callback); an optional member
//            `void OnComponentRemoved()` runs when it leaves its entity (removal or destruction).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/ecs/Entity.h"

namespace engine {

using ComponentTypeId = uint16_t;
inline constexpr size_t kMaxComponentTypes = 1024;

enum class ComponentKind : uint8_t { Value, Tag, Buffer, Managed };

template <class T>
concept BufferElementType = requires {
    { T::kBufferInlineCapacity } -> std::convertible_to<uint32_t>;
};

template <class T>
concept HasEntityRemap = requires(T& t, const EntityRemap& r) { t.RemapEntities(r); };

template <class T>
concept HasRemovalHook = requires(T& t) { t.OnComponentRemoved(); };

// The per-entity head of a dynamic buffer; inline storage follows at kBufferInlineOffset.
struct BufferHeader {
    std::byte* heap = nullptr;  // null while the elements fit inline
    uint32_t length = 0;
    uint32_t capacity = 0;
};
static_assert(sizeof(BufferHeader) == 16);
inline constexpr uint32_t kBufferInlineOffset = 16;

struct ComponentInfo {
    std::string name;
    ComponentKind kind = ComponentKind::Value;
    uint32_t size = 0;  // bytes per entity in a chunk; 0 for tags
    uint32_t align = 1;
    uint32_t elementSize = 0;  // buffers only
    uint32_t inlineCapacity = 0;
    // Null pointers mean "plain bytes": memcpy, or nothing to do.
    void (*construct)(void*) = nullptr;
    void (*destruct)(void*) = nullptr;
    void (*relocate)(void* dst, void* src) = nullptr;  // move into raw memory, leave src dead
    void (*copy)(void* dst, const void* src) = nullptr;
    void (*onRemoved)(void*) = nullptr;
    void (*remap)(void*, const EntityRemap&) = nullptr;
};

class ComponentRegistry {
public:
    static ComponentTypeId Register(ComponentInfo info);
    static const ComponentInfo& Info(ComponentTypeId id);
    static size_t Count();
};

namespace ecs_detail {

template <class T>
std::string TypeName() {
    std::string_view s = __PRETTY_FUNCTION__;
    size_t start = s.find("T = ");
    if (start == std::string_view::npos) return std::string(s);
    start += 4;
    size_t end = s.find_first_of(";]", start);
    return std::string(s.substr(start, end - start));
}

void* AllocateBufferStorage(size_t bytes);
void FreeBufferStorage(void* p);

// The elements of a buffer: inline while they fit, else on the heap.
inline std::byte* BufferData(BufferHeader* h) {
    return h->heap ? h->heap : reinterpret_cast<std::byte*>(h) + kBufferInlineOffset;
}
// Moves the elements to heap storage for capacity of them; nothing when it holds that many already.
void ReserveBuffer(BufferHeader* h, size_t elementSize, uint32_t capacity);
// What a full buffer grows to before an append.
inline uint32_t GrownCapacity(uint32_t capacity) { return capacity < 4 ? 8 : capacity * 2; }

template <class T>
struct BufferOps {
    static std::byte* Data(BufferHeader* h) { return BufferData(h); }
    static void Construct(void* p) { new (p) BufferHeader{nullptr, 0, T::kBufferInlineCapacity}; }
    static void Destruct(void* p) {
        auto* h = static_cast<BufferHeader*>(p);
        if (h->heap) FreeBufferStorage(h->heap);
        h->heap = nullptr;
    }
    static void Copy(void* dst, const void* src) {
        constexpr size_t blob = kBufferInlineOffset + sizeof(T) * T::kBufferInlineCapacity;
        std::memcpy(dst, src, blob);
        auto* d = static_cast<BufferHeader*>(dst);
        if (d->heap) {
            const auto* s = static_cast<const BufferHeader*>(src);
            d->heap = static_cast<std::byte*>(AllocateBufferStorage(sizeof(T) * s->capacity));
            std::memcpy(d->heap, s->heap, sizeof(T) * s->length);
        }
    }
    static void Remap(void* p, const EntityRemap& remap) {
        auto* h = static_cast<BufferHeader*>(p);
        T* items = reinterpret_cast<T*>(Data(h));
        for (uint32_t i = 0; i < h->length; ++i) items[i].RemapEntities(remap);
    }
};

template <class T>
ComponentInfo MakeInfo() {
    ComponentInfo info;
    info.name = TypeName<T>();
    if constexpr (BufferElementType<T>) {
        static_assert(std::is_trivially_copyable_v<T>, "buffer elements must be trivially copyable");
        static_assert(alignof(T) <= 16, "buffer elements align to at most 16 bytes");
        info.kind = ComponentKind::Buffer;
        info.elementSize = sizeof(T);
        info.inlineCapacity = T::kBufferInlineCapacity;
        info.size = kBufferInlineOffset + sizeof(T) * T::kBufferInlineCapacity;
        info.size = (info.size + 7u) & ~7u;
        info.align = 8;
        info.construct = &BufferOps<T>::Construct;
        info.destruct = &BufferOps<T>::Destruct;
        info.copy = &BufferOps<T>::Copy;
        if constexpr (HasEntityRemap<T>) info.remap = &BufferOps<T>::Remap;
    } else if constexpr (std::is_empty_v<T>) {
        info.kind = ComponentKind::Tag;
        info.size = 0;
    } else {
        static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                      "components must be default-constructible and copyable");
        info.kind = std::is_trivially_copyable_v<T> ? ComponentKind::Value : ComponentKind::Managed;
        info.size = sizeof(T);
        info.align = alignof(T);
        info.construct = [](void* p) { new (p) T(); };
        if constexpr (!std::is_trivially_copyable_v<T>) {
            info.destruct = [](void* p) { static_cast<T*>(p)->~T(); };
            info.relocate = [](void* dst, void* src) {
                new (dst) T(std::move(*static_cast<T*>(src)));
                static_cast<T*>(src)->~T();
            };
            info.copy = [](void* dst, const void* src) { new (dst) T(*static_cast<const T*>(src)); };
        }
        if constexpr (HasRemovalHook<T>) info.onRemoved = [](void* p) { static_cast<T*>(p)->OnComponentRemoved(); };
        if constexpr (HasEntityRemap<T>)
            info.remap = [](void* p, const EntityRemap& r) { static_cast<T*>(p)->RemapEntities(r); };
    }
    return info;
}

}  // namespace ecs_detail

namespace ecs_detail {
// The last id is never registered, so no archetype has it: it stands for a type not registered yet.
inline constexpr ComponentTypeId kUnregistered = ComponentTypeId(kMaxComponentTypes - 1);
// The registered id of T, or kUnregistered before its first use. Read as a plain value on the hot
// path (no guard call, no atomic), so loops that look components up keep the id and the world's
// tables in registers. It is written once, inside the guarded registration; a first use racing on
// another thread reads either kUnregistered (and takes the guarded path) or the id, and the
// registry's own tables are reached through ComponentRegistry::Info, which synchronises.
template <class T>
inline ComponentTypeId typeIdSlot = kUnregistered;
template <class T>
[[gnu::cold, gnu::noinline]] ComponentTypeId RegisterType() {
    static const ComponentTypeId id = [] {
        const ComponentTypeId registered = ComponentRegistry::Register(MakeInfo<T>());
        __atomic_store_n(&typeIdSlot<T>, registered, __ATOMIC_RELEASE);
        return registered;
    }();
    return id;
}
}  // namespace ecs_detail

// One id per component type: const and reference forms share the plain type's id.
template <class T>
[[gnu::always_inline]] inline ComponentTypeId TypeId() {
    if constexpr (!std::is_same_v<T, std::remove_cvref_t<T>>) {
        return TypeId<std::remove_cvref_t<T>>();
    } else {
        ComponentTypeId id = ecs_detail::typeIdSlot<T>;
        if (id == ecs_detail::kUnregistered) [[unlikely]]
            id = ecs_detail::RegisterType<T>();
        return id;
    }
}

// For look-ups only: the id, or kUnregistered, which no entity has, without registering T. A type no
// one has used yet is absent everywhere, and the look-up says so without a branch of its own.
template <class T>
[[gnu::always_inline]] inline ComponentTypeId LookupTypeId() {
    return ecs_detail::typeIdSlot<std::remove_cvref_t<T>>;
}

namespace ecs_detail {
// Out of the hot path: builds the message only when a column is missing.
template <class T>
[[gnu::cold, gnu::noinline]] void ReportMissingColumn(const char* what) {
    (void)ENGINE_CHECK(false, what + TypeName<T>());
}
}  // namespace ecs_detail

// A view of one entity's dynamic buffer. Valid until the next structural change of the world.
// Elements keep their order: Add appends, RemoveAt closes the gap.
template <class T>
class DynamicBuffer {
public:
    DynamicBuffer() = default;
    explicit DynamicBuffer(BufferHeader* header) : header(header) {}

    bool IsValid() const { return header != nullptr; }
    uint32_t Length() const { return header->length; }
    uint32_t Capacity() const { return header->capacity; }
    bool IsEmpty() const { return header->length == 0; }
    T* Data() const { return reinterpret_cast<T*>(ecs_detail::BufferOps<T>::Data(header)); }
    T& operator[](uint32_t i) const {
        ENGINE_ASSERT(i < header->length, "buffer index out of range");
        return Data()[i];
    }
    T* begin() const { return Data(); }
    T* end() const { return Data() + header->length; }
    std::span<T> AsSpan() const { return {Data(), header->length}; }

    void Add(const T& value) {
        if (header->length == header->capacity) Reserve(ecs_detail::GrownCapacity(header->capacity));
        Data()[header->length++] = value;
    }
    void RemoveAt(uint32_t i) {
        if (!ENGINE_CHECK(i < header->length, "buffer RemoveAt out of range")) return;
        T* d = Data();
        std::memmove(static_cast<void*>(d + i), d + i + 1, sizeof(T) * (header->length - i - 1));
        --header->length;
    }
    void Clear() { header->length = 0; }
    void Reserve(uint32_t capacity) { ecs_detail::ReserveBuffer(header, sizeof(T), capacity); }

private:
    BufferHeader* header = nullptr;
};

}  // namespace engine
