#pragma once
// The SDK's internal ad manager: forwards to its backend and adds the SDK's own wall-clock
// spacing of interstitials (CorvaneCustomConstants::InterstitialDelay seconds from the end of
// the last interstitial or rewarded video, shown or not). Without a backend (no settings
// asset) it answers every request at once: nothing available, shows complete false.
#include <functional>
#include <memory>
#include <optional>

#include "services/ads/AdvertisementBase.h"
#include "services/sdk/CorvaneCustomConstants.h"

namespace Corvane::Internal::Analytics {
class AnalyticsManager;
}

namespace Corvane::Internal::Advertisement {

class AdvertisementManager final : public AdvertisementBase {
public:
    // clock: monotonic seconds.
    AdvertisementManager(const GameInfos* configuration, const CorvaneCustomConstants& constants,
                         Analytics::AnalyticsManager* analytics, std::unique_ptr<AdvertisementBase> backend,
                         std::function<double()> clock);

    void Initialize() override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(ShowCompletion onShown) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(ShowCompletion onRewardedFinished) override;
    void ShowBanner(std::function<void()> onShown) override;
    void HideBanner(std::function<void()> onHidden) override;
    void ShowTestSuite() override;
    void RefreshUserConsent(bool consent) override;
    void Update() override;

    bool IsSdkInitialized() const { return _advertisement && _advertisement->IsInitialized; }
    AdvertisementBase* Backend() { return _advertisement.get(); }

    // When the last full-screen ad ended, on the monotonic clock; none before the first.
    std::optional<double> _lastInterstitialShowed;

private:
    std::unique_ptr<AdvertisementBase> _advertisement;
    const CorvaneCustomConstants& constants;
    Analytics::AnalyticsManager* analytics;
    std::function<double()> clock;
    bool missingLogged = false;
};

}  // namespace Corvane::Internal::Advertisement
