/*
 * Creates the SDK's scene objects before the first scene and starts its services in order. Install
 * registers SetupSDK as a hook, SetupSDK makes the objects, and creating the CorvaneSDK component
 * adds the facades and begins the consent step. When that step calls back, advertising starts and
 * then analytics. Static handles give game code access to the facades while the SDK object lives.
 */
#include "services/sdk/CorvaneSDK.h"

#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "services/promo/CrossPromoManager.h"
#include "services/analytics/Emberlink.h"
#include "services/remote/Knobset.h"
#include "services/review/Plaudit.h"
#include "services/sdk/AttributionManager.h"
#include "services/sdk/CorvaneInternal.h"

namespace Corvane::NimboSDK {
namespace {

engine::Ref<CorvaneSDK> instance;
engine::Ref<AdvertisementFacade> advertisement;
engine::Ref<AnalyticsFacade> analytics;

}  // namespace

CorvaneSDK* CorvaneSDK::Instance() {
    return instance.Get();
}
AdvertisementFacade* CorvaneSDK::Advertisement() {
    return advertisement.Get();
}
AnalyticsFacade* CorvaneSDK::Analytics() {
    return analytics.Get();
}

void CorvaneSDK::OnCreated() {
    Host().AddComponent<CrossPromo::CrossPromoCallbacks>();
    advertisement = &Host().AddComponent<AdvertisementFacade>();
    analytics = &Host().AddComponent<AnalyticsFacade>();
    // The handles are set before Initialize because its callback finds the facades through them.
    instance = this;
    Initialize();
}

// A later engine run may hand the same handles to other objects: a facade must not outlive its SDK.
void CorvaneSDK::OnDestroyed() {
    // Only the registered object may clear the handles; destroying another CorvaneSDK leaves them
    // alone.
    if (instance.Get() != this) return;
    instance = {};
    advertisement = {};
    analytics = {};
}

void CorvaneSDK::Initialize() {
    CrossPromo::CrossPromoManager::Initialize([] {
        // The facades are looked up when the callback runs instead of being captured, so if the
        // SDK object is gone by then both steps are skipped.
        if (AdvertisementFacade* ads = CorvaneSDK::Advertisement()) ads->Initialize();
        if (AnalyticsFacade* facade = CorvaneSDK::Analytics()) facade->Initialize();
    });
}

void CorvaneSDK::OnFrame() {
    Internal::CorvaneInternal::Advertisement().Update();
}

void SDKSetup::SetupSDK() {
    if (engine::FindByName(MainObjectName, engine::FindOptions{.includeInactive = true})) return;
    // The attribution object must exist before the SDK component is added: analytics start-up
    // looks it up by name just once, and would otherwise run without attribution.
    engine::SceneObject& attribution = engine::SceneObject::Create(AttributionObjectName);
    attribution.AddComponent<Internal::Analytics::AttributionManager>();
    engine::KeepAcrossLoads(attribution);
    engine::SceneObject& sdk = engine::SceneObject::Create(MainObjectName);
    sdk.AddComponent<CorvaneSDK>();
    engine::KeepAcrossLoads(sdk);
    engine::KeepAcrossLoads(engine::SceneObject::Create(GameAnalyticsObjectName));
    StartToolkitServices();
}

void SDKSetup::StartToolkitServices() {
    // The event builder, with its consent switch beside it, crash reporting, remote tuning and
    // the review prompt, each kept for the run.
    if (CorvaneTools::Emberlinks::Emberlink* builder = CorvaneTools::Emberlinks::Emberlink::Instance())
        if (!builder->Host().TryGetComponent<CorvaneTools::Emberlinks::EmberlinkCrossPromoCallbacks>())
            builder->Host().AddComponent<CorvaneTools::Emberlinks::EmberlinkCrossPromoCallbacks>();
    CorvaneTools::Emberlinks::CrashReporting::Instance();
    if (CorvaneTools::Knobsets::Knobset* knobset = CorvaneTools::Knobsets::Knobset::Instance())
        knobset->initializeAtStart = true;
    CorvaneTools::Plaudits::Plaudit::Instance();
}

void SDKSetup::Install() {
    static bool installed = false;
    // Without this flag a second call would register the hook twice.
    if (installed) return;
    installed = true;
    engine::Scenes::AddBeforeFirstSceneHook("SDKSetup", [] { SetupSDK(); });
}

}  // namespace Corvane::NimboSDK
