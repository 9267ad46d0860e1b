/*
 * Keeps one list of shared materials and hands out ids equal to list position plus one, leaving 0
 * free.
 */
#include "battle/spawn/SpawnMaterials.h"

#include <memory>
#include <vector>

namespace {
std::vector<engine::MaterialPtr>& Table() {
    static std::vector<engine::MaterialPtr> table;
    return table;
}
}  // namespace

uint32_t SpawnMaterials::Add(engine::MaterialPtr material) {
    Table().push_back(std::move(material));
    // The size after the push is the new id, so the first material gets 1.
    return uint32_t(Table().size());
}

engine::MaterialPtr SpawnMaterials::Shared(uint32_t id) {
    if (id == 0 || id > Table().size()) return nullptr;
    return Table()[id - 1];
}

engine::Material* SpawnMaterials::Get(uint32_t id) {
    return Shared(id).get();
}

uint32_t SpawnMaterials::Copy(uint32_t source, std::string name) {
    const engine::Material* from = Get(source);
    if (!from) return 0;
    auto copy = std::make_shared<engine::Material>(*from);
    copy->name = std::move(name);
    return Add(std::move(copy));
}

void SpawnMaterials::Clear() {
    // Numbering restarts at 1, so ids kept from before must not be reused.
    Table().clear();
}
