#pragma once
// A generic ad layer for scenes that have no ad controller of their own: it polls the SDK once a
// second for the banner, interstitial and rewarded states and raises events when they change,
// spaces its own interstitials by wall-clock time, can hold the game behind a loading backdrop
// while an ad plays, and tells the safe areas how tall the banner is once it shows. The game's
// own ad flow stays with Monetizer; the game scene places this one only to watch the states
// (its banner request at start is off there).
//
// One instance: a later copy destroys its own object. Kept across loads. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace CorvaneTools::NimboAds {

// The backdrop shown while an ad plays; its close button gives up on the ad for the caller.
class LoadingAdsBackground : public engine::Component {
public:
    std::function<void()> callback;

    void Activate(std::function<void()> onClose);
    void Deactivate();
    void ButtonClose();
};

class AdsManager : public engine::Component {
public:
    static AdsManager* Instance();

    bool showBannerAtStart = true;
    bool sendEvent = true;  // not read
    bool isBannerDisplayed = false;
    bool bIsBannerDisplayed = false;
    engine::Event<> OnBannerDisplayed;
    engine::Event<> OnBannerNotDisplayed;
    bool isInterstitialAvailable = false;
    bool bIsInterstitialAvailable = false;
    engine::Event<> OnInterstitialAvailable;
    engine::Event<> OnInterstitialNotAvailable;
    bool isRewardedVideoAvailable = false;
    bool bIsRewardedVideoAvailable = false;
    engine::Event<> OnRewardedVideoAvailable;
    engine::Event<> OnRewardedVideoNotAvailable;
    std::int32_t showAdsEvery = 30;  // wall-clock seconds between two interstitials of this layer
    std::int64_t lastAdsAt = 0;      // Unix seconds of the last ad's end (or of the first frame)
    int interstitialNumber = 0;
    int rewardedNumber = 0;
    engine::Ref<LoadingAdsBackground> loadingAdsBackground;

    // The current time as Unix seconds; tests put their own clock in.
    static std::int64_t AdsTime();
    static void SetClock(std::function<std::int64_t()> clock);

    void UpdateStates();
    void ShowBanner();
    void HideBanner();
    engine::Routine DelayBannerShow();
    void ShowInterstitial(std::function<void(bool)> callback);
    void ShowInterstitial(bool force, std::function<void(bool)> callback);
    void ShowRewardedVideo(std::function<void(bool)> callback);
    static void FreezeGame(bool freeze);
    bool IsBannerDisplayed() const { return isBannerDisplayed; }
    bool IsInterstitialAvailable() const { return isInterstitialAvailable; }
    bool IsRewardedVideoAvailable() const { return isRewardedVideoAvailable; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::Routine Poll();
    // Shows a full-screen ad with the caller's callback run once, by the ad's end or the backdrop.
    void ShowFullScreen(bool interstitial, std::function<void(bool)> callback);
};

}  // namespace CorvaneTools::NimboAds
