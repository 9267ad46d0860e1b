#pragma once
// Fits its rect to the screen's safe area, minus the banner ad's height at the bottom, in the
// parent rect's units. Meant for a rect stretched over its parent. It recomputes after the frame
// callbacks (late frame) of a frame in which it was created, its rect changed size or the banner
// height changed, then raises OnSafeAreaChanged.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace CorvaneTools::Menus::Utils {

class SafeArea : public engine::Component {
public:
    static std::vector<SafeArea*> safeAreas;  // the enabled ones
    static float adsHeight;                   // screen pixels kept clear at the bottom; 0 at start
    static engine::Event<> OnSafeAreaChanged;

    // The banner became displayed with this height (screen pixels): every instance recomputes.
    static void AdsHeightChanged(float height);

    bool usingAdsHeight = true;
    bool destroyed = false;
    bool updateRectThisFrame = false;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> rectTransformParent;

    void Recompute();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::RectTransform> observed;
    engine::Subscription sizeChanged;
};

}  // namespace CorvaneTools::Menus::Utils
