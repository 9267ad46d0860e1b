#pragma once
// Typed tweens for scene objects and interface elements, on top of the generic tween API. Each
// tween is tied to its target: it dies quietly once the target is destroyed, and its target id is
// the object's handle (TweenTargetId), so Tweens::KillTarget(TweenTargetId(object)) stops them all.
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Tweens.h"

namespace engine {

class SceneObject;
class Component;
class RectTransform;
class CanvasGroup;
class Graphic;

uint64_t TweenTargetId(const SceneObject& object);
uint64_t TweenTargetId(const Component& component);

// [SECTION] Transforms
Tween TweenPosition(Tweens& tweens, SceneObject& object, glm::vec3 to, float duration);  // world
Tween TweenLocalPosition(Tweens& tweens, SceneObject& object, glm::vec3 to, float duration);
Tween TweenLocalScale(Tweens& tweens, SceneObject& object, glm::vec3 to, float duration);
Tween TweenLocalRotation(Tweens& tweens, SceneObject& object, glm::quat to, float duration);
Tween TweenJump(Tweens& tweens, SceneObject& object, glm::vec3 to, float jumpPower, int numJumps,
                float duration);

// [SECTION] Interface
Tween TweenAnchoredPosition(Tweens& tweens, RectTransform& rect, glm::vec2 to, float duration);
Tween TweenSizeDelta(Tweens& tweens, RectTransform& rect, glm::vec2 to, float duration);
Tween TweenAlpha(Tweens& tweens, CanvasGroup& group, float to, float duration);
Tween TweenColor(Tweens& tweens, Graphic& graphic, glm::vec4 to, float duration);
Tween TweenFade(Tweens& tweens, Graphic& graphic, float alpha, float duration);  // the colour's alpha only

}  // namespace engine
