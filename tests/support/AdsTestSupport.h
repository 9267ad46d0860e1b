#pragma once
// A simulated network, its journal and a clock the test moves, wired into the SDK's internal
// side; frames advance the network and the SDK's timers together.
#include <memory>

#include "engine/core/Runtime.h"
#include "services/sdk/CorvaneInternal.h"
#include "simulated/ads/AdsJournal.h"
#include "simulated/ads/MediationService.h"

namespace adstest {

struct AdsRig {
    simulated::ads::MemoryAdsJournal journal;
    simulated::ads::MediationService service;
    double now = 100.0;  // monotonic seconds

    explicit AdsRig(simulated::ads::ServiceSettings settings = {}) : service(settings, &journal) {}
    // The SDK's managers listen to this network: they go first.
    ~AdsRig() { Corvane::Internal::CorvaneInternal::ResetForTests(); }
    AdsRig(const AdsRig&) = delete;
    AdsRig& operator=(const AdsRig&) = delete;

    std::function<double()> Clock() {
        return [this] { return now; };
    }

    Corvane::Internal::CorvaneInternal::Parts Parts(bool withSettings = true) {
        Corvane::Internal::CorvaneInternal::Parts parts;
        if (withSettings) {
            Corvane::Internal::GameInfos infos;
            for (auto* block : {&infos.AndroidConfiguration, &infos.IosConfiguration}) {
                block->RewardedVideoId = "sim-rewarded";
                block->InterstitialId = "sim-interstitial";
                block->BannerId = "sim-banner";
            }
            parts.settings = infos;
        }
        parts.service = &service;
        parts.clock = Clock();
        parts.consent = [] { return false; };
        return parts;
    }

    // One frame of the ad layer alone: the network, then the SDK's timers; the clock moves 1/60 s.
    void Frame() {
        service.Advance();
        Corvane::Internal::CorvaneInternal::Advertisement().Update();
        now += 1.0 / 60.0;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
};

}  // namespace adstest
