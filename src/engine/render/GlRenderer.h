#pragma once
// The OpenGL 3.3 core renderer. It needs a current context (a Window) and must be
// destroyed before that window. Everything drawn goes through instanced draws grouped
// by mesh and material; single renderers are groups of one.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Window;
struct GlState;

class GlRenderer final : public Renderer {
public:
    struct CreateResult {
        std::unique_ptr<GlRenderer> renderer;  // null on failure
        std::string error;
    };
    static CreateResult Create(Window& window);
    ~GlRenderer() override;

    bool IsNull() const override { return false; }

    MeshHandle CreateMesh(const MeshData& mesh) override;
    void DestroyMesh(MeshHandle mesh) override;
    TextureHandle CreateTexture(int width, int height, const std::uint8_t* pixels, TextureDesc desc = {}) override;
    bool UpdateTexture(TextureHandle texture, int x, int y, int width, int height, const std::uint8_t* pixels) override;
    void DestroyTexture(TextureHandle texture) override;
    TextureHandle CreateRenderTexture(int width, int height) override;

    void BeginFrame(const glm::ivec2& size) override;
    void Submit(const RenderItem& renderer) override;
    void DrawMesh(MeshHandle mesh, const MaterialPtr& material, const glm::mat4& model, const glm::vec4& color,
                  std::uint32_t layer) override;
    void DrawInstances(const InstanceBatch& batch) override;
    void DrawOverlayQuad(const OverlayQuad& quad) override;
    void Render(const RenderCamera& base, std::span<const RenderCamera> overlays) override;
    void RenderToTexture(const RenderCamera& camera, TextureHandle target) override;
    void Finish() override;
    CapturedImage CaptureImage() override;

private:
    GlRenderer();
    // flipY: into a render texture, whose rows must come out top first like every texture's.
    void DrawCamera(const RenderCamera& camera, bool overlay, bool flipY = false);
    void RenderOverlay();
    // The full-screen grading pass: the scene goes to its own target, then through the pass.
    bool BindSceneTarget();
    void DrawGrading();

    std::unique_ptr<GlState> gl;
};

}  // namespace engine
