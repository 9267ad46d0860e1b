/*
 * Passes ad requests on to one owned backend and adds two things of its own: a minimum wait
 * between interstitials and a banner analytics call. The null check on the backend comes first in
 * each forwarding method, so the object works with none. Completions handed to the backend are
 * wrapped, and the wrapper stamps the end time that the next interstitial request is measured
 * against. Update has to be called regularly, because the backend's timers advance through it.
 */
#include "services/ads/InternalAdvertisementManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "services/sdk/InternalAnalyticsManager.h"

namespace Corvane::Internal::Advertisement {

namespace {
constexpr const char* kNoConfiguration = "Advertisement configuration not present";
constexpr const char* kNoConfigurationShort = "Advertisement configuration no present";
}  // namespace

// A null backend is accepted and stands for the unconfigured state. The constants are kept by
// reference and analytics as a raw pointer, so both must outlive this object.
AdvertisementManager::AdvertisementManager(const GameInfos* configuration, const CorvaneCustomConstants& constants,
                                           Analytics::AnalyticsManager* analytics,
                                           std::unique_ptr<AdvertisementBase> backend, std::function<double()> clock)
    : AdvertisementBase(configuration),
      _advertisement(std::move(backend)),
      constants(constants),
      analytics(analytics),
      clock(std::move(clock)) {}

void AdvertisementManager::Initialize() {
    if (!_advertisement) {
        engine::Log::Error(kNoConfiguration);
        return;
    }
    _advertisement->Initialize();
}

bool AdvertisementManager::IsInterstitialAvailable() {
    if (!_advertisement) {
        engine::Log::Error(kNoConfiguration);
        return false;
    }
    return _advertisement->IsInterstitialAvailable();
}

bool AdvertisementManager::IsRewardedVideoAvailable() {
    // Polled every frame: without a backend the answer is always no, logged the first time.
    if (!_advertisement) {
        if (!missingLogged) engine::Log::Error(kNoConfiguration);
        missingLogged = true;
        return false;
    }
    return _advertisement->IsRewardedVideoAvailable();
}

void AdvertisementManager::ShowInterstitial(ShowCompletion onShown) {
    // Calling an empty std::function throws, so a missing completion becomes one that does
    // nothing.
    if (!onShown) onShown = [](bool) {};
    if (!_advertisement) {
        engine::Log::Error(kNoConfiguration);
        onShown(false);
        return;
    }
    // With a delay of 30 and the last ad ended at 100, a request at 120 is refused and one at 130
    // goes through. A refusal leaves the stamp alone, so repeated requests don't lengthen the
    // wait.
    if (_lastInterstitialShowed && clock() - *_lastInterstitialShowed < constants.InterstitialDelay) {
        onShown(false);
        return;
    }
    _advertisement->ShowInterstitial([this, onShown = std::move(onShown)](bool shown) {
        onShown(shown);
        _lastInterstitialShowed = clock();
    });
}

void AdvertisementManager::ShowRewardedVideo(ShowCompletion onRewardedFinished) {
    if (!onRewardedFinished) onRewardedFinished = [](bool) {};
    if (!_advertisement) {
        engine::Log::Error(kNoConfigurationShort);
        onRewardedFinished(false);
        return;
    }
    // Rewarded videos aren't held back by the delay, yet they write the same stamp, so one that
    // just ended postpones the next interstitial.
    _advertisement->ShowRewardedVideo([this, done = std::move(onRewardedFinished)](bool rewarded) {
        done(rewarded);
        _lastInterstitialShowed = clock();
    });
}

void AdvertisementManager::ShowBanner(std::function<void()> onShown) {
    if (!_advertisement) {
        engine::Log::Error(kNoConfiguration);
        // The continuation runs without a backend too, so a caller waiting on it can go on.
        if (onShown) onShown();
        return;
    }
    _advertisement->ShowBanner([this, onShown = std::move(onShown)] {
        if (analytics) analytics->BannerLoaded("", "", "", "");
        if (onShown) onShown();
    });
}

void AdvertisementManager::HideBanner(std::function<void()>) {
    if (_advertisement) _advertisement->HideBanner({});
}

void AdvertisementManager::ShowTestSuite() {
    if (!_advertisement) {
        engine::Log::Error(kNoConfigurationShort);
        return;
    }
    _advertisement->ShowTestSuite();
}

void AdvertisementManager::RefreshUserConsent(bool consent) {
    if (_advertisement) _advertisement->RefreshUserConsent(consent);
}

void AdvertisementManager::Update() {
    if (_advertisement) _advertisement->Update();
}

}  // namespace Corvane::Internal::Advertisement
