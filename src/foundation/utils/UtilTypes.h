#pragma once
// Small stand-ins for engine types the utilities need before the engine has them:
// a ray, a contact point, a layer mask with its name table, pixels
// of a plain texture, and a named object for weighted option lists. Colours are
// glm::vec4 (red, green, blue, alpha in 0..1), rotations glm::quat.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Tinkerkit {

using Rect = engine::Rect;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f};  // unit length, or zero when built from a zero vector
    Ray() = default;
    Ray(const glm::vec3& origin, const glm::vec3& direction);
};

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// A 32-bit layer mask. Layer names come from a table the game fills; an unknown name is layer -1.
struct LayerMask {
    std::int32_t value = 0;

    static int NameToLayer(std::string_view name);
    static void SetLayerName(int layer, std::string name);  // layer 0..31
    static std::int32_t GetMask(std::string_view name);      // 0 for an unknown name
};

struct TexturePixels {
    int width = 0;
    int height = 0;
    std::vector<glm::vec4> pixels;  // row by row, width * height entries
};

// Any engine object a weighted option list can hold.
class Object {
public:
    explicit Object(std::string name = {}) : name(std::move(name)) {}
    virtual ~Object() = default;
    std::string name;
};

}  // namespace Tinkerkit
