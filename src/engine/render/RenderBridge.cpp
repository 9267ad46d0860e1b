/*
 * Collects what the scene, entity world and particle systems want drawn and passes it to the
 * renderer once per frame. Install hooks DrawFrame into the frame loop; DrawFrame picks the camera
 * views, submits mesh renderers, entities and particles, fills the camera textures, runs the
 * overlay drawers and then renders. Meshes are uploaded lazily through MeshFor, and entity batches
 * and particle buffers are kept between frames to reuse their memory. The RenderContext is held by
 * reference and must outlive the bridge.
 */
#include "engine/render/RenderBridge.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// A material's tint multiplies the colour of each thing drawn with it, where the mesh takes
// the instance colour: one shared material tints a whole crowd (a world's enemy colour).
glm::vec4 TintOf(const Material& material, const glm::vec4& colour) {
    // Only red, green and blue are multiplied; alpha stays the caller's. Colour (1, 0.5, 0.5, 0.8)
    // with tint (0.5, 1, 1) gives (0.5, 0.5, 0.5, 0.8).
    if (!material.HasProperty(kTintColorProperty)) return colour;
    const glm::vec4 tint = material.GetColor(kTintColorProperty);
    return glm::vec4(glm::vec3(colour) * glm::vec3(tint), colour.a);
}

}  // namespace

// The reference is writable, and DrawFrame copies the value each frame, so a change shows from the
// next DrawFrame on.
RenderSettings& RenderEnvironment::Settings() {
    static RenderSettings settings;
    return settings;
}

void RenderEnvironment::Reset() {
    Settings() = RenderSettings{};
}

RenderBridge::RenderBridge(RenderContext& context) : context(context) {
    // Particles cost nothing until something draws them.
    ParticleSystem::SetSimulated(!context.renderer->IsNull());
}

RenderBridge::~RenderBridge() {
    // The hook's lambda holds this, so it must be gone before the bridge is.
    Uninstall();
    ParticleSystem::SetSimulated(false);
}

void RenderBridge::Install() {
    // Removing an earlier hook first means that installing twice does not draw each frame twice.
    Uninstall();
    hook = FrameLoop::AddHook(FramePhase::Render, "render", [this] { DrawFrame(); });
}

void RenderBridge::Uninstall() {
    // Token 0 stands for no hook, which makes repeated calls harmless.
    if (hook) FrameLoop::RemoveHook(hook);
    hook = 0;
}

// Drawers run in the order they were added and stay for the life of the bridge.
void RenderBridge::AddOverlayDrawer(OverlayDrawer drawer) {
    overlayDrawers.push_back(std::move(drawer));
}

void RenderBridge::AddAfterRenderDrawer(std::function<void()> drawer) {
    afterRenderDrawers.push_back(std::move(drawer));
}

void RenderBridge::RequestScreenshot(std::string path, std::int64_t frame) {
    screenshotPath = std::move(path);
    screenshotFrame = frame;
    // Clearing both flags lets a new request follow a finished one. A new request replaces one
    // still waiting.
    screenshotDone = screenshotFailed = false;
}

// Slots hold renderer handles by id - 1 and are filled on first use. An upload that returned an
// invalid handle is tried again at the next call.
MeshHandle RenderBridge::MeshFor(MeshId mesh) {
    const RenderAssets& assets = RenderAssets::Main();
    if (assets.Generation() != uploadedGeneration) {  // the assets were cleared: ids start again
        for (MeshHandle h : uploaded)
            if (h.IsValid()) context.renderer->DestroyMesh(h);
        uploaded.clear();
        uploadedGeneration = assets.Generation();
    }
    // This check also guards the index below: id 0 would wrap around, and an unknown large id
    // would grow the list for nothing.
    const MeshData* data = assets.Mesh(mesh);
    if (!data) return {};
    // New slots start empty, so drawing mesh 5 first makes five slots and uploads only one mesh.
    if (uploaded.size() < mesh.id) uploaded.resize(mesh.id);
    MeshHandle& handle = uploaded[mesh.id - 1];
    if (!handle.IsValid()) handle = context.renderer->CreateMesh(*data);
    return handle;
}

