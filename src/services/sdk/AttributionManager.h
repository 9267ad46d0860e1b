#pragma once
// The attribution service's destination, a component made before the first scene. It takes its
// developer key and application id from the platform block of the settings (both empty when
// the settings asset is missing); neither is ever logged or journalled.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "services/sdk/InternalAnalyticsManager.h"

namespace Corvane::Internal::Analytics {

class AttributionManager : public engine::Component, public IAnalyticsManager {
public:
    std::string _attributionKey;
    std::string _iosAppId;
    bool IsInitialized = false;

    bool GetIsInitialized() const override { return IsInitialized; }
    void SetIsInitialized(bool value) override { IsInitialized = value; }
    void Initialize() override;
    void InterstitialShowed(const std::string& revenue, const std::string& adUnitId, const std::string& countryCode,
                            const std::string& networkName) override;
    void RewardVideoValidated(const std::string& revenue, const std::string& adUnitId,
                              const std::string& countryCode, const std::string& networkName) override;
    void BannerLoaded(const std::string& revenue, const std::string& adUnitId, const std::string& countryCode,
                      const std::string& networkName) override;
    void ApplicationInstalled() override;
    void ApplicationSession() override;
    void SendAttResult(const std::string& value) override;
    void LevelStarted(const std::string&) override { NotUsed(); }
    void LevelPassed(const std::string&, int) override { NotUsed(); }
    void LevelFailed(const std::string&, int) override { NotUsed(); }
    void CustomEvent(const std::string&) override { NotUsed(); }
    void CustomEvent(const std::string&, float) override { NotUsed(); }

protected:
    void OnCreated() override;

private:
    void ReadKeys();
    static void NotUsed();
    static void AdEvent(const char* event, const char* placement, const std::string& revenue,
                        const std::string& adUnitId, const std::string& countryCode, const std::string& networkName);
};

}  // namespace Corvane::Internal::Analytics
