/*
 * Drives the mediation service through its events: permanent listeners keep ads loaded and report
 * revenue, while short-lived listeners follow a single show or a single banner wait. Initialize
 * registers the permanent ones and starts the service, and the first loads begin when the service
 * reports that it is ready. A show lives in the pending list until Finish removes it and runs its
 * completion. Failed loads and displays set a due time that Update later turns into a new load, so
 * retries and reward timeouts depend on Update being called.
 */
#include "services/ads/MediationBackend.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "services/sdk/InternalAnalyticsManager.h"

namespace Corvane::Internal::Advertisement {

using simulated::ads::AdInfo;
using simulated::ads::ErrorInfo;
using simulated::ads::MediationService;

// One show in flight: its completion and the listeners to remove when it completes.
struct MediationBackend::PendingShow {
    // Holds a callable for as long as the show is open. Finish empties it, and an empty one means
    // the show has already been completed.
    ShowCompletion done;
    std::vector<std::function<void()>> unsubscribe;
    std::optional<double> hiddenAt;  // rewarded: hidden, waiting for a late reward
};

namespace {

// Gives the shortest text that reads back as the same double, with a point whatever the locale:
// 0.0125 becomes "0.0125". That form fits easily in 32 characters.
std::string RevenueText(double revenue) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, revenue);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

// Subscribes and returns the function that undoes it. That function keeps a reference to the
// event, so the event must still exist when it runs.
template <class Event, class Handler>
std::function<void()> Listen(Event& event, Handler handler) {
    const engine::SubscriptionToken token = event.Subscribe(std::move(handler));
    return [&event, token] { event.Unsubscribe(token); };
}

}  // namespace

// The service pointer must not be null, since it is dereferenced here. The service member is
// declared before links, so the pointer is read before givenLinks is moved from.
MediationBackend::MediationBackend(const GameInfos& configuration, Links givenLinks)
    : AdvertisementBase(&configuration), service(*givenLinks.service), links(std::move(givenLinks)) {}

// The listeners capture this object, so the permanent, per-show and banner ones must all leave the
// service before it goes. The service therefore has to outlive the backend.
MediationBackend::~MediationBackend() {
    Dispose();
    for (const auto& show : pending)
        for (auto& off : show->unsubscribe) off();
    for (const auto& wait : bannerWaits)
        if (*wait) (*wait)();
}

// Runs then at the next firing of the event, once. The remover is known only after subscribing,
// but the listener needs it, so both share it through a pointer that is filled in afterwards.
void MediationBackend::WaitForBanner(MediationService::AdEvent& event, std::function<void()> then) {
    // Waits that have fired are left as empty entries; dropping them here keeps the list from
    // growing with each call.
    std::erase_if(bannerWaits, [](const auto& wait) { return !*wait; });
    auto off = std::make_shared<std::function<void()>>();
    *off = Listen(event, [off, then = std::move(then)](const std::string&, const AdInfo&) {
        if (!*off) return;
        // Emptying the shared remover first marks the wait as fired: a repeated event returns at
        // the check above, and the destructor skips the entry.
        std::function<void()> remove = std::exchange(*off, nullptr);
        remove();
        then();
    });
    bannerWaits.push_back(off);
}

// Clearing the list also lets Initialize register again, because it takes an empty list to mean
// that nothing is registered. Open shows and banner waits keep their listeners.
void MediationBackend::Dispose() {
    for (auto& off : permanent) off();
    permanent.clear();
}

// [SECTION] Start-up

