#include "battle/spawn/SpawnMaterials.h"

#include <vector>

namespace {
std::vector<SpawnMaterial>& Table() {
    static std::vector<SpawnMaterial> table;
    return table;
}
}  // namespace

uint32_t SpawnMaterials::Add(SpawnMaterial material) {
    Table().push_back(std::move(material));
    return uint32_t(Table().size());
}

SpawnMaterial* SpawnMaterials::Get(uint32_t id) {
    if (id == 0 || id > Table().size()) return nullptr;
    return &Table()[id - 1];
}

uint32_t SpawnMaterials::Copy(uint32_t source, std::string name) {
    const SpawnMaterial* from = Get(source);
    if (!from) return 0;
    SpawnMaterial copy = *from;
    copy.name = std::move(name);
    return Add(std::move(copy));
}

void SpawnMaterials::Clear() { Table().clear(); }
