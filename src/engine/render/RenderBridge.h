#pragma once
// Draws the scene each frame in the Render phase: every live camera that names a render
// texture into that texture, then the live base camera with its overlay stack, every live MeshRenderer, the entity world's RenderMesh entities instanced by
// (mesh, material) with their per-entity colour and level of detail by distance to the
// base camera, then whatever the overlay drawers add (the interface). Light, fog and sky
// come from RenderEnvironment, which game code changes.
//
// Entity levels of detail: an owner with LodGroup and children with LodMember; a child is
// drawn when its mask has the bit of the owner's level (level i while the distance is
// below distances[i], none beyond distances[3]). Entities without LodMember always draw.
//
// A material's "_TintColor" (when set) multiplies the per-entity and per-renderer colour of
// everything drawn with it, so one shared material tints a whole crowd.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderAssets.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/FrameLoop.h"

namespace engine {

class World;

inline constexpr const char* kTintColorProperty = "_TintColor";

// The scene-wide look, global as the game expects (fog controllers change it every frame).
class RenderEnvironment {
public:
    static RenderSettings& Settings();
    static void Reset();  // back to the defaults
};

struct RenderBridgeStats {
    int sceneRenderers = 0;
    int entityInstances = 0;  // submitted after level-of-detail selection
    int lodHidden = 0;        // entity children not shown at their owner's level
    bool drewCamera = false;  // false: no live base camera; the frame was cleared to black
    int textureCameras = 0;   // live cameras drawn into their render textures
    int particles = 0;        // particle quads submitted
};

class RenderBridge {
public:
    explicit RenderBridge(RenderContext& context);
    ~RenderBridge();
    RenderBridge(const RenderBridge&) = delete;
    RenderBridge& operator=(const RenderBridge&) = delete;

    // Adds the Render-phase hook (again after the frame loop was reset); Uninstall removes it.
    void Install();
    void Uninstall();

    // One frame: begin, submit, render. The Render hook calls it; tests may too.
    void DrawFrame();

    // Interface and other 2D layers: called after the scene is submitted, before rendering.
    using OverlayDrawer = std::function<void(Renderer&)>;
    void AddOverlayDrawer(OverlayDrawer drawer);
    // Layers that draw GL themselves (the developer panels): called after rendering, before
    // a screenshot is taken, so the picture holds them.
    void AddAfterRenderDrawer(std::function<void()> drawer);

    // Writes the back buffer of frame `frame` (engine::Time::FrameCount) as PNG.
    void RequestScreenshot(std::string path, std::int64_t frame);
    bool ScreenshotDone() const { return screenshotDone; }
    bool ScreenshotFailed() const { return screenshotFailed; }

    // The world whose entities are drawn; default: World::Default() when it exists.
    void SetWorld(World* world) { this->world = world; }
    const RenderBridgeStats& Stats() const { return stats; }
    Renderer& GetRenderer() { return *context.renderer; }

    // Where RenderMesh::materialId points: by default RenderAssets' materials; the game's
    // spawners keep their own table and the program points the bridge at it.
    using MaterialSource = std::function<MaterialPtr(std::uint32_t)>;
    void SetMaterialSource(MaterialSource source) { materialSource = std::move(source); }

    // The renderer's mesh for an asset id, uploaded on first use (empty for an unknown id).
    MeshHandle MeshFor(MeshId mesh);

private:
    struct Batch {
        MeshId mesh;
        std::uint32_t material = 0;
        std::vector<Instance> instances;
    };
    void SubmitEntities(World& world, const glm::vec3& cameraPosition);
    // Live particle effects as camera-facing quads, one batch per material.
    void SubmitParticles(const RenderCamera& view);
    // Every live camera that names a target texture draws into it (made on first use).
    void DrawTextureCameras();

    struct TargetTexture {
        TextureHandle texture;
        glm::ivec2 size{0, 0};
    };
    std::unordered_map<std::string, TargetTexture> targetTextures;

    RenderContext& context;
    World* world = nullptr;
    FrameLoop::HookToken hook = 0;
    std::vector<OverlayDrawer> overlayDrawers;
    std::vector<std::function<void()>> afterRenderDrawers;
    MaterialSource materialSource;
    std::vector<MeshHandle> uploaded;  // by mesh id - 1
    std::uint64_t uploadedGeneration = 0;
    std::unordered_map<std::uint64_t, std::size_t> batchIndex;
    std::vector<Batch> batches;
    std::vector<std::uint32_t> warnedMeshes;
    MeshHandle particleQuad;
    MaterialPtr particleMaterial;  // the soft round default
    std::vector<Instance> particleInstances;
    std::string screenshotPath;
    std::int64_t screenshotFrame = -1;
    bool screenshotDone = false;
    bool screenshotFailed = false;
    bool warnedNoCamera = false;
    RenderBridgeStats stats;
};

}  // namespace engine
