#pragma once
// The SDK's internal side, set up once per run on first use: the two configuration assets are
// loaded first, then the managers are built with explicit references to them (no constructor
// reaches back into this class). Tests set it up with their own parts and reset it.
#include <functional>
#include <memory>
#include <optional>

#include "services/ads/InternalAdvertisementManager.h"
#include "services/sdk/CorvaneCustomConstants.h"
#include "services/sdk/GameInfos.h"
#include "services/sdk/InternalAnalyticsManager.h"

namespace simulated::ads {
class MediationService;
}

namespace Corvane::Internal {

using InternalAdManager = Advertisement::AdvertisementManager;
using InternalAnalyticsManager = Analytics::AnalyticsManager;

class CorvaneInternal {
public:
    struct Parts {
        std::optional<GameInfos> settings;                 // none: ads without a backend
        CorvaneCustomConstants constants;
        simulated::ads::MediationService* service = nullptr;  // none: the process's service
        std::function<double()> clock;                     // none: the engine's real time
        std::function<bool()> consent;                     // none: the consent service's answer
    };

    // "Configs/CorvaneSettings" and "Configs/CorvaneConstants" (defaults when missing).
    static Parts DefaultParts();
    // Replaces any earlier set-up.
    static void SetUp(Parts parts);
    static void ResetForTests();
    static bool IsSetUp();

    static const GameInfos* ConfigurationObject();  // none when the settings asset is missing
    static const CorvaneCustomConstants& ConfigurationConstants();
    static InternalAdManager& Advertisement();
    static InternalAnalyticsManager& Analytics();

    // The advertising facade's backdrop follows every banner request.
    static void SetBannerRequestedListener(std::function<void()> listener);
};

}  // namespace Corvane::Internal
