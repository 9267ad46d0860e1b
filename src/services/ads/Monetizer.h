#pragma once
// The game's one ad controller: every banner, interstitial and rewarded video goes through it,
// never straight to the SDK. On top of the SDK it adds a game-time spacing of full-screen ads,
// the rewarded-video availability polled every frame and announced when it changes, one pending
// completion and cancel action per rewarded request, and the game's ad analytics events.
//
// One instance (kept across loads; made on demand with showBanner false when the scene has
// none). The operations are static so callers need not hold it; with no instance they answer
// as if no ad were there, and a continuation still runs.
//
// Every request completes once: AtInterstitialEnd runs once per PlayInterstitial, shown or not;
// an accepted rewarded request runs exactly one of its completion and cancel actions.
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "engine/core/Event.h"
#include "engine/data/Fields.h"
#include "foundation/core/singletons/Singleton.h"

class Monetizer : public CorvaneTools::Core::DesignPatterns::Singleton<Monetizer> {
public:
    static constexpr const char* kFullTypeName = "Monetizer";

    // The placement of a rewarded video; its name is the analytics placement.
    enum class RewardVideoType : std::int32_t {
        Retry = 0,
        RerollSkillBonus = 1,
        UnlockAdditionalSkill = 2,
        MoreMoneyForBossReward = 3,
        EndLevelMoneyMultiplier = 4,
        ArsenalUpgrade = 5,
        OfflineEarning = 6,
        Treasury = 7,
        UnlockWeapon = 8,
        StartMoneyMultiplier = 9,
        BattleBonus = 10,
        Gift = 11,
    };

    // Class-wide, overwritten by remote configuration ("minAdTime", "minInterLvl").
    static inline float minTimeBetweenAds = 30.0f;     // seconds of game time since the last completed full-screen ad
    static inline int minLevelToPlayInterstitial = 3;  // first cumulated level index with a level-start interstitial

    bool showBanner = false;      // banner requests pass only when true (authored on the scene's instance)
    double lastAdShowTime = 0.0;  // game time when the last full-screen ad completed
    engine::Event<> OnFullScreenAdStart;
    engine::Event<> OnFullScreenAdEnd;
    engine::Event<bool> OnRewardedVideoAvailabilityChange;
    std::function<void()> onRewardedVideoShown;
    bool rewardedAvailable = false;
    std::function<void()> onRewardedVideoCanceled;
    RewardVideoType lastRvType = RewardVideoType::Retry;
    bool rewardedPending = false;  // from an accepted request to its close
    // Full-screen ads that completed in this run (the bot's summary).
    int completedInterstitials = 0;
    int completedRewardedVideos = 0;

    // The continuation of PlayInterstitial's caller: run once and cleared when the request ends,
    // with whether an ad was shown. Static so a caller may subscribe before the instance exists.
    static engine::Event<bool>& AtInterstitialEnd();

    static void ShowBanner();
    static void HideBanner();
    static bool IsInterstitialAvailable();
    static void PlayInterstitial();
    static bool IsRewardedVideoAvailable();  // the SDK's live answer, not the cached flag
    // What PlayRewardedVideo checks before it accepts: offers test this before changing anything.
    static bool CanPlayRewardedVideo();
    // Answers whether the request was accepted: false (with an error line, nothing called back)
    // while no video is ready or another rewarded request is still open.
    static bool PlayRewardedVideo(RewardVideoType type, std::function<void()> atVideoConsumptionEnd,
                                  std::function<void()> atVideoCanceled);
    static bool PlayRewardedVideo(RewardVideoType type, std::function<void()> atVideoConsumptionEnd);

    void BannerShown();
    void InterstitialClosed(bool success);
    void RewardedVideoClosed(bool success);
    double timeSinceLastAdShown() const;
    bool IsMinAdTimeElapsed() const;
    void ResetAdTimer();
    void ShowFullScreenAds();
    void CloseFullScreenAds();

    // The availability poll of one frame (OnFrame calls it).
    void PollRewardedAvailability();

protected:
    void OnFrame() override { PollRewardedAvailability(); }
};

std::span<const engine::EnumName<Monetizer::RewardVideoType>> EnumNames(Monetizer::RewardVideoType);
