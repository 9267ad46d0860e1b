/*
 * Bakes the enabled mesh renderers below an object into fewer meshes, one set per material key.
 * CombineInSceneObject clears both tables, has ParseMeshRenderersMaterials group the renderers,
 * cuts each group with Chunks and passes every chunk to CombineMeshes. Sources are disabled, not
 * destroyed, so a later run does not collect them again. Combined meshes are enabled children of
 * the combiner, so a later run over it takes them as sources.
 */
#include "presentation/effects/MeshCombiner.h"

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"

engine::Event<>& MeshCombiner::OnCombineTriggered() {
    // One event shared by all combiners, built on the first call, so subscribing does not depend
    // on the order in which globals are initialised.
    static engine::Event<> event;
    return event;
}

void MeshCombiner::OnCreated() {
    const engine::Ref<MeshCombiner> self(*this);
    token = OnCombineTriggered().Subscribe([self] {
        if (MeshCombiner* c = self.Get()) c->Combine();
    });
}

void MeshCombiner::OnDestroyed() { OnCombineTriggered().Unsubscribe(token); }

void MeshCombiner::Combine() { CombineInSceneObject(Host()); }

std::string MeshCombiner::GetSharedMaterialsKey(const engine::MeshRenderer& renderer) {
    const engine::MaterialPtr& m = renderer.SharedMaterial();
    return m ? m->name : std::string();
}

std::int64_t MeshCombiner::GetSharedMaterialsMask(const std::vector<const engine::Material*>& materials) {
    std::int64_t mask = 0;
    for (const engine::Material* m : materials) {
        // Hashes the pointer, not the name, so two materials with the same name count as
        // different. Dropping the top bit keeps the int from being negative.
        const int hash = int(std::hash<const void*>()(m) & 0x7fffffff);
        std::size_t i = 0;
        while (i < materialHashCodeList.size() && materialHashCodeList[i] != hash) ++i;
        if (i == materialHashCodeList.size()) materialHashCodeList.push_back(hash);
        // A 32-bit shift, widened with its sign: positions 31 and 63 set every high bit.
        mask += std::int64_t(std::int32_t(std::uint32_t(1) << (i % 32)));
    }
    return mask;
}

void MeshCombiner::ParseMeshRenderersMaterials(const std::vector<engine::MeshRenderer*>& renderers) {
    for (engine::MeshRenderer* r : renderers) {
        if (!ignoredTag.empty()) {
            if (r->Host().Tag() == ignoredTag) continue;
            if (r->Host().TryGetComponent<StaticObject>() && !combineStaticObjects) continue;
        }
        // Each renderer has one material, so its key is a single bit: 1 for the first material
        // met, 2 for the second, 4 for the third. A null material gets a position like the others.
        meshRenderersByMaterials[GetSharedMaterialsMask({r->SharedMaterial().get()})].push_back(r);
    }
}

std::vector<std::vector<std::size_t>> MeshCombiner::Chunks(const std::vector<std::size_t>& vertexCounts) {
    std::vector<std::vector<std::size_t>> chunks(1);
    std::size_t total = 0;
    for (std::size_t i = 0; i < vertexCounts.size(); ++i) {
        total += vertexCounts[i];
        // Counts of 40000, 20000 and 10000 reach 70000 at the third, which opens a new chunk: {0,
        // 1} and {2}.
        if (total > kMaxChunkVertices) {
            chunks.emplace_back();
            total = vertexCounts[i];
        }
        chunks.back().push_back(i);
    }
    // The starting chunk stays empty when the list is empty or its first count is already over the
    // limit.
    std::erase_if(chunks, [](const std::vector<std::size_t>& c) { return c.empty(); });
    return chunks;
}

void MeshCombiner::CombineInSceneObject(engine::SceneObject& parent) {
    materialHashCodeList.clear();
    meshRenderersByMaterials.clear();
    std::vector<engine::MeshRenderer*> all;
    for (engine::MeshRenderer* r : parent.GetComponentsInChildren<engine::MeshRenderer>())
        if (r->Enabled()) all.push_back(r);
    ParseMeshRenderersMaterials(all);
    const engine::RenderAssets& assets = engine::RenderAssets::Main();
    for (auto& [key, group] : meshRenderersByMaterials) {
        std::vector<std::size_t> counts;
        for (engine::MeshRenderer* r : group) {
            const engine::MeshData* mesh = assets.Mesh(r->mesh);
            // A missing mesh counts as zero instead of being skipped, because the chunk indices
            // must match positions in group.
            counts.push_back(mesh ? mesh->vertices.size() : 0);
        }
        for (const std::vector<std::size_t>& chunk : Chunks(counts)) {
            std::vector<engine::MeshRenderer*> renderers;
            for (std::size_t i : chunk) renderers.push_back(group[i]);
            CombineMeshes(parent, renderers);
        }
    }
}

engine::SceneObject* MeshCombiner::CombineMeshes(engine::SceneObject&,
                                                 const std::vector<engine::MeshRenderer*>& renderers) {
    if (renderers.empty()) return nullptr;
    engine::RenderAssets& assets = engine::RenderAssets::Main();
    engine::MeshData merged;
    // The combined object is the combiner's child at its origin: the world placement is kept.
    const glm::mat4 toCombiner = Host().WorldToLocalMatrix();
    for (engine::MeshRenderer* r : renderers) {
        if (const engine::MeshData* mesh = assets.Mesh(r->mesh)) {
            // Tints a copy, as other renderers may use the same mesh. The weight in alpha then
            // becomes 0, so combining the result again cannot tint twice: colour 1 with tint 0.5
            // and weight 1 becomes 0.5 and stays there.
            engine::MeshData tinted = *mesh;
            // The renderer's own tint goes into the vertices, where its tint weight says.
            for (engine::Vertex& v : tinted.vertices)
                v.colour = glm::vec4(glm::mix(glm::vec3(v.colour), glm::vec3(v.colour) * glm::vec3(r->color), v.colour.a), 0.0f);
            merged.Append(tinted, toCombiner * r->Host().LocalToWorldMatrix());
        }
        r->SetEnabled(false);
    }
    const engine::MeshRenderer& first = *renderers.front();
    engine::SceneObject& combined = engine::SceneObject::Create("[" + GetSharedMaterialsKey(first) + "] Combined Mesh", Host());
    merged.name = combined.Name();
    combined.AddComponent<engine::MeshRenderer>(assets.AddMesh(std::move(merged)), first.SharedMaterial());
    return &combined;
}
