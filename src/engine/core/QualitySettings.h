#pragma once
// Rendering quality knobs the game reads. The fixed-DPI resolution scaling factor says how
// far the drawing resolution is scaled for a target DPI (1: not scaled); the platform
// settings component sets it at start-up, touch metrics read it.
namespace engine {

class QualitySettings {
public:
    static float ResolutionScalingFixedDPIFactor();  // default 1
    // Values that are not above 0 (or not a number) are refused with a warning.
    static void SetResolutionScalingFixedDPIFactor(float factor);
};

}  // namespace engine
