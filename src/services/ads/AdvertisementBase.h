#pragma once
// What every ad backend offers, and the internal ad manager offers in turn by forwarding to the
// one it owns. A show completion gets true when the ad was shown to its end (interstitial
// closed, rewarded video rewarded) and false otherwise, and runs exactly once.
#include <functional>

#include "services/sdk/GameInfos.h"

namespace Corvane::Internal::Advertisement {

using ShowCompletion = std::function<void(bool)>;

class AdvertisementBase {
public:
    explicit AdvertisementBase(const GameInfos* configuration) : Configuration(configuration) {}
    virtual ~AdvertisementBase() = default;
    AdvertisementBase(const AdvertisementBase&) = delete;
    AdvertisementBase& operator=(const AdvertisementBase&) = delete;

    ConfigType ConfigurationType = GameInfos::CurrentPlatform;
    const GameInfos* Configuration = nullptr;  // none when the settings asset is missing
    bool IsInitialized = false;

    virtual void Initialize() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial(ShowCompletion onShown) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo(ShowCompletion rewardedFinished) = 0;
    virtual void ShowBanner(std::function<void()> onShown) = 0;
    virtual void HideBanner(std::function<void()> onHidden) = 0;
    virtual void ShowTestSuite() = 0;
    virtual void RefreshUserConsent(bool consent) = 0;
    // Once a frame: the timers of retries and of a reward's grace.
    virtual void Update() {}
};

}  // namespace Corvane::Internal::Advertisement
