/*
 * Reads single pixels of a captured RGBA image and writes the image out as a PNG, logging a
 * warning and returning false on failure.
 */
#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/RenderTypes.h"

namespace engine {

glm::u8vec4 CapturedImage::PixelFromBottom(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
    // Rows are stored top first, so y is turned around: with height 4, y = 0 reads row 3.
    const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool WritePng(const char* path, const CapturedImage& image) {
    if (image.IsEmpty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::Warning(std::string("PNG ") + path + " not written: empty image");
        return false;
    }
    if (stbi_write_png(path, image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        Log::Warning(std::string("PNG ") + path + " not written: cannot write the file");
        return false;
    }
    return true;
}

}  // namespace engine
