#pragma once
// The ad backend over the mediation service: creates the banner, keeps one interstitial and one
// rewarded video loaded, shows them with one-shot listeners, refreshes consent and reports each
// impression's revenue to the SDK analytics.
//  - Every show completes exactly once: a rewarded request with nothing ready completes false at
//    once; a rewarded video hidden before its reward waits kRewardGraceSeconds for a late reward.
//  - Load and display failures reload after a backoff of 1 s doubling to 64 s, reset by a load
//    that succeeds; the service itself never answers inside a call.
// Times come from a monotonic clock in seconds (the engine's real time unless a test gives one).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/AdvertisementBase.h"
#include "simulated/ads/MediationService.h"

namespace Corvane::Internal::Analytics {
class AnalyticsManager;
}

namespace Corvane::Internal::Advertisement {

class MediationBackend final : public AdvertisementBase {
public:
    static constexpr double kRewardGraceSeconds = 1.0;
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kLongestRetrySeconds = 64.0;

    struct Links {
        simulated::ads::MediationService* service = nullptr;
        Analytics::AnalyticsManager* analytics = nullptr;
        std::function<double()> clock;         // monotonic seconds
        std::function<bool()> consent;         // the user's opt-in, read at Initialize
        std::function<void()> bannerRequested;  // the facade shows its backdrop
    };

    MediationBackend(const GameInfos& configuration, Links links);
    ~MediationBackend() override;

    void Initialize() override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(ShowCompletion onShown) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo(ShowCompletion rewardedFinished) override;
    void ShowBanner(std::function<void()> onShown) override;
    void HideBanner(std::function<void()> onHidden) override;
    void ShowTestSuite() override;
    void RefreshUserConsent(bool consent) override;
    void Update() override;
    // Removes the permanent listeners.
    void Dispose();

    // Seconds until the next reload of a format, none when none is due (tests, logs).
    std::optional<double> InterstitialRetryIn() const;
    std::optional<double> RewardedRetryIn() const;

private:
    struct Retry {
        int failures = 0;
        std::optional<double> dueAt;
    };
    struct PendingShow;

    const GameConfiguration& Platform() const { return Configuration->GetConfiguration(ConfigurationType); }
    const std::string& SdkKey() const { return Platform().MediationAppId; }
    const std::string& BannerId() const { return Platform().BannerId; }
    const std::string& InterstitialId() const { return Platform().InterstitialId; }
    const std::string& RewardedId() const { return Platform().RewardedVideoId; }

    void OnSDKInitialized(const simulated::ads::SdkConfiguration& configuration);
    void FetchInterstitial();
    void FetchRewardedVideo();
    void RetryLater(Retry& retry, const char* format);
    void Report(void (Analytics::AnalyticsManager::*send)(std::string, std::string, std::string, std::string),
                const simulated::ads::AdInfo& info);
    void Finish(const std::shared_ptr<PendingShow>& pending, bool result);

    simulated::ads::MediationService& service;
    Links links;
    std::string countryCode;
    Retry interstitialRetry;
    Retry rewardedRetry;
    std::vector<std::function<void()>> permanent;  // each removes one permanent listener
    std::vector<std::shared_ptr<PendingShow>> pending;
    // One-shot banner listeners: each removes itself when it fires, the destructor the rest.
    std::vector<std::shared_ptr<std::function<void()>>> bannerWaits;
    void WaitForBanner(simulated::ads::MediationService::AdEvent& event, std::function<void()> then);
};

}  // namespace Corvane::Internal::Advertisement
