#pragma once
// The SDK's cross-promotion facade, as far as start-up uses it. Until the consent service
// exists the consent window closes as soon as it opens.
#include <functional>

namespace Corvane::NimboSDK::CrossPromo {

class CrossPromoManager {
public:
    using Window = std::function<void(std::function<void()> onDone)>;

    // Shows the consent window; onDone runs once when it closes.
    static void ShowGdpr(std::function<void()> onDone);

    // Tests hold the window open by standing in for it; an empty window restores the default.
    static void SetWindowForTests(Window window);
};

}  // namespace Corvane::NimboSDK::CrossPromo
