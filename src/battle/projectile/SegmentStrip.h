#pragma once
// A polyline drawn as thin stretched boxes, one child object per segment, placed in world space.
// Trails and the trajectory preview use it; segment objects are made on first need and kept.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class SegmentStrip {
public:
    float width = 0.08f;
    glm::vec4 colour{1.0f};

    // Lays the strip along points (world space) under owner; segments past the points hide.
    void Layout(engine::SceneObject& owner, const glm::vec3* points, size_t count);
    void Hide();
    size_t ShownSegments() const { return shown; }

private:
    std::vector<engine::Ref<engine::SceneObject>> segments;
    size_t shown = 0;
};
