#pragma once
// The SDK's analytics facade on the SDK object, as far as the start-up chain calls it. The
// analytics side starts here, after advertising, and only with the user's consent.
#include "engine/core/Component.h"

namespace Corvane::NimboSDK::Analytics {

class AnalyticsManager : public engine::Component {
public:
    void Initialize() {}
};

}  // namespace Corvane::NimboSDK::Analytics
