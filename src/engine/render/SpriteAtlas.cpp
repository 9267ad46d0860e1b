/*
 * Loads sprites on first request and caches the result by name, failures included. New sprites are
 * placed left to right on shelves in a shared texture that is created when first needed. The
 * returned references stay valid as the map grows, since its elements do not move on rehash. The
 * renderer must outlive the atlas, whose destructor gives textures back to it.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteSource.h"

namespace engine {

SpriteAtlas::SpriteAtlas(Renderer& renderer) : renderer(renderer) {}

SpriteAtlas::~SpriteAtlas() {
    // Only sprites with a texture of their own are released here; the shared one is destroyed
    // once, below.
    for (auto& [name, sprite] : sprites)
        if (sprite.texture.IsValid() && !(sprite.texture == texture)) renderer.DestroyTexture(sprite.texture);
    if (texture.IsValid()) renderer.DestroyTexture(texture);
}

const AtlasSprite& SpriteAtlas::Find(const std::string& name) {
    auto it = sprites.find(name);
    if (it != sprites.end()) return it->second;
    SpritePixels pixels;
    // The empty entry is cached too, so a missing sprite is not loaded again on each request.
    if (!LoadSpritePixels(name, pixels)) return sprites.emplace(name, AtlasSprite{}).first->second;
    return Add(name, pixels);
}

const AtlasSprite& SpriteAtlas::Add(const std::string& name, const SpritePixels& pixels) {
    const int w = pixels.width, h = pixels.height;
    AtlasSprite sprite;
    if (w <= 0 || h <= 0 || pixels.rgba.size() < static_cast<std::size_t>(w) * h * 4)
        return sprites.insert_or_assign(name, sprite).first->second;
    const int boxW = w + 2, boxH = h + 2;
    // With shelfX at 2000, a box 66 wide would end at 2066, past 2048, so a new shelf starts below
    // the tallest box of this one.
    if (shelfX + boxW > kSize) {
        shelfX = 0;
        shelfY += shelfHeight;
        shelfHeight = 0;
    }
    const bool fits = boxW <= kSize && shelfY + boxH <= kSize;
    if (fits && !texture.IsValid()) texture = renderer.CreateTexture(kSize, kSize, nullptr);
    // Also the path taken when the shared texture could not be created; the default uv then covers
    // the whole texture.
    if (!fits || !texture.IsValid()) {
        sprite.texture = renderer.CreateTexture(w, h, pixels.rgba.data());
        return sprites.insert_or_assign(name, sprite).first->second;
    }
    // The sprite with its border: every border texel repeats the nearest edge texel.
    std::vector<std::uint8_t> box(static_cast<std::size_t>(boxW) * boxH * 4);
    for (int y = 0; y < boxH; ++y) {
        const int sy = std::clamp(y - 1, 0, h - 1);
        for (int x = 0; x < boxW; ++x) {
            const int sx = std::clamp(x - 1, 0, w - 1);
            std::memcpy(&box[(static_cast<std::size_t>(y) * boxW + x) * 4],
                        &pixels.rgba[(static_cast<std::size_t>(sy) * w + sx) * 4], 4);
        }
    }
    renderer.UpdateTexture(texture, shelfX, shelfY, boxW, boxH, box.data());
    const float size = static_cast<float>(kSize);
    sprite.texture = texture;
    // The uv skips the border: a sprite 30 wide at shelfX 0 spans 1/2048 to 31/2048.
    sprite.uv = {(shelfX + 1) / size, (shelfY + 1) / size, (shelfX + 1 + w) / size, (shelfY + 1 + h) / size};
    shelfX += boxW;
    shelfHeight = std::max(shelfHeight, boxH);
    return sprites.insert_or_assign(name, sprite).first->second;
}

}  // namespace engine
