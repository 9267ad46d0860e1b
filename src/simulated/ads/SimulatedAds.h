#pragma once
// The program's simulated ad network: the process's MediationService set to a scenario and seed,
// its journal appended to journal/ads.jsonl in the data folder, advanced once a frame (after
// the frame callbacks), and its placeholder screens: the banner at the bottom centre and a
// full-screen ad while one plays, drawn with the interface toolkit above everything else.
#include <cstdint>

#include "engine/core/Component.h"
#include "simulated/ads/MediationService.h"

namespace simulated::ads {

void InstallSimulatedAds(const ServiceSettings& settings);

// The placeholder screens; follows the service's state once a frame.
class SimulatedAdView : public engine::Component {
public:
    static constexpr const char* kObjectName = "SimulatedAdView";
    static SimulatedAdView& Create(MediationService& service);
    MediationService* service = nullptr;

protected:
    void OnLateFrame() override;
};

}  // namespace simulated::ads
