/*
 * Normalises ray directions and maps layer names to indices and bit masks through one table shared
 * by the whole program.
 */
#include "foundation/utils/UtilTypes.h"

#include <array>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"

namespace Tinkerkit {
namespace {

std::array<std::string, 32>& LayerNames() {
    // Built on the first call, so it is ready whichever caller comes first.
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}

}  // namespace

Ray::Ray(const glm::vec3& origin, const glm::vec3& direction) : origin(origin) {
    // Dividing by a zero length would fill the direction with NaN.
    float length = glm::length(direction);
    this->direction = length > 0.0f ? direction / length : glm::vec3(0.0f);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    for (int i = 0; i < 32; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) {
        engine::Log::Warning("LayerMask.SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    LayerNames()[layer] = std::move(name);
}

std::int32_t LayerMask::GetMask(std::string_view name) {
    int layer = NameToLayer(name);
    // The shift is unsigned because layer 31 reaches the sign bit; layer 3 gives 8.
    return layer < 0 ? 0 : static_cast<std::int32_t>(1u << layer);
}

}  // namespace Tinkerkit
