#pragma once
// The SDK's internal analytics manager as far as the ad layer reports to it: the three ad
// impressions, each with the revenue, the ad unit id, the user's country code and the
// network's name. Until the analytics destinations exist it keeps what it was given.
#include <string>
#include <vector>

namespace Corvane::Internal::Analytics {

class AnalyticsManager {
public:
    struct Impression {
        std::string kind;  // "interstitial", "rewarded", "banner"
        std::string revenue, adUnitId, countryCode, networkName;
    };

    void InterstitialShowed(std::string revenue, std::string adUnitId, std::string countryCode,
                            std::string networkName) {
        impressions.push_back({"interstitial", std::move(revenue), std::move(adUnitId), std::move(countryCode),
                               std::move(networkName)});
    }
    void RewardVideoValidated(std::string revenue, std::string adUnitId, std::string countryCode,
                              std::string networkName) {
        impressions.push_back({"rewarded", std::move(revenue), std::move(adUnitId), std::move(countryCode),
                               std::move(networkName)});
    }
    void BannerLoaded(std::string revenue, std::string adUnitId, std::string countryCode, std::string networkName) {
        impressions.push_back(
            {"banner", std::move(revenue), std::move(adUnitId), std::move(countryCode), std::move(networkName)});
    }

    const std::vector<Impression>& Impressions() const { return impressions; }

private:
    std::vector<Impression> impressions;
};

}  // namespace Corvane::Internal::Analytics
