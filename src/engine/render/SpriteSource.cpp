/*
 * Copies a stored image's size and pixels into the caller's struct, leaving it untouched when the
 * image is absent or empty.
 */
#include "engine/render/SpriteSource.h"

#include "engine/data/Resources.h"

namespace engine {

bool LoadSpritePixels(const std::string& name, SpritePixels& out) {
    const auto* image = Resources::Default().LoadImage("Sprites/" + name);
    if (!image || image->width <= 0 || image->height <= 0) return false;
    out.width = image->width;
    out.height = image->height;
    out.rgba = image->pixels;
    return true;
}

}  // namespace engine
