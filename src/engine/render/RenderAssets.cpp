/*
 * Keeps meshes and materials in two lists and hands out their position plus one as the id. Bad
 * input is replaced on entry, so an id from AddMesh or AddMaterial resolves until Clear empties
 * both lists.
 */
#include "engine/render/RenderAssets.h"

#include "engine/core/Log.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/PlaceholderArt.h"

namespace engine {

RenderAssets& RenderAssets::Main() {
    static RenderAssets assets;
    return assets;
}

MeshId RenderAssets::AddMesh(MeshData mesh) {
    if (mesh.IsEmpty() || !mesh.IsValid()) {
        Log::Warning("Mesh '" + mesh.name + "' has no valid triangles; using the fallback mesh");
        // The requested name is kept, so the fallback can still be traced to its source.
        std::string name = mesh.name;
        mesh = MakeFallbackMesh();
        mesh.name = name;
    }
    meshes.push_back(std::move(mesh));
    return {static_cast<std::uint32_t>(meshes.size())};
}

MeshId RenderAssets::LoadModel(const std::string& path) {
    GltfLoadResult loaded = LoadGltfMesh(path);  // logs its own line on failure
    return AddMesh(std::move(loaded.mesh));
}

std::uint32_t RenderAssets::AddMaterial(MaterialPtr material) {
    if (!material) {
        Log::Warning("A null material was registered; using plain white");
        material = MakeMaterial("Default");
    }
    materials.push_back(std::move(material));
    return static_cast<std::uint32_t>(materials.size());
}

// The pointer leads into the vector: a later AddMesh may move the storage, so do not keep it.
const MeshData* RenderAssets::Mesh(MeshId mesh) const {
    if (mesh.id == 0 || mesh.id > meshes.size()) return nullptr;
    return &meshes[mesh.id - 1];
}

const MaterialPtr& RenderAssets::Material(std::uint32_t materialId) const {
    static const MaterialPtr none;
    if (materialId == 0 || materialId > materials.size()) return none;
    return materials[materialId - 1];
}

void RenderAssets::Clear() {
    meshes.clear();
    materials.clear();
    // Ids restart at 1, so this count is how holders notice stale ones.
    ++generation;
}

}  // namespace engine
