/*
 * Plays an ad network on a frame clock: calls change a unit's state and queue the answer, and
 * Advance later runs the due steps, which journal and fire the events. No event is fired inside
 * the call that asked for it, so listeners run only from Advance. Outcomes such as fill, failure,
 * length and revenue are drawn from one seeded generator, so the same settings and the same calls
 * on the same ticks replay the same run. Full-screen units go from Idle through Loading, Ready and
 * Showing back to Idle, while a banner stays Ready and carries a separate visible flag.
 */
#include "simulated/ads/MediationService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace simulated::ads {

// These names are also what ParseScenario accepts, so changing one changes the accepted input too.
// The last return covers a value outside the enum.
const char* ScenarioName(Scenario scenario) {
    switch (scenario) {
        case Scenario::Fill: return "fill";
        case Scenario::NoFill: return "nofill";
        case Scenario::Flaky: return "flaky";
    }
    return "fill";
}

// The match is exact and case-sensitive: "nofill" is found, "NoFill" is not. On false, out keeps
// its old value. A new scenario must be added to this list as well, or it can be named but not
// parsed.
bool ParseScenario(std::string_view text, Scenario& out) {
    for (Scenario s : {Scenario::Fill, Scenario::NoFill, Scenario::Flaky})
        if (text == ScenarioName(s)) {
            out = s;
            return true;
        }
    return false;
}

// Starts from the default settings and overrides only what the scenario needs; Fill runs on the
// defaults alone.
ServiceSettings ServiceSettings::For(Scenario scenario, std::uint64_t seed) {
    ServiceSettings s;
    s.scenario = scenario;
    s.seed = seed;
    switch (scenario) {
        case Scenario::Fill: break;
        // Draws are never below 0, so a rate of 0.0 fails the "draw < rate" test every time.
        case Scenario::NoFill: s.fillRate = 0.0; break;
        case Scenario::Flaky:
            s.fillRate = 0.6;
            // Applied only to loads that already passed the fill draw, so a full-screen load
            // succeeds with a chance of 0.6 * 0.9 = 0.54.
            s.loadErrorRate = 0.1;
            s.displayFailRate = 0.15;
            s.earlyCloseRate = 0.15;
            s.rewardAfterCloseRate = 0.25;
            s.loadFramesMax = 240;
            break;
    }
    return s;
}

MediationService::MediationService(ServiceSettings settings, AdsJournal* journal) {
    Configure(settings, journal);
}

MediationService& MediationService::Default() {
    static MediationService service;
    return service;
}

// A full restart: the clock, counters, units and generator go back to their start, so equal seeds
// give equal draws again. Clearing the queue drops answers still owed to the old run. Event
// listeners are not touched and stay subscribed. The journal is borrowed, and null turns recording
// off.
void MediationService::Configure(ServiceSettings newSettings, AdsJournal* newJournal) {
    settings = newSettings;
    journal = newJournal;
    rng = settings.seed ^ 0x9e3779b97f4a7c15ULL;
    tick = 0;
    sequence = 0;
    scheduled = 0;
    initialized = false;
    initializing = false;
    impressions = 0;
    units.clear();
    queue.clear();
}

// [SECTION] Journal, clock and chance

void MediationService::Note(const char* kind, const char* name, engine::Json fields) {
    if (!journal) return;
    engine::Json record = engine::Json::object();
    record["seq"] = ++sequence;
    record["tick"] = tick;
    record["kind"] = kind;
    record["name"] = name;
    // Copied after the four fixed keys, so a field called "seq", "tick", "kind" or "name" would
    // replace the fixed value.
    for (auto& [key, value] : fields.items()) record[key] = value;
    journal->Write(record);
}

// At least one frame of delay, even for 0 or a negative count, so a step that schedules another
// cannot keep Advance looping within one tick. The running number in the key keeps steps due on
// the same tick in the order they were scheduled.
void MediationService::Schedule(int frames, std::function<void()> step) {
    queue.emplace(std::make_pair(tick + std::max(1, frames), ++scheduled), std::move(step));
}

