/*
 * Keeps one process-wide table from names to texture handles, built on first use.
 */
#include "engine/render/RenderTexture.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, TextureHandle, std::less<>>& Published() {
    static std::map<std::string, TextureHandle, std::less<>> textures;
    return textures;
}
}  // namespace

TextureHandle RenderTextures::Find(std::string_view name) {
    auto it = Published().find(name);
    return it == Published().end() ? TextureHandle{} : it->second;
}

void RenderTextures::Publish(const std::string& name, TextureHandle texture) {
    // Replaces an earlier handle of that name without destroying its texture; Clear likewise only
    // forgets handles.
    Published()[name] = texture;
}

void RenderTextures::Clear() {
    Published().clear();
}

}  // namespace engine
