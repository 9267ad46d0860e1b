/*
 * Three callbacks (interstitial showed, reward video validated, banner loaded) each append one
 * entry to a public list, in arrival order, and the remaining events are accepted and dropped.
 */
#pragma once
// A destination of the SDK's internal analytics manager that keeps the ad impressions it gets.
#include <string>
#include <vector>

#include "services/sdk/InternalAnalyticsManager.h"

namespace analyticstest {

class ImpressionRecorder final : public Corvane::Internal::Analytics::IAnalyticsManager {
public:
    struct Impression {
        // The callbacks fill this by position, so the field order must match their argument order
        // after the kind. All five are strings, so a swap would still compile and mislabel the
        // values.
        std::string kind, revenue, adUnitId, countryCode, networkName;
    };
    std::vector<Impression> impressions;

    // Stays true whatever SetIsInitialized is given, so the recorder reports itself ready without
    // an Initialize call.
    bool GetIsInitialized() const override { return true; }
    void SetIsInitialized(bool) override {}
    void Initialize() override {}
    void InterstitialShowed(const std::string& r, const std::string& u, const std::string& c,
                            const std::string& n) override {
        impressions.push_back({"interstitial", r, u, c, n});
    }
    void RewardVideoValidated(const std::string& r, const std::string& u, const std::string& c,
                              const std::string& n) override {
        // The entry is made when the reward is validated, unlike the interstitial's, which is made
        // on showing.
        impressions.push_back({"rewarded", r, u, c, n});
    }
    void BannerLoaded(const std::string& r, const std::string& u, const std::string& c,
                      const std::string& n) override {
        impressions.push_back({"banner", r, u, c, n});
    }
    void ApplicationInstalled() override {}
    void ApplicationSession() override {}
    void SendAttResult(const std::string&) override {}
    void LevelStarted(const std::string&) override {}
    void LevelPassed(const std::string&, int) override {}
    void LevelFailed(const std::string&, int) override {}
    void CustomEvent(const std::string&) override {}
    void CustomEvent(const std::string&, float) override {}
};

}  // namespace analyticstest
