#pragma once
// Render textures by name: the render bridge makes one for every live camera that names a
// target texture and publishes it here; the interface drawer finds sprites of that name here
// before it looks for an image file.
#include <string>
#include <string_view>

#include "engine/render/RenderTypes.h"

namespace engine {

// Sprite names that start with it are render textures, never image files.
inline constexpr std::string_view kRenderTexturePrefix = "RenderTexture/";

class RenderTextures {
public:
    static TextureHandle Find(std::string_view name);  // empty when none is published
    static void Publish(const std::string& name, TextureHandle texture);
    static void Clear();
};

}  // namespace engine
