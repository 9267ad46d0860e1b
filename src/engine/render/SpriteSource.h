#pragma once
// Pixels of an interface sprite by name: assets/Sprites/<name>.png through the resource
// store. Kept apart so drawing code need not see the resource store's types.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct SpritePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
};

// False (the store logs why) when there is no such sprite.
bool LoadSpritePixels(const std::string& name, SpritePixels& out);

}  // namespace engine
