/*
 * Derives density, physical size and shape from the current screen values on each call, and
 * watches the ratio from frame to frame. Densities are expressed in drawing pixels, not native
 * ones, so they match the sizes Screen reports.
 */
#include "foundation/core/helpers/Device.h"

#include <cmath>

#include "engine/core/QualitySettings.h"
#include "engine/core/Screen.h"

namespace CorvaneTools::Core::Helpers {
namespace {

float CurrentRatio() {
    int height = engine::Screen::Height();
    // A zero height gives ratio 0 instead of a division by zero.
    return height != 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(height) : 0.0f;
}

}  // namespace

float Device::PxPerCm() {
    return ResolutionDpi() / inchToCm;
}

float Device::ResolutionDpi() {
    float dpi = engine::Screen::Dpi();
    if (dpi <= 0.0f) dpi = fallbackDpi;
    // Drawing at lower resolution spreads fewer pixels over the same glass: 400 dpi at 1080 of
    // 1440 native pixels wide becomes 300.
    return dpi * ResolutionDownScale();
}

float Device::ResolutionDownScale() {
    int native = engine::Screen::NativeWidth();
    return native > 0 ? static_cast<float>(engine::Screen::Width()) / static_cast<float>(native) : 1.0f;
}

float Device::FixedTargetDpi() {
    // The factor the platform settings give the renderer, as the touch metrics read it too.
    return ResolutionDpi() / engine::QualitySettings::ResolutionScalingFixedDPIFactor();
}

float Device::DeviceDiagonal() {
    float width = static_cast<float>(engine::Screen::Width());
    float height = static_cast<float>(engine::Screen::Height());
    return std::sqrt(width * width + height * height);
}

bool Device::IsPhone() {
    // Pixels over pixels per inch gives inches: 1080 x 1920 has a diagonal of about 2203 pixels,
    // which at 400 dpi is about 5.5 inches, below 6.5 and so a phone.
    return DeviceDiagonal() / ResolutionDpi() < minTabletDiagonal;
}

void Device::OnCreated() {
    SingletonAutoInitialize<Device>::OnCreated();
    // Seeding the ratio here keeps the first frame from reporting a change when the screen has not
    // changed.
    ratio = CurrentRatio();
}

void Device::OnFrame() {
    b_ratio = CurrentRatio();
    if (b_ratio != ratio) {
        // Updated before the event is raised, so subscribers calling Ratio() get the new value.
        ratio = b_ratio;
        if (OnRatioChanged.HasSubscribers()) OnRatioChanged.Invoke();
    }
}

}  // namespace CorvaneTools::Core::Helpers
