/*
 * Sends advertising, install, session and tracking consent events to the attribution service, and
 * drops level and custom events with a log line. The keys are read from the current platform's
 * settings at creation and again at Initialize, which then starts the service. The three ad
 * callbacks share AdEvent and differ only in event name and placement.
 */
#include "services/sdk/AttributionManager.h"

#include "engine/core/Log.h"
#include "services/sdk/CorvaneInternal.h"
#include "simulated/analytics/AnalyticsServices.h"

namespace Corvane::Internal::Analytics {

void AttributionManager::OnCreated() {
    // Asking for the settings sets up the SDK's internal side if that has not happened yet.
    ReadKeys();
}

void AttributionManager::ReadKeys() {
    // The same platform block as the ad backend reads.
    if (const GameInfos* settings = CorvaneInternal::ConfigurationObject()) {
        const GameConfiguration& platform = settings->GetConfigurationForCurrentPlatform();
        _attributionKey = platform.AttributionDevKey;
        _iosAppId = platform.AttributionAppId;
    } else {
        // Clearing matters on a second read: keys from an earlier set-up must not survive once the
        // settings are gone.
        _attributionKey.clear();
        _iosAppId.clear();
    }
}

void AttributionManager::Initialize() {
    // Read again because the internal side may have been set up with other settings since this
    // component was created.
    ReadKeys();
    simulated::analytics::Attribution& service = simulated::analytics::Attribution::Default();
    service.InitSDK(_attributionKey, "");
    service.StartSDK();
    // There is no guard against a second call here; the internal manager's own started flag keeps
    // it to one.
    IsInitialized = true;
}

// The ad details travel only together with a revenue. With revenue "0.01" five parameters are
// sent; with an empty revenue only af_placement is, even if the unit, country and network are
// known. The placement must not be null, as it is turned into a string.
void AttributionManager::AdEvent(const char* event, const char* placement, const std::string& revenue,
                                 const std::string& adUnitId, const std::string& countryCode,
                                 const std::string& networkName) {
    std::vector<std::pair<std::string, std::string>> parameters{{"af_placement", placement}};
    if (!revenue.empty()) {
        parameters.emplace_back("af_revenue", revenue);
        parameters.emplace_back("af_ad_unit_identifier", adUnitId);
        parameters.emplace_back("af_country_code", countryCode);
        parameters.emplace_back("af_network_name", networkName);
    }
    simulated::analytics::Attribution::Default().SendEvent(event, parameters);
}

void AttributionManager::InterstitialShowed(const std::string& revenue, const std::string& adUnitId,
                                            const std::string& countryCode, const std::string& networkName) {
    AdEvent("af_ads_watched", "INTERSTITIAL", revenue, adUnitId, countryCode, networkName);
}
void AttributionManager::RewardVideoValidated(const std::string& revenue, const std::string& adUnitId,
                                              const std::string& countryCode, const std::string& networkName) {
    AdEvent("af_ads_watched", "REWARD_VIDEO", revenue, adUnitId, countryCode, networkName);
}
void AttributionManager::BannerLoaded(const std::string& revenue, const std::string& adUnitId,
                                      const std::string& countryCode, const std::string& networkName) {
    AdEvent("af_ads_banner_watched", "BANNER", revenue, adUnitId, countryCode, networkName);
}
// Keeps no record of having been sent; AnalyticsManager::Initialize stores the flag that stops a
// repeat on later launches.
void AttributionManager::ApplicationInstalled() {
    simulated::analytics::Attribution::Default().SendEvent("af_app_install2", {{"af_install", ""}});
}
void AttributionManager::ApplicationSession() {
    simulated::analytics::Attribution::Default().SendEvent("af_app_session", {{"af_session", ""}});
}
void AttributionManager::SendAttResult(const std::string& value) {
    engine::Log::Info("Send the tracking consent result to the attribution service");
    simulated::analytics::Attribution::Default().SendEvent("af_optin_att2", {{"af_value", value}});
}
void AttributionManager::NotUsed() {
    engine::Log::Info("Event not used by the attribution service");
}

}  // namespace Corvane::Internal::Analytics
