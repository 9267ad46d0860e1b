/*
 * Keeps the fixed-DPI scaling factor in one atomic float that starts at 1; the setter replaces it
 * only with a value above zero.
 */
#include "engine/core/QualitySettings.h"

#include <atomic>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::atomic<float> fixedDpiFactor{1.0f};

}  // namespace

float QualitySettings::ResolutionScalingFixedDPIFactor() {
    return fixedDpiFactor.load(std::memory_order_relaxed);
}

void QualitySettings::SetResolutionScalingFixedDPIFactor(float factor) {
    // Written as a negation so that NaN, which fails the comparison, is refused too.
    if (!(factor > 0.0f)) {
        Log::Warning("Fixed-DPI scaling factor " + std::to_string(factor) + " refused; it stays " +
                     std::to_string(ResolutionScalingFixedDPIFactor()));
        return;
    }
    fixedDpiFactor.store(factor, std::memory_order_relaxed);
}

}  // namespace engine
