#pragma once
// The consent and cross-promotion service over the native plug-in: initialised once per run,
// answers the consent questions and turns the plug-in's answers into six events, raised on the
// main thread (the platform side re-posts them through the MainThreadExecuter). Requests made
// before initialisation wait for it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "services/promo/CorvanePromotion.h"

namespace CorvaneCrossPromotion::NativeSDK {

struct OnGDPRResultArgs {
    bool HasBeenAccepted = false;
};
struct OnPromotionResultArgs {
    enum class PromotionResult : int {
        PROMOTION_LOADED = 0,
        PROMOTION_LOADED_WITH_VIDEO = 1,
        PROMOTION_FAILED_UNDEFINED_ERROR = 2,
        __PROMOTION_GDPR_ACCEPTED = 3,
        __PROMOTION_GDRP_REFUSED = 4,
        PROMOTION_FAILED_ALREADY_IN_PROGRESS = 5,
    };
    PromotionResult Result = PromotionResult::PROMOTION_LOADED;
};
struct OnErrorRaisedArgs {
    std::string Message;
};
struct OnTrackingResultsArgs {
    int SkAdNetworkResult = 0;
};

// Which platform side serves the run: Linux is the device side over the simulated plug-in,
// Editor the instant preview; anything else is not supported.
enum class RuntimePlatform { Linux, Editor, Other };

class CorvanePromo {
public:
    static constexpr const char* CorvaneCrossPromoVersion = "1.9.4.4";

    static inline engine::Event<OnGDPRResultArgs> onGDPRResult;
    static inline engine::Event<OnPromotionResultArgs> onPromotionResult;
    static inline engine::Event<> onPromotionClosed;
    static inline engine::Event<OnErrorRaisedArgs> onErrorRaised;
    static inline engine::Event<> onSquareReady;
    static inline engine::Event<OnTrackingResultsArgs> onTrackingResult;

    static void SetPlatform(RuntimePlatform platform);
    static void ResetForTests();

    static void Initialize(std::function<void()> onDone, bool isEnabledAttForLowerVersions = false);
    static bool IsInitialized();
    static bool GetGdprValue();
    static bool IsInGDPRCountry();
    static void ShowGDPR();
    static void RequestCorvanePromo();
    static void FetchSquare();
    static void ShowSquare(float normalizedX, float normalizedY);
    static void ShowSquare(const CorvaneSquareTransform& screenTransform);
    static void RemoveSquare();
    // Reports the plug-in's errors through onErrorRaised.
    static void RegisterErrorCallback();

    // None on an unsupported platform (after its error line).
    static CorvanePromotionInterface* CorvanePromotion();

private:
    static void WhenInitialized(std::function<void()> action);
};

// Base of components that listen to the service's events while enabled.
class CorvaneCallbackBehaviour : public engine::Component {
public:
    virtual void OnGDPRResult(const OnGDPRResultArgs&) {}
    virtual void OnPromotionLoadResult(const OnPromotionResultArgs&) {}
    virtual void OnPromotionClosed() {}
    virtual void OnSDKErrorRaised(const OnErrorRaisedArgs&) {}
    virtual void OnSquareReady() {}
    virtual void OnTrackingResult(const OnTrackingResultsArgs&) {}

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::SubscriptionToken tokens[6]{};
};

}  // namespace CorvaneCrossPromotion::NativeSDK
