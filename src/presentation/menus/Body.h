#pragma once
// The animated content of a menu: what move and scale transitions move and scale, and whose
// canvas group the fading transitions fade.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace CorvaneTools::Menus {

class Body : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    engine::RectTransform* RectTransform() const { return rectTransform.Get(); }
    engine::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }
};

}  // namespace CorvaneTools::Menus
