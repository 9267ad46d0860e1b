#pragma once
// The SDK's cross-promotion facade: the game's entry to the consent window and the promotions.
// CrossPromoCallbacks answers a consent result: on acceptance it starts analytics (once per
// run) and refreshes the ad consent; a refusal after an acceptance withdraws both for the rest
// of the run; then it resumes whoever opened the window.
#include <functional>

#include <glm/vec2.hpp>

#include "services/promo/CorvanePromo.h"

namespace Corvane::NimboSDK::CrossPromo {

class CrossPromoCallbacks : public CorvaneCrossPromotion::NativeSDK::CorvaneCallbackBehaviour {
public:
    static constexpr const char* AttSavedKey = "att_optin";
    static constexpr const char* AttSentStatusKey = "att_sent";

    std::function<void()> PromotionClosed;
    std::function<void()> GdprClosed;

    void OnGDPRResult(const CorvaneCrossPromotion::NativeSDK::OnGDPRResultArgs& args) override;
    void OnPromotionClosed() override;
    void CheckOnAttEvent() {}

private:
    bool acceptedThisRun = false;
};

class CrossPromoManager {
public:
    using Window = std::function<void(std::function<void()> onDone)>;
    static constexpr glm::vec2 DefaultSquarePosition{400.0f, 600.0f};

    // Starts the consent and promotion service; onDone runs once it is initialised.
    static void Initialize(std::function<void()> onDone);
    static bool GetGdprValue();
    static bool CheckGdprCountry();

    // Shows the consent window; onDone runs once when its result has been handled.
    static void ShowGdpr(std::function<void()> onDone);
    static void ShowInterstitial(std::function<void()> onDone);
    static void ShowSquare(float normalizedX, float normalizedY);
    static void RequestSquare() {}
    static void HideSquare() {}

    // The callbacks component (on the SDK object; made on a kept object of its own when none lives).
    static CrossPromoCallbacks& Callbacks();

    // Tests hold the window open by standing in for it; an empty window restores the service.
    static void SetWindowForTests(Window window);
};

}  // namespace Corvane::NimboSDK::CrossPromo
