#pragma once
// The SDK's entry object, a kept scene object "CorvaneSDK" made before the first scene. Game
// code reaches ads, SDK analytics and consent only through its static facades. On creation it
// adds the facades and starts the chain: consent and promotion service first, then
// advertising, then analytics. Once a frame it runs the ad layer's timers.
//
// Layers: static facades here (Corvane::NimboSDK); internal managers held by CorvaneInternal;
// one backend per outside service behind an abstract base (AdvertisementBase for ads).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/sdk/AdvertisementFacade.h"
#include "services/sdk/AnalyticsFacade.h"

namespace Corvane::NimboSDK {

using AdvertisementFacade = Advertisement::AdvertisementManager;
using AnalyticsFacade = Analytics::AnalyticsManager;

class CorvaneSDK : public engine::Component {
public:
    // Each answers none while no SDK object is alive (tests, or before start-up).
    static CorvaneSDK* Instance();
    static AdvertisementFacade* Advertisement();
    static AnalyticsFacade* Analytics();

    void Initialize();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;
};

// Before the first scene: the attribution object, the SDK object, the game analytics object,
// each kept across loads. A second run finds "CorvaneSDK" and does nothing.
class SDKSetup {
public:
    static constexpr const char* MainObjectName = "CorvaneSDK";
    static constexpr const char* AttributionObjectName = "CorvaneAttribution";
    static constexpr const char* GameAnalyticsObjectName = "CorvaneGameAnalytics";

    static void SetupSDK();
    // The toolkit's analytics, crash-reporting, remote-tuning and review components.
    static void StartToolkitServices();
    // Adds SetupSDK to the engine's before-first-scene hooks, once per process.
    static void Install();
};

}  // namespace Corvane::NimboSDK
