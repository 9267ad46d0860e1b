/*
 * Drives the Monetizer over a simulated ad network and compares its events, log lines, callbacks
 * and spacing time. The fixture wires the rig into the SDK, hooks network and clock into the frame
 * loop, then creates the SDK object and the monetizer. A test steps frames until an ad is loaded,
 * makes a request and steps on until it has ended. Two clocks matter: the monetizer's spacing uses
 * game time and the SDK's uses the rig's clock, so the tests set them separately. The
 * interstitial-end event and the minimum spacing are static, so Stop has to restore them before
 * the next Start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "flow/level/LevelGates.h"
#include "services/ads/Monetizer.h"
#include "services/ads/RewardedDisplay.h"
#include "services/analytics/LevelAnalytics.h"
#include "services/promo/CorvanePromo.h"
#include "support/AnalyticsRecorder.h"
#include "services/sdk/CorvaneInternal.h"
#include "services/sdk/CorvaneSDK.h"
#include "support/AdsTestSupport.h"
#include "support/EngineFixture.h"

namespace {

using Corvane::Internal::CorvaneInternal;
using Corvane::NimboSDK::CorvaneSDK;
using simulated::ads::Scenario;
using simulated::ads::ServiceSettings;

// Leaves banner events out, so that the expected lists hold only what the full-screen requests
// caused, in the order sent.
std::vector<std::string> AdEventTexts() {
    std::vector<std::string> texts;
    for (const auto& e : analyticstest::SentAdEvents())
        if (e.kind != "Banner") texts.push_back(e.Text());
    return texts;
}

class MonetizerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        Start(ServiceSettings::For(Scenario::Fill, 1));
    }
    void TearDown() override {
        Stop();
        testsupport::EngineTest::TearDown();
    }

    // The SDK object and the monetizer, over a network advanced by the frame loop.
    void Start(ServiceSettings settings) {
        // Events recorded before this point would otherwise be counted as this run's.
        analyticstest::ClearSentEvents();
        // The rig has to exist before SetUp, which takes its parts, and before the hook, which
        // reads it through this in each frame.
        rig = std::make_unique<adstest::AdsRig>(settings);
        CorvaneInternal::SetUp(rig->Parts());
        engine::FrameLoop::AddHook(engine::FramePhase::Frame, "ads", [this] {
            rig->service.Advance();
            rig->now += 1.0 / 60.0;
        });
        engine::SceneObject::Create("CorvaneSDK").AddComponent<CorvaneSDK>();
        monetizer = &engine::SceneObject::Create("Monetizer").AddComponent<Monetizer>();
        monetizer->showBanner = true;
    }
    // Takes back what outlives the scene: subscribers still waiting for an interstitial, the
    // static spacing and the SDK's hold on the rig. A leftover subscriber may capture locals of a
    // test that has already returned.
    void Stop() {
        Monetizer::AtInterstitialEnd().Clear();
        Monetizer::minTimeBetweenAds = 30.0f;
        CorvaneInternal::ResetForTests();
        analyticstest::ClearSentEvents();
    }
    // Starts again with another network scenario. Stop runs while the old rig is still alive, the
    // runtime reset then removes the old objects, and only after that does Start replace the rig.
    void Restart(ServiceSettings settings = ServiceSettings::For(Scenario::Fill, 1)) {
        Stop();
        engine::Runtime::ResetForTests();
        Start(settings);
    }
    static void Frames(int n) { engine::FrameLoop::StepFrames(n); }

    std::unique_ptr<adstest::AdsRig> rig;
    Monetizer* monetizer = nullptr;
};

// [SECTION] Interstitial pacing

TEST_F(MonetizerTest, TheLevelStartInterstitialFollowsTheGateAndBothSpacings) {
    // An empty event list means the monetizer held the request back itself, while Show followed by
    // Canceled means it asked and the SDK refused. Both spacings include their limit: 30.0 s
    // passes and 29.9 s does not.
    struct Case {
        const char* name;
        int cumulatedLevel;
        double gameSecondsSinceLastAd;
        std::optional<double> wallSecondsSinceLastAd;  // none: no full-screen ad yet
        std::vector<std::string> events;
        bool shown;
    };
    const std::vector<std::string> shown = {"Interstitial Show", "Interstitial Completed"};
    const std::vector<std::string> refused = {"Interstitial Show", "Interstitial Canceled"};
    const Case cases[] = {
        {"C 2: no interstitial", 2, 100.0, std::nullopt, {}, false},
        {"C 3: shown", 3, 100.0, std::nullopt, shown, true},
        {"game time 29.9 s: too soon", 3, 29.9, std::nullopt, {}, false},
        {"game time 30.0 s: attempted", 3, 30.0, std::nullopt, shown, true},
        {"wall clock 10 s: the SDK refuses", 3, 100.0, 10.0, refused, false},
        {"wall clock 29.9 s: the SDK refuses", 3, 100.0, 29.9, refused, false},
        {"wall clock 30 s: shown", 3, 100.0, 30.0, shown, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Frames(200);  // the network ready, an interstitial loaded
        ASSERT_TRUE(Monetizer::IsInterstitialAvailable());
        const double now = engine::Time::GameTime();
        double last = now - c.gameSecondsSinceLastAd;
        while (now - last < c.gameSecondsSinceLastAd) last = std::nextafter(last, -1e9);  // exactly that long
        monetizer->lastAdShowTime = last;
        // Without a wall-clock value the SDK's last-shown time stays as Restart left it, so its
        // spacing does not come into play.
        if (c.wallSecondsSinceLastAd)
            CorvaneInternal::Advertisement()._lastInterstitialShowed = rig->now - *c.wallSecondsSinceLastAd;
        // Drops what was sent while the network started up, so the list below belongs to this
        // request.
        analyticstest::ClearSentEvents();

        // As the level driver does it: the continuation runs once, whatever happens to the ad.
        std::vector<bool> continuations;
        LevelGateInputs in;
        in.cumulatedLevel = c.cumulatedLevel;
        in.minLevelToPlayInterstitial = Monetizer::minLevelToPlayInterstitial;
        engine::ScopedLogCapture log;
        // Level 2 stops here and never reaches the monetizer, which is why that case expects
        // neither events nor a shown ad.
        if (LevelGates::For(in).interstitialBeforeLevel) {
            Monetizer::AtInterstitialEnd().Subscribe([&](bool s) { continuations.push_back(s); });
            Monetizer::PlayInterstitial();
        } else {
            // Stands for the level going on without an ad. Both branches must leave exactly one
            // entry, so the comparison below also catches a continuation that is lost or runs
            // twice.
            continuations.push_back(false);
        }
        Frames(600);
        EXPECT_EQ(continuations, std::vector<bool>{c.shown});
        EXPECT_EQ(AdEventTexts(), c.events);
        EXPECT_EQ(monetizer->lastAdShowTime != last, c.shown);  // only a completed ad moves it
        // Only the 29.9 s case comes here. The message has to carry the measured gap, not just the
        // refusal.
        if (c.gameSecondsSinceLastAd < 30.0) {
            EXPECT_TRUE(log.ContainsSubstring("too soon to show interstitial, time since last ad = 29.9"));
        }
    }
}

TEST_F(MonetizerTest, ARefusalThatAnswersAtOnceStillReadsShowThenCanceled) {
    Frames(200);
    // Puts the monetizer's own spacing well past after only 200 frames, so the refusal can come
    // from the SDK alone.
    monetizer->lastAdShowTime = -100.0;
    CorvaneInternal::Advertisement()._lastInterstitialShowed = rig->now;  // the SDK's spacing refuses
    std::vector<std::string> order;
    monetizer->OnFullScreenAdStart.Subscribe([&] { order.push_back("start"); });
    monetizer->OnFullScreenAdEnd.Subscribe([&] { order.push_back("end"); });
    Monetizer::AtInterstitialEnd().Subscribe([&](bool) {
        // By the time subscribers run, the event has already been emptied. A continuation that
        // asks for another ad can subscribe without being cleared afterwards or called for the old
        // one.
        order.push_back("continuation");
        // The next request subscribes to a clean event.
        EXPECT_FALSE(Monetizer::AtInterstitialEnd().HasSubscribers());
    });
    Monetizer::PlayInterstitial();
    // No frame is stepped after the request, so the whole sequence has to run inside
    // PlayInterstitial.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "end", "continuation"}));
    EXPECT_EQ(AdEventTexts(), (std::vector<std::string>{"Interstitial Show", "Interstitial Canceled"}));
}

TEST_F(MonetizerTest, WithNoFillTheContinuationRunsAtOnceWithoutEvents) {
    Restart(ServiceSettings::For(Scenario::NoFill, 1));
    Frames(300);
    // Rules out the spacing as the reason, which leaves the lack of an ad.
    monetizer->lastAdShowTime = -100.0;
    int continuations = 0;
    Monetizer::AtInterstitialEnd().Subscribe([&](bool shown) {
        EXPECT_FALSE(shown);
        ++continuations;
    });
    engine::ScopedLogCapture log;
    Monetizer::PlayInterstitial();
    // Checked without stepping a frame: the level must not wait for an ad that will not come.
    EXPECT_EQ(continuations, 1);
    EXPECT_TRUE(log.Contains("interstitial is not available"));
    EXPECT_TRUE(AdEventTexts().empty());
}

// [SECTION] Rewarded video

TEST_F(MonetizerTest, ARewardedRequestIsAcceptedOnlyWhenReadyAndNotAlreadyPlaying) {
    std::map<std::string, int> ran;
    // Builds a callback that counts under its own name. A name missing from the map means the
    // callback never ran, so the single entry expected below also covers the early and the second
    // request.
    auto count = [&](const char* what) { return [&ran, what] { ++ran[what]; }; };
    engine::ScopedLogCapture log;
    // Before any frame nothing is loaded. The request returns false, and its callback is dropped
    // rather than kept for later.
    EXPECT_FALSE(Monetizer::PlayRewardedVideo(Monetizer::RewardVideoType::Gift, count("early")));
    EXPECT_TRUE(log.Contains("the rv was not available, you should check before letting player click on it"));
    EXPECT_TRUE(AdEventTexts().empty());

    Frames(200);
    ASSERT_TRUE(monetizer->rewardedAvailable);
    EXPECT_TRUE(Monetizer::PlayRewardedVideo(Monetizer::RewardVideoType::BattleBonus, count("first shown"),
                                             count("first canceled")));
    // Same frame: the cached flag still says ready, but the first video's reward must not be lost.
    EXPECT_FALSE(Monetizer::PlayRewardedVideo(Monetizer::RewardVideoType::Gift, count("second shown"),
                                              count("second canceled")));
    Frames(600);
    EXPECT_EQ(ran, (std::map<std::string, int>{{"first shown", 1}}));
    EXPECT_EQ(AdEventTexts(),
              (std::vector<std::string>{"Rewarded Click BattleBonus", "Rewarded Completed BattleBonus"}));
    // A completed rewarded video moves the same spacing time that holds back interstitials.
    EXPECT_GT(monetizer->lastAdShowTime, 0.0);
}

TEST_F(MonetizerTest, TheRewardRunsBeforeCompletedAndTheCancelActionAfterCanceled) {
    Frames(200);
    std::size_t sentWhenGranted = 0;
    Monetizer::PlayRewardedVideo(Monetizer::RewardVideoType::Retry,
                                 [&] { sentWhenGranted = analyticstest::SentAdEvents().size(); });
    // Sending the click is part of the request itself. If the count is still the same when the
    // reward runs, nothing was sent in between.
    const std::size_t afterClick = analyticstest::SentAdEvents().size();
    Frames(600);
    EXPECT_EQ(sentWhenGranted, afterClick);  // Completed not sent yet

    Restart(ServiceSettings::For(Scenario::Fill, 1));
    // Makes the simulated viewer close every video early, so the request ends on the cancel path.
    rig->service.Tuning().earlyCloseRate = 1.0;
    Frames(200);
    std::string lastSentWhenCanceled;
    bool granted = false;
    Monetizer::PlayRewardedVideo(
        Monetizer::RewardVideoType::StartMoneyMultiplier, [&] { granted = true; },
        [&] { lastSentWhenCanceled = analyticstest::SentAdEvents().back().Text(); });
    Frames(600);
    EXPECT_FALSE(granted);
    EXPECT_EQ(lastSentWhenCanceled, "Rewarded Canceled StartMoneyMultiplier");
    EXPECT_EQ(monetizer->lastAdShowTime, 0.0);  // a cancelled video does not move the spacing
}

TEST_F(MonetizerTest, OnAFlakyNetworkEveryAcceptedRequestEndsExactlyOnce) {
    Restart(ServiceSettings::For(Scenario::Flaky, 5));
    engine::ScopedLogCapture quiet;
    // One slot per accepted request, raised by the reward and the cancel action alike. A value of
    // 1 rules out no ending, a double ending and both endings together.
    std::vector<int> endings;
    int accepted = 0;
    for (int frame = 0; frame < 20000; ++frame) {
        if (monetizer->rewardedAvailable && !monetizer->rewardedPending) {
            // The callbacks capture the index by value and the vector by reference, so they still
            // find their slot after push_back has moved the storage.
            const std::size_t id = endings.size();
            endings.push_back(0);
            const bool ok = Monetizer::PlayRewardedVideo(
                Monetizer::RewardVideoType::Gift, [&endings, id] { ++endings[id]; }, [&endings, id] { ++endings[id]; });
            if (ok)
                ++accepted;
            else
                endings.pop_back();
        }
        Frames(1);
    }
    // Gives a request accepted in the last frames time to end before the slots are read.
    Frames(600);
    // Keeps the check below from passing on an empty or nearly empty list.
    EXPECT_GE(accepted, 10);
    for (std::size_t i = 0; i < endings.size(); ++i) EXPECT_EQ(endings[i], 1) << "request " << i;
}

TEST_F(MonetizerTest, AvailabilityIsAnnouncedOnChangeOnly) {
    std::vector<bool> announced;
    monetizer->OnRewardedVideoAvailabilityChange.Subscribe([&](bool a) { announced.push_back(a); });
    Frames(200);
    EXPECT_EQ(announced, std::vector<bool>{true});
    Monetizer::PlayRewardedVideo(Monetizer::RewardVideoType::Gift, [] {});
    // Three changes in all: ready at first, not ready once the video is used, ready again after
    // the reload. Repeated polling in between adds nothing.
    Frames(700);  // shown, hidden, loaded again
    EXPECT_EQ(announced, (std::vector<bool>{true, false, true}));
}

TEST_F(MonetizerTest, AnOfferButtonIsGreyedAndReportedWhileNoVideoIsReady) {
    engine::SceneObject& marker = engine::SceneObject::Create("NoVideo");
    engine::SceneObject& offer = engine::SceneObject::Create("Offer");
    // Wired up while inactive, so that enabling the object is the moment it reads the availability
    // and reports it.
    offer.SetActive(false);
    auto& button = offer.AddComponent<engine::Button>();
    auto& display = offer.AddComponent<RewardedDisplay>();
    display.clickButton = &button;
    display.unavailableRVDisplay = &marker;
    offer.SetActive(true);
    auto unavailableSent = [] {
        int n = 0;
        // The comparison counts as 0 or 1, so the sum is the number of matching events.
        for (const auto& e : analyticstest::SentAdEvents()) n += e.kind == "unavailableRV_ads";
        return n;
    };
    EXPECT_FALSE(button.interactable);
    EXPECT_TRUE(marker.ActiveSelf());
    EXPECT_EQ(unavailableSent(), 1);
    Frames(200);
    EXPECT_TRUE(button.interactable);
    EXPECT_FALSE(marker.ActiveSelf());
    // The override wins over availability: even when told that a video is ready, the button stays
    // grey. No second report goes out, because a video is in fact there.
    display.SetOverrideDisableButtonInteraction(true);
    display.ChangeAvailability(true);
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(unavailableSent(), 1);
}

// [SECTION] Banner and start-up

TEST_F(MonetizerTest, BannerRequestsDuringStartUpEachWaitAndAreServedWithTheBackdrop) {
    Corvane::NimboSDK::AdvertisementFacade* facade = CorvaneSDK::Advertisement();
    ASSERT_TRUE(facade);
    engine::SceneObject* backdrop = facade->BannerBackground.Get();
    ASSERT_TRUE(backdrop);
    EXPECT_FALSE(backdrop->ActiveSelf());
    auto* image = backdrop->TryGetComponentInChildren<engine::Image>(true);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Host().template GetComponent<engine::RectTransform>().SizeDelta().y, 168.0f);

    ASSERT_FALSE(CorvaneInternal::Advertisement().IsSdkInitialized());
    // Asked before the SDK is initialised. The requests are neither dropped nor merged: three
    // calls give three Banner Show events once it is ready.
    for (int i = 0; i < 3; ++i) Monetizer::ShowBanner();
    // Too few frames for the network to come up, so an event here would mean that a request did
    // not wait.
    Frames(5);
    EXPECT_TRUE(analyticstest::SentAdEvents().empty());
    Frames(200);
    int shown = 0;
    for (const auto& e : analyticstest::SentAdEvents()) shown += e.Text() == "Banner Show";
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(facade->BannerDisplayed());
    EXPECT_TRUE(backdrop->ActiveSelf());
    EXPECT_TRUE(rig->service.BannerVisible());
}

TEST_F(MonetizerTest, ABannerIsOnlyAskedForWhenTheMonetizerShowsBanners) {
    monetizer->showBanner = false;
    Monetizer::ShowBanner();
    Frames(200);
    EXPECT_FALSE(rig->service.BannerVisible());
    EXPECT_TRUE(analyticstest::SentAdEvents().empty());
}

TEST_F(MonetizerTest, TheSdkSetUpMakesItsObjectsOnceAndLogsTheVersion) {
    // Removes the SDK object made by the fixture, so the count below sees only what SetupSDK
    // creates.
    engine::Runtime::ResetForTests();
    CorvaneCrossPromotion::NativeSDK::CorvanePromo::ResetForTests();  // a new process
    CorvaneInternal::SetUp(rig->Parts());
    engine::ScopedLogCapture log;
    Corvane::NimboSDK::SDKSetup::SetupSDK();
    // The second call has to find the first one's objects and leave them alone, with neither a
    // second SDK object nor a second version line.
    Corvane::NimboSDK::SDKSetup::SetupSDK();
    EXPECT_EQ(engine::FindAll<CorvaneSDK>().size(), 1u);
    EXPECT_TRUE(engine::FindByName(Corvane::NimboSDK::SDKSetup::AttributionObjectName));
    EXPECT_TRUE(engine::FindByName(Corvane::NimboSDK::SDKSetup::GameAnalyticsObjectName));
    EXPECT_TRUE(CorvaneSDK::Advertisement());
    EXPECT_TRUE(CorvaneSDK::Analytics());
    int versionLines = 0;
    for (const auto& e : log.Entries()) versionLines += e.text == "Corvane runtime SDK version : 1.9.4.4";
    EXPECT_EQ(versionLines, 1);
    EXPECT_EQ(rig->journal.Names().front(), "SetSdkKey");  // advertising started after the consent service
}

}  // namespace
