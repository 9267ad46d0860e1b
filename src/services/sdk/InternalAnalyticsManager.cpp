/*
 * Fans each analytics event out to a list of destinations: game analytics from construction on,
 * and the attribution component once Initialize has found it. Initialize runs once, starts the
 * destinations, then reports the install, the session and the social network activation. The
 * withdrawn flag stops both start-up and forwarding. Stored counters and flags carry the install
 * and session state from one launch to the next.
 */
#include "services/sdk/InternalAnalyticsManager.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/KeyValueStore.h"
#include "services/sdk/AttributionManager.h"
#include "services/sdk/CorvaneInternal.h"
#include "simulated/analytics/AnalyticsServices.h"

namespace Corvane::Internal::Analytics {
namespace {

using simulated::analytics::GameAnalytics;

// The attribution object's fixed name (the SDK's set-up makes it).
constexpr const char* kAttributionObjectName = "CorvaneAttribution";

// Activation needs an initialized service. If it is ready, activation happens at once; otherwise
// the callback checks again, since Init can finish without success, and then only a warning is
// logged.
void ActivateSocial() {
    simulated::analytics::Social& social = simulated::analytics::Social::Default();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init([] {
        simulated::analytics::Social& s = simulated::analytics::Social::Default();
        if (s.IsInitialized())
            s.ActivateApp();
        else
            engine::Log::Warning("Failed to Initialize the social network SDK");
    });
}

}  // namespace

// [SECTION] Game analytics destination

void PlayAnalyticsManager::Initialize() {
    // Keeps a repeated call from initializing the service twice.
    if (IsInitialized) return;
    std::string gameKey, secretKey;
    if (const GameInfos* settings = CorvaneInternal::ConfigurationObject()) {
        const GameConfiguration& platform = settings->GetConfigurationForCurrentPlatform();
        gameKey = platform.GameAnalyticsGameKey;
        secretKey = platform.GameAnalyticsSecretKey;
    }
    // Without settings both keys are empty and the service is still called with them.
    GameAnalytics::Default().Initialize(gameKey, secretKey);
    IsInitialized = true;
}

// The revenue, unit, country and network are ignored by this destination; only the kind of ad is
// recorded. The same goes for the two methods below.
void PlayAnalyticsManager::InterstitialShowed(const std::string&, const std::string&, const std::string&,
                                              const std::string&) {
    GameAnalytics::Default().NewAdEvent(GameAnalytics::AdAction::Show, GameAnalytics::AdType::Interstitial,
                                        "default", "default");
}
void PlayAnalyticsManager::RewardVideoValidated(const std::string&, const std::string&, const std::string&,
                                                const std::string&) {
    GameAnalytics::Default().NewAdEvent(GameAnalytics::AdAction::Show, GameAnalytics::AdType::RewardedVideo,
                                        "default", "default");
}
void PlayAnalyticsManager::BannerLoaded(const std::string&, const std::string&, const std::string&,
                                        const std::string&) {
    // A loaded banner is reported with the Show action, like the full-screen ads.
    GameAnalytics::Default().NewAdEvent(GameAnalytics::AdAction::Show, GameAnalytics::AdType::Banner, "default",
                                        "default");
}

void PlayAnalyticsManager::ApplicationInstalled() {
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    // An absent key reads as 1, meaning the first launch, and 0 is stored after sending. This flag
    // covers only this destination, apart from the install flag that AnalyticsManager::Initialize
    // keeps for the whole list.
    if (store.GetInt(FirstLaunchKey, 1) != 1) return;
    GameAnalytics::Default().NewDesignEvent("FirstAppLaunch");
    store.SetInt(FirstLaunchKey, 0);
}

void PlayAnalyticsManager::ApplicationSession() {
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    // Counts from 1: with nothing stored the event carries 1 and 1 is saved, and the next launch
    // sends 2.
    const int n = store.GetInt(SessionCountKey, 0) + 1;
    GameAnalytics::Default().NewDesignEvent("AppLaunch", static_cast<float>(n));
    store.SetInt(SessionCountKey, n);
}

void PlayAnalyticsManager::LevelStarted(const std::string& levelName) {
    GameAnalytics::Default().NewProgressionEvent(GameAnalytics::ProgressionStatus::Start, levelName);
}
void PlayAnalyticsManager::LevelPassed(const std::string& levelName, int score) {
    GameAnalytics::Default().NewProgressionEvent(GameAnalytics::ProgressionStatus::Complete, levelName, score);
}
void PlayAnalyticsManager::LevelFailed(const std::string& levelName, int score) {
    GameAnalytics::Default().NewProgressionEvent(GameAnalytics::ProgressionStatus::Fail, levelName, score);
}
void PlayAnalyticsManager::CustomEvent(const std::string& eventName) {
    GameAnalytics::Default().NewDesignEvent(eventName);
}
void PlayAnalyticsManager::CustomEvent(const std::string& eventName, float value) {
    GameAnalytics::Default().NewDesignEvent(eventName, value);
}

void AdjustManager::NotUsed(const char* event) {
    engine::Log::Info(std::string("Event ") + event + " not used by the second attribution service");
}

// [SECTION] Internal manager

AnalyticsManager::AnalyticsManager() : _playAnalyticsManager(std::make_unique<PlayAnalyticsManager>()) {
    // The list only borrows its pointers. This one is owned by the unique_ptr member, the
    // attribution one by its scene object.
    _analyticsManagers.push_back(_playAnalyticsManager.get());
}

template <class F>
void AnalyticsManager::ForEach(F&& call) {
    // Once withdrawn is set, events are dropped here silently, whichever method they came through.
    // Every forwarding method below goes through this check.
    if (withdrawn) return;
    for (IAnalyticsManager* destination : _analyticsManagers) call(*destination);
}

void AnalyticsManager::Initialize() {
    // A withdrawn manager returns before started is set, so it is not marked as started.
    if (started || withdrawn) return;
    started = true;
    // The lookup includes inactive objects and happens only in this call. If the object is missing
    // now, attribution stays out of the list for as long as this manager lives.
    engine::SceneObject* object =
        engine::FindByName(kAttributionObjectName, engine::FindOptions{.includeInactive = true});
    AttributionManager* attribution = object ? object->TryGetComponent<AttributionManager>() : nullptr;
    if (attribution) {
        _attributionManager = attribution;
        // Added before the loop below so that it is initialized with the rest. The object has to
        // outlive this manager's use of it, which is why the SDK's set-up keeps it across scene
        // loads.
        _analyticsManagers.push_back(attribution);
    } else {
        engine::Log::Warning("Analytics: no attribution object; attribution events are not sent");
    }
    for (IAnalyticsManager* destination : _analyticsManagers) destination->Initialize();
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    // An absent key reads as 0, so the first start sends the install event and stores 1; later
    // launches skip it. It comes after the loop because the destinations must be initialized
    // before they get events.
    if (store.GetInt(AppInstallEventKey, 0) != 1) {
        ApplicationInstalled();
        store.SetInt(AppInstallEventKey, 1);
    }
    ApplicationSession();
    ActivateSocial();
}

// Attribution puts the revenue and ad details into its event, while game analytics discards them.
void AnalyticsManager::InterstitialShowed(std::string revenue, std::string adUnitId, std::string countryCode,
                                          std::string networkName) {
    ForEach([&](IAnalyticsManager& d) { d.InterstitialShowed(revenue, adUnitId, countryCode, networkName); });
}
void AnalyticsManager::RewardVideoValidated(std::string revenue, std::string adUnitId, std::string countryCode,
                                            std::string networkName) {
    ForEach([&](IAnalyticsManager& d) { d.RewardVideoValidated(revenue, adUnitId, countryCode, networkName); });
}
void AnalyticsManager::BannerLoaded(std::string revenue, std::string adUnitId, std::string countryCode,
                                    std::string networkName) {
    ForEach([&](IAnalyticsManager& d) { d.BannerLoaded(revenue, adUnitId, countryCode, networkName); });
}
void AnalyticsManager::ApplicationInstalled() {
    ForEach([](IAnalyticsManager& d) { d.ApplicationInstalled(); });
}
void AnalyticsManager::ApplicationSession() {
    ForEach([](IAnalyticsManager& d) { d.ApplicationSession(); });
}
// Reaches the attribution service only after Initialize has added it to the list; a result passed
// in earlier is not kept for later.
void AnalyticsManager::SendAttResult(const std::string& value) {
    ForEach([&](IAnalyticsManager& d) { d.SendAttResult(value); });
}
// Level and custom events have an effect only in game analytics; the attribution destination just
// logs that it does not use them.
void AnalyticsManager::LevelStarted(const std::string& levelName) {
    ForEach([&](IAnalyticsManager& d) { d.LevelStarted(levelName); });
}
void AnalyticsManager::LevelPassed(const std::string& levelName, int score) {
    ForEach([&](IAnalyticsManager& d) { d.LevelPassed(levelName, score); });
}
void AnalyticsManager::LevelFailed(const std::string& levelName, int score) {
    ForEach([&](IAnalyticsManager& d) { d.LevelFailed(levelName, score); });
}
void AnalyticsManager::CustomEvent(const std::string& eventName) {
    ForEach([&](IAnalyticsManager& d) { d.CustomEvent(eventName); });
}
// A value of 0 is still sent as a value, unlike the overload above, which sends the name alone.
void AnalyticsManager::CustomEvent(const std::string& eventName, float value) {
    ForEach([&](IAnalyticsManager& d) { d.CustomEvent(eventName, value); });
}

}  // namespace Corvane::Internal::Analytics
