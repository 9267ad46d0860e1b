/*
 * Turns a push into a timed tip-over: Knock fixes direction and starting rotation, OnFrame
 * rebuilds the pose from that start, and OnEnabled undoes it.
 */
#include "battle/environment/CutTree.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"

namespace {

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    // Shorter vectors become exact zero, which Knock's equality tests rely on.
    return length > 1e-4f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void CutTree::Knock(glm::vec3 push, glm::vec3 axisHint) {
    glm::vec3 direction = Flat(push);
    if (direction == glm::vec3(0.0f)) direction = Flat(axisHint);
    if (direction == glm::vec3(0.0f)) direction = glm::vec3(0.0f, 0.0f, 1.0f);
    fallDirection = direction;
    ++knockedCount;
    upright = Host().Rotation();
    elapsed = 0.0f;
    falling = true;
}

void CutTree::OnEnabled() {
    // Back from the pool: standing until knocked again.
    if (falling) Host().SetRotation(upright);
    falling = false;
    elapsed = 0.0f;
}

void CutTree::OnFrame() {
    if (!falling) return;
    // Progress stops at 1 while falling stays true, so the final pose is set again each frame.
    elapsed = std::min(elapsed + engine::Time::DeltaTime(), std::max(fallDuration, 0.0f));
    const float t = engine::EaseEvaluate(engine::Ease::InQuad, Progress());
    // Tipping about the horizontal axis across the fall: the top goes toward fallDirection.
    const glm::vec3 axis = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), fallDirection));
    // For a fall toward +Z the axis is +X; at half progress t is 0.25, so 85 degrees gives 21.25.
    Host().SetRotation(glm::angleAxis(glm::radians(fallAngle) * t, axis) * upright);
}
