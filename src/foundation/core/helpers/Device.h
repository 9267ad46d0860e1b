#pragma once
// Screen shape and pixel density as the game reads them; raises OnRatioChanged when the
// width/height ratio changes between frames.
#include "engine/core/Event.h"
#include "foundation/core/singletons/SingletonAutoInitialize.h"

namespace CorvaneTools::Core::Helpers {

class Device : public DesignPatterns::SingletonAutoInitialize<Device> {
public:
    static constexpr const char* kFullTypeName = "CorvaneTools.Core.Helpers.Device";
    static constexpr float minTabletDiagonal = 6.5f;  // inches
    static constexpr float inchToCm = 2.54f;
    static constexpr float fallbackDpi = 160.0f;  // when the platform reports none

    static inline float ratio = 0.0f;    // width / height last reported
    static inline float b_ratio = 0.0f;  // width / height of this frame
    static inline engine::Event<> OnRatioChanged;

    static float Ratio() { return ratio; }
    static float PxPerCm();
    static float ResolutionDpi();
    static float ResolutionDownScale();  // drawing width / the display's native width
    static float FixedTargetDpi();  // ResolutionDpi over the quality settings' fixed-DPI factor
    static float DeviceDiagonal();  // pixels
    static bool IsPhone();
    static bool IsTablet() { return !IsPhone(); }

protected:
    void OnCreated() override;
    void OnFrame() override;
};

}  // namespace CorvaneTools::Core::Helpers
