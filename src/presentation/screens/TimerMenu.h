#pragma once
// The level timer: the seconds left, whole, and a gauge over the level's length.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "presentation/menus/Menu.h"
#include "presentation/widgets/GaugeUI.h"

namespace Menus {

class TimerMenu : public CorvaneTools::Menus::Menu {
public:
    engine::Ref<engine::Text> timer_txt;
    engine::Ref<Tinkerkit::UI::GaugeUI> timerGauge;
    float totalTime = 0.0f;

    void SetTime(float total);
    void UpdateTimer(float time);

    // Whole seconds, halves away from zero; past the end it reads "0", never "-0".
    static std::string FormatSeconds(float time);
};

}  // namespace Menus
