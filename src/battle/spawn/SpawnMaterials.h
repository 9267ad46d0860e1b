#pragma once
// Material records that entity render meshes point at (RenderMesh::materialId): a name and named
// float and colour properties. The variant modifier copies them per variant; the renderer maps ids
// to its own materials. Id 0 is "no material".
#include <cstdint>
#include <map>
#include <string>

#include <glm/vec4.hpp>

struct SpawnMaterial {
    std::string name;
    std::map<std::string, float> floats;
    std::map<std::string, glm::vec4> colors;
};

class SpawnMaterials {
public:
    static uint32_t Add(SpawnMaterial material);
    static SpawnMaterial* Get(uint32_t id);  // nullptr for 0 or an unknown id
    // A new material with the source's properties under a new name; 0 when the source is unknown.
    static uint32_t Copy(uint32_t source, std::string name);
    static void Clear();
};
