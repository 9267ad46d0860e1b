/*
 * Watches ad availability and runs full-screen ads for callers that want a single yes or no
 * answer. A once-a-second routine compares the SDK's answers with stored flags and raises events
 * on a change; the show calls trust those flags and do not ask the SDK again. Interstitials and
 * rewarded videos share one path, which joins the ad's result, the backdrop's close button and the
 * game's time scale. The end of either kind of ad restarts the wait before the next unforced
 * interstitial.
 */
#include "services/ads/AdsManager.h"

#include <chrono>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "presentation/menus/SafeArea.h"
#include "services/sdk/CorvaneInternal.h"
#include "services/sdk/CorvaneSDK.h"

namespace CorvaneTools::NimboAds {
namespace {

using Corvane::NimboSDK::CorvaneSDK;

engine::Ref<AdsManager> theInstance;

// A function-local static is built on first use, so the clock can be set from other static
// initialisers.
std::function<std::int64_t()>& Clock() {
    static std::function<std::int64_t()> clock;
    return clock;
}

}  // namespace

// [SECTION] Backdrop

void LoadingAdsBackground::Activate(std::function<void()> onClose) {
    Host().SetActive(true);
    callback = std::move(onClose);
}

void LoadingAdsBackground::Deactivate() {
    Host().SetActive(false);
    callback = nullptr;
}

// Runs a copy, because the callback may clear or replace the member while it is running.
void LoadingAdsBackground::ButtonClose() {
    if (std::function<void()> run = callback) run();
    Deactivate();
}

// [SECTION] Manager

AdsManager* AdsManager::Instance() {
    return theInstance.Get();
}

std::int64_t AdsManager::AdsTime() {
    // An empty function passed to SetClock brings the system clock back.
    if (Clock()) return Clock()();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void AdsManager::SetClock(std::function<std::int64_t()> clock) {
    Clock() = std::move(clock);
}

void AdsManager::OnCreated() {
    if (theInstance.Get() && theInstance.Get() != this) {
        engine::Destroy(Host());
        return;
    }
    theInstance = this;
    engine::KeepAcrossLoads(Host());
}

void AdsManager::OnDestroyed() {
    // Only the registered instance clears the reference; a duplicate being destroyed must leave
    // the first one in place.
    if (theInstance.Get() == this) theInstance.Reset();
}

void AdsManager::OnFirstFrame() {
    if (theInstance.Get() != this) return;  // a copy on its way out
    // Counts start-up as an ad, so the first unforced interstitial also has to wait out
    // showAdsEvery.
    lastAdsAt = AdsTime();
    if (showBannerAtStart) ShowBanner();
    StartRoutine(Poll());
}

engine::Routine AdsManager::Poll() {
    for (;;) {
        UpdateStates();
        co_await engine::WaitSeconds{1.0};
    }
}

void AdsManager::UpdateStates() {
    // Before the ad layer is up every state reads false, as the watcher starts.
    auto* ads = CorvaneSDK::Advertisement();
    if (!ads || !Corvane::Internal::CorvaneInternal::Advertisement().IsSdkInitialized()) return;
    const bool banner = ads->BannerDisplayed();
    if (banner != isBannerDisplayed) {
        // Both flags are stored before the event, so listeners that query the manager see the new
        // state.
        isBannerDisplayed = bIsBannerDisplayed = banner;
        if (banner) {
            OnBannerDisplayed.Invoke();
            CorvaneTools::Menus::Utils::SafeArea::AdsHeightChanged(
                static_cast<float>(Corvane::Internal::CorvaneInternal::ConfigurationConstants().BannerHeight));
        } else {
            OnBannerNotDisplayed.Invoke();
        }
    }
    const bool interstitial = ads->IsInterstitialAvailable();
    if (interstitial != isInterstitialAvailable) {
        isInterstitialAvailable = bIsInterstitialAvailable = interstitial;
        (interstitial ? OnInterstitialAvailable : OnInterstitialNotAvailable).Invoke();
    }
    const bool rewarded = ads->IsRewardedVideoAvailable();
    if (rewarded != isRewardedVideoAvailable) {
        isRewardedVideoAvailable = bIsRewardedVideoAvailable = rewarded;
        (rewarded ? OnRewardedVideoAvailable : OnRewardedVideoNotAvailable).Invoke();
    }
}

void AdsManager::ShowBanner() {
    // The flag is as old as the last poll, so it can lag behind the SDK by about a second.
    if (isBannerDisplayed) return;
    if (auto* ads = CorvaneSDK::Advertisement()) ads->ShowBanner(nullptr);
}

void AdsManager::HideBanner() {
    if (!isBannerDisplayed) return;
    if (auto* ads = CorvaneSDK::Advertisement()) ads->HideBanner();
}

engine::Routine AdsManager::DelayBannerShow() {
    co_await engine::WaitSeconds{10.0};
    // ShowBanner checks the flag after the wait, so a banner noticed in the meantime is not
    // requested again.
    ShowBanner();
}

void AdsManager::ShowInterstitial(std::function<void(bool)> callback) {
    ShowInterstitial(false, std::move(callback));
}

void AdsManager::ShowInterstitial(bool force, std::function<void(bool)> callback) {
    // The comparison is strict: with lastAdsAt 100 and a spacing of 30, time 130 is refused and
    // 131 passes. `force` skips the spacing but not the availability check.
    if (!isInterstitialAvailable || (!force && !(lastAdsAt + showAdsEvery < AdsTime()))) {
        if (callback) callback(false);
        return;
    }
    ++interstitialNumber;
    ShowFullScreen(true, std::move(callback));
}

void AdsManager::ShowRewardedVideo(std::function<void(bool)> callback) {
    if (!isRewardedVideoAvailable) {
        if (callback) callback(false);
        return;
    }
    ++rewardedNumber;
    ShowFullScreen(false, std::move(callback));
}

void AdsManager::ShowFullScreen(bool interstitial, std::function<void(bool)> callback) {
    // One holder for the caller's callback: whichever of the backdrop and the ad's end comes
    // first takes it, the other finds it gone.
    struct Pending {
        std::function<void(bool)> callback;
        bool ended = false;
    };
    // Shared by the lambdas below, so it outlives this call for as long as either of them is held.
    auto pending = std::make_shared<Pending>(Pending{std::move(callback)});
    engine::Ref<AdsManager> self = this;
    // Holds a Ref to the manager, so if the manager is destroyed during the ad the caller still
    // gets an answer and time still runs again.
    auto done = [self, pending](bool result) {
        pending->ended = true;
        AdsManager* manager = self.Get();
        if (manager) manager->lastAdsAt = AdsTime();
        // The exchange empties the holder before the call, so a callback that leads back here
        // cannot run twice.
        if (std::function<void(bool)> run = std::exchange(pending->callback, nullptr)) run(result);
        if (manager)
            if (LoadingAdsBackground* backdrop = manager->loadingAdsBackground.Get()) backdrop->Deactivate();
        FreezeGame(false);
    };
    auto* ads = CorvaneSDK::Advertisement();
    if (!ads) {
        // Goes through `done` so that a missing ad layer also answers the caller with false.
        done(false);
        return;
    }
    if (interstitial)
        ads->ShowInterstitial(done);
    else
        ads->ShowRewardedVideo(done);
    // An ad that ended at once needs no backdrop, and must not leave the game frozen.
    if (pending->ended) return;
    if (LoadingAdsBackground* backdrop = loadingAdsBackground.Get()) {
        backdrop->Activate([pending] {
            // Closing answers false at once. The ad's real result, when it arrives, finds no
            // callback but still updates lastAdsAt and the time scale.
            if (std::function<void(bool)> run = std::exchange(pending->callback, nullptr)) run(false);
        });
        FreezeGame(true);
    }
}

void AdsManager::FreezeGame(bool freeze) {
    // Unfreezing sets the scale to 1, not to whatever it was before the freeze.
    engine::Time::SetTimeScale(freeze ? 0.0f : 1.0f);
}

}  // namespace CorvaneTools::NimboAds
