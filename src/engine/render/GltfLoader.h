#pragma once
// glTF 2.0 (.gltf or .glb) into one MeshData: every triangle primitive of the default
// scene, moved by its node transforms. A missing or unreadable file gives one log line
// and the fallback mesh, so a bad asset never stops the game.
#include <string>

#include "engine/render/MeshData.h"

namespace engine {

struct GltfLoadResult {
    MeshData mesh;
    bool loaded = false;   // false: mesh is the fallback
    std::string error;     // why, when not loaded
};

GltfLoadResult LoadGltfMesh(const std::string& path);

}  // namespace engine
