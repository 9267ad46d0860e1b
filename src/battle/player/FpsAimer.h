#pragma once
// The aim: a point infiniDistance in front of the aim transform; weapons shoot from their barrel
// toward it.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class FpsAimer : public engine::Component {
public:
    float infiniDistance = 100.0f;
    int raycastMask = ~0;  // physics layers; no ray is cast yet

    glm::vec3 GetForward() const { return Host().Forward(); }
    glm::vec3 GetAimPoint() const { return Host().Position() + GetForward() * infiniDistance; }
    glm::vec3 GetDirectionToAim(glm::vec3 origin) const {
        const glm::vec3 to = GetAimPoint() - origin;
        const float length = glm::length(to);
        return length > 1e-6f ? to / length : GetForward();
    }
};
