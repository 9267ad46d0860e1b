#pragma once
// The world's progression beside the victory screen: a step per level, the boss at the end,
// crossed out once the world's last step fills.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "presentation/hud/ProgressionBar.h"
#include "presentation/menus/Menu.h"

namespace Menus {

class WorldProgressionBarMenu : public CorvaneTools::Menus::Menu {
public:
    engine::Ref<WorldProgressionBar> progressionBar;
    engine::Ref<engine::SceneObject> bossCross;
    engine::Ref<engine::Image> bossImage;

    void UpdateProgression(int previousLevel);
    void IncrementProgression();
    void ActivateBossCross();

protected:
    void OnShowStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Subscription completion;
};

}  // namespace Menus
