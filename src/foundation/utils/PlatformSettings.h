#pragma once
// Scales the drawing resolution for the device's pixel density, once, when created: the
// fixed-DPI scaling factor becomes the target DPI over the reference 290 (the build targets
// Android, so the Android target is the one applied). Touch metrics read the factor.
#include <cstdint>

#include "engine/core/Component.h"

namespace Tinkerkit {

class PlatformSettings : public engine::Component {
public:
    static constexpr std::int32_t refDPI = 290;
    std::int32_t iosTargetDPI = 290;
    std::int32_t androidTargetDPI = 290;
    static inline std::int32_t downScaleTargetDPI = 0;

    // Factor = downScaleTargetDPI / refDPI, in floats. A target of 0 or less would scale the
    // resolution to nothing (and the touch DPI to infinity): one warning, the factor is kept.
    static void ApplyTargetDPI();

protected:
    void OnCreated() override;
};

}  // namespace Tinkerkit
