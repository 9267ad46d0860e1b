/*
 * Owns the one State that holds the SDK's settings, constants and internal managers. The accessors
 * go through Ensure, which builds the state from the default parts on first use, while SetUp
 * replaces it with given parts. Analytics is built first, then the ad backend that reports to it,
 * then the ad manager that takes the backend over.
 */
#include "services/sdk/CorvaneInternal.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/time/Time.h"
#include "services/ads/MediationBackend.h"
#include "services/promo/CrossPromoManager.h"
#include "simulated/ads/MediationService.h"

namespace Corvane::Internal {
namespace {

// Member order matters: destruction runs in reverse, so the ad manager goes before the analytics
// manager and the settings it points to.
struct State {
    std::optional<GameInfos> settings;
    CorvaneCustomConstants constants;
    std::unique_ptr<InternalAnalyticsManager> analytics;
    std::unique_ptr<InternalAdManager> advertisement;
    std::function<void()> bannerRequested;
};

std::unique_ptr<State>& Current() {
    // The network first, so that it is destroyed after the state whose backend listens to it.
    simulated::ads::MediationService::Default();
    static std::unique_ptr<State> state;
    return state;
}

State& Ensure() {
    if (!Current()) CorvaneInternal::SetUp(CorvaneInternal::DefaultParts());
    return *Current();
}

}  // namespace

CorvaneInternal::Parts CorvaneInternal::DefaultParts() {
    Parts parts;
    parts.settings = LoadGameInfos("Configs/CorvaneSettings");
    engine::Resources& resources = engine::Resources::Default();
    std::optional<std::filesystem::path> file = resources.AssetFile("Configs/CorvaneConstants", ".json");
    std::error_code error;
    if (file && std::filesystem::exists(*file, error)) {
        // If the file exists but does not load, the defaults already in parts stand.
        if (const CorvaneCustomConstants* loaded = resources.Load<CorvaneCustomConstants>("Configs/CorvaneConstants"))
            parts.constants = *loaded;
    } else {
        engine::Log::Info("SDK: no CorvaneConstants asset; interstitial delay 30 s, banner height 168 px");
    }
    return parts;
}

void CorvaneInternal::SetUp(Parts parts) {
    auto state = std::make_unique<State>();
    state->settings = std::move(parts.settings);
    state->constants = parts.constants;
    // The banner listener belongs to the facade and not to the parts, so it is carried over to the
    // new state. After ResetForTests there is none to carry.
    if (Current()) state->bannerRequested = std::move(Current()->bannerRequested);
    // The earlier state and its managers are destroyed here, so references taken from the
    // accessors before this call are no longer valid.
    Current() = std::move(state);
    State& s = *Current();
    s.analytics = std::make_unique<InternalAnalyticsManager>();
    std::function<double()> clock =
        parts.clock ? std::move(parts.clock) : [] { return engine::Time::RealtimeSinceStartup(); };
    std::unique_ptr<Advertisement::AdvertisementBase> backend;
    // Without settings there are no unit ids to work with, so no backend is made; the ad manager
    // below is still built and the accessor has something to return.
    if (s.settings) {
        Advertisement::MediationBackend::Links links;
        links.service = parts.service ? parts.service : &simulated::ads::MediationService::Default();
        links.analytics = s.analytics.get();
        links.clock = clock;
        links.consent = parts.consent ? std::move(parts.consent)
                                      : [] { return NimboSDK::CrossPromo::CrossPromoManager::GetGdprValue(); };
        // The listener is looked up when a banner is requested, so one registered after this
        // set-up is still called. The plain pointer holds because the state owns the ad manager
        // that receives the backend.
        State* owner = &s;
        links.bannerRequested = [owner] {
            if (owner->bannerRequested) owner->bannerRequested();
        };
        backend = std::make_unique<Advertisement::MediationBackend>(*s.settings, std::move(links));
    }
    s.advertisement = std::make_unique<InternalAdManager>(s.settings ? &*s.settings : nullptr, s.constants,
                                                          s.analytics.get(), std::move(backend), clock);
}

void CorvaneInternal::ResetForTests() {
    Current().reset();
}

bool CorvaneInternal::IsSetUp() {
    return Current() != nullptr;
}

const GameInfos* CorvaneInternal::ConfigurationObject() {
    State& s = Ensure();
    return s.settings ? &*s.settings : nullptr;
}

const CorvaneCustomConstants& CorvaneInternal::ConfigurationConstants() {
    return Ensure().constants;
}

InternalAdManager& CorvaneInternal::Advertisement() {
    return *Ensure().advertisement;
}

InternalAnalyticsManager& CorvaneInternal::Analytics() {
    return *Ensure().analytics;
}

void CorvaneInternal::SetBannerRequestedListener(std::function<void()> listener) {
    Ensure().bannerRequested = std::move(listener);
}

}  // namespace Corvane::Internal
