#include "services/promo/CrossPromoManager.h"

#include <utility>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "services/sdk/CorvaneInternal.h"

namespace Corvane::NimboSDK::CrossPromo {
namespace {

using CorvaneCrossPromotion::NativeSDK::CorvanePromo;

CrossPromoManager::Window& TestWindow() {
    static CrossPromoManager::Window window;
    return window;
}

}  // namespace

void CrossPromoCallbacks::OnGDPRResult(const CorvaneCrossPromotion::NativeSDK::OnGDPRResultArgs& args) {
    engine::Log::Info("gdpr callback");
    if (args.HasBeenAccepted) {
        engine::Log::Info("Initialize Analytics after gdpr");
        acceptedThisRun = true;
        Internal::CorvaneInternal::Analytics().Initialize();
        Internal::CorvaneInternal::Advertisement().RefreshUserConsent(true);
    } else if (acceptedThisRun || Internal::CorvaneInternal::Analytics().IsStarted()) {
        // Consent taken back: nothing more goes out for the rest of the run.
        acceptedThisRun = false;
        engine::Log::Info("Consent withdrawn: analytics stopped, ad consent refreshed");
        Internal::CorvaneInternal::Analytics().Withdraw();
        Internal::CorvaneInternal::Advertisement().RefreshUserConsent(false);
    }
    // The slot is emptied before the call because the continuation may open the window again and
    // store a new one, which clearing afterwards would erase.
    std::function<void()> done = std::move(GdprClosed);
    GdprClosed = nullptr;
    if (done) done();
}

void CrossPromoCallbacks::OnPromotionClosed() {
    engine::Log::Info("Promotion closed");
    // A moved-from std::function has no guaranteed state, so the slot is also set to null
    // explicitly.
    std::function<void()> done = std::move(PromotionClosed);
    PromotionClosed = nullptr;
    if (done) done();
}

CrossPromoCallbacks& CrossPromoManager::Callbacks() {
    // Inactive objects are searched too, otherwise a component on a disabled object would be
    // missed and a second one created beside it.
    if (CrossPromoCallbacks* live = engine::FindFirst<CrossPromoCallbacks>(engine::FindOptions{.includeInactive = true}))
        return *live;
    engine::SceneObject& object = engine::SceneObject::Create("CorvaneCrossPromo");
    engine::KeepAcrossLoads(object);
    return object.AddComponent<CrossPromoCallbacks>();
}

void CrossPromoManager::Initialize(std::function<void()> onDone) {
    CorvanePromo::Initialize([onDone = std::move(onDone)] {
        // Calling an empty std::function throws, so a caller may pass no continuation only because
        // of this test.
        if (onDone) onDone();
    });
}

bool CrossPromoManager::GetGdprValue() {
    return CorvanePromo::GetGdprValue();
}

bool CrossPromoManager::CheckGdprCountry() {
    return CorvanePromo::IsInGDPRCountry();
}

void CrossPromoManager::ShowGdpr(std::function<void()> onDone) {
    engine::Log::Info("[CrossPromo] consent window shown");
    if (TestWindow()) {
        TestWindow()(std::move(onDone));
        return;
    }
    // The continuation is in place before the service can answer; the window waits for the
    // service, which starts here if nothing started it yet.
    Callbacks().GdprClosed = std::move(onDone);
    CorvanePromo::Initialize(nullptr);
    CorvanePromo::ShowGDPR();
}

void CrossPromoManager::ShowInterstitial(std::function<void()> onDone) {
    CorvanePromo::RequestCorvanePromo();
    Callbacks().PromotionClosed = std::move(onDone);
}

void CrossPromoManager::ShowSquare(float normalizedX, float normalizedY) {
    CorvanePromo::ShowSquare(normalizedX, normalizedY);
}

void CrossPromoManager::SetWindowForTests(Window window) {
    TestWindow() = std::move(window);
}

}  // namespace Corvane::NimboSDK::CrossPromo
