#include "engine/ecs/System.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace ecs_detail {
SystemTypeId NextSystemTypeId() {
    static std::atomic<SystemTypeId> next{1};
    return next++;
}
}  // namespace ecs_detail

namespace {
std::vector<SystemRegistry::Entry>& RegistryEntries() {
    static std::vector<SystemRegistry::Entry> entries;
    return entries;
}
SystemTypeId& ExcludedType() {
    static SystemTypeId type = 0;
    return type;
}
}  // namespace

void SystemRegistry::Add(Entry entry) {
    auto& entries = RegistryEntries();
    for (const Entry& e : entries)
        if (e.type == entry.type) return;
    auto at = std::upper_bound(entries.begin(), entries.end(), entry.name,
                               [](const std::string& n, const Entry& e) { return n < e.name; });
    entries.insert(at, std::move(entry));
}

void SystemRegistry::SetExcluded(SystemTypeId type) { ExcludedType() = type; }
SystemTypeId SystemRegistry::Excluded() { return ExcludedType(); }
const std::vector<SystemRegistry::Entry>& SystemRegistry::Entries() { return RegistryEntries(); }

std::string SystemRegistry::NameOf(SystemTypeId type) {
    for (const Entry& e : RegistryEntries())
        if (e.type == type) return e.name;
    return {};
}

bool SystemBase::ShouldRun() {
    if (!enabled) return false;
    if (queries.empty()) return true;
    for (auto& q : queries)
        if (!q->IsEmpty()) return true;
    return false;
}

EntityQuery& SystemBase::GetEntityQuery(const QueryBuilder& builder) {
    queries.push_back(std::make_unique<EntityQuery>(*world, builder.Desc()));
    return *queries.back();
}

// [SECTION] World: systems and groups

SystemBase* World::GetExistingSystem(SystemTypeId type) {
    for (SystemSlot& s : systems)
        if (s.type == type) return s.system.get();
    return nullptr;
}

SystemBase& World::AddSystem(std::unique_ptr<SystemBase> system, SystemTypeId type, const std::string& name,
                             SystemGroup group) {
    system->world = this;
    system->name = name;
    SystemBase& ref = *system;
    systems.push_back({std::move(system), type, name, group});
    ref.OnCreate();
    return ref;
}

void World::CreateRegisteredSystems() {
    for (const SystemRegistry::Entry& e : SystemRegistry::Entries())
        if (e.type != SystemRegistry::Excluded() && !GetExistingSystem(e.type)) e.create(*this);
}

void World::SetAllSystemsEnabled(bool enabled) {
    for (SystemSlot& s : systems) s.system->SetEnabled(enabled);
}

void World::SetOrder(SystemGroup group, std::vector<SystemOrderEntry> entries) {
    order[int(group)] = std::move(entries);
}

void World::RunSystem(SystemBase& system) {
    if (!system.ShouldRun()) return;
    system.OnUpdate();
    system.postUpdateCommands.Playback(*this);
}

void World::RunGroup(SystemGroup group) {
    const auto& table = order[int(group)];
    std::vector<SystemBase*> listed;
    for (const SystemOrderEntry& entry : table) {
        if (entry.kind == SystemOrderEntry::Kind::PhysicsStep) {
            if (physicsStep) physicsStep(*this);
            continue;
        }
        SystemBase* s = GetExistingSystem(entry.type);
        if (!s) continue;  // not created in this world (the excluded type, or a test world)
        for (SystemSlot& slot : systems)
            if (slot.system.get() == s && slot.group != group) s = nullptr;
        if (!s) continue;
        listed.push_back(s);
        RunSystem(*s);
    }
    // Systems of the group that the table does not list: after it, by name.
    std::vector<SystemSlot*> rest;
    for (SystemSlot& slot : systems)
        if (slot.group == group && std::find(listed.begin(), listed.end(), slot.system.get()) == listed.end())
            rest.push_back(&slot);
    std::stable_sort(rest.begin(), rest.end(), [](SystemSlot* a, SystemSlot* b) { return a->name < b->name; });
    for (SystemSlot* slot : rest) RunSystem(*slot->system);
}

void World::UpdateInitializationGroup() {
    if (!ECS_CHECK(iterationDepth == 0, "group update inside a query")) return;
    RunGroup(SystemGroup::Initialization);
}

void World::UpdateSimulationGroup() {
    if (!ECS_CHECK(iterationDepth == 0, "group update inside a query")) return;
    RunGroup(SystemGroup::Simulation);
    endSimulationCommands->Playback(*this);
}

}  // namespace engine
