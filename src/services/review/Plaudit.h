#pragma once
// Asks once for a store rating. The review flow is prepared as soon as the component exists,
// so the prompt opens without delay when asked; a prepared flow is launched at most once (the
// flag is cleared as the launch starts, so two Show calls give one launch).
#include <optional>

#include "engine/routine/Routine.h"
#include "foundation/core/singletons/Singleton.h"
#include "simulated/analytics/ReviewService.h"

namespace CorvaneTools::Plaudits {

class Plaudit : public CorvaneTools::Core::DesignPatterns::Singleton<Plaudit> {
public:
    static constexpr const char* kFullTypeName = "CorvaneTools.Plaudits.Plaudit";

    simulated::analytics::ReviewService* reviewManager = nullptr;
    std::optional<simulated::analytics::ReviewService::ReviewInfo> playReviewInfo;
    bool isLaunchReviewAvailable = false;

    void Show();
    void ButtonDebugClose();
    bool Launching() const { return launching; }

protected:
    void OnCreated() override;

private:
    engine::Routine RequestFlowOperation();
    engine::Routine LaunchReviewFlow();
    bool launching = false;
    bool requestEnded = false, launchEnded = false;
    int requestError = 0;
    simulated::analytics::ReviewService::ReviewInfo requestInfo;
};

}  // namespace CorvaneTools::Plaudits

using CorvaneTools::Plaudits::Plaudit;
