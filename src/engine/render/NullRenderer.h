#pragma once
// The headless renderer: same calls, no GL and no SDL video. It hands out handles and
// counts what would be drawn, so game code never checks which renderer it has.
#include <unordered_set>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    bool IsNull() const override { return true; }

    MeshHandle CreateMesh(const MeshData& mesh) override;
    void DestroyMesh(MeshHandle mesh) override { meshes.erase(mesh.id); }
    TextureHandle CreateTexture(int width, int height, const std::uint8_t* pixels, TextureDesc desc = {}) override;
    bool UpdateTexture(TextureHandle texture, int x, int y, int width, int height, const std::uint8_t* pixels) override;
    void DestroyTexture(TextureHandle texture) override { textures.erase(texture.id); }
    TextureHandle CreateRenderTexture(int width, int height) override { return CreateTexture(width, height, nullptr); }

    void BeginFrame(const glm::ivec2& size) override;
    void Submit(const RenderItem& renderer) override;
    void DrawMesh(MeshHandle mesh, const MaterialPtr& material, const glm::mat4& model, const glm::vec4& color,
                  std::uint32_t layer) override;
    void DrawInstances(const InstanceBatch& batch) override;
    void DrawOverlayQuad(const OverlayQuad& quad) override;
    void Render(const RenderCamera& base, std::span<const RenderCamera> overlays) override;
    void RenderToTexture(const RenderCamera&, TextureHandle) override {}
    void Finish() override {}
    CapturedImage CaptureImage() override { return {}; }

private:
    std::unordered_set<std::uint32_t> meshes;
    std::unordered_set<std::uint32_t> textures;
    std::uint32_t nextId = 1;
    int pendingInstances = 0;
    int pendingQuads = 0;
};

}  // namespace engine
