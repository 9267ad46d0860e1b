/*
 * Holds the state of a two-way switch: Initialize and Press set the value, Refresh derives the
 * target label, colours and knob position from it, and Tick eases the shown values toward those
 * targets.
 */
#include "devtools/overlay/NiceToggle.h"

#include <glm/common.hpp>

namespace CorvaneTools::Tessel {
namespace {
template <class T>
T Lerp(const T& a, const T& b, float t) {
    // The clamp stops a long frame from overshooting: colours step by deltaTime * 5, so at 0.2 s
    // or more they land exactly on the target.
    return a + (b - a) * glm::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void NiceToggle::Initialize(bool v) {
    value = v;
    Refresh();
    // Must follow Refresh, since it copies the targets Refresh has just set; the switch then
    // starts at rest instead of sliding in.
    Teleport();
}

void NiceToggle::Press() {
    value = !value;
    // The callback runs before Refresh, so it sees the new value but still the old text and target
    // colours.
    if (pressed) pressed(value);
    Refresh();
}

void NiceToggle::Refresh() {
    const StateSettings& set = value ? trueSet : falseSet;
    text = set.text;
    textLeft = value;
    backColor = set.backColor;
    textColor = set.textColor;
    const float travel = (trackWidth - knobWidth) / 2.0f + offset;
    position = value ? travel : -travel;
}

void NiceToggle::Teleport() {
    shownBackColor = backColor;
    shownTextColor = textColor;
    p = position;
}

void NiceToggle::Tick(float deltaTime) {
    shownBackColor = Lerp(shownBackColor, backColor, deltaTime * 5.0f);
    shownTextColor = Lerp(shownTextColor, textColor, deltaTime * 5.0f);
    p = Lerp(p, position, deltaTime * 10.0f);
    const float travel = (trackWidth - knobWidth) / 2.0f + offset;
    position = value ? travel : -travel;
}

}  // namespace CorvaneTools::Tessel
