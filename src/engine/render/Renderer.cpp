/*
 * Holds the renderer logic that needs no graphics API: choosing a detail level, copying materials
 * on demand and saving captures.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

int SelectLod(const MeshLodGroup& group, float distance) {
    const int count = std::clamp(group.levelCount, 1, MeshLodGroup::kMaxLevels);
    // The first match wins and limits are exclusive: with two levels at 10 and 30, distance 10
    // gives level 1 and 30 gives -1.
    for (int i = 0; i < count; ++i)
        if (distance < group.distances[i]) return i;
    return -1;
}

void RenderItem::SetSharedMaterial(MaterialPtr material) {
    sharedMaterial = std::move(material);
    // Otherwise EffectiveMaterial would keep returning the old copy.
    instanceMaterial.reset();
}

Material& RenderItem::MaterialInstance() {
    if (!instanceMaterial) {
        instanceMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        instanceMaterial->name += " (Instance)";
    }
    return *instanceMaterial;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    const CapturedImage image = CaptureImage();
    if (image.IsEmpty()) {
        Log::Warning("Screenshot " + path + " not written: nothing is rendered in this run");
        return false;
    }
    return WritePng(path.c_str(), image);
}

}  // namespace engine
