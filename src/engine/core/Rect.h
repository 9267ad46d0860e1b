#pragma once
namespace engine {

// A rectangle in pixels: x, y the bottom-left corner (origin bottom-left, y up), then its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

}  // namespace engine
