#pragma once
// The SDK's configuration: the studio and game names and one block of service ids per
// platform, read from the data asset "Configs/CorvaneSettings". The shipped asset holds
// placeholder ad unit ids and empty secret fields; real credentials come only from the
// untracked file "Configs/CorvaneSettings.local.json" beside it, with the same field names.
// Nothing here is ever written to a log, the ad journal or the screen: secrets stay in memory.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/data/Fields.h"

namespace Corvane::Internal {

enum class ConfigType { Ios = 0, Android = 1 };
std::span<const engine::EnumName<ConfigType>> EnumNames(ConfigType);

struct GameConfiguration {
    std::string SocialAppId;
    std::string GameAnalyticsSecretKey;  // secret
    std::string GameAnalyticsGameKey;    // secret
    std::string MediationAppId;          // the mediation service's SDK key; secret
    std::string MediationName;
    std::string AdNetworkAppId;
    std::string SecondAttributionToken;  // secret
    std::string RewardedVideoId;
    std::string InterstitialId;
    std::string BannerId;
    std::string AttributionDevKey;  // secret
    std::string AttributionAppId;
    std::string CrossPromotionBundle;
    // Build-time lists; the run time does not read them.
    std::vector<std::string> ManifestValues;
    std::vector<std::string> BuildValues;
    std::vector<std::string> SdkList;
    std::vector<std::string> MediationAdapters;

    template <class V>
    void Visit(V& v) {
        v.Field("SocialAppId", SocialAppId);
        v.Field("GameAnalyticsSecretKey", GameAnalyticsSecretKey);
        v.Field("GameAnalyticsGameKey", GameAnalyticsGameKey);
        v.Field("MediationAppId", MediationAppId);
        v.Field("MediationName", MediationName);
        v.Field("AdNetworkAppId", AdNetworkAppId);
        v.Field("SecondAttributionToken", SecondAttributionToken);
        v.Field("RewardedVideoId", RewardedVideoId);
        v.Field("InterstitialId", InterstitialId);
        v.Field("BannerId", BannerId);
        v.Field("AttributionDevKey", AttributionDevKey);
        v.Field("AttributionAppId", AttributionAppId);
        v.Field("CrossPromotionBundle", CrossPromotionBundle);
        v.Field("ManifestValues", ManifestValues);
        v.Field("BuildValues", BuildValues);
        v.Field("SdkList", SdkList);
        v.Field("MediationAdapters", MediationAdapters);
    }

    // Takes every non-empty text field of other (the local credentials file).
    void OverlayTexts(const GameConfiguration& other);
};

struct GameInfos {
    std::string StudioName;
    std::string GameName;
    std::string GameId;
    GameConfiguration IosConfiguration;
    GameConfiguration AndroidConfiguration;

    template <class V>
    void Visit(V& v) {
        v.Field("StudioName", StudioName);
        v.Field("GameName", GameName);
        v.Field("GameId", GameId);
        v.Field("IosConfiguration", IosConfiguration);
        v.Field("AndroidConfiguration", AndroidConfiguration);
    }

    // The one platform setting: the ad backend and attribution both read the block it names.
    static inline ConfigType CurrentPlatform = ConfigType::Android;

    const GameConfiguration& GetConfiguration(ConfigType type) const {
        return type == ConfigType::Android ? AndroidConfiguration : IosConfiguration;
    }
    const GameConfiguration& GetConfigurationForCurrentPlatform() const { return GetConfiguration(CurrentPlatform); }
};

// The shipped asset with the local credentials laid over it, or nullopt (one error line) when
// the shipped asset is missing or unreadable. A local file that cannot be read is named in one
// warning that never quotes its content.
std::optional<GameInfos> LoadGameInfos(const std::string& assetPath = "Configs/CorvaneSettings");

}  // namespace Corvane::Internal
