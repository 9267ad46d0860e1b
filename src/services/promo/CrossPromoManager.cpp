#include "services/promo/CrossPromoManager.h"

#include <utility>

#include "engine/core/Log.h"

namespace Corvane::NimboSDK::CrossPromo {
namespace {

CrossPromoManager::Window& TestWindow() {
    static CrossPromoManager::Window window;
    return window;
}

}  // namespace

void CrossPromoManager::Initialize(std::function<void()> onDone) {
    engine::Log::Info("Corvane runtime SDK version : 1.9.4.4");
    if (onDone) onDone();
}

void CrossPromoManager::ShowGdpr(std::function<void()> onDone) {
    engine::Log::Info("[CrossPromo] consent window shown");
    if (TestWindow()) {
        TestWindow()(std::move(onDone));
        return;
    }
    engine::Log::Info("[CrossPromo] consent window closed");
    if (onDone) onDone();
}

void CrossPromoManager::SetWindowForTests(Window window) {
    TestWindow() = std::move(window);
}

}  // namespace Corvane::NimboSDK::CrossPromo
