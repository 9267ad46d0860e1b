#include "services/sdk/AttributionManager.h"

#include "services/sdk/CorvaneInternal.h"

namespace Corvane::Internal::Analytics {

void AttributionManager::OnCreated() {
    // The same platform block as the ad backend reads.
    if (const GameInfos* settings = CorvaneInternal::ConfigurationObject()) {
        const GameConfiguration& platform = settings->GetConfigurationForCurrentPlatform();
        _attributionKey = platform.AttributionDevKey;
        _iosAppId = platform.AttributionAppId;
    } else {
        _attributionKey.clear();
        _iosAppId.clear();
    }
}

}  // namespace Corvane::Internal::Analytics
