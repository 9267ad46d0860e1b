#pragma once
// Placeholder for level analytics: the economy event of the money operations and the ad events
// are logged and kept, so tests and the later analytics code can see exactly what was sent.
#include <optional>
#include <string>
#include <vector>

#include "flow/saves/PlayerSave.h"
#include "services/ads/Monetizer.h"
#include "services/analytics/LevelDataReport.h"
#include "services/analytics/Emberlink.h"

class LevelAnalytics {
public:
    struct SoftCurrencyEvent {
        CorvaneTools::Emberlinks::Emberlink::EconomyStatus status;
        int value;
        int currentAvailable;
        PlayerSave::EconomyLocation location;
    };

    static void SendSoftCurrencyEvent(CorvaneTools::Emberlinks::Emberlink::EconomyStatus status, int value,
                                      int currentAvailable, PlayerSave::EconomyLocation location);

    static const std::vector<SoftCurrencyEvent>& SentSoftCurrencyEvents();
    static void ClearSentEvents();

    // The ad events; until the event catalogue exists they are logged and kept.
    struct AdEvent {
        std::string kind;  // "Banner", "Interstitial", "Rewarded", "unavailableRV_ads"
        AdsStatus status = AdsStatus::Show;
        std::optional<Monetizer::RewardVideoType> type;
        std::string Text() const;  // "Rewarded Click Gift"
    };
    static void SendBannerEvent(AdsStatus status);
    static void SendInterstitialEvent(AdsStatus status);
    static void SendRewardedVideoEvent(Monetizer::RewardVideoType type, AdsStatus status);
    static void SendRewardedNotAvailable();
    static const std::vector<AdEvent>& SentAdEvents();

    // A weapon switch (weapon type values); kept, not sent yet.
    struct WeaponSwitchEvent {
        int selected;
        int previous;
        bool previousInCooldown;
    };
    static void SendWeaponSwitchEvent(int selected, int previous, bool previousInCooldown) {
        WeaponSwitches().push_back({selected, previous, previousInCooldown});
    }
    static std::vector<WeaponSwitchEvent>& WeaponSwitches() {
        static std::vector<WeaponSwitchEvent> sent;
        return sent;
    }

    // The level report and the performance sampler; nothing is sent yet.
    static void SendLevelReport(const LevelDataReport&) {}
    static void StartPerformanceLoop() {}
    static void StopPerformanceLoop() {}
    static void SendPerformanceReport() {}
};
