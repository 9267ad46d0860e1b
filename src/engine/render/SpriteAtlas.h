#pragma once
// Interface sprites packed in shelves into one texture of the renderer, so a HUD of many sprites
// draws in few runs. Each sprite keeps a one-texel border copied from its own edge, so linear
// filtering at its edges reads what clamping its own texture would. A sprite that does not fit
// gets a texture of its own. A missing sprite is said once, by the resource store.
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer;
struct SpritePixels;

struct AtlasSprite {
    TextureHandle texture{};               // empty: no such sprite
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (top-left), u1, v1 of the sprite in its texture
};

class SpriteAtlas {
public:
    static constexpr int kSize = 2048;

    explicit SpriteAtlas(Renderer& renderer);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    const AtlasSprite& Find(const std::string& name);

private:
    const AtlasSprite& Add(const std::string& name, const SpritePixels& pixels);

    Renderer& renderer;
    TextureHandle texture;
    std::unordered_map<std::string, AtlasSprite> sprites;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
};

}  // namespace engine
