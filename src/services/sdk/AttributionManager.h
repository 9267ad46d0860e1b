#pragma once
// The attribution service's component, made before the first scene. Until the analytics side
// exists it only takes its key and application id from the platform block of the settings
// (both empty when the settings asset is missing).
#include <string>

#include "engine/core/Component.h"

namespace Corvane::Internal::Analytics {

class AttributionManager : public engine::Component {
public:
    std::string _attributionKey;
    std::string _iosAppId;
    bool IsInitialized = false;

protected:
    void OnCreated() override;
};

}  // namespace Corvane::Internal::Analytics
