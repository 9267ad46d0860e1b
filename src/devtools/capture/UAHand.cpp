/*
 * Animates a hand and its circle at the pointer: a press starts the descending phase, a release
 * the ascending one, and both count one timer down from duration. Each Step begins with the
 * resting pose, adds the curve values for the running phase, and only then reads the presses, so a
 * new press animates from the next frame. ApplyToRects finally pushes the state to the UI objects.
 */
#include "devtools/capture/UAHand.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/touch/MobileInputs.h"

namespace CorvaneTools::Capture {

void UAHand::TesselMembers(Tessel::Members& m) {
    m.Field("size", size, Tessel::Command(0.0f, 20.0f));
    m.Field("circleSize", circleSize, Tessel::Command(0.0f, 20.0f));
    m.Field("angle", angle, Tessel::Command(-180.0f, 180.0f));
}

// Ascending with no time left is the finished release, so the first Step goes straight to hiding
// the pivot.
void UAHand::OnFirstFrame() {
    descending = false;
    ascending = true;
    timer = 0.0f;
}

// Only pointer input stops: Step keeps animating while inactive, so the release still plays out.
void UAHand::Deactivate() {
    active = false;
    StartRelease();
}

void UAHand::StartRelease() {
    descending = false;
    ascending = true;
    timer = duration;
}

void UAHand::Begin(glm::vec2 pointer) {
    pivotShown = true;
    if (engine::RectTransform* p = pivot.Get()) p->Host().SetActive(true);
    // Jumps to the press instead of gliding there from the last position.
    selfPosition = pointer;
    descending = true;
    ascending = false;
    timer = duration;
}

void UAHand::Change() {
    // Also keeps the modulo below from dividing by zero.
    if (assets.empty()) return;
    index = (index + 1) % static_cast<int>(assets.size());
}

void UAHand::OnFrame() {
    using CorvaneTools::MobileInputs::MobileInputs;
    MobileInputs::Tick();
    Step(engine::Time::UnscaledDeltaTime(), MobileInputs::position, MobileInputs::down, MobileInputs::hold,
         MobileInputs::up);
}

void UAHand::Step(float realSeconds, glm::vec2 pointer, bool down, bool held, bool up) {
    pivotPosition = glm::vec3(selfPosition, 0.0f);
    pivotRotation = glm::vec3(0.0f);
    pivotSize = glm::vec3(size);
    // With a duration of zero the timer starts at 0 and the phase ends on its next step; the 1
    // only keeps the divisor valid.
    const float span = duration > 0.0f ? duration : 1.0f;
    if (descending) {
        if (timer > 0.0f) {
            timer -= realSeconds;
            // Progress rises from 0 to 1: with duration 1 and 0.75 s left, p and both opacities
            // are 0.25. The clamp covers the last frame, when the timer passes below zero.
            const float p = glm::clamp(1.0f - timer / span, 0.0f, 1.0f);
            pivotPosition.y += positionCurve.Evaluate(p) * size;
            pivotRotation.z += rotationCurve.Evaluate(p);
            pivotSize = glm::vec3(size * sizeCurve.Evaluate(p));
            handOpacity = circleOpacity = p;
        } else {
            circleOpacity = 1.0f;
            descending = false;
        }
    } else if (ascending) {
        if (timer > 0.0f) {
            timer -= realSeconds;
            // q falls from 1 to 0, so the curves are read backwards and the opacity fades out.
            const float q = glm::clamp(timer / span, 0.0f, 1.0f);
            pivotPosition.y += positionCurve.Evaluate(q);
            pivotRotation.z += rotationCurve.Evaluate(q);
            pivotSize = glm::vec3(size * sizeCurve.Evaluate(q));
            handOpacity = circleOpacity = q;
        } else {
            circleOpacity = 0.0f;
            ascending = false;
            pivotShown = false;
            // Hidden only after the fade has ended; hiding it on release would cut the animation
            // off.
            if (engine::RectTransform* p = pivot.Get()) p->Host().SetActive(false);
        }
    }
    pivotRotation.z += angle;
    if (active) {
        // Press is handled before release, so a tap with both in one frame ends in the ascending
        // phase.
        if (down) Begin(pointer);
        if (up) StartRelease();
        // The hand trails a held pointer: at lerp 10 a 0.016 s frame covers 16 percent of the gap,
        // and a frame of 0.1 s or longer reaches it.
        if (held) selfPosition += (pointer - selfPosition) * glm::clamp(realSeconds * lerp, 0.0f, 1.0f);
    }
    ApplyToRects();
}

void UAHand::ApplyToRects() {
    if (engine::RectTransform* s = self.Get()) {
        s->SetAnchoredPosition(selfPosition);
        s->Host().SetSiblingIndex(1 << 20);  // drawn above its siblings
    }
    if (engine::RectTransform* p = pivot.Get()) {
        p->Host().SetLocalRotation(glm::quat(glm::radians(pivotRotation)));
        p->Host().SetLocalScale(pivotSize);
    }
    if (engine::Image* hand = image.Get()) {
        hand->color.a = handOpacity;
        if (!assets.empty()) hand->sprite = assets[static_cast<std::size_t>(index)].sprite;
    }
    if (engine::RectTransform* r = imageRT.Get(); r && !assets.empty())
        r->SetAnchoredPosition(assets[static_cast<std::size_t>(index)].offset);
    // The circle follows the hand's size curve: size 10 at curve value 1 with circleSize 2 gives a
    // scale of 20.
    if (engine::RectTransform* c = circleRT.Get()) c->Host().SetLocalScale(pivotSize * circleSize);
    if (engine::Image* circle = circleImage.Get()) circle->color.a = circleOpacity;
}

}  // namespace CorvaneTools::Capture
