#pragma once
// The wave banner.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "presentation/menus/Menu.h"

namespace Menus {

class WaveAnnounceMenu : public CorvaneTools::Menus::Menu {
public:
    engine::Ref<engine::Text> wave_txt;
    engine::Ref<engine::Text> prepare_txt;

    void SetWaveText(int waveIndex);
};

}  // namespace Menus
