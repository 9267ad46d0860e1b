/*
 * Checks the game's own conditions for an ad, passes the request to the SDK facade and turns the
 * answer into events, analytics and caller callbacks. A full-screen request announces its start
 * before the facade is called, and its close handler announces the end before the caller's
 * continuation runs. A completed interstitial or rewarded video restarts one shared game-time
 * timer, which is tested for interstitials. Rewarded requests rely on an availability flag
 * refreshed by the frame poll, so without the poll they would stay refused.
 */
#include "services/ads/Monetizer.h"

#include <cstdio>
#include <utility>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "services/analytics/LevelAnalytics.h"
#include "services/sdk/CorvaneSDK.h"

using Corvane::NimboSDK::CorvaneSDK;

// The argument only selects the overload; its value isn't used. The table is static, so the
// returned span stays valid. A new enumerator needs a row here and a larger array size.
std::span<const engine::EnumName<Monetizer::RewardVideoType>> EnumNames(Monetizer::RewardVideoType) {
    using T = Monetizer::RewardVideoType;
    static constexpr std::array<engine::EnumName<T>, 12> names{{
        {T::Retry, "Retry"},
        {T::RerollSkillBonus, "RerollSkillBonus"},
        {T::UnlockAdditionalSkill, "UnlockAdditionalSkill"},
        {T::MoreMoneyForBossReward, "MoreMoneyForBossReward"},
        {T::EndLevelMoneyMultiplier, "EndLevelMoneyMultiplier"},
        {T::ArsenalUpgrade, "ArsenalUpgrade"},
        {T::OfflineEarning, "OfflineEarning"},
        {T::Treasury, "Treasury"},
        {T::UnlockWeapon, "UnlockWeapon"},
        {T::StartMoneyMultiplier, "StartMoneyMultiplier"},
        {T::BattleBonus, "BattleBonus"},
        {T::Gift, "Gift"},
    }};
    return names;
}

namespace {

// Takes the listeners, clears the event, then runs them: a listener that asks for the next
// interstitial subscribes to a clean event.
void RunInterstitialEnd(bool shown) {
    engine::Event<bool> listeners = Monetizer::AtInterstitialEnd();
    Monetizer::AtInterstitialEnd().Clear();
    listeners.Invoke(shown);
}

// Fifteen significant digits hide binary rounding: 12.5 prints as "12.5", and 0.1 + 0.2 as "0.3".
std::string DoubleText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

}  // namespace

engine::Event<bool>& Monetizer::AtInterstitialEnd() {
    static engine::Event<bool> event;
    return event;
}

// [SECTION] Banner

void Monetizer::ShowBanner() {
    Monetizer* self = Instance();
    if (!self || !self->showBanner) return;
    Corvane::NimboSDK::AdvertisementFacade* ads = CorvaneSDK::Advertisement();
    if (!ads) return;
    // The facade may answer after this instance is gone, so the callback looks it up again through
    // the ref instead of keeping the raw pointer.
    engine::Ref<Monetizer> ref = self;
    ads->ShowBanner([ref] {
        if (Monetizer* m = ref.Get()) m->BannerShown();
    });
}

void Monetizer::HideBanner() {
    if (Corvane::NimboSDK::AdvertisementFacade* ads = CorvaneSDK::Advertisement()) ads->HideBanner();
    LevelAnalytics::SendBannerEvent(AdsStatus::Hide);
}

void Monetizer::BannerShown() {
    LevelAnalytics::SendBannerEvent(AdsStatus::Show);
}

// [SECTION] Interstitial

bool Monetizer::IsInterstitialAvailable() {
    Corvane::NimboSDK::AdvertisementFacade* ads = CorvaneSDK::Advertisement();
    return ads && ads->IsInterstitialAvailable();
}

// Tests the instance, then the spacing, then availability. A request refused by one of these runs
// the listeners with false and sends no start or end event.
void Monetizer::PlayInterstitial() {
    Monetizer* self = Instance();
    if (!self) {
        RunInterstitialEnd(false);
        return;
    }
    if (!self->IsMinAdTimeElapsed()) {
        engine::Log::Info("too soon to show interstitial, time since last ad = " +
                          DoubleText(self->timeSinceLastAdShown()));
        RunInterstitialEnd(false);
        return;
    }
    Corvane::NimboSDK::AdvertisementFacade* ads = CorvaneSDK::Advertisement();
    if (!ads || !ads->IsInterstitialAvailable()) {
        engine::Log::Info("interstitial is not available");
        RunInterstitialEnd(false);
        return;
    }
    // Start and Show go out before the request, so a refusal that answers at once still
    // reads Show, then Canceled.
    self->ShowFullScreenAds();
    LevelAnalytics::SendInterstitialEvent(AdsStatus::Show);
    engine::Ref<Monetizer> ref = self;
    ads->ShowInterstitial([ref](bool success) {
        // If the instance has gone by now, the waiting listeners still get their answer, but no
        // end event or analytics go out.
        if (Monetizer* m = ref.Get())
            m->InterstitialClosed(success);
        else
            RunInterstitialEnd(false);
    });
}

