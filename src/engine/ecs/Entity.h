#pragma once
// An entity is an (index, version) pair; Entity{} is the empty entity. Index 0 is never handed out,
// and a slot's version moves on each time the entity in it is destroyed, so an old handle reads stale.
#include <cstdint>
#include <functional>

namespace engine {

struct Entity {
    uint32_t index = 0;
    uint32_t version = 0;

    bool IsNull() const { return index == 0 && version == 0; }
    friend bool operator==(const Entity&, const Entity&) = default;
};

// Maps entity references while copying templates or playing back command buffers. Components that
// hold entity references declare `void RemapEntities(const EntityRemap&)` and call Map on each field.
class EntityRemap {
public:
    using Fn = Entity (*)(const void* context, Entity);
    EntityRemap(Fn fn, const void* context) : fn(fn), context(context) {}
    Entity Map(Entity e) const { return fn(context, e); }
    void Apply(Entity& e) const { e = fn(context, e); }

private:
    Fn fn;
    const void* context;
};

}  // namespace engine

template <>
struct std::hash<engine::Entity> {
    size_t operator()(const engine::Entity& e) const noexcept {
        return std::hash<uint64_t>()((uint64_t(e.version) << 32) | e.index);
    }
};
