#pragma once
// Placeholder for level analytics: the economy event of the money operations is logged and
// kept, so tests and the later analytics code can see exactly what was sent.
#include <vector>

#include "flow/saves/PlayerSave.h"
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
