#pragma once
#include <glm/vec2.hpp>

namespace engine {

// A rectangle in pixels: x, y the bottom-left corner (origin bottom-left, y up), then its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Lower and left edges inside, upper and right edges outside, so touching rects never both hit.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;

    // Read and written by the field visitor as {"x", "y", "width", "height"}.
    template <class V>
    void Visit(V& v) {
        v.Field("x", x);
        v.Field("y", y);
        v.Field("width", width);
        v.Field("height", height);
    }
};

}  // namespace engine
