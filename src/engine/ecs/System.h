#pragma once
// Systems: the logic that runs over the entity world once per frame, in one of two groups.
// A system that declared queries updates only in frames where at least one of them matches an
// entity; a system without queries always updates. Commands recorded in PostUpdateCommands() play
// back right after the system's update.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ecs/CommandBuffer.h"
#include "engine/ecs/World.h"

namespace engine {

namespace ecs_detail {
SystemTypeId NextSystemTypeId();
}

template <class T>
SystemTypeId SystemTypeOf() {
    static const SystemTypeId id = ecs_detail::NextSystemTypeId();
    return id;
}

template <class T>
concept HasSystemGroup = requires { { T::kGroup } -> std::convertible_to<SystemGroup>; };

// The group a system type runs in: its `static constexpr SystemGroup kGroup`, else Simulation.
template <class T>
constexpr SystemGroup GroupOf() {
    if constexpr (HasSystemGroup<T>)
        return T::kGroup;
    else
        return SystemGroup::Simulation;
}

class SystemBase {
public:
    virtual ~SystemBase() = default;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }
    const std::string& Name() const { return name; }
    // True when the system would update this frame (enabled, and a declared query matches).
    bool ShouldRun();

protected:
    virtual void OnCreate() {}
    virtual void OnUpdate() = 0;
    virtual void OnDestroy() {}

    World& GetWorld() const { return *world; }
    const WorldTime& Time() const { return world->Time(); }
    // Declares a query of this system (call it from OnCreate); the reference stays valid while the system lives.
    EntityQuery& GetEntityQuery(const QueryBuilder& builder);
    EntityCommandBuffer& PostUpdateCommands() { return postUpdateCommands; }

private:
    friend class World;
    World* world = nullptr;
    std::string name;
    bool enabled = true;
    std::vector<std::unique_ptr<EntityQuery>> queries;
    EntityCommandBuffer postUpdateCommands;
};

// Every system type the game has, created automatically in the default world.
class SystemRegistry {
public:
    struct Entry {
        SystemTypeId type;
        std::string name;
        std::function<void(World&)> create;
    };

    template <class T>
    static void Register(std::string name) {
        Add({SystemTypeOf<T>(), std::move(name), [](World& w) { w.GetOrCreateSystem<T>(); }});
    }
    // The one type the default world does not create (0: none).
    template <class T>
    static void Exclude() {
        SetExcluded(SystemTypeOf<T>());
    }
    static void SetExcluded(SystemTypeId type);
    static SystemTypeId Excluded();
    static const std::vector<Entry>& Entries();  // sorted by name
    static std::string NameOf(SystemTypeId type);

private:
    static void Add(Entry entry);
};

template <class T>
SystemOrderEntry SystemOrderEntry::Of() {
    return {Kind::System, SystemTypeOf<T>()};
}

template <class T>
T& World::GetOrCreateSystem() {
    if (T* existing = GetExistingSystem<T>()) return *existing;
    std::string name = SystemRegistry::NameOf(SystemTypeOf<T>());
    if (name.empty()) name = ecs_detail::TypeName<T>();
    return static_cast<T&>(AddSystem(std::make_unique<T>(), SystemTypeOf<T>(), name, GroupOf<T>()));
}

template <class T>
T* World::GetExistingSystem() {
    return static_cast<T*>(GetExistingSystem(SystemTypeOf<T>()));
}

}  // namespace engine