void MediationBackend::Initialize() {
    if (!permanent.empty()) return;  // the listeners are there once
    permanent.push_back(Listen(service.OnSdkInitializedEvent,
                               [this](const simulated::ads::SdkConfiguration& c) { OnSDKInitialized(c); }));
    // Closing an interstitial starts loading the next one at once; a failure goes through the
    // backoff instead.
    permanent.push_back(
        Listen(service.Interstitial.OnAdHiddenEvent, [this](const std::string&, const AdInfo&) { FetchInterstitial(); }));
    permanent.push_back(Listen(service.Interstitial.OnAdDisplayFailedEvent,
                               [this](const std::string&, const ErrorInfo&, const AdInfo&) {
                                   RetryLater(interstitialRetry, "interstitial");
                               }));
    permanent.push_back(Listen(service.Interstitial.OnAdLoadFailedEvent, [this](const std::string&, const ErrorInfo&) {
        RetryLater(interstitialRetry, "interstitial");
    }));
    permanent.push_back(Listen(service.Rewarded.OnAdDisplayedEvent, [this](const std::string&, const AdInfo& info) {
        Report(&Analytics::AnalyticsManager::RewardVideoValidated, info);
    }));
    permanent.push_back(Listen(service.Rewarded.OnAdLoadFailedEvent, [this](const std::string&, const ErrorInfo&) {
        RetryLater(rewardedRetry, "rewarded video");
    }));
    permanent.push_back(Listen(service.Rewarded.OnAdDisplayFailedEvent,
                               [this](const std::string&, const ErrorInfo&, const AdInfo&) {
                                   RetryLater(rewardedRetry, "rewarded video");
                               }));
    permanent.push_back(Listen(service.Banner.OnAdLoadedEvent, [this](const std::string&, const AdInfo& info) {
        Report(&Analytics::AnalyticsManager::BannerLoaded, info);
    }));
    permanent.push_back(
        Listen(service.Rewarded.OnAdHiddenEvent, [this](const std::string&, const AdInfo&) { FetchRewardedVideo(); }));
    permanent.push_back(Listen(service.Banner.OnAdLoadFailedEvent, [](const std::string&, const ErrorInfo& error) {
        engine::Log::Error("Ads: the banner failed to load: " + error.message);
    }));
    permanent.push_back(Listen(service.Interstitial.OnAdDisplayedEvent, [this](const std::string&, const AdInfo& info) {
        Report(&Analytics::AnalyticsManager::InterstitialShowed, info);
    }));
    // A load that succeeds ends the backoff of its format.
    permanent.push_back(Listen(service.Interstitial.OnAdLoadedEvent,
                               [this](const std::string&, const AdInfo&) { interstitialRetry = {}; }));
    permanent.push_back(
        Listen(service.Rewarded.OnAdLoadedEvent, [this](const std::string&, const AdInfo&) { rewardedRetry = {}; }));

    // The key is set before the service starts, and the listeners above are already in place, so
    // the ready event can't be missed.
    service.SetSdkKey(SdkKey());
    service.InitializeSdk();
    // With no consent source linked, the service is told there is no consent.
    service.SetHasUserConsent(links.consent ? links.consent() : false);
}

// The country code is kept because later revenue reports send it. The first loads start here, not
// in Initialize, as they need a running service.
void MediationBackend::OnSDKInitialized(const simulated::ads::SdkConfiguration& configuration) {
    countryCode = configuration.countryCode;
    IsInitialized = true;
    service.CreateBanner(BannerId(), simulated::ads::BannerPosition::BottomCenter);
    FetchInterstitial();
    FetchRewardedVideo();
}

void MediationBackend::FetchInterstitial() {
    // Clearing the due time stops Update from loading again on the next frame. The failure count
    // stays, so another failure waits longer; a successful load resets it.
    interstitialRetry.dueAt.reset();
    service.LoadInterstitial(InterstitialId());
}

void MediationBackend::FetchRewardedVideo() {
    rewardedRetry.dueAt.reset();
    service.LoadRewardedAd(RewardedId());
}

