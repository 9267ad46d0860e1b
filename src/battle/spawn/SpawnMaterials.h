#pragma once
// The materials entity render meshes point at: RenderMesh::materialId is an id in this table, so the
// entity drawing code finds the renderer's material by id. The variant modifier adds a copy per
// variant. Id 0 is "no material".
#include <cstdint>
#include <string>

#include "engine/render/Material.h"

class SpawnMaterials {
public:
    static uint32_t Add(engine::MaterialPtr material);
    static engine::Material* Get(uint32_t id);  // nullptr for 0 or an unknown id
    static engine::MaterialPtr Shared(uint32_t id);
    // A copy of the source's shader and properties under a new name; 0 when the source is unknown.
    static uint32_t Copy(uint32_t source, std::string name);
    static void Clear();
};
