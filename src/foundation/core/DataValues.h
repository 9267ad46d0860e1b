#pragma once
// Small value records that data assets share: a 3-component vector and an RGBA colour,
// written in JSON as {"x":..,"y":..,"z":..} and {"r":..,"g":..,"b":..,"a":..}.
#include <glm/glm.hpp>

#include "engine/data/Fields.h"

namespace CorvaneTools::Core {

// A glm::vec3 that the field visitor can read and write.
struct Float3 : glm::vec3 {
    Float3() : glm::vec3(0.0f) {}
    Float3(float x, float y, float z) : glm::vec3(x, y, z) {}
    Float3(const glm::vec3& v) : glm::vec3(v) {}  // NOLINT: implicit on purpose, it is a vec3
    template <class V>
    void Visit(V& v) {
        v.Field("x", x);
        v.Field("y", y);
        v.Field("z", z);
    }
};

// Colour components 0..1.
struct ColorRGBA {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    template <class V>
    void Visit(V& v) {
        v.Field("r", r, engine::Range{0.0f, 1.0f});
        v.Field("g", g, engine::Range{0.0f, 1.0f});
        v.Field("b", b, engine::Range{0.0f, 1.0f});
        v.Field("a", a, engine::Range{0.0f, 1.0f});
    }
    glm::vec4 ToVec4() const { return {r, g, b, a}; }
};

}  // namespace CorvaneTools::Core
