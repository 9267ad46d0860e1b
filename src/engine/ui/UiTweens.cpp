/*
 * Builds tweens for scene objects and interface components. Each function wraps its target in a
 * Ref, passes a getter, a setter, the end value and the duration to Tweens, and sends the result
 * through Bind, which attaches a target id and a liveness test. The setters drop a write once the
 * target is gone. The getters dereference the Ref without a test, so they may run only while the
 * target exists.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The slot fills the upper half and the generation the lower: slot 3, generation 2 gives
// 0x0000000300000002. A slot used again under another generation therefore gets a different id.
// Widening before the shift is needed, as shifting a 32-bit value by 32 is undefined.
uint64_t Pack(uint32_t slot, uint32_t generation) {
    return (uint64_t(slot) << 32) | generation;
}

// The liveness test captures a Ref rather than the target's address, so it can still be asked
// after the target is destroyed.
template <typename T>
Tween Bind(Tween tween, T& target) {
    Ref<T> ref(target);
    return tween.SetTarget(TweenTargetId(target)).SetAlive([ref] { return ref.Get() != nullptr; });
}
}  // namespace

uint64_t TweenTargetId(const SceneObject& object) {
    return Pack(object.HandleSlot(), object.HandleGeneration());
}
// The top bit separates a component from a scene object with equal slot and generation. This holds
// as long as slots stay below 2^31.
uint64_t TweenTargetId(const Component& component) {
    return Pack(component.HandleSlot(), component.HandleGeneration()) | (uint64_t(1) << 63);
}

// Moves the object in world space. Interface layout does not read this position, so a rect is
// moved with TweenAnchoredPosition instead.
Tween TweenPosition(Tweens& tweens, SceneObject& object, glm::vec3 to, float duration) {
    Ref<SceneObject> ref(object);
    return Bind(tweens.Vector3([ref] { return ref->Position(); },
                               [ref](glm::vec3 v) {
                                   if (auto* o = ref.Get()) o->SetPosition(v);
                               },
                               to, duration),
                object);
}

// The end value is relative to the parent, unlike in TweenPosition; both carry the object's id as
// target.
Tween TweenLocalPosition(Tweens& tweens, SceneObject& object, glm::vec3 to, float duration) {
    Ref<SceneObject> ref(object);
    return Bind(tweens.Vector3([ref] { return ref->LocalPosition(); },
                               [ref](glm::vec3 v) {
                                   if (auto* o = ref.Get()) o->SetLocalPosition(v);
                               },
                               to, duration),
                object);
}

// This one does reach the interface: ChildFrame reads the host's local scale, so x and y also
// scale the rects below it.
Tween TweenLocalScale(Tweens& tweens, SceneObject& object, glm::vec3 to, float duration) {
    Ref<SceneObject> ref(object);
    return Bind(tweens.Vector3([ref] { return ref->LocalScale(); },
                               [ref](glm::vec3 v) {
                                   if (auto* o = ref.Get()) o->SetLocalScale(v);
                               },
                               to, duration),
                object);
}

Tween TweenLocalRotation(Tweens& tweens, SceneObject& object, glm::quat to, float duration) {
    Ref<SceneObject> ref(object);
    return Bind(tweens.Rotation([ref] { return ref->LocalRotation(); },
                                [ref](glm::quat v) {
                                    if (auto* o = ref.Get()) o->SetLocalRotation(v);
                                },
                                to, duration),
                object);
}

// Both the start, read through the getter, and the end value are world positions.
Tween TweenJump(Tweens& tweens, SceneObject& object, glm::vec3 to, float jumpPower, int numJumps,
                float duration) {
    Ref<SceneObject> ref(object);
    return Bind(tweens.Jump([ref] { return ref->Position(); },
                            [ref](glm::vec3 v) {
                                if (auto* o = ref.Get()) o->SetPosition(v);
                            },
                            to, jumpPower, numJumps, duration),
                object);
}

// The target id is that of the RectTransform, not of its host, so it differs from the id on a
// TweenLocalScale of the same element.
Tween TweenAnchoredPosition(Tweens& tweens, RectTransform& rect, glm::vec2 to, float duration) {
    Ref<RectTransform> ref(rect);
    return Bind(tweens.Vector2([ref] { return ref->AnchoredPosition(); },
                               [ref](glm::vec2 v) {
                                   if (auto* r = ref.Get()) r->SetAnchoredPosition(v);
                               },
                               to, duration),
                rect);
}

// The end value is a size delta, which equals the final size only where the anchors coincide.
// Stretched across a parent 200 wide, an end value of -20 gives a width of 180.
Tween TweenSizeDelta(Tweens& tweens, RectTransform& rect, glm::vec2 to, float duration) {
    Ref<RectTransform> ref(rect);
    return Bind(tweens.Vector2([ref] { return ref->SizeDelta(); },
                               [ref](glm::vec2 v) {
                                   if (auto* r = ref.Get()) r->SetSizeDelta(v);
                               },
                               to, duration),
                rect);
}

// Writes the group's alpha field directly; the colours of the graphics below it are not changed.
Tween TweenAlpha(Tweens& tweens, CanvasGroup& group, float to, float duration) {
    Ref<CanvasGroup> ref(group);
    return Bind(tweens.Float([ref] { return ref->alpha; },
                             [ref](float v) {
                                 if (auto* g = ref.Get()) g->alpha = v;
                             },
                             to, duration),
                group);
}

// Writes all four channels, alpha included. Running together with TweenFade on one graphic, the
// two overwrite each other's alpha and the later write stands.
Tween TweenColor(Tweens& tweens, Graphic& graphic, glm::vec4 to, float duration) {
    Ref<Graphic> ref(graphic);
    return Bind(tweens.Vector4([ref] { return ref->color; },
                               [ref](glm::vec4 v) {
                                   if (auto* g = ref.Get()) g->color = v;
                               },
                               to, duration),
                graphic);
}

Tween TweenFade(Tweens& tweens, Graphic& graphic, float alpha, float duration) {
    Ref<Graphic> ref(graphic);
    return Bind(tweens.Float([ref] { return ref->color.a; },
                             [ref](float v) {
                                 // Touches alpha alone, so red, green and blue set elsewhere
                                 // during the fade are kept.
                                 if (auto* g = ref.Get()) g->color.a = v;
                             },
                             alpha, duration),
                graphic);
}

}  // namespace engine
