#pragma once
// Merges the static meshes below its object by material into chunks of at most 65534 vertices,
// so a dressed scene draws in a few calls. The sources are switched off; combining again adds
// new combined objects.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/MeshRenderer.h"

// Marks an object as part of the static scenery (the combiner's static test reads it).
class StaticObject : public engine::Component {};

class MeshCombiner : public engine::Component {
public:
    static constexpr std::size_t kMaxChunkVertices = 65534;

    bool castShadows = true;  // no shadows are drawn here; kept with the combined renderers' settings
    bool receiveShadows = true;
    bool combineStaticObjects = false;
    std::string ignoredTag;
    std::vector<int> materialHashCodeList;  // materials met so far, in first-seen order
    std::map<std::int64_t, std::vector<engine::MeshRenderer*>> meshRenderersByMaterials;

    static engine::Event<>& OnCombineTriggered();
    static void TriggerCombine() { OnCombineTriggered().Invoke(); }

    void Combine();
    void CombineInSceneObject(engine::SceneObject& parent);
    void ParseMeshRenderersMaterials(const std::vector<engine::MeshRenderer*>& renderers);
    engine::SceneObject* CombineMeshes(engine::SceneObject& parent, const std::vector<engine::MeshRenderer*>& renderers);
    std::int64_t GetSharedMaterialsMask(const std::vector<const engine::Material*>& materials);
    static std::string GetSharedMaterialsKey(const engine::MeshRenderer& renderer);
    // Cuts vertex counts, in order, into chunks (indices into the list); a count beyond the limit
    // sits alone, and no chunk is empty.
    static std::vector<std::vector<std::size_t>> Chunks(const std::vector<std::size_t>& vertexCounts);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFirstFrame() override { Combine(); }

private:
    engine::SubscriptionToken token = 0;
};
