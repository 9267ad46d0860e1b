#pragma once
// The level intro banner: the level's length, then the number flies to the timer panel.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "presentation/menus/Menu.h"
#include "presentation/widgets/TweenWidgets.h"

namespace Menus {

class IntroMenu : public CorvaneTools::Menus::Menu {
public:
    engine::Ref<engine::Text> timerText;
    engine::Ref<MoveTo> timerMover;
    std::vector<engine::Ref<engine::SceneObject>> texts;

    void SetTimer(int seconds);
    // Without atEnd nothing starts and one line says so.
    bool ShowAnimateAndHide(float delay, std::function<void()> atEnd);
    void ResetState();

protected:
    void OnShowStart() override { ResetState(); }

private:
    engine::Routine Animate(float delay, std::function<void()> atEnd);
};

}  // namespace Menus
