#pragma once
// The renderer's plain interface. Each frame the caller submits draws (single mesh
// renderers, instance batches, overlay quads), then calls Render with a base camera and
// the overlay cameras stacked on it; submissions are cleared at BeginFrame. The GL
// renderer draws; the null renderer accepts the same calls and draws nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderCamera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// Up to four levels of detail; level i is used while the camera distance is below
// distances[i]; past the last distance the instance is not drawn.
struct MeshLodGroup {
    static constexpr int kMaxLevels = 4;
    std::array<MeshHandle, kMaxLevels> meshes{};
    std::array<float, kMaxLevels> distances{1e30f, 1e30f, 1e30f, 1e30f};  // metres, increasing
    int levelCount = 1;

    static MeshLodGroup Single(MeshHandle mesh) {
        MeshLodGroup g;
        g.meshes[0] = mesh;
        return g;
    }
};

// The level for a distance, or -1 when beyond the last level.
int SelectLod(const MeshLodGroup& group, float distance);

struct Instance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};  // multiplies where the mesh's tint weight (vertex alpha) says, and alpha
};

struct InstanceBatch {
    MeshLodGroup lods{};
    MaterialPtr material{};
    std::span<const Instance> instances;  // copied by DrawInstances
    std::uint32_t layer = 0;
};

// A scene-object style renderer: one mesh, a shared material, and on request its own
// copy of it. The copy is made on the first MaterialInstance() call and kept.
class RenderItem {
public:
    RenderItem() = default;
    RenderItem(MeshHandle mesh, MaterialPtr material) : mesh(mesh), sharedMaterial(std::move(material)) {}

    const MaterialPtr& SharedMaterial() const { return sharedMaterial; }
    void SetSharedMaterial(MaterialPtr material);  // drops this renderer's own copy
    Material& MaterialInstance();                  // copy-on-write
    bool HasMaterialInstance() const { return instanceMaterial != nullptr; }
    // What is drawn: the own copy when there is one, else the shared material.
    const MaterialPtr& EffectiveMaterial() const { return instanceMaterial ? instanceMaterial : sharedMaterial; }

    MeshHandle mesh;
    glm::mat4 localToWorld{1.0f};
    glm::vec4 color{1.0f};
    std::uint32_t layer = 0;
    bool enabled = true;

private:
    MaterialPtr sharedMaterial;
    MaterialPtr instanceMaterial;
};

// A quad of the 2D overlay, in screen pixels (bottom-left origin, y up).
struct OverlayQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec4 color{1.0f};
    TextureHandle texture{};  // empty: plain colour
    // u0, v0 at the quad's top-left corner, u1, v1 at its bottom-right; v counts from the
    // texture's top row, as atlas pixel rows do.
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    int sortingOrder = 0;                       // lower first; equal orders keep submission order
};

struct TextureDesc {
    TextureFormat format = TextureFormat::Rgba8;
    TextureFilter filter = TextureFilter::Linear;
};

struct RenderStats {
    int drawCalls = 0;
    int instancesDrawn = 0;
    int instancesCulled = 0;
    int overlayQuads = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual bool IsNull() const = 0;

    // Resources. Bad data (empty mesh, wrong pixel count) gives one log line and an empty handle.
    virtual MeshHandle CreateMesh(const MeshData& mesh) = 0;
    virtual void DestroyMesh(MeshHandle mesh) = 0;
    // Pixels: rows from the top; 4 bytes a texel for Rgba8, 1 for Alpha8. Null pixels: cleared texture.
    virtual TextureHandle CreateTexture(int width, int height, const std::uint8_t* pixels, TextureDesc desc = {}) = 0;
    // Replaces a sub-rectangle (x, y from the top-left), as a glyph atlas does when it grows.
    virtual bool UpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                               const std::uint8_t* pixels) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;
    // A texture a camera draws into, with a depth buffer of its own. It is used like any other
    // texture (overlay quads, sprites), rows from the top. Bad sizes: one line, empty handle.
    virtual TextureHandle CreateRenderTexture(int width, int height) = 0;

    RenderSettings& Settings() { return settings; }
    const RenderSettings& Settings() const { return settings; }

    // The frame.
    virtual void BeginFrame(const glm::ivec2& screenSize) = 0;
    virtual void Submit(const RenderItem& renderer) = 0;
    virtual void DrawMesh(MeshHandle mesh, const MaterialPtr& material, const glm::mat4& model,
                          const glm::vec4& color = glm::vec4(1.0f), std::uint32_t layer = 0) = 0;
    virtual void DrawInstances(const InstanceBatch& batch) = 0;
    virtual void DrawOverlayQuad(const OverlayQuad& quad) = 0;
    // Draws the 3D submissions for the base camera, then each overlay camera on top with
    // depth cleared, then the overlay quads. May be called once a frame.
    virtual void Render(const RenderCamera& base, std::span<const RenderCamera> overlays = {}) = 0;
    // Draws this frame's 3D submissions as the camera sees them (its clear, culling mask and
    // viewport) into a render texture. Call after the submissions, before Render.
    virtual void RenderToTexture(const RenderCamera& camera, TextureHandle target) = 0;
    // Waits until the GPU is done (benchmarks).
    virtual void Finish() = 0;

    // The back buffer as an image (rows from the top); empty for the null renderer.
    virtual CapturedImage CaptureImage() = 0;
    // Writes the back buffer as PNG. Call after Render and before presenting.
    bool SaveScreenshot(const std::string& path);

    glm::ivec2 ScreenSize() const { return screenSize; }
    const RenderStats& Stats() const { return stats; }

protected:
    RenderSettings settings;
    glm::ivec2 screenSize{0, 0};
    RenderStats stats;
};

}  // namespace engine
