#pragma once
// The falling copy that replaces a knocked tree: it tips over away from the push, about its base,
// then lies until its pool takes it back. Taken again, it stands up first.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class CutTree : public engine::Component {
public:
    float fallDuration = 1.2f;  // seconds of game time to lie flat
    float fallAngle = 85.0f;    // degrees from upright

    // push: the splash's push on the tree (only its ground direction counts); axisHint: used when
    // the push is straight up or zero (the direction away from the splash, or any).
    void Knock(glm::vec3 push, glm::vec3 axisHint);
    static inline long long knockedCount = 0;  // trees knocked in the run, for the bot and the range
    float Progress() const { return fallDuration > 0.0f ? elapsed / fallDuration : 1.0f; }
    glm::vec3 FallDirection() const { return fallDirection; }

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    glm::quat upright{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 fallDirection{0.0f, 0.0f, 1.0f};
    float elapsed = 0.0f;
    bool falling = false;
};
