#pragma once
// Two layout helpers: a grid whose cells take their width from the grid's own width, and a
// width that follows a text's length.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

class GridLayoutTweaker : public engine::Component {
public:
    engine::Ref<engine::GridLayoutGroup> grid;
    float itemSizeRatio = 1.0f;  // cell width over height
    bool refreshWhenEnabled = false;
    std::function<void()> AtTweakEnd;  // one-shot

    // While inactive it only marks the tweaker to refresh at every later enable.
    void Refresh(bool waitOneFrame);
    void Tweak();

protected:
    void OnEnabled() override;

private:
    engine::Routine RefreshNextFrame();
};

namespace Tinkerkit::UI {

class WidthFromTextFitter : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    float letterWidth = 10.0f;
    float marginLeft = 5.0f;
    float marginRight = 5.0f;

    void Fit();
    void Test() { Fit(); }

protected:
    void OnEnabled() override;

private:
    engine::Routine FitSoon();
};

}  // namespace Tinkerkit::UI
