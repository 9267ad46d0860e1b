/*
 * An observer hooked into LevelAnalytics appends each sent record to one shared list, and the
 * readers below filter that list afresh on every call. Nothing is recorded before the first
 * ClearSentEvents call, so a test makes that call ahead of the actions it wants to measure. The
 * readers build new vectors, so results already taken survive a later clear.
 */
#pragma once
// What level analytics sent, as tests read it: the ad events (from their SDK texts) and the
// economy events (from the built events).
#include <string>
#include <variant>
#include <vector>

#include "services/analytics/LevelAnalytics.h"

namespace analyticstest {

// An inline function's static is one object for the whole program, so an observer installed from
// one test file also feeds readers in another.
inline std::vector<LevelAnalytics::Sent>& Recorded() {
    static std::vector<LevelAnalytics::Sent> sent;
    return sent;
}

// Starts recording (once) and forgets what was recorded.
inline void ClearSentEvents() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        // The lambda captures nothing and finds the list through Recorded(), so one installation
        // stays valid however often the list is cleared.
        LevelAnalytics::SetObserverForTests([](const LevelAnalytics::Sent& s) { Recorded().push_back(s); });
    }
    Recorded().clear();
}

struct AdEvent {
    std::string kind;  // "Banner", "Interstitial", "Rewarded", "unavailableRV_ads"
    std::string text;  // "Rewarded Click Gift"
    std::string Text() const { return text; }
};

inline std::vector<AdEvent> SentAdEvents() {
    std::vector<AdEvent> events;
    const std::string prefix = "custom_ads:";
    for (const LevelAnalytics::Sent& s : Recorded()) {
        if (s.sdkText == "unavailableRV_ads") {
            events.push_back({s.sdkText, s.sdkText});
        } else if (s.sdkText.rfind(prefix, 0) == 0) {
            // "custom_ads:Rewarded:Click:Gift" becomes kind "Rewarded" and text "Rewarded Click
            // Gift". The kind must be cut out before the loop turns the colons into spaces; with
            // no colon left, the whole rest is the kind.
            std::string rest = s.sdkText.substr(prefix.size());
            const std::string kind = rest.substr(0, rest.find(':'));
            for (char& c : rest)
                if (c == ':') c = ' ';
            events.push_back({kind, rest});
        }
    }
    return events;
}

struct SoftCurrencyEvent {
    CorvaneTools::Emberlinks::Emberlink::EconomyStatus status{};
    long long value = 0;
    long long currentAvailable = 0;
    std::string location;
};

// A parameter the event lacks leaves its field at the default. One stored under another type makes
// std::get throw, so numbers must be held as long long.
inline std::vector<SoftCurrencyEvent> SentSoftCurrencyEvents() {
    std::vector<SoftCurrencyEvent> events;
    for (const LevelAnalytics::Sent& s : Recorded()) {
        if (s.event.name != "custom_economy") continue;
        SoftCurrencyEvent e;
        for (const auto& [key, value] : s.event.parameters) {
            if (key == "status")
                e.status = std::get<std::string>(value) == "earn" ? CorvaneTools::Emberlinks::Emberlink::EconomyStatus::Earn
                                                                  : CorvaneTools::Emberlinks::Emberlink::EconomyStatus::Spend;
            if (key == "value") e.value = std::get<long long>(value);
            if (key == "in_wallet") e.currentAvailable = std::get<long long>(value);
            if (key == "location") e.location = std::get<std::string>(value);
        }
        events.push_back(e);
    }
    return events;
}

}  // namespace analyticstest

namespace analyticstest {

// The built events of that name, in order.
inline std::vector<CorvaneTools::Emberlinks::Emberlink::EventData> Events(const std::string& name) {
    std::vector<CorvaneTools::Emberlinks::Emberlink::EventData> events;
    for (const LevelAnalytics::Sent& s : Recorded())
        if (s.event.name == name) events.push_back(s.event);
    return events;
}

// The text parameter of that name ("" when none).
inline std::string Text(const CorvaneTools::Emberlinks::Emberlink::EventData& event, const std::string& key) {
    // A matching key whose value is not text is passed over, so "" can also mean a numeric
    // parameter.
    for (const auto& [name, value] : event.parameters)
        if (name == key)
            if (const std::string* text = std::get_if<std::string>(&value)) return *text;
    return "";
}

}  // namespace analyticstest
