/*
 * Stands in for a renderer without drawing: it hands out handles, counts what is submitted between
 * BeginFrame and Render, and publishes the counts as stats.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

namespace engine {

MeshHandle NullRenderer::CreateMesh(const MeshData& mesh) {
    if (mesh.IsEmpty() || !mesh.IsValid()) {
        Log::Warning("Mesh '" + mesh.name + "' has no valid triangles; not created");
        return {};
    }
    // Meshes and textures draw ids from one counter, so no id names both.
    meshes.insert(nextId);
    return {nextId++};
}

TextureHandle NullRenderer::CreateTexture(int width, int height, const std::uint8_t*, TextureDesc) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Texture of size " + std::to_string(width) + "x" + std::to_string(height) + " not created");
        return {};
    }
    textures.insert(nextId);
    return {nextId++};
}

bool NullRenderer::UpdateTexture(TextureHandle texture, int, int, int, int, const std::uint8_t*) {
    // Only tells whether the texture was created here; region and pixels are ignored.
    return textures.count(texture.id) != 0;
}

void NullRenderer::BeginFrame(const glm::ivec2& size) {
    screenSize = size;
    pendingInstances = 0;
    pendingQuads = 0;
}

void NullRenderer::Submit(const RenderItem& renderer) {
    // Checks the handle's own validity, not whether the mesh was created here.
    if (renderer.enabled && renderer.mesh.IsValid()) ++pendingInstances;
}

void NullRenderer::DrawMesh(MeshHandle mesh, const MaterialPtr&, const glm::mat4&, const glm::vec4&, std::uint32_t) {
    if (mesh.IsValid()) ++pendingInstances;
}

void NullRenderer::DrawInstances(const InstanceBatch& batch) {
    pendingInstances += static_cast<int>(batch.instances.size());
}

void NullRenderer::DrawOverlayQuad(const OverlayQuad&) { ++pendingQuads; }

void NullRenderer::Render(const RenderCamera&, std::span<const RenderCamera>) {
    // The pending counts are left alone, so a second Render without BeginFrame reports the same
    // numbers.
    stats = {};
    stats.instancesDrawn = pendingInstances;
    stats.overlayQuads = pendingQuads;
}

}  // namespace engine