// Sets a due time and leaves the loading to Update. Load and display failures of one format share
// a Retry, so they count towards the same backoff.
void MediationBackend::RetryLater(Retry& retry, const char* format) {
    if (retry.dueAt) return;  // one reload waiting is enough
    // The count before this failure sets the wait: 0 gives 1 s, 3 gives 8 s, 6 gives 64 s, and 7
    // would give 128 s but is cut to 64. Limiting the exponent to 16 keeps the power small however
    // long the failures go on.
    const double delay = std::min(kLongestRetrySeconds, kFirstRetrySeconds * std::ldexp(1.0, std::min(retry.failures, 16)));
    ++retry.failures;
    retry.dueAt = links.clock() + delay;
    // Logs the first failure and those at the longest wait; the steps from 2 to 32 s pass
    // silently.
    if (retry.failures == 1 || delay >= kLongestRetrySeconds)
        engine::Log::Info(std::string("Ads: the ") + format + " failed; next load in " +
                          std::to_string(static_cast<int>(delay)) + " s");
}

// The member pointer picks the analytics call, so the banner, interstitial and rewarded reports
// share one argument order: revenue, ad unit, country, network. All four are strings, so the
// compiler won't notice a swap.
void MediationBackend::Report(
    void (Analytics::AnalyticsManager::*send)(std::string, std::string, std::string, std::string),
    const AdInfo& info) {
    if (!links.analytics) return;
    (links.analytics->*send)(RevenueText(info.revenue), info.adUnitIdentifier, countryCode, info.networkName);
}

void MediationBackend::Update() {
    const double now = links.clock();
    if (interstitialRetry.dueAt && now >= *interstitialRetry.dueAt) FetchInterstitial();
    if (rewardedRetry.dueAt && now >= *rewardedRetry.dueAt) FetchRewardedVideo();
    // A reward that did not come within the grace after the video was hidden is not coming.
    for (std::size_t i = 0; i < pending.size();) {
        std::shared_ptr<PendingShow> show = pending[i];
        // For a video hidden at 10.0 with a grace of 1 s, a frame at 10.9 keeps waiting and one at
        // 11.0 completes it with false.
        if (show->hiddenAt && now - *show->hiddenAt >= kRewardGraceSeconds) {
            Finish(show, false);
            continue;  // Finish removed it
        }
        ++i;
    }
}

std::optional<double> MediationBackend::InterstitialRetryIn() const {
    if (!interstitialRetry.dueAt) return std::nullopt;
    // Can be zero or negative when the due time has passed but Update hasn't run yet.
    return *interstitialRetry.dueAt - links.clock();
}
std::optional<double> MediationBackend::RewardedRetryIn() const {
    if (!rewardedRetry.dueAt) return std::nullopt;
    return *rewardedRetry.dueAt - links.clock();
}

// [SECTION] Full-screen ads

void MediationBackend::Finish(const std::shared_ptr<PendingShow>& show, bool result) {
    if (!show->done) return;
    for (auto& off : show->unsubscribe) off();
    show->unsubscribe.clear();
    std::erase(pending, show);
    // The completion runs last, with listeners and list entry already gone, so a new show started
    // from inside it doesn't meet the old one.
    ShowCompletion done = std::exchange(show->done, nullptr);
    done(result);
}

bool MediationBackend::IsInterstitialAvailable() {
    return service.IsInterstitialReady(InterstitialId());
}

bool MediationBackend::IsRewardedVideoAvailable() {
    return service.IsRewardedAdReady(RewardedId());
}

