#pragma once
// Plain handles and small value types shared by every renderer. Handles are ids the
// renderer hands out; 0 is the empty handle, and a destroyed id is never reused.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct MeshHandle {
    std::uint32_t id = 0;
    bool IsValid() const { return id != 0; }
    friend bool operator==(MeshHandle a, MeshHandle b) { return a.id == b.id; }
};

struct TextureHandle {
    std::uint32_t id = 0;
    bool IsValid() const { return id != 0; }
    friend bool operator==(TextureHandle a, TextureHandle b) { return a.id == b.id; }
};

// Layers 0..31; a camera draws what its culling mask has the bit for.
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr std::uint32_t LayerBit(std::uint32_t layer) { return layer < 32 ? (1u << layer) : 0u; }

enum class TextureFormat { Rgba8, Alpha8 };  // Alpha8: one byte a texel, read as white with that alpha (glyphs)
enum class TextureFilter { Linear, Nearest };

// A CPU image, rows from the top, four bytes a pixel.
struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // Pixel with the origin bottom-left, y up, as screen coordinates are.
    glm::u8vec4 PixelFromBottom(int x, int y) const;
};

// Writes an image as PNG; false (and one log line) when it cannot.
bool WritePng(const char* path, const CapturedImage& image);

}  // namespace engine
