#pragma once
// A stand-in for an ad mediation network: seeded, driven by frames (Advance once a frame), so a
// headless run with the same seed makes the same calls and gets the same answers. It behaves
// like a real client library: results arrive later, never inside the call that asked for
// them; loads take a latency and may find no fill; a display may fail; a rewarded video may be
// closed early or report its reward after it is hidden; each impression carries its revenue.
// Every call and callback goes to the journal (a ready test only when its answer changes).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "engine/data/Json.h"
#include "simulated/ads/AdsJournal.h"

namespace simulated::ads {

enum class Scenario { Fill = 0, NoFill = 1, Flaky = 2 };
const char* ScenarioName(Scenario scenario);
bool ParseScenario(std::string_view text, Scenario& out);

enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2 };
enum class BannerPosition { BottomCenter = 0, TopCenter = 1 };

struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    double revenue = 0.0;  // of this impression, in dollars; 0 until displayed
};
struct ErrorInfo {
    int code = 0;
    std::string message;
};
struct SdkConfiguration {
    std::string countryCode;
};

struct ServiceSettings {
    Scenario scenario = Scenario::Fill;
    std::uint64_t seed = 1;
    int initFrames = 20;                // InitializeSdk to the ready notification
    int loadFramesMin = 30;             // a load's latency, frames (both ends included)
    int loadFramesMax = 90;
    int fullScreenFramesMin = 240;      // how long a full-screen ad plays, frames
    int fullScreenFramesMax = 420;
    int rewardAfterCloseFrames = 20;    // a late reward's lag behind the hidden notification
    int bannerRefreshFrames = 600;      // the network retries a failed banner by itself
    double fillRate = 1.0;              // 0..1, chance that a load finds an ad
    double loadErrorRate = 0.0;         // 0..1, chance that a load fails for another reason
    double displayFailRate = 0.0;       // 0..1
    double earlyCloseRate = 0.0;        // 0..1, rewarded closed before the reward
    double rewardAfterCloseRate = 0.0;  // 0..1, reward reported after the hidden notification

    static ServiceSettings For(Scenario scenario, std::uint64_t seed);
};

class MediationService {
public:
    using AdEvent = engine::Event<const std::string&, const AdInfo&>;
    using ErrorEvent = engine::Event<const std::string&, const ErrorInfo&>;
    using DisplayFailedEvent = engine::Event<const std::string&, const ErrorInfo&, const AdInfo&>;

    struct FullScreenEvents {
        AdEvent OnAdLoadedEvent;
        ErrorEvent OnAdLoadFailedEvent;
        AdEvent OnAdDisplayedEvent;
        DisplayFailedEvent OnAdDisplayFailedEvent;
        AdEvent OnAdHiddenEvent;
        AdEvent OnAdReceivedRewardEvent;  // rewarded only
    };
    struct BannerEvents {
        AdEvent OnAdLoadedEvent;
        ErrorEvent OnAdLoadFailedEvent;
        AdEvent OnAdExpandedEvent;
    };

    // What the screen shows now, for the placeholder view.
    struct Showing {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnit;
        int framesLeft = 0;
        int framesTotal = 0;
    };

    explicit MediationService(ServiceSettings settings = {}, AdsJournal* journal = nullptr);

    // The process's network: the program configures it from the command line before start-up.
    static MediationService& Default();
    // Starts over with these settings and journal (the journal must outlive the service's use).
    void Configure(ServiceSettings settings, AdsJournal* journal);
    const ServiceSettings& Settings() const { return settings; }
    // The rates and latencies are read at each call, so a test may change them mid-run.
    ServiceSettings& Tuning() { return settings; }

    engine::Event<const SdkConfiguration&> OnSdkInitializedEvent;
    FullScreenEvents Interstitial;
    FullScreenEvents Rewarded;
    BannerEvents Banner;

    // One frame: delivers what has come due, in the order it was scheduled.
    void Advance();
    std::int64_t Tick() const { return tick; }

    // The client library's calls.
    void SetSdkKey(const std::string& key);  // the key itself is never journalled
    void InitializeSdk();
    bool IsInitialized() const { return initialized; }
    void SetHasUserConsent(bool consent);
    void CreateBanner(const std::string& adUnit, BannerPosition position);
    void ShowBanner(const std::string& adUnit);
    void HideBanner(const std::string& adUnit);
    void LoadInterstitial(const std::string& adUnit);
    bool IsInterstitialReady(const std::string& adUnit);
    void ShowInterstitial(const std::string& adUnit);
    void LoadRewardedAd(const std::string& adUnit);
    bool IsRewardedAdReady(const std::string& adUnit);
    void ShowRewardedAd(const std::string& adUnit);
    // The network's test screen: there is none here, so one line says so.
    void ShowMediationDebugger();

    std::optional<Showing> ShowingFullScreen() const;
    bool BannerVisible() const;  // shown and loaded
    int ImpressionCount() const { return impressions; }

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
        std::uint64_t generation = 0;  // bumped by every load and show, so stale steps drop
        std::optional<bool> lastReadyAnswer;
        long long readyTestsSinceJournal = 0;
        bool visible = false;  // banner
        int framesLeft = 0;
        int framesTotal = 0;
    };

    void Note(const char* kind, const char* name, engine::Json fields = engine::Json::object());
    void Call(const char* name, engine::Json fields = engine::Json::object()) { Note("call", name, std::move(fields)); }
    void Callback(const char* name, engine::Json fields = engine::Json::object()) {
        Note("callback", name, std::move(fields));
    }
    void Schedule(int frames, std::function<void()> step);
    double NextUnit();  // [0, 1)
    int FramesBetween(int min, int max);
    Unit& UnitFor(const std::string& adUnit, AdFormat format);
    FullScreenEvents& EventsFor(AdFormat format) { return format == AdFormat::Rewarded ? Rewarded : Interstitial; }
    void Load(const std::string& adUnit, AdFormat format, const char* callName);
    bool IsReady(const std::string& adUnit, AdFormat format, const char* callName);
    void Show(const std::string& adUnit, AdFormat format, const char* callName);
    void LoadBanner(const std::string& adUnit);
    AdInfo InfoFor(const std::string& adUnit, double revenue = 0.0) const;
    static const char* FormatName(AdFormat format);

    ServiceSettings settings;
    AdsJournal* journal = nullptr;
    std::uint64_t rng = 0;
    std::int64_t tick = 0;
    std::uint64_t sequence = 0;
    std::uint64_t scheduled = 0;
    bool initialized = false;
    bool initializing = false;
    int impressions = 0;
    std::map<std::string, Unit, std::less<>> units;
    std::map<std::pair<std::int64_t, std::uint64_t>, std::function<void()>> queue;
};

}  // namespace simulated::ads
