/*
 * Turns integers, floats and slider values into label text, and leaves a label alone when its
 * string would not change. The integer display can also count: a tween moves tempValueToDisplay,
 * the per-frame update prints it, and EndCount settles on Value and switches that update off. The
 * slider label redraws from change events instead of polling.
 */
#include "presentation/widgets/NumberDisplays.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/NumberFormat.h"
#include "foundation/utils/StringExtension.h"

void SetTextIfChanged(engine::Text& text, const std::string& value) {
    if (text.GetText() != value) text.SetText(value);
}

// [SECTION] IntDisplay

void IntDisplay::OnEnabled() {
    if (useProgressiveUpdate)
        ProgressiveUpdate();
    else
        UpdateDisplay();
}

void IntDisplay::OnFrame() {
    if (UpdateEachFrame) UpdateDisplay();
}

void IntDisplay::UpdateDisplay() {
    engine::Text* text = TxtDisplay.Get();
    if (text == nullptr) return;
    // The sum is made in long long, so addOne cannot overflow at the largest int.
    const long long n = static_cast<long long>(ToDisplay()) + (addOne ? 1 : 0);
    const std::string shown =
        contract ? Tinkerkit::StringExtension::Contract(n, true, contractAt10K, 80) : engine::FormatNumber(n, IntFormat);
    SetTextIfChanged(*text, engine::FormatText(TextFormat, {shown}));
}

void IntDisplay::ProgressiveUpdate() {
    // A count under way is dropped, and the new one goes on from where tempValueToDisplay stands.
    if (tween.IsActive()) tween.Kill(false);
    // The tween moves the number without writing the label, so OnFrame has to do the printing
    // until EndCount.
    UpdateEachFrame = true;
    const float rise = static_cast<float>(static_cast<long long>(Value) - tempValueToDisplay);
    // At speed 10 a rise of 15 takes 1.5 seconds, while a rise of 500 would take 50 and is cut to
    // a maxDuration of 2.
    const float duration = rise > 0.0f ? std::min(maxDuration, rise / progressiveUpdateSpeed) : 0.0f;
    // The negated test sends a NaN duration this way too, along with zero and negative ones.
    if (!(duration > 0.0f)) {
        EndCount();
        return;
    }
    // The callbacks hold a Ref instead of a bare this, because the display can be destroyed before
    // the count ends.
    const engine::Ref<IntDisplay> self(this);
    tween = engine::Tweens::Main()
                .Int([self] { return self->tempValueToDisplay; },
                     [self](int v) {
                         if (IntDisplay* d = self.Get()) d->tempValueToDisplay = v;
                     },
                     Value, duration)
                .SetAlive([self] { return self.Get() != nullptr; })
                .OnComplete([self] {
                    if (IntDisplay* d = self.Get()) d->EndCount();
                });
}

void IntDisplay::EndCount() {
    tween = {};
    // Must come before UpdateDisplay, which reads this number in progressive mode; otherwise the
    // last text could be short of Value.
    tempValueToDisplay = Value;
    UpdateDisplay();
    UpdateEachFrame = false;
}

// [SECTION] FloatDisplay

void FloatDisplay::OnEnabled() { UpdateDisplay(); }

void FloatDisplay::OnFrame() {
    if (UpdateEachFrame) UpdateDisplay();
}

void FloatDisplay::UpdateDisplay() {
    if (engine::Text* text = TxtDisplay.Get())
        SetTextIfChanged(*text, engine::FormatText(TextFormat, {engine::FormatNumber(Value, FloatFormat)}));
}

// [SECTION] SliderValueDisplay

void SliderValueDisplay::OnEnabled() {
    engine::Slider* slider = Slider.Get();
    if (slider == nullptr) return;
    // The event reports changes alone, so the present value is written once by hand.
    Show(slider->Value());
    changes = slider->onValueChanged.Subscribe([this](float v) { Show(v); });
}

void SliderValueDisplay::OnDisabled() {
    if (engine::Slider* slider = Slider.Get()) slider->onValueChanged.Unsubscribe(changes);
    changes = 0;
}

void SliderValueDisplay::Show(float value) {
    if (auto* text = Host().TryGetComponent<engine::Text>()) SetTextIfChanged(*text, engine::FormatNumber(value, format));
}

// [SECTION] UIFiller, UIScore

void UIFiller::SetFill(float value) {
    if (engine::Image* image = img.Get()) image->fillAmount = value;
}

void UIFiller::SetText(int value) {
    if (engine::Text* label = text.Get()) SetTextIfChanged(*label, std::to_string(value));
}

void UIScore::SetScore(int /*raw*/, float /*mult*/) {
    if (IntDisplay* d = display.Get()) d->ProgressiveUpdate();
}