void MediationBackend::ShowInterstitial(ShowCompletion onShown) {
    if (!service.IsInterstitialReady(InterstitialId())) {
        engine::Log::Info("Interstitial is not ready");
        if (onShown) onShown(false);
        return;
    }
    auto show = std::make_shared<PendingShow>();
    // A missing completion must become a no-op here, because Finish takes an empty one as already
    // completed and would leave the show in the list.
    show->done = onShown ? std::move(onShown) : [](bool) {};
    // Listeners hold the show weakly, so it can be freed once Finish has removed it.
    std::weak_ptr<PendingShow> weak = show;
    const std::string unit = InterstitialId();
    show->unsubscribe.push_back(Listen(service.Interstitial.OnAdDisplayFailedEvent,
                                       [this, weak, unit](const std::string& adUnit, const ErrorInfo&, const AdInfo&) {
                                           if (auto s = weak.lock(); s && adUnit == unit) Finish(s, false);
                                       }));
    show->unsubscribe.push_back(
        Listen(service.Interstitial.OnAdHiddenEvent, [this, weak, unit](const std::string& adUnit, const AdInfo&) {
            // For an interstitial, being hidden counts as success; for a rewarded video it merely
            // starts the grace.
            if (auto s = weak.lock(); s && adUnit == unit) Finish(s, true);
        }));
    // The list owns the show. Without this entry it would be freed on return and the listeners
    // would find nothing.
    pending.push_back(show);
    service.ShowInterstitial(unit);
}

void MediationBackend::ShowRewardedVideo(ShowCompletion rewardedFinished) {
    if (!service.IsRewardedAdReady(RewardedId())) {
        // The caller waits on this completion (an offer, a paused battle bonus): answer it.
        engine::Log::Info("Rewarded video is not ready");
        if (rewardedFinished) rewardedFinished(false);
        return;
    }
    auto show = std::make_shared<PendingShow>();
    show->done = rewardedFinished ? std::move(rewardedFinished) : [](bool) {};
    std::weak_ptr<PendingShow> weak = show;
    const std::string unit = RewardedId();
    // A reward that arrives before the video is hidden completes the show at once; one that
    // arrives afterwards still counts until Update ends the grace.
    show->unsubscribe.push_back(Listen(service.Rewarded.OnAdReceivedRewardEvent,
                                       [this, weak, unit](const std::string& adUnit, const AdInfo&) {
                                           if (auto s = weak.lock(); s && adUnit == unit) Finish(s, true);
                                       }));
    show->unsubscribe.push_back(Listen(service.Rewarded.OnAdHiddenEvent,
                                       [this, weak, unit](const std::string& adUnit, const AdInfo&) {
                                           // The first hide sets the time, so a repeated event
                                           // can't extend the grace.
                                           if (auto s = weak.lock(); s && adUnit == unit && !s->hiddenAt)
                                               s->hiddenAt = links.clock();
                                       }));
    show->unsubscribe.push_back(
        Listen(service.Rewarded.OnAdDisplayFailedEvent,
               [this, weak, unit](const std::string& adUnit, const ErrorInfo& error, const AdInfo&) {
                   if (auto s = weak.lock(); s && adUnit == unit) {
                       engine::Log::Error("Ads: the rewarded video failed to display: " + error.message);
                       Finish(s, false);
                   }
               }));
    pending.push_back(show);
    service.ShowRewardedAd(unit);
}

// [SECTION] Banner, consent, test suite

void MediationBackend::ShowBanner(std::function<void()> onShown) {
    service.ShowBanner(BannerId());
    // Runs at the request itself, without waiting for a banner to load.
    if (links.bannerRequested) links.bannerRequested();
    if (onShown) WaitForBanner(service.Banner.OnAdExpandedEvent, std::move(onShown));
}

void MediationBackend::HideBanner(std::function<void()>) {
    service.HideBanner(BannerId());
}

void MediationBackend::ShowTestSuite() {
    service.ShowMediationDebugger();
}

// The new consent is set before the banner is created and the ads are fetched, so these requests
// come after it. The fetches also cancel any waiting retry.
void MediationBackend::RefreshUserConsent(bool consent) {
    service.SetHasUserConsent(consent);
    service.CreateBanner(BannerId(), simulated::ads::BannerPosition::BottomCenter);
    FetchInterstitial();
    FetchRewardedVideo();
    // The empty callback keeps ShowBanner from queuing a further wait.
    WaitForBanner(service.Banner.OnAdLoadedEvent, [this] { ShowBanner({}); });
}

}  // namespace Corvane::Internal::Advertisement
