#pragma once
// Turns its object about an axis at a speed that eases toward the desired one, and can come to
// rest at given Euler angles.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class Spinner : public engine::Component {
public:
    bool Enable = true;
    bool unscaledTime = false;
    bool freeSpin = false;
    float Speed = 0.0f;          // degrees per second
    float DesiredSpeed = 1.0f;   // degrees per second
    bool worldSpace = false;
    glm::vec3 spinAxis{0.0f, 1.0f, 0.0f};
    float smoothValue = 0.125f;  // fraction of the gap closed per frame
    bool stopRotationTo = false;
    float speedTreshold = 1.0f;
    glm::vec3 endEuler{0.0f};
    float eulerDeltaTreshold = 0.0f;  // degrees

    void StopRotationTo(glm::vec3 euler);
    void StopRotationToDefault() { freeSpin = false; }

protected:
    void OnEnabled() override;
    void OnFrame() override;
};
