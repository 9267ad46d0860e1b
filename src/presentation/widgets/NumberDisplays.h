#pragma once
// Numbers as text: an integer display that can count up to its value, a float display, a
// slider's value label, and two tiny fill and score feeders.
//
// The HUD feeds them from events: set Value, then UpdateDisplay (or ProgressiveUpdate to count
// up to it); with UpdateEachFrame they follow Value on their own.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class IntDisplay : public engine::Component {
public:
    int Value = 0;
    engine::Ref<engine::Text> TxtDisplay;
    std::string IntFormat = "0";
    std::string TextFormat = " This is the value {0}";
    bool UpdateEachFrame = true;
    bool addOne = false;
    bool contract = false;  // short money text ("1,5k"), its letter at 80 %
    bool contractAt10K = false;
    bool useProgressiveUpdate = false;
    float progressiveUpdateSpeed = 10.0f;  // units per second
    float maxDuration = 2.0f;              // seconds
    int tempValueToDisplay = 0;            // shown while counting
    engine::Tween tween;

    int ToDisplay() const { return useProgressiveUpdate ? tempValueToDisplay : Value; }
    void UpdateDisplay();
    // Counts the shown value up to Value on game time; a fall or no change shows Value at once.
    void ProgressiveUpdate();

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    void EndCount();
};

class FloatDisplay : public engine::Component {
public:
    float Value = 0.0f;
    engine::Ref<engine::Text> TxtDisplay;
    std::string FloatFormat = "0";
    std::string TextFormat = " This is the value {0}";
    bool UpdateEachFrame = true;

    void UpdateDisplay();

protected:
    void OnEnabled() override;
    void OnFrame() override;
};

// Writes a slider's value, formatted, to the text on its own object while enabled.
class SliderValueDisplay : public engine::Component {
public:
    engine::Ref<engine::Slider> Slider;
    std::string format = "0";

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Show(float value);
    engine::SubscriptionToken changes = 0;
};

class UIFiller : public engine::Component {
public:
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Text> text;

    void SetFill(float value);
    void SetText(int value);
};

class UIScore : public engine::Component {
public:
    engine::Ref<IntDisplay> display;

    void SetScore(int raw, float mult);  // counts the display up to its value; the arguments are unused
};

// Sets a text only when it changes (a text measures itself again after every change).
void SetTextIfChanged(engine::Text& text, const std::string& value);