void RenderBridge::DrawFrame() {
    Renderer& r = *context.renderer;
    stats = {};
    context.BeginFrame();
    // This overwrites whatever was set on the renderer directly; lasting changes belong in
    // RenderEnvironment.
    r.Settings() = RenderEnvironment::Settings();

    Camera* base = Camera::DrawingBase();
    RenderCamera baseView;
    std::vector<RenderCamera> overlays;
    if (base) {
        baseView = base->CurrentView();
        for (Camera* overlay : base->LiveStack()) overlays.push_back(overlay->CurrentView());
        stats.drewCamera = true;
    } else {
        // Without a camera the frame is still rendered, so overlay drawers and screenshots keep
        // working. Mask 0 selects no layer, and entities and particles are skipped below because
        // they need a view.
        baseView.clear = CameraClear::SolidColor;
        baseView.clearColor = {0, 0, 0, 1};
        baseView.cullingMask = 0;
        if (!warnedNoCamera) Log::Info("No live base camera in the scene; drawing a black frame");
        warnedNoCamera = true;
    }

    for (const Ref<MeshRenderer>& ref : MeshRenderer::AllLive()) {
        MeshRenderer* renderer = ref.Get();
        // The reference may outlive its object, and a renderer without a material has nothing to
        // be drawn with.
        if (!renderer || !renderer->EffectiveMaterial()) continue;
        const MeshHandle mesh = MeshFor(renderer->mesh);
        if (!mesh.IsValid()) continue;
        const SceneObject& host = renderer->Host();
        r.DrawMesh(mesh, renderer->EffectiveMaterial(), host.LocalToWorldMatrix(),
                   TintOf(*renderer->EffectiveMaterial(), renderer->color),
                   static_cast<std::uint32_t>(host.Layer()));
        ++stats.sceneRenderers;
    }

    // A world given to SetWorld wins. Default() is called only once HasDefault() has confirmed
    // there is one.
    World* entities = world ? world : (World::HasDefault() ? &World::Default() : nullptr);
    if (entities && base) SubmitEntities(*entities, baseView.position);
    if (base) SubmitParticles(baseView);

    // Placed after the scene submissions, so the texture cameras have this frame's items, and
    // before the main render, so materials showing these textures get the current picture.
    DrawTextureCameras();
    for (const OverlayDrawer& drawer : overlayDrawers) drawer(r);
    r.Render(baseView, overlays);
    for (const auto& drawer : afterRenderDrawers) drawer();

    // The test is >= so a request for a frame already past is served by the next draw. Done is set
    // before saving, so a failed write is reported once and not repeated every frame.
    if (screenshotFrame >= 0 && !screenshotDone && Time::FrameCount() >= screenshotFrame) {
        screenshotDone = true;
        screenshotFailed = !r.SaveScreenshot(screenshotPath);
        if (!screenshotFailed)
            Log::Info("Screenshot of frame " + std::to_string(Time::FrameCount()) + " written to " +
                      screenshotPath);
    }
}

void RenderBridge::DrawTextureCameras() {
    Renderer& r = *context.renderer;
    for (const Ref<Camera>& ref : Camera::AllLive()) {
        Camera* camera = ref.Get();
        if (!camera || camera->targetTexture.empty()) continue;
        // Textures are kept by name, so cameras with the same name share one. They should agree on
        // the size, or it is remade at each switch between them.
        TargetTexture& target = targetTextures[camera->targetTexture];
        if (!target.texture.IsValid() || target.size != camera->targetTextureSize) {
            if (target.texture.IsValid()) r.DestroyTexture(target.texture);
            target.size = camera->targetTextureSize;
            target.texture = r.CreateRenderTexture(target.size.x, target.size.y);
            // Published again after every remake, because the handle handed out before has been
            // destroyed.
            RenderTextures::Publish(camera->targetTexture, target.texture);
        }
        if (target.texture.IsValid()) r.RenderToTexture(camera->CurrentView(), target.texture);
        ++stats.textureCameras;
    }
}

