#pragma once
// The mesh-renderer component: a mesh from RenderAssets and a material, drawn at the host's
// pose on the host's layer while it is live. The material is shared (every renderer that
// holds it changes with it) until MaterialInstance() asks for this renderer's own copy.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshId mesh, MaterialPtr material) : mesh(mesh), sharedMaterial(std::move(material)) {}

    MeshId mesh;
    glm::vec4 color{1.0f};  // the instance tint: multiplies where the mesh's tint weight says

    const MaterialPtr& SharedMaterial() const { return sharedMaterial; }
    void SetSharedMaterial(MaterialPtr material);  // drops this renderer's own copy
    Material& MaterialInstance();                  // copied from the shared material on first use
    bool HasMaterialInstance() const { return instanceMaterial != nullptr; }
    const MaterialPtr& EffectiveMaterial() const {
        return instanceMaterial ? instanceMaterial : sharedMaterial;
    }

    // Live renderers in the order they became live.
    static const std::vector<Ref<MeshRenderer>>& AllLive();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    MaterialPtr sharedMaterial;
    MaterialPtr instanceMaterial;
};

}  // namespace engine
