/*
 * Holds the press, toggle and slider logic of the interface elements. A pointer position on a
 * slider becomes a fraction of its rect, then a value in its range, and goes through SetValue like
 * a change made in code. Value setters store first, update the linked graphics next and raise the
 * event last, so listeners find the new state already in place. The handlers do not consult
 * IsInteractable; that test is left to the caller.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::OnCreated() {
    RequireRect(*this);
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupStateOf(Host()).interactable;
}

void Selectable::PointerDown(glm::vec2 position) {
    onPointerDown.Invoke(position);
}
void Selectable::PointerDrag(glm::vec2) {}
void Selectable::PointerUp(glm::vec2 position) {
    onPointerUp.Invoke(position);
}

void Button::Click() {
    onClick.Invoke();
}

// [SECTION] Toggle

void Toggle::SetIsOn(bool value) {
    // A listener that sets the same value again stops here, so the event does not repeat.
    if (value == isOn) return;
    isOn = value;
    Apply();
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    // Runs even when the value is unchanged, which brings a newly assigned mark into line.
    Apply();
}

void Toggle::Apply() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn);
}

// [SECTION] Slider

float Slider::Clamp(float v) const {
    // Ordering the limits matters because std::clamp is undefined when the lower one is greater.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through std::clamp and never compare equal to the stored value.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::nearbyint(v);  // halves to even
    return v;
}

void Slider::SetValue(float v) {
    float next = Clamp(v);
    if (next == value) return;
    value = next;
    Apply();
    onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamp(v);
    Apply();
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero. Reversed ones work: from 10 to 0, a value of 7.5 gives
    // 0.25.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::Apply() {
    float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) fill->SetAnchorMax({t, fill->AnchorMax().y});
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchorMin({t, handle->AnchorMin().y});
        handle->SetAnchorMax({t, handle->AnchorMax().y});
    }
}

void Slider::SetFromPointer(glm::vec2 position) {
    UiRect r = Host().GetComponent<RectTransform>().WorldRect();
    // A rect without width has no fraction to compute. With x 100 and width 200, a pointer at 150
    // gives 0.25; positions outside are clamped to the ends.
    if (r.width <= 0.0f) return;
    SetNormalizedValue((position.x - r.x) / r.width);
}

void Slider::PointerDown(glm::vec2 position) {
    Selectable::PointerDown(position);
    SetFromPointer(position);
}

void Slider::PointerDrag(glm::vec2 position) {
    SetFromPointer(position);
}

}  // namespace engine