void RenderBridge::SubmitParticles(const RenderCamera& view) {
    const std::vector<Ref<ParticleSystem>>& live = ParticleSystem::AllLive();
    if (live.empty()) return;
    Renderer& r = *context.renderer;
    // The unit quad and the default spot are made once, on the first frame with a live system, and
    // shared by all of them.
    if (!particleQuad.IsValid()) {
        MeshData quad;
        quad.name = "ParticleQuad";
        for (glm::vec2 c : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)})
            quad.vertices.push_back({glm::vec3(c, 0.0f), glm::vec3(0, 0, 1), glm::vec4(1.0f), c + 0.5f});
        quad.indices = {0, 1, 2, 0, 2, 3};
        particleQuad = r.CreateMesh(quad);
        // A soft round spot: white, alpha falling off toward the rim.
        constexpr int kSize = 32;
        std::vector<std::uint8_t> pixels(kSize * kSize * 4, 255);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Maps the pixel centre to -1..1 on both axes, so d is 0 in the middle and 1 at
                // the rim; the corners go beyond 1 and are clamped to alpha 0.
                const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) / float(kSize) * 2.0f - 1.0f);
                const float a = glm::clamp(1.0f - d, 0.0f, 1.0f);
                // The smoothstep curve flattens both ends, leaving no visible edge: a = 0.5 gives
                // 127, a = 1 gives 255. Only alpha is written; the colour stays white from the
                // fill.
                pixels[(y * kSize + x) * 4 + 3] = static_cast<std::uint8_t>(255.0f * a * a * (3 - 2 * a));
            }
        particleMaterial = MakeMaterial("Particle", MaterialShader::Unlit);
        particleMaterial->transparent = true;
        particleMaterial->doubleSided = true;
        particleMaterial->SetTexture("_MainTex", r.CreateTexture(kSize, kSize, pixels.data()));
    }
    if (!particleQuad.IsValid()) return;
    const glm::mat3 facing = glm::mat3_cast(view.rotation);  // columns: the camera's right, up, back
    for (const Ref<ParticleSystem>& ref : live) {
        const ParticleSystem* system = ref.Get();
        if (!system || system->ParticleCount() == 0) continue;
        particleInstances.clear();
        for (const Particle& p : system->Particles()) {
            const float s = system->SizeOf(p);
            // The columns are the camera axes times the particle's size, then its position, so
            // every quad lies parallel to the picture plane.
            glm::mat4 model(glm::vec4(facing[0] * s, 0), glm::vec4(facing[1] * s, 0), glm::vec4(facing[2] * s, 0),
                            glm::vec4(p.position, 1));
            particleInstances.push_back({model, system->ColorOf(p)});
        }
        // One call per system that has particles. The instance list is cleared and refilled for
        // the next system, so it holds these values only until then.
        r.DrawInstances({.lods = MeshLodGroup::Single(particleQuad),
                         .material = system->material ? system->material : particleMaterial,
                         .instances = particleInstances,
                         .layer = static_cast<std::uint32_t>(system->Host().Layer())});
        stats.particles += static_cast<int>(particleInstances.size());
    }
}

