#pragma once
// A fill bar for a value out of a maximum (player health, level timer, a big enemy's health),
// with an optional text that shows the exact value. With smoothing the bar eases toward the
// value on game time while an optional raw bar shows it at once.
//
// A maximum of 0 or less shows an empty bar (fill 0), never a fill that is not a number.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace Tinkerkit::UI {

class GaugeUI : public engine::Component {
public:
    bool autoInit = false;
    engine::Ref<engine::Image> fillBar;
    bool useSmoothProgression = false;
    engine::Ref<engine::Image> rawProgressionFillBar;  // optional
    float smoothTime = 0.5f;                           // seconds
    float maxValue = 0.0f;
    float desiredFillAmount = 0.0f;  // the exact value over the maximum
    float smoothFillSpeed = 0.0f;    // the smoothing's velocity
    engine::Tween _manualTween;
    engine::Event<> OnUpdate;

    float CurrentValue() const { return desiredFillAmount * maxValue; }
    float NormalizedValue() const { return desiredFillAmount; }
    float MaxValue() const { return maxValue; }

    void Init(float value, float max);
    void UpdateBar(float value, float unused = 0.0f);
    // A tween of the shown value from `from` (when above 0, else the current value) to `to`;
    // smoothing is off while it runs and back as it was at its end.
    engine::Tween PlayProgress(float to, float duration, float from = 0.0f);

protected:
    void OnCreated() override;
    void OnFrame() override;
};

// The gauge's exact value (or percentage) as text, following every UpdateBar while enabled.
class GaugeText : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    std::string numberFormat = "0";
    std::string formatting = "{0}";
    bool usePercentage = false;
    engine::Ref<GaugeUI> gauge;  // the one on the same object

    void UpdateText();
    void SetText(const std::string& value);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::SubscriptionToken updates = 0;  // on gauge's OnUpdate, which may go first
};

}  // namespace Tinkerkit::UI
