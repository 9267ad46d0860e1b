#pragma once
// The meshes and materials scene code and entities refer to by id, independent of any
// renderer: scenes are built the same way headless and windowed, and the render bridge
// uploads a mesh to its renderer the first time it is drawn. Entity RenderMesh components
// carry these ids (meshId, materialId). Id 0 is never handed out.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshData.h"

namespace engine {

struct MeshId {
    std::uint32_t id = 0;
    bool IsValid() const { return id != 0; }
    friend bool operator==(MeshId a, MeshId b) { return a.id == b.id; }
};

class RenderAssets {
public:
    static RenderAssets& Main();

    // An empty or broken mesh is replaced by the fallback box, with one warning.
    MeshId AddMesh(MeshData mesh);
    // A glTF model; a missing or bad file gives one warning and the fallback box.
    MeshId LoadModel(const std::string& path);
    // Null gives a plain white lit material, with one warning.
    std::uint32_t AddMaterial(MaterialPtr material);

    const MeshData* Mesh(MeshId mesh) const;
    // Empty for an unknown id.
    const MaterialPtr& Material(std::uint32_t materialId) const;
    std::uint32_t MeshCount() const { return static_cast<std::uint32_t>(meshes.size()); }
    // Moves on at every Clear: ids handed out before it mean nothing any more.
    std::uint64_t Generation() const { return generation; }

    void Clear();

private:
    std::vector<MeshData> meshes;        // id - 1
    std::vector<MaterialPtr> materials;  // id - 1
    std::uint64_t generation = 0;
};

}  // namespace engine
