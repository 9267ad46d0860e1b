/*
 * Keeps the list of live mesh renderers, which enabling and disabling maintain, and gives a
 * renderer its own material copy on demand.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Ref<MeshRenderer>>& LiveRenderers() {
    // Created on first use, so it exists whenever a renderer first enables.
    static std::vector<Ref<MeshRenderer>> renderers;
    return renderers;
}

}  // namespace

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    sharedMaterial = std::move(material);
    instanceMaterial.reset();
}

Material& MeshRenderer::MaterialInstance() {
    if (!instanceMaterial) {
        // Later changes to the shared material do not reach this copy. Without a shared material,
        // the copy starts from a fresh "Default".
        instanceMaterial = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material("Default"));
        instanceMaterial->name += " (Instance)";
    }
    return *instanceMaterial;
}

// Drops dead references before answering. The result is the list itself, so enabling or disabling
// a renderer while looping over it invalidates the loop.
const std::vector<Ref<MeshRenderer>>& MeshRenderer::AllLive() {
    auto& list = LiveRenderers();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Ref<MeshRenderer>& r) { return r.Get() == nullptr; }),
               list.end());
    return list;
}

void MeshRenderer::OnEnabled() {
    LiveRenderers().emplace_back(*this);
}

void MeshRenderer::OnDisabled() {
    auto& list = LiveRenderers();
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [&](const Ref<MeshRenderer>& r) { return r.Get() == this || r.Get() == nullptr; }),
        list.end());
}

}  // namespace engine