void MediationService::Advance() {
    ++tick;
    while (!queue.empty() && queue.begin()->first.first <= tick) {
        // Moved out and erased before it runs, because the step may schedule more steps or have a
        // listener call Configure, which clears the queue.
        std::function<void()> step = std::move(queue.begin()->second);
        queue.erase(queue.begin());
        step();
    }
    // Counted down after the due steps. For a show of 30 frames asked for at tick 10, ticks 11 to
    // 39 bring framesLeft to 1, and at tick 40 the closing step sets it to 0 itself.
    for (auto& [name, unit] : units)
        if (unit.state == UnitState::Showing && unit.framesLeft > 0) --unit.framesLeft;
}

double MediationService::NextUnit() {
    // splitmix64: small, and the same numbers on every build
    std::uint64_t z = (rng += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them into 0 up to but
    // not including 1. A rate of 1.0 therefore always passes a "draw < rate" test.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

// Both ends can come up: for 30 and 60 the draw is scaled by 31 and cut to 0..30, giving 30..60.
// An empty or reversed range returns min without using up a draw, which shifts later draws
// compared with a real range.
int MediationService::FramesBetween(int min, int max) {
    if (max <= min) return min;
    return min + static_cast<int>(NextUnit() * (max - min + 1));
}

const char* MediationService::FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    return "?";
}

AdInfo MediationService::InfoFor(const std::string& adUnit, double revenue) const {
    return AdInfo{adUnit, "SimNetwork", revenue};
}

// Creates the unit on first use. The format is overwritten on each call, so a unit name used with
// two formats counts as the latest one.
MediationService::Unit& MediationService::UnitFor(const std::string& adUnit, AdFormat format) {
    auto it = units.find(adUnit);
    if (it == units.end()) it = units.emplace(adUnit, Unit{}).first;
    it->second.format = format;
    return it->second;
}

// [SECTION] Start-up and consent

void MediationService::SetSdkKey(const std::string& key) {
    Call("SetSdkKey", {{"keySet", !key.empty()}});
}

void MediationService::InitializeSdk() {
    Call("InitializeSdk");
    // A repeated call is noted but starts nothing, so the initialised event comes once per
    // Configure.
    if (initialized || initializing) return;
    initializing = true;
    Schedule(settings.initFrames, [this] {
        initializing = false;
        // Set before the event fires, so a listener that loads an ad straight away finds the SDK
        // initialised.
        initialized = true;
        SdkConfiguration configuration{"US"};
        Callback("OnSdkInitializedEvent", {{"countryCode", configuration.countryCode}});
        OnSdkInitializedEvent.Invoke(configuration);
    });
}

// Noted only: loads and shows here behave the same whatever the answer.
void MediationService::SetHasUserConsent(bool consent) {
    Call("SetHasUserConsent", {{"consent", consent}});
}

void MediationService::ShowMediationDebugger() {
    Call("ShowMediationDebugger");
    engine::Log::Info("Simulated ads: no test suite to open; scenario " + std::string(ScenarioName(settings.scenario)));
}

// [SECTION] Banner

void MediationService::CreateBanner(const std::string& adUnit, BannerPosition position) {
    Call("CreateBanner",
         {{"adUnit", adUnit}, {"position", position == BannerPosition::BottomCenter ? "bottom-center" : "top-center"}});
    Unit& unit = UnitFor(adUnit, AdFormat::Banner);
    unit.state = UnitState::Idle;
    // Makes steps queued for the earlier banner stale: a load queued at generation 4 finds 5 when
    // it runs and returns without an event.
    ++unit.generation;
    LoadBanner(adUnit);
}

void MediationService::LoadBanner(const std::string& adUnit) {
    Unit& unit = units[adUnit];
    unit.state = UnitState::Loading;
    const std::uint64_t generation = unit.generation;
    // Decided when the load is asked for, not when it ends, so a banner requested before start-up
    // fails even if the SDK is ready by then. No draw is used in that case.
    const bool fills = initialized && NextUnit() < settings.fillRate;
    Schedule(FramesBetween(settings.loadFramesMin, settings.loadFramesMax), [this, adUnit, generation, fills] {
        Unit& u = units[adUnit];
        if (u.generation != generation) return;
        if (!fills) {
            u.state = UnitState::Idle;
            ErrorInfo error{204, initialized ? "No fill" : "SDK not initialized"};
            Callback("Banner.OnAdLoadFailedEvent", {{"adUnit", adUnit}, {"code", error.code}});
            Banner.OnAdLoadFailedEvent.Invoke(adUnit, error);
            // A failed banner tries again by itself after the refresh delay, until it fills or
            // CreateBanner replaces it. The retry keeps the generation, so it still counts as the
            // same banner.
            Schedule(settings.bannerRefreshFrames, [this, adUnit, generation] {
                if (units[adUnit].generation == generation) LoadBanner(adUnit);
            });
            return;
        }
        u.state = UnitState::Ready;
        // Shows asked for while it loaded get their answer now; a show asked for by a listener
        // of this very notification schedules its own.
        const bool shownWhileLoading = u.visible;
        Callback("Banner.OnAdLoadedEvent", {{"adUnit", adUnit}});
        Banner.OnAdLoadedEvent.Invoke(adUnit, InfoFor(adUnit));
        if (shownWhileLoading)
            Schedule(1, [this, adUnit] {
                Callback("Banner.OnAdExpandedEvent", {{"adUnit", adUnit}});
                Banner.OnAdExpandedEvent.Invoke(adUnit, InfoFor(adUnit));
            });
    });
}

void MediationService::ShowBanner(const std::string& adUnit) {
    Call("ShowBanner", {{"adUnit", adUnit}});
    auto it = units.find(adUnit);
    if (it == units.end() || it->second.format != AdFormat::Banner) return;
    it->second.visible = true;
    // A loaded banner answers each show; one still loading answers when it loads.
    if (it->second.state == UnitState::Ready)
        Schedule(1, [this, adUnit] {
            Callback("Banner.OnAdExpandedEvent", {{"adUnit", adUnit}});
            Banner.OnAdExpandedEvent.Invoke(adUnit, InfoFor(adUnit));
        });
}

void MediationService::HideBanner(const std::string& adUnit) {
    Call("HideBanner", {{"adUnit", adUnit}});
    // Clears only the wish to be seen: the banner stays loaded, and a later ShowBanner can answer
    // without a new load.
    if (auto it = units.find(adUnit); it != units.end()) it->second.visible = false;
}

// Asking for a banner is not enough: one that is still loading or has failed does not count.
bool MediationService::BannerVisible() const {
    for (const auto& [name, unit] : units)
        if (unit.format == AdFormat::Banner && unit.visible && unit.state == UnitState::Ready) return true;
    return false;
}

// [SECTION] Full-screen formats

void MediationService::LoadInterstitial(const std::string& adUnit) {
    Load(adUnit, AdFormat::Interstitial, "LoadInterstitial");
}
void MediationService::LoadRewardedAd(const std::string& adUnit) {
    Load(adUnit, AdFormat::Rewarded, "LoadRewardedAd");
}
bool MediationService::IsInterstitialReady(const std::string& adUnit) {
    return IsReady(adUnit, AdFormat::Interstitial, "IsInterstitialReady");
}
bool MediationService::IsRewardedAdReady(const std::string& adUnit) {
    return IsReady(adUnit, AdFormat::Rewarded, "IsRewardedAdReady");
}
void MediationService::ShowInterstitial(const std::string& adUnit) {
    Show(adUnit, AdFormat::Interstitial, "ShowInterstitial");
}
void MediationService::ShowRewardedAd(const std::string& adUnit) {
    Show(adUnit, AdFormat::Rewarded, "ShowRewardedAd");
}

void MediationService::Load(const std::string& adUnit, AdFormat format, const char* callName) {
    Call(callName, {{"adUnit", adUnit}});
    Unit& unit = UnitFor(adUnit, format);
    // A load while one is under way, loaded or showing changes nothing, as with real networks.
    if (unit.state != UnitState::Idle) return;
    unit.state = UnitState::Loading;
    const std::uint64_t generation = ++unit.generation;
    // Drawn even before start-up, while the load-error draw below happens only after a fill. The
    // order and number of draws fix all later outcomes for a seed, so moving one changes every run
    // that follows it.
    const double roll = NextUnit();
    int code = 0;
    if (!initialized)
        code = -1;
    else if (roll >= settings.fillRate)
        code = 204;
    else if (NextUnit() < settings.loadErrorRate)
        code = -1009;
    Schedule(FramesBetween(settings.loadFramesMin, settings.loadFramesMax), [this, adUnit, format, generation, code] {
        Unit& u = units[adUnit];
        if (u.generation != generation || u.state != UnitState::Loading) return;
        FullScreenEvents& events = EventsFor(format);
        const std::string prefix = format == AdFormat::Rewarded ? "Rewarded." : "Interstitial.";
        if (code != 0) {
            u.state = UnitState::Idle;
            ErrorInfo error{code, code == 204    ? "No fill"
                                  : code == -1 ? "SDK not initialized"
                                               : "Network error"};
            Callback((prefix + "OnAdLoadFailedEvent").c_str(), {{"adUnit", adUnit}, {"code", code}});
            events.OnAdLoadFailedEvent.Invoke(adUnit, error);
            return;
        }
        // Set before the event, so a listener can show the ad from inside the loaded notification.
        u.state = UnitState::Ready;
        Callback((prefix + "OnAdLoadedEvent").c_str(), {{"adUnit", adUnit}});
        events.OnAdLoadedEvent.Invoke(adUnit, InfoFor(adUnit));
    });
}

bool MediationService::IsReady(const std::string& adUnit, AdFormat format, const char* callName) {
    auto it = units.find(adUnit);
    // The format must match too: a loaded interstitial is not ready as a rewarded ad. A unit never
    // seen before answers false, and is neither created nor journalled.
    const bool ready = it != units.end() && it->second.format == format && it->second.state == UnitState::Ready;
    if (it == units.end()) return ready;
    // Polled every frame: the journal keeps the answers that changed and how many repeats between.
    Unit& unit = it->second;
    if (unit.lastReadyAnswer != ready) {
        // With a last answer of false, three more false polls and then a true one write a single
        // record, with repeatsBefore 3.
        Call(callName, {{"adUnit", adUnit}, {"answer", ready}, {"repeatsBefore", unit.readyTestsSinceJournal}});
        unit.lastReadyAnswer = ready;
        unit.readyTestsSinceJournal = 0;
    } else {
        ++unit.readyTestsSinceJournal;
    }
    return ready;
}

void MediationService::Show(const std::string& adUnit, AdFormat format, const char* callName) {
    Call(callName, {{"adUnit", adUnit}});
    Unit& unit = UnitFor(adUnit, format);
    FullScreenEvents& events = EventsFor(format);
    const std::string prefix = format == AdFormat::Rewarded ? "Rewarded." : "Interstitial.";
    const std::uint64_t generation = ++unit.generation;
    if (unit.state != UnitState::Ready || NextUnit() < settings.displayFailRate) {
        // Read before the state changes, since the queued step uses it to tell a failed display
        // (-5001) from an ad that was not ready (-24).
        const bool wasReady = unit.state == UnitState::Ready;
        if (wasReady) unit.state = UnitState::Idle;  // the failed ad is spent
        Schedule(1, [this, adUnit, prefix, &events, wasReady] {
            ErrorInfo error{wasReady ? -5001 : -24, wasReady ? "Ad failed to display" : "Ad not ready"};
            Callback((prefix + "OnAdDisplayFailedEvent").c_str(), {{"adUnit", adUnit}, {"code", error.code}});
            events.OnAdDisplayFailedEvent.Invoke(adUnit, error, InfoFor(adUnit));
        });
        return;
    }
    unit.state = UnitState::Showing;
    const int fullLength = FramesBetween(settings.fullScreenFramesMin, settings.fullScreenFramesMax);
    // Between one and two times the format's base, rounded to six decimals: a draw of 0.5 gives
    // 0.006 for an interstitial and 0.015 for a rewarded ad.
    const double revenue = std::round((format == AdFormat::Rewarded ? 0.01 : 0.004) * (1.0 + NextUnit()) * 1e6) / 1e6;
    enum class Ending { Rewarded, EarlyClose, RewardAfterClose, Closed };
    Ending ending = Ending::Closed;
    if (format == AdFormat::Rewarded) {
        const double roll = NextUnit();
        // One draw split into bands. With the Flaky rates 0.15 and 0.25, 0.10 closes early without
        // a reward, 0.30 is rewarded after closing, and 0.50 is rewarded before closing.
        ending = roll < settings.earlyCloseRate                                  ? Ending::EarlyClose
                 : roll < settings.earlyCloseRate + settings.rewardAfterCloseRate ? Ending::RewardAfterClose
                                                                                 : Ending::Rewarded;
    }
    Schedule(1, [this, adUnit, prefix, &events, revenue, generation] {
        if (units[adUnit].generation != generation) return;
        ++impressions;
        Callback((prefix + "OnAdDisplayedEvent").c_str(), {{"adUnit", adUnit}, {"revenue", revenue}});
        events.OnAdDisplayedEvent.Invoke(adUnit, InfoFor(adUnit, revenue));
    });
    // At least 2 frames, so the close falls after the displayed event, which comes at frame 1. A
    // full length of 300 closes early at 100, while framesTotal still says 300.
    const int length = ending == Ending::EarlyClose ? std::max(2, fullLength / 3) : fullLength;
    unit.framesTotal = fullLength;
    unit.framesLeft = length;
    // Captures its values by copy because it may run long after Show has returned. It checks
    // neither state nor generation, so a late reward is delivered even if the unit is already
    // loading its next ad.
    auto reward = [this, adUnit, prefix, &events, revenue] {
        Callback((prefix + "OnAdReceivedRewardEvent").c_str(), {{"adUnit", adUnit}});
        events.OnAdReceivedRewardEvent.Invoke(adUnit, InfoFor(adUnit, revenue));
    };
    Schedule(length, [this, adUnit, prefix, &events, revenue, generation, ending, reward] {
        Unit& u = units[adUnit];
        if (u.generation != generation) return;
        // The reward comes before the hidden event, while the unit is still Showing, so a load
        // asked for by the reward listener changes nothing.
        if (ending == Ending::Rewarded) reward();
        // Idle before the hidden event, so a listener can load the next ad right from it.
        u.state = UnitState::Idle;
        u.framesLeft = 0;
        Callback((prefix + "OnAdHiddenEvent").c_str(), {{"adUnit", adUnit}});
        events.OnAdHiddenEvent.Invoke(adUnit, InfoFor(adUnit, revenue));
        if (ending == Ending::RewardAfterClose) Schedule(settings.rewardAfterCloseFrames, reward);
    });
}

// Show sets Showing at once, so this reports an ad one frame before its displayed event. Banners
// never enter that state.
std::optional<MediationService::Showing> MediationService::ShowingFullScreen() const {
    for (const auto& [name, unit] : units)
        if (unit.state == UnitState::Showing) return Showing{unit.format, name, unit.framesLeft, unit.framesTotal};
    return std::nullopt;
}

}  // namespace simulated::ads
