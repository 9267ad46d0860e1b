#include "presentation/widgets/GaugeUI.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/NumberFormat.h"
#include "presentation/widgets/NumberDisplays.h"
#include "foundation/utils/MathExtension.h"

namespace Tinkerkit::UI {

// [SECTION] GaugeUI

void GaugeUI::OnCreated() {
    if (autoInit) UpdateBar(0.0f);
}

void GaugeUI::Init(float value, float max) {
    maxValue = max;
    UpdateBar(value);
}

void GaugeUI::UpdateBar(float value, float /*unused*/) {
    const float fill = maxValue > 0.0f ? value / maxValue : 0.0f;
    desiredFillAmount = std::isfinite(fill) ? fill : 0.0f;
    if (!useSmoothProgression) {
        if (engine::Image* bar = fillBar.Get()) bar->fillAmount = desiredFillAmount;
    } else if (engine::Image* raw = rawProgressionFillBar.Get()) {
        raw->fillAmount = desiredFillAmount;
    }
    OnUpdate.Invoke();
}

void GaugeUI::OnFrame() {
    if (!useSmoothProgression) return;
    engine::Image* bar = fillBar.Get();
    if (bar == nullptr) return;
    bar->fillAmount = MathExtension::SmoothDamp(bar->fillAmount, desiredFillAmount, smoothFillSpeed, smoothTime,
                                                engine::Time::DeltaTime());
}

engine::Tween GaugeUI::PlayProgress(float to, float duration, float from) {
    if (_manualTween.IsActive() && _manualTween.IsPlaying()) _manualTween.Kill();
    const bool smoothing = useSmoothProgression;
    useSmoothProgression = false;
    const float start = from > 0.0f ? from : CurrentValue();
    const engine::Ref<GaugeUI> self(this);
    _manualTween = engine::Tweens::Main()
                       .Value(start, to, duration,
                              [self](float v) {
                                  if (GaugeUI* gauge = self.Get()) gauge->UpdateBar(v);
                              })
                       .SetAlive([self] { return self.Get() != nullptr; })
                       .OnComplete([self, smoothing] {
                           if (GaugeUI* gauge = self.Get()) gauge->useSmoothProgression = smoothing;
                       });
    return _manualTween;
}

// [SECTION] GaugeText

void GaugeText::OnCreated() {
    gauge = Host().TryGetComponent<GaugeUI>();
    if (!gauge) engine::Log::Warning("GaugeText on '" + Host().Name() + "' has no GaugeUI beside it; it shows nothing");
    UpdateText();
}

void GaugeText::OnEnabled() {
    if (GaugeUI* g = gauge.Get()) updates = g->OnUpdate.Subscribe([this] { UpdateText(); });
    UpdateText();
}

void GaugeText::OnDisabled() {
    if (GaugeUI* g = gauge.Get()) g->OnUpdate.Unsubscribe(updates);
    updates = 0;
}

void GaugeText::UpdateText() {
    const GaugeUI* g = gauge.Get();
    if (g == nullptr) return;
    const float n = usePercentage ? g->desiredFillAmount * 100.0f : g->desiredFillAmount * g->maxValue;
    SetText(engine::FormatText(formatting, {engine::FormatNumber(n, numberFormat)}));
}

void GaugeText::SetText(const std::string& value) {
    engine::Text* label = text.Get();
    if (label != nullptr) SetTextIfChanged(*label, value);
}

}  // namespace Tinkerkit::UI