void RenderBridge::SubmitEntities(World& w, const glm::vec3& cameraPosition) {
    // Only the instances are dropped. The batches stay in place, so the positions stored in
    // batchIndex remain right and the memory is reused.
    for (Batch& b : batches) b.instances.clear();
    const RenderAssets& assets = RenderAssets::Main();

    // The level of an owner, remembered while consecutive children share it.
    Entity lastGroup{};
    int lastLevel = 0;
    // Gives the first level whose distance is not reached, or -1 beyond the last. With distances
    // 10, 25, 60, 120, an owner at 30 gets level 2, one at exactly 10 gets level 1, and one at 130
    // gets -1.
    auto levelOf = [&](Entity group) {
        if (group == lastGroup) return lastLevel;
        lastGroup = group;
        const LodGroup* lod = w.TryGet<LodGroup>(group);
        const LocalToWorld* pose = w.TryGet<LocalToWorld>(group);
        const Position* position =
            pose ? nullptr : w.TryGet<Position>(group);          // converted roots carry no matrix
        if (!lod || (!pose && !position)) return lastLevel = 0;  // no group any more: the first level shows
        const glm::vec3 at = pose ? glm::vec3(pose->value[3]) : position->value;
        const float d = glm::distance(at, cameraPosition);
        lastLevel = -1;
        for (int i = 0; i < 4; ++i)
            if (d < lod->distances[i]) {
                lastLevel = i;
                break;
            }
        return lastLevel;
    };

    EntityQuery query = w.Query().All<RenderMesh, LocalToWorld>().Build();
    query.ForEachChunk([&](const ChunkView& chunk) {
        std::span<const RenderMesh> meshes = chunk.Get<const RenderMesh>();
        std::span<const LocalToWorld> poses = chunk.Get<const LocalToWorld>();
        // Empty when the chunk's entities have no LodMember; the level test is then skipped for
        // the whole chunk.
        std::span<const LodMember> members = chunk.TryGet<const LodMember>();
        Batch* batch = nullptr;
        std::uint64_t batchKey = ~0ull;
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            if (!members.empty()) {
                const int level = levelOf(members[i].group);
                // A mask of 6 (binary 110) shows at levels 1 and 2. The negative case must be
                // tested first, as shifting by -1 is undefined.
                if (level < 0 || (members[i].mask & (1u << level)) == 0) {
                    ++stats.lodHidden;
                    continue;
                }
            }
            const RenderMesh& rm = meshes[i];
            // Mesh in the high half, material in the low half: mesh 3 with material 7 gives
            // 0x0000000300000007. The id is widened first so that the shift does not lose it.
            const std::uint64_t key = (static_cast<std::uint64_t>(rm.meshId) << 32) | rm.materialId;
            // Neighbours often share a key, so the map is searched only when it changes.
            if (key != batchKey) {
                auto [it, added] = batchIndex.try_emplace(key, batches.size());
                if (added) batches.push_back({MeshId{rm.meshId}, rm.materialId, {}});
                // Fetched after the push_back, which may move the batches. The list grows nowhere
                // else in this loop, so the pointer holds until the next key change.
                batch = &batches[it->second];
                batchKey = key;
            }
            batch->instances.push_back({poses[i].value, rm.materialColor});
        }
    });

    for (Batch& b : batches) {
        if (b.instances.empty()) continue;
        // A material source replaces the lookup in RenderAssets entirely; there is no falling back
        // from one to the other.
        const MaterialPtr material =
            materialSource ? materialSource(b.material) : assets.Material(b.material);
        const MeshHandle mesh = MeshFor(b.mesh);
        if (!mesh.IsValid() || !material) {
            // One warning per mesh id, even if it fails with several materials, since this runs
            // every frame.
            if (std::find(warnedMeshes.begin(), warnedMeshes.end(), b.mesh.id) == warnedMeshes.end()) {
                warnedMeshes.push_back(b.mesh.id);
                Log::Warning("Entities with mesh " + std::to_string(b.mesh.id) + " and material " +
                             std::to_string(b.material) + " have no such render asset; not drawn");
            }
            continue;
        }
        // The tint is written into the instances themselves. They are rebuilt from the entities
        // each frame, so it does not build up.
        if (material->HasProperty(kTintColorProperty))
            for (Instance& instance : b.instances) instance.color = TintOf(*material, instance.color);
        context.renderer->DrawInstances(
            {.lods = MeshLodGroup::Single(mesh), .material = material, .instances = b.instances});
        stats.entityInstances += static_cast<int>(b.instances.size());
    }
}

}  // namespace engine
