#pragma once
// The program's simulated analytics services: their journals in the data folder, each advanced
// once a frame, and the placeholder panels of the consent window and the review prompt (drawn
// with the interface toolkit above the game; their buttons answer in the window).
#include "engine/core/Component.h"
#include "simulated/analytics/NativePlugin.h"
#include "simulated/analytics/ReviewService.h"

namespace simulated::analytics {

struct AnalyticsSettings {
    NativePlugin::Settings plugin;
    ReviewService::Settings review;
    bool journals = true;  // false: nothing written (a data folder that cannot be used)
};

void InstallSimulatedAnalytics(AnalyticsSettings settings);
// Stops the plug-in's threads; the program calls it before the scene objects go.
void ShutdownSimulatedAnalytics();

class SimulatedServicesView : public engine::Component {
public:
    static constexpr const char* kObjectName = "SimulatedServicesView";
    static SimulatedServicesView& Create();

protected:
    void OnLateFrame() override;
};

}  // namespace simulated::analytics
