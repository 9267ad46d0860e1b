#pragma once
// Elements that take presses: buttons, toggles, sliders. A press reaches the nearest selectable at
// or above the graphic the touch hit. Interactable means: the flag, the component enabled on an
// active object, and every canvas group above it interactable.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Component {
public:
    bool interactable = true;
    bool IsInteractable() const;

    Event<glm::vec2> onPointerDown;  // interface pixels
    Event<glm::vec2> onPointerUp;

    // Called by the interface's pointer handling (and by Interface::Press).
    virtual void PointerDown(glm::vec2 position);
    virtual void PointerDrag(glm::vec2 position);
    virtual void PointerUp(glm::vec2 position);
    virtual void Click() {}

protected:
    void OnCreated() override;
};

class Button : public Selectable {
public:
    Event<> onClick;
    void Click() override;
};

class Toggle : public Selectable {
public:
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);  // raises onValueChanged when it changes
    void SetIsOnWithoutNotify(bool value);
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;  // the check mark: enabled while on
    void Click() override { SetIsOn(!isOn); }

private:
    void Apply();
    bool isOn = true;
};

// Left to right: the fill rect's right anchor and the handle's anchors follow the normalised value.
class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float v);  // clamped (and rounded with wholeNumbers); notifies when it changes
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void PointerDown(glm::vec2 position) override;
    void PointerDrag(glm::vec2 position) override;

private:
    float Clamp(float v) const;
    void Apply();
    void SetFromPointer(glm::vec2 position);
    float value = 0.0f;
};

}  // namespace engine
