#pragma once
// The one place the game reports play, economy, ad and performance events from. The mask picks
// the destinations: the SDK facade (progression calls and ":"-joined custom events) and the
// event builder (named events with typed parameters); with both, the SDK form goes first.
// A component of the game scene; the static entry points reach the live one (made on demand),
// so money and ad events from anywhere are reported. Level events need the level progression
// (the game state); without it they log and are skipped.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "flow/saves/PlayerSave.h"
#include "foundation/core/singletons/Singleton.h"
#include "meta/databases/GameEnums.h"
#include "services/ads/Monetizer.h"
#include "services/analytics/Emberlink.h"
#include "services/analytics/LevelDataReport.h"

class LevelController;
struct BonusChoiceReport;
class LevelProgression;
namespace Corvane::NimboSDK::Analytics {
class ILevel;
}

// Times a level: from the player's first touch to the level's end, on game time.
class LevelAnalyser : public engine::Component {
public:
    engine::Ref<LevelController> levelController;
    void StartTimer();
    void StopTimer();
    float GetLevelDuration();
    int GetLevelScore() const { return 0; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float _startTime = 0.0f, _stopTime = 0.0f;
    engine::SubscriptionToken startToken = 0, stopToken = 0;
};

class LevelAnalytics : public CorvaneTools::Core::DesignPatterns::Singleton<LevelAnalytics> {
public:
    static constexpr const char* kFullTypeName = "LevelAnalytics";
    // Of the game scene: a new level's component replaces the last one.
    static constexpr CorvaneTools::Core::DesignPatterns::SingletonAttribute kSingletonAttribute{
        CorvaneTools::Core::DesignPatterns::KeepAcrossLoadsMode::Disable,
        CorvaneTools::Core::DesignPatterns::MultipleInstanceMode::Replace,
        CorvaneTools::Core::DesignPatterns::AutoCreateMode::Enable,
        CorvaneTools::Core::DesignPatterns::DestroyMode::Component};
    enum AnalyticType : int { NimboSDK = 1, CustomEvents = 2 };
    static constexpr int mediumFpsTreshold = 30, criticalFpsTreshold = 15, maxArrayLength = 100;

    // Proposed and chosen bonus names of a choice.
    struct ChoiceLists {
        std::vector<std::string> proposed, chosen;
        static std::string Render(const std::vector<std::string>& names);  // "{a, b}"
    };

    int analyticsMask = NimboSDK | CustomEvents;
    engine::Ref<LevelController> levelController;
    engine::Ref<LevelAnalyser> analyser;
    std::shared_ptr<LevelProgression> gameState;
    Corvane::NimboSDK::Analytics::ILevel* CurrentAnalyticsLevel = nullptr;

    int maxFps = 0, minFps = 60;
    int underMediumFpsTresholdCount = 0, underCriticalFpsTresholdCount = 0;
    int CurrentAverageFps = 0;
    std::array<int, maxArrayLength> fpsArray{};
    int currentFpsArrayIndex = 0;
    int totalFpsArrayLoopCount = 0;

    // Level driver events (subscribed while enabled).
    void OnLevelStart();
    void OnLevelSuccess();
    void OnLevelFail();

    // The static entry points the game calls.
    static void SendBonusChoiceDetail(const ChoiceLists* report);
    static void SendBonusChoiceDetail(const BonusChoiceReport* report);
    static void SendRewardChoiceEvent(const ChoiceLists& report);
    static void SendWeaponSwitchEvent(WeaponType previous, bool duringCooldown, WeaponType current);
    // The weapon rack's form (weapon type values).
    static void SendWeaponSwitchEvent(int selected, int previous, bool previousInCooldown) {
        SendWeaponSwitchEvent(static_cast<WeaponType>(previous), previousInCooldown, static_cast<WeaponType>(selected));
    }
    static void SendLevelReport(const LevelDataReport& report);
    static void SendSoftCurrencyEvent(CorvaneTools::Emberlinks::Emberlink::EconomyStatus status, int value,
                                      int currentAvailable, PlayerSave::EconomyLocation location);
    static void SendBannerEvent(AdsStatus status);
    static void SendInterstitialEvent(AdsStatus status);
    static void SendRewardedVideoEvent(Monetizer::RewardVideoType type, AdsStatus status);
    static void SendRewardedNotAvailable();
    static void StartPerformanceLoop();
    static void StopPerformanceLoop();
    static void SendPerformanceReport();
    static void SendBannerAbTestEvent(bool useBanner);

    // The sampler's steps (tests drive them).
    void ResetFpsValues();
    void AddFpsSample(double unscaledFrameTime);
    void AddFpsToArray(int fps);
    void AddArrayAverage(int count);
    void StopSampling();

    // Tests see every event as it goes out: the SDK text (empty when none) and the built event.
    struct Sent {
        std::string sdkText;
        CorvaneTools::Emberlinks::Emberlink::EventData event;
    };
    static void SetObserverForTests(std::function<void(const Sent&)> observer);

    // Texts derived from the progression.
    static std::string FourDigits(int value);
    std::string CurrentCumulatedLevelIndex() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool Sdk() const { return (analyticsMask & NimboSDK) != 0; }
    bool Custom() const { return (analyticsMask & CustomEvents) != 0; }
    bool HasGameState(const char* event) const;
    void SdkCustom(const std::string& text);
    void SdkCustom(const std::string& text, float value);
    void Emit(CorvaneTools::Emberlinks::Emberlink::EventData event);
    void LevelEnd(bool success);
    void Ads(const std::string& sdkKind, CorvaneTools::Emberlinks::Emberlink::AdsTypes type, AdsStatus status,
             const std::string& location, const std::string& rewardName);
    void Choice(const char* event, const ChoiceLists& report, bool sdkForm);
    engine::Routine PerformanceLoopCheck();
    float LevelDuration();

    engine::RoutineHandle performanceLoop{};
    bool sampling = false;
    engine::SubscriptionToken tokens[3]{};
    engine::SubscriptionToken bonusChoiceToken{};
};
