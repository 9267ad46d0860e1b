#include "services/analytics/LevelAnalytics.h"

#include <string>

#include "engine/core/Log.h"

namespace {
std::vector<LevelAnalytics::SoftCurrencyEvent> sent;
std::vector<LevelAnalytics::AdEvent> sentAds;

void SendAd(LevelAnalytics::AdEvent event) {
    engine::Log::Info("custom_ads " + event.Text());
    sentAds.push_back(std::move(event));
}
}  // namespace

std::string LevelAnalytics::AdEvent::Text() const {
    std::string text = kind;
    if (kind != "unavailableRV_ads") text += std::string(" ") + engine::EnumText(status);
    if (type) text += std::string(" ") + engine::EnumText(*type);
    return text;
}

void LevelAnalytics::SendBannerEvent(AdsStatus status) {
    SendAd({"Banner", status, std::nullopt});
}
void LevelAnalytics::SendInterstitialEvent(AdsStatus status) {
    SendAd({"Interstitial", status, std::nullopt});
}
void LevelAnalytics::SendRewardedVideoEvent(Monetizer::RewardVideoType type, AdsStatus status) {
    SendAd({"Rewarded", status, type});
}
void LevelAnalytics::SendRewardedNotAvailable() {
    SendAd({"unavailableRV_ads", AdsStatus::Show, std::nullopt});
}
const std::vector<LevelAnalytics::AdEvent>& LevelAnalytics::SentAdEvents() {
    return sentAds;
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
    sentAds.clear();
}
