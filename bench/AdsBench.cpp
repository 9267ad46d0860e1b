// One frame of the ad controller with its polling: Monetizer's availability poll (through the
// facade, the internal manager and the backend to the network's ready test), the SDK's retry
// and grace timers, and the simulated network's frame. Target: at most 5 us a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/time/FrameLoop.h"
#include "services/ads/Monetizer.h"
#include "services/sdk/CorvaneInternal.h"
#include "services/sdk/CorvaneSDK.h"
#include "simulated/ads/AdsJournal.h"
#include "simulated/ads/MediationService.h"

namespace {

using Corvane::Internal::CorvaneInternal;
using simulated::ads::MediationService;
using simulated::ads::Scenario;
using simulated::ads::ServiceSettings;

// Drives the ad controller over a simulated mediation service, on a clock that moves only when
// Frame adds to it. The constructor passes the service, the clock and a fixed consent answer to
// CorvaneInternal, adds the two components, then runs the scene into a settled state before any
// timing. Both benchmarks repeat Frame and differ only in the scenario the service plays. Because
// the parts carry the address of service and a clock bound to this, a scene must stay where it was
// built.
struct AdsScene {
    simulated::ads::MemoryAdsJournal journal;
    MediationService service;
    double now = 0.0;
    Monetizer* monetizer = nullptr;

    explicit AdsScene(Scenario scenario) : service(ServiceSettings::For(scenario, 1), &journal) {
        engine::Log::SetConsoleEnabled(false);
        engine::Runtime::ResetForTests();
        CorvaneInternal::Parts parts;
        Corvane::Internal::GameInfos infos;
        infos.AndroidConfiguration.RewardedVideoId = "sim-rewarded";
        infos.AndroidConfiguration.InterstitialId = "sim-interstitial";
        infos.AndroidConfiguration.BannerId = "sim-banner";
        parts.settings = infos;
        parts.service = &service;
        parts.clock = [this] { return now; };
        parts.consent = [] { return true; };
        CorvaneInternal::SetUp(std::move(parts));
        engine::SceneObject::Create("CorvaneSDK").AddComponent<Corvane::NimboSDK::CorvaneSDK>();
        monetizer = &engine::SceneObject::Create("Monetizer").AddComponent<Monetizer>();
        // At 1/60 s a frame, these 300 calls move the clock about 5 s forward, which keeps the
        // start-up work out of the timed loops.
        for (int i = 0; i < 300; ++i) Frame();  // ready, loaded
    }
    // The controller is reset while service, journal and now still exist, since members are
    // destroyed only after this body ends.
    ~AdsScene() {
        CorvaneInternal::ResetForTests();
        engine::Runtime::ResetForTests();
    }
    void Frame() {
        monetizer->PollRewardedAvailability();
        CorvaneInternal::Advertisement().Update();
        service.Advance();
        // The clock steps last, so the poll and the update of one frame see the same time.
        now += 1.0 / 60.0;
    }
};

void BM_AdControllerFrameVideoReady(benchmark::State& state) {
    AdsScene scene(Scenario::Fill);
    for (auto _ : state) scene.Frame();
    benchmark::DoNotOptimize(scene.monetizer->rewardedAvailable);
    state.SetLabel("target <= 5 us a frame");
}
BENCHMARK(BM_AdControllerFrameVideoReady);

void BM_AdControllerFrameNoFillRetrying(benchmark::State& state) {
    AdsScene scene(Scenario::NoFill);
    for (auto _ : state) scene.Frame();
    benchmark::DoNotOptimize(scene.monetizer->rewardedAvailable);
    state.SetLabel("target <= 5 us a frame");
}
BENCHMARK(BM_AdControllerFrameNoFillRetrying);

}  // namespace
