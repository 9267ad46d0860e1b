/*
 * Registers system types for the whole process and runs the systems of a world, one group at a
 * time. Registration fills a name-sorted list from which CreateRegisteredSystems builds instances;
 * AddSystem ties an instance to its world and calls OnCreate. RunGroup goes through the group's
 * order table, running the physics step where the table places it, and then through the group's
 * unlisted systems. RunSystem plays a system's recorded commands back right after its update, so
 * the next system already sees their effect.
 */
#include "engine/ecs/System.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace ecs_detail {
// Ids start at 1, which leaves 0 free to mean that no type is excluded.
SystemTypeId NextSystemTypeId() {
    static std::atomic<SystemTypeId> next{1};
    return next++;
}
}  // namespace ecs_detail

namespace {
// A function-local static is built on first use, so registering from another file's static
// initialiser works whatever the initialisation order.
std::vector<SystemRegistry::Entry>& RegistryEntries() {
    static std::vector<SystemRegistry::Entry> entries;
    return entries;
}
SystemTypeId& ExcludedType() {
    static SystemTypeId type = 0;
    return type;
}
}  // namespace

// A type registered twice keeps its first entry and name. Inserting at the upper bound keeps the
// list sorted without a separate sort.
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
    // Held by pointer, so the returned reference survives growth of the vector.
    queries.push_back(std::make_unique<EntityQuery>(*world, builder.Desc()));
    return *queries.back();
}

// [SECTION] World: systems and groups

SystemBase* World::GetExistingSystem(SystemTypeId type) {
    for (SystemSlot& s : systems)
        if (s.type == type) return s.system.get();
    return nullptr;
}

// The world pointer and the slot are in place before OnCreate runs, which may therefore declare
// queries, find this system or create others. The returned reference is to the heap object, so it
// outlives a reallocation of the slot list.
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

std::vector<SystemBase*> World::AllSystems() const {
    std::vector<SystemBase*> all;
    all.reserve(systems.size());
    for (const SystemSlot& slot : systems) all.push_back(slot.system.get());
    return all;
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
    std::vector<SystemBase*>& listed = groupScratch;  // kept: a steady frame allocates nothing
    listed.clear();
    for (const SystemOrderEntry& entry : table) {
        if (entry.kind == SystemOrderEntry::Kind::PhysicsStep) {
            if (physicsStep) physicsStep(*this);
            continue;
        }
        SystemSlot* slot = nullptr;
        for (SystemSlot& s : systems)
            if (s.type == entry.type && s.group == group) slot = &s;
        if (!slot) continue;  // not created in this world (the excluded type, or a test world)
        listed.push_back(slot->system.get());
        RunSystem(*slot->system);
    }
    // Systems of the group that the table does not list: after it, by name, then creation order.
    std::vector<size_t>& rest = restScratch;
    rest.clear();
    for (size_t i = 0; i < systems.size(); ++i)
        if (systems[i].group == group &&
            std::find(listed.begin(), listed.end(), systems[i].system.get()) == listed.end())
            rest.push_back(i);
    // The creation index breaks ties between equal names, so the order is total and repeatable.
    std::sort(rest.begin(), rest.end(), [&](size_t a, size_t b) {
        return systems[a].name != systems[b].name ? systems[a].name < systems[b].name : a < b;
    });
    for (size_t i : rest) RunSystem(*systems[i].system);
}

void World::UpdateInitializationGroup() {
    if (!ENGINE_CHECK(iterationDepth == 0, "group update inside a query")) return;
    RunGroup(SystemGroup::Initialization);
}

void World::UpdateSimulationGroup() {
    if (!ENGINE_CHECK(iterationDepth == 0, "group update inside a query")) return;
    RunGroup(SystemGroup::Simulation);
    // TransformSystem plays the same buffer back when it runs; this playback picks up what was
    // recorded after that.
    endSimulationCommands->Playback(*this);
}

}  // namespace engine
