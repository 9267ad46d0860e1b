#pragma once
// The SDK's cross-promotion facade, as far as start-up and the ad consent use it. Until the consent service
// exists the consent window closes as soon as it opens.
#include <functional>

namespace Corvane::NimboSDK::CrossPromo {

class CrossPromoManager {
public:
    using Window = std::function<void(std::function<void()> onDone)>;

    // Starts the consent and promotion service; onDone runs once it is ready (at once for now).
    static void Initialize(std::function<void()> onDone);
    // Whether the user accepted data collection; not yet, until the consent service exists.
    static bool GetGdprValue() { return false; }

    // Shows the consent window; onDone runs once when it closes.
    static void ShowGdpr(std::function<void()> onDone);

    // Tests hold the window open by standing in for it; an empty window restores the default.
    static void SetWindowForTests(Window window);
};

}  // namespace Corvane::NimboSDK::CrossPromo