// The listeners run last, when the timer is already updated, so another interstitial requested
// from inside them is normally refused as too soon. A failed ad leaves the timer as it was.
void Monetizer::InterstitialClosed(bool success) {
    CloseFullScreenAds();
    if (success) {
        lastAdShowTime = engine::Time::GameTime();
        ++completedInterstitials;
        LevelAnalytics::SendInterstitialEvent(AdsStatus::Completed);
    } else {
        LevelAnalytics::SendInterstitialEvent(AdsStatus::Canceled);
    }
    RunInterstitialEnd(success);
}

// [SECTION] Rewarded video

bool Monetizer::IsRewardedVideoAvailable() {
    Corvane::NimboSDK::AdvertisementFacade* ads = CorvaneSDK::Advertisement();
    return ads && ads->IsRewardedVideoAvailable();
}

// Looks for an existing instance instead of calling Instance, so that asking doesn't create one.
// It reads the polled flag, not the live answer.
bool Monetizer::CanPlayRewardedVideo() {
    const Monetizer* self = engine::FindFirst<Monetizer>();
    return self && CorvaneSDK::Advertisement() && self->rewardedAvailable && !self->rewardedPending;
}

bool Monetizer::PlayRewardedVideo(RewardVideoType type, std::function<void()> atVideoConsumptionEnd) {
    return PlayRewardedVideo(type, std::move(atVideoConsumptionEnd), nullptr);
}

bool Monetizer::PlayRewardedVideo(RewardVideoType type, std::function<void()> atVideoConsumptionEnd,
                                  std::function<void()> atVideoCanceled) {
    Monetizer* self = Instance();
    Corvane::NimboSDK::AdvertisementFacade* ads = CorvaneSDK::Advertisement();
    // The flag dates from the last poll. If the video has been lost since, the request is still
    // accepted and then closes as canceled.
    if (!self || !ads || !self->rewardedAvailable) {
        engine::Log::Error("the rv was not available, you should check before letting player click on it");
        return false;
    }
    // A second request while a video plays would take the first one's reward away.
    if (self->rewardedPending) {
        engine::Log::Error("a rewarded video is already playing; the request for " +
                           std::string(engine::EnumText(type)) + " is refused");
        return false;
    }
    self->lastRvType = type;
    self->onRewardedVideoShown = std::move(atVideoConsumptionEnd);
    self->onRewardedVideoCanceled = std::move(atVideoCanceled);
    // Must be set before the start event and the facade call: a listener asking for another video
    // is then refused, and an answer given inside the call isn't dropped by RewardedVideoClosed.
    self->rewardedPending = true;
    self->ShowFullScreenAds();
    LevelAnalytics::SendRewardedVideoEvent(type, AdsStatus::Click);
    engine::Ref<Monetizer> ref = self;
    ads->ShowRewardedVideo([ref](bool success) {
        if (Monetizer* m = ref.Get()) m->RewardedVideoClosed(success);
    });
    // True means accepted, not shown; the cancel action may already have run by this point.
    return true;
}

void Monetizer::RewardedVideoClosed(bool success) {
    if (!rewardedPending) return;  // each accepted request closes once
    rewardedPending = false;
    CloseFullScreenAds();
    // Both actions are taken out before either runs, so no spent action stays behind in the
    // fields.
    std::function<void()> shown = std::exchange(onRewardedVideoShown, nullptr);
    std::function<void()> canceled = std::exchange(onRewardedVideoCanceled, nullptr);
    if (success) {
        // Rewarded videos don't wait for the spacing themselves, but a completed one delays the
        // next interstitial.
        lastAdShowTime = engine::Time::GameTime();
        ++completedRewardedVideos;
        if (shown) shown();
        LevelAnalytics::SendRewardedVideoEvent(lastRvType, AdsStatus::Completed);
    } else {
        LevelAnalytics::SendRewardedVideoEvent(lastRvType, AdsStatus::Canceled);
        if (canceled) canceled();
    }
}

// Announces changes only. Listeners should use the value they are passed, because the field still
// holds the old one while they run.
void Monetizer::PollRewardedAvailability() {
    const bool available = IsRewardedVideoAvailable();
    if (available == rewardedAvailable) return;
    OnRewardedVideoAvailabilityChange.Invoke(available);
    rewardedAvailable = available;
}

// [SECTION] Game-time spacing

double Monetizer::timeSinceLastAdShown() const {
    return engine::Time::GameTime() - lastAdShowTime;
}

bool Monetizer::IsMinAdTimeElapsed() const {
    // With the default 30 s and the last ad at 100, 129.9 is too soon and 130 is allowed. The last
    // ad time starts at 0, so a request at game time 20 is refused even if no ad has been shown.
    return timeSinceLastAdShown() >= static_cast<double>(minTimeBetweenAds);
}

// Restarts the spacing without an ad; the completion counters don't change.
void Monetizer::ResetAdTimer() {
    lastAdShowTime = engine::Time::GameTime();
}

void Monetizer::ShowFullScreenAds() {
    OnFullScreenAdStart.Invoke();
}

void Monetizer::CloseFullScreenAds() {
    OnFullScreenAdEnd.Invoke();
}
