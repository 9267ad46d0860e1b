/*
 * Sets the resolution scaling from a target DPI, with the Android target applied on creation.
 */
#include "foundation/utils/PlatformSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/QualitySettings.h"

namespace Tinkerkit {

void PlatformSettings::OnCreated() {
    downScaleTargetDPI = androidTargetDPI;
    ApplyTargetDPI();
}

// The factor is target over reference, so a target of half refDPI gives 0.5. A target of zero or
// less leaves the previous factor in force.
void PlatformSettings::ApplyTargetDPI() {
    if (downScaleTargetDPI <= 0) {
        engine::Log::Warning("PlatformSettings: target DPI " + std::to_string(downScaleTargetDPI) +
                             " refused; the resolution scaling stays as it is");
        return;
    }
    engine::QualitySettings::SetResolutionScalingFixedDPIFactor(static_cast<float>(downScaleTargetDPI) /
                                                                static_cast<float>(refDPI));
}

}  // namespace Tinkerkit
