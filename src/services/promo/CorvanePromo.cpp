/*
 * Keeps one process-wide state holding the platform side, the initialisation flags and a queue of
 * waiting actions. The side is built on first use. Requests that show or fetch something pass
 * through WhenInitialized, which runs them at once or parks them until the side answers
 * Initialize. The side's later answers become events, and CorvaneCallbackBehaviour hands these to
 * its virtual methods while it is enabled. The consent queries skip the queue and ask the side
 * directly.
 */
#include "services/promo/CorvanePromo.h"

#include <vector>

#include "engine/core/Log.h"
#include "services/promo/MainThreadExecuter.h"
#include "simulated/analytics/NativePlugin.h"

namespace CorvaneCrossPromotion::NativeSDK {
namespace {

struct State {
    RuntimePlatform platform = RuntimePlatform::Editor;
    std::unique_ptr<CorvanePromotionInterface> side;
    // Remembers an unsupported platform, so its error line is logged once and not on each request.
    bool sideFailed = false;
    bool started = false;
    bool initialized = false;
    std::vector<std::function<void()>> waiting;  // run once initialised, in request order
};

State& S() {
    static State state;
    return state;
}

}  // namespace

// Takes effect only before the side is built: CorvanePromotion() keeps returning the side it
// already made, whatever the platform is set to later.
void CorvanePromo::SetPlatform(RuntimePlatform platform) {
    S().platform = platform;
}

// Drops the side, the flags and the queued actions but keeps the chosen platform. Event
// subscriptions live outside State and stay as they are.
void CorvanePromo::ResetForTests() {
    const RuntimePlatform platform = S().platform;
    S() = State();
    S().platform = platform;
}

CorvanePromotionInterface* CorvanePromo::CorvanePromotion() {
    State& s = S();
    if (s.side) return s.side.get();
    if (s.sideFailed) return nullptr;
    switch (s.platform) {
        case RuntimePlatform::Linux:
            // The executer exists before any plug-in call can answer.
            MainThreadExecuter::Initialize();
            // A plug-in that is already running keeps the configuration it has.
            if (!simulated::analytics::NativePlugin::Default().IsRunning())
                simulated::analytics::NativePlugin::Default().Configure({});
            s.side = std::make_unique<CorvanePromotionAndroid>(simulated::analytics::NativePlugin::Default());
            break;
        case RuntimePlatform::Editor:
            MainThreadExecuter::Initialize();
            s.side = std::make_unique<CorvanePromotionEditor>();
            break;
        case RuntimePlatform::Other:
            s.sideFailed = true;
            engine::Log::Error("Build platform not supported by Corvane's SDK.");
            return nullptr;
    }
    return s.side.get();
}

void CorvanePromo::Initialize(std::function<void()> onDone, bool) {
    State& s = S();
    // Once initialised, a later caller gets its answer before this call returns.
    if (s.initialized) {
        if (onDone) onDone();
        return;
    }
    if (onDone) s.waiting.push_back(std::move(onDone));
    // One attempt per run: the flag is set before the side is asked for, so further calls made
    // while the answer is pending only add their onDone to the queue.
    if (s.started) return;
    s.started = true;
    engine::Log::Info(std::string("Corvane runtime SDK version : ") + CorvaneCrossPromoVersion);
    CorvanePromotionInterface* side = CorvanePromotion();
    if (!side) return;
    // The editor side runs this inside Initialize, the device side later through the executer, so
    // nothing below may assume either order.
    const bool ok = side->Initialize([] {
        State& state = S();
        if (state.initialized) return;
        // Set before the queue runs, so an action that makes a new request has it run at once
        // instead of parked.
        state.initialized = true;
        // The list is moved out first, because an action may call back into this class while the
        // loop is iterating.
        auto waiting = std::move(state.waiting);
        state.waiting.clear();
        for (auto& action : waiting)
            if (action) action();
    });
    if (!ok) return;
    side->SetEnableForLowerVersion(false);
}

bool CorvanePromo::IsInitialized() {
    return S().initialized;
}

void CorvanePromo::WhenInitialized(std::function<void()> action) {
    if (S().initialized) {
        action();
        return;
    }
    S().waiting.push_back(std::move(action));
}

// Only GDPR_ACCEPTED (0) counts as consent; a refusal, a first launch or having no side gives
// false.
bool CorvanePromo::GetGdprValue() {
    CorvanePromotionInterface* side = CorvanePromotion();
    return side && side->IsGDPROptIn() == static_cast<int>(GDPROptInStatus::GDPR_ACCEPTED);
}

bool CorvanePromo::IsInGDPRCountry() {
    CorvanePromotionInterface* side = CorvanePromotion();
    return side && side->IsInGDPRCountry();
}

void CorvanePromo::ShowGDPR() {
    // Asking for the side first keeps requests from piling up in the queue on an unsupported
    // platform; the other requests below do the same.
    if (!CorvanePromotion()) return;
    WhenInitialized([] {
        CorvanePromotionInterface* side = CorvanePromotion();
        if (!side) return;
        if (side->IsInGDPRCountry()) {
            side->ShowGDPR([](bool accepted) { onGDPRResult.Invoke(OnGDPRResultArgs{accepted}); },
                           [](int t) { onTrackingResult.Invoke(OnTrackingResultsArgs{t}); });
        } else {
            // Outside the consent countries no window opens and listeners are told that consent
            // was given.
            onGDPRResult.Invoke(OnGDPRResultArgs{true});
        }
    });
}

void CorvanePromo::RequestCorvanePromo() {
    if (!CorvanePromotion()) return;
    WhenInitialized([] {
        CorvanePromotionInterface* side = CorvanePromotion();
        if (!side) return;
        side->ShowCorvanePromo([] { onPromotionClosed.Invoke(); },
                               [](int r) {
                                   // Results 3 and 4 carry a consent answer as well: 3 raises
                                   // onGDPRResult with true, 4 with false. Either way
                                   // onPromotionResult follows, so listeners of both events hear
                                   // the consent first.
                                   if (r == 3 || r == 4) onGDPRResult.Invoke(OnGDPRResultArgs{r == 3});
                                   onPromotionResult.Invoke(
                                       OnPromotionResultArgs{static_cast<OnPromotionResultArgs::PromotionResult>(r)});
                               },
                               [](int t) { onTrackingResult.Invoke(OnTrackingResultsArgs{t}); });
    });
}

void CorvanePromo::FetchSquare() {
    if (!CorvanePromotion()) return;
    WhenInitialized([] {
        if (CorvanePromotionInterface* side = CorvanePromotion()) side->FetchSquare([] { onSquareReady.Invoke(); });
    });
}

void CorvanePromo::ShowSquare(float x, float y) {
    // Flips the vertical axis of the normalised position: y = 0.25 is passed on as 0.75.
    ShowSquare(CorvaneSquareTransform({x, 1.0f - y}, true));
}

void CorvanePromo::ShowSquare(const CorvaneSquareTransform& transform) {
    if (!CorvanePromotion()) return;
    // The transform is captured by value because the action may run long after the caller's object
    // is gone.
    WhenInitialized([transform] {
        if (CorvanePromotionInterface* side = CorvanePromotion()) side->ShowSquare(transform);
    });
}

void CorvanePromo::RemoveSquare() {
    if (!CorvanePromotion()) return;
    WhenInitialized([] {
        if (CorvanePromotionInterface* side = CorvanePromotion()) side->RemoveSquare();
    });
}

void CorvanePromo::RegisterErrorCallback() {
    CorvanePromotionInterface* side = CorvanePromotion();
    auto report = [](std::string message) { onErrorRaised.Invoke(OnErrorRaisedArgs{std::move(message)}); };
    // RegisterErrorCallback is not part of the interface, so the concrete side is looked up here.
    // With no side both casts give null and nothing is registered. This does not wait for
    // initialisation, so it can be called before Initialize.
    if (auto* device = dynamic_cast<CorvanePromotionAndroid*>(side)) device->RegisterErrorCallback(report);
    if (auto* editor = dynamic_cast<CorvanePromotionEditor*>(side)) editor->RegisterErrorCallback(report);
}

// Each token index belongs to one event and must match the index used in OnDisabled. The lambdas
// hold a raw this, so the subscriptions must end before the component is destroyed.
void CorvaneCallbackBehaviour::OnEnabled() {
    tokens[0] = CorvanePromo::onGDPRResult.Subscribe([this](OnGDPRResultArgs a) { OnGDPRResult(a); });
    tokens[1] = CorvanePromo::onPromotionResult.Subscribe([this](OnPromotionResultArgs a) { OnPromotionLoadResult(a); });
    tokens[2] = CorvanePromo::onPromotionClosed.Subscribe([this] { OnPromotionClosed(); });
    tokens[3] = CorvanePromo::onErrorRaised.Subscribe([this](OnErrorRaisedArgs a) { OnSDKErrorRaised(a); });
    tokens[4] = CorvanePromo::onSquareReady.Subscribe([this] { OnSquareReady(); });
    tokens[5] = CorvanePromo::onTrackingResult.Subscribe([this](OnTrackingResultsArgs a) { OnTrackingResult(a); });
}

void CorvaneCallbackBehaviour::OnDisabled() {
    CorvanePromo::onGDPRResult.Unsubscribe(tokens[0]);
    CorvanePromo::onPromotionResult.Unsubscribe(tokens[1]);
    CorvanePromo::onPromotionClosed.Unsubscribe(tokens[2]);
    CorvanePromo::onErrorRaised.Unsubscribe(tokens[3]);
    CorvanePromo::onSquareReady.Unsubscribe(tokens[4]);
    CorvanePromo::onTrackingResult.Unsubscribe(tokens[5]);
}

}  // namespace CorvaneCrossPromotion::NativeSDK
