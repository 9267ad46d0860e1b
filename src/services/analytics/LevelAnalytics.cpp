#include "services/analytics/LevelAnalytics.h"

#include <string>

#include "engine/core/Log.h"

namespace {
std::vector<LevelAnalytics::SoftCurrencyEvent> sent;
}

void LevelAnalytics::SendSoftCurrencyEvent(CorvaneTools::Emberlinks::Emberlink::EconomyStatus status,
                                           int value, int currentAvailable,
                                           PlayerSave::EconomyLocation location) {
    sent.push_back({status, value, currentAvailable, location});
    const char* name = engine::EnumToName(location);
    engine::Log::Info(
        std::string("custom_economy ") +
        (status == CorvaneTools::Emberlinks::Emberlink::EconomyStatus::Earn ? "earn" : "spend") +
        " softDollars " + std::to_string(value) + " in_wallet " + std::to_string(currentAvailable) + " " +
        (name ? name : "?"));
}

const std::vector<LevelAnalytics::SoftCurrencyEvent>& LevelAnalytics::SentSoftCurrencyEvents() {
    return sent;
}
void LevelAnalytics::ClearSentEvents() {
    sent.clear();
}
