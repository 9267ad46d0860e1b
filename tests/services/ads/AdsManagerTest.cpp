// The ad-state watcher over the simulated network: state events on change with the banner height
// pushed to the safe areas, its wall-clock spacing, the loading backdrop, and the rewarded buttons
// that follow it.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "presentation/menus/SafeArea.h"
#include "presentation/widgets/RewardedButtons.h"
#include "services/ads/AdsManager.h"
#include "services/sdk/CorvaneInternal.h"
#include "services/sdk/CorvaneSDK.h"
#include "support/AdsTestSupport.h"
#include "support/EngineFixture.h"

namespace {

using CorvaneTools::Menus::Utils::SafeArea;
using CorvaneTools::NimboAds::AdsManager;
using CorvaneTools::NimboAds::ButtonYesNoRewarded;
using CorvaneTools::NimboAds::LoadingAdsBackground;
using CorvaneTools::NimboAds::RewardedButtons::RewardedButtonSwitchSprite;
using Corvane::Internal::CorvaneInternal;
using simulated::ads::Scenario;
using simulated::ads::ServiceSettings;

class AdsManagerTest : public testsupport::EngineTest {
protected:
    // The base fixture comes first because the objects and hooks below live in the engine it
    // prepares. The manager is added last, so that the network parts, the SDK component and the
    // test clock are all in place when it starts.
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        rig = std::make_unique<adstest::AdsRig>(ServiceSettings::For(Scenario::Fill, 1));
        CorvaneInternal::SetUp(rig->Parts());
        // One frame is one step of the network and 1/60 s on the rig's clock, whatever the
        // engine's time scale. Frames(600) is therefore 10 s for the ads, even while the game is
        // frozen.
        engine::FrameLoop::AddHook(engine::FramePhase::Frame, "ads", [this] {
            rig->service.Advance();
            rig->now += 1.0 / 60.0;
        });
        // Passes the unscaled frame time along with the scaled one, so a tween that runs on real
        // time can go on when the time scale is zero.
        engine::FrameLoop::AddHook(engine::FramePhase::Tweens, "tweens", [] {
            engine::Tweens::Main().Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        });
        engine::SceneObject::Create("CorvaneSDK").AddComponent<Corvane::NimboSDK::CorvaneSDK>();
        // The wall clock stands still at unixNow, so a test sets the age of the last ad through
        // lastAdsAt alone. The lambda holds this, which is why TearDown takes it away again before
        // the fixture dies.
        AdsManager::SetClock([this] { return unixNow; });
        manager = &engine::SceneObject::Create("AdsManager").AddComponent<AdsManager>();
    }
    // The time scale, the clock and the banner height are static and would leak into the next
    // test, for example when a test ends with the game still frozen.
    void TearDown() override {
        engine::Tweens::Main().KillAll();
        engine::Time::SetTimeScale(1.0f);
        AdsManager::SetClock(nullptr);
        SafeArea::adsHeight = 0.0f;
        CorvaneInternal::ResetForTests();
        testsupport::EngineTest::TearDown();
    }
    static void Frames(int n) { engine::FrameLoop::StepFrames(n); }

    std::unique_ptr<adstest::AdsRig> rig;
    AdsManager* manager = nullptr;
    std::int64_t unixNow = 1'800'000'000;
};

TEST_F(AdsManagerTest, PollingRaisesEachStateOnceAndGivesTheSafeAreasTheBannerHeight) {
    int banner = 0, interstitial = 0, rewarded = 0;
    manager->OnBannerDisplayed.Subscribe([&] { ++banner; });
    manager->OnInterstitialAvailable.Subscribe([&] { ++interstitial; });
    manager->OnRewardedVideoAvailable.Subscribe([&] { ++rewarded; });
    // Ten seconds of frames with a count of one for each event show that it follows the change and
    // is not raised again while the state stays as it is.
    Frames(600);
    EXPECT_EQ(banner, 1);
    EXPECT_EQ(interstitial, 1);
    EXPECT_EQ(rewarded, 1);
    EXPECT_TRUE(manager->IsBannerDisplayed());
    EXPECT_EQ(SafeArea::adsHeight, static_cast<float>(CorvaneInternal::ConfigurationConstants().BannerHeight));
    EXPECT_EQ(manager->lastAdsAt, unixNow);

    // A second watcher goes away on its own: the first one stays the instance.
    engine::SceneObject& copy = engine::SceneObject::Create("AdsManager2");
    copy.AddComponent<AdsManager>();
    Frames(2);
    EXPECT_EQ(AdsManager::Instance(), manager);
    EXPECT_EQ(engine::FindByName("AdsManager2"), nullptr);
}

TEST_F(AdsManagerTest, InterstitialsAreSpacedByWallClockUnlessForced) {
    // The manager's own limit is strict: an ad 30 s ago still refuses, one 31 s ago does not.
    // Forcing skips this limit, as the second case shows at 29 s.
    const struct {
        const char* name;
        int secondsSinceLastAd;
        bool force;
        bool shown;
    } cases[] = {
        {"29 s: too soon", 29, false, false},
        {"29 s, forced", 29, true, true},
        {"30 s: not yet past", 30, false, false},
        {"31 s", 31, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frames(600);  // the next interstitial loaded, the SDK's own spacing past
        // Two spacings could refuse the ad. Moving the rig's clock on by 60 s takes the SDK's out
        // of the way while unixNow stays put, so the manager's rule alone decides.
        rig->now += 60.0;
        Frames(120);
        ASSERT_TRUE(manager->IsInterstitialAvailable());
        manager->lastAdsAt = unixNow - c.secondsSinceLastAd;
        // Keeps all answers rather than the last, so a second callback during the later frames
        // makes the vector longer and fails the comparison.
        std::vector<bool> answers;
        manager->ShowInterstitial(c.force, [&](bool shown) { answers.push_back(shown); });
        if (!c.shown) EXPECT_EQ(answers, std::vector<bool>{false}) << "answered at once";
        Frames(600);
        EXPECT_EQ(answers, std::vector<bool>{c.shown});
        if (c.shown) EXPECT_EQ(manager->lastAdsAt, unixNow);
    }
}

TEST_F(AdsManagerTest, ClosingTheBackdropAnswersFalseOnceAndTheAdsEndFindsNoCallback) {
    engine::SceneObject& backdropObject = engine::SceneObject::Create("LoadingAdsBackground");
    auto& backdrop = backdropObject.AddComponent<LoadingAdsBackground>();
    // Hidden first, so that finding it active below can only come from the video request.
    backdropObject.SetActive(false);
    manager->loadingAdsBackground = backdrop;
    Frames(600);
    ASSERT_TRUE(manager->IsRewardedVideoAvailable());
    std::vector<bool> answers;
    manager->ShowRewardedVideo([&](bool r) { answers.push_back(r); });
    EXPECT_TRUE(backdropObject.ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the game waits behind the backdrop";
    backdrop.ButtonClose();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(backdropObject.ActiveSelf());
    // The frame hook does not look at the time scale, so the ad reaches its end although the game
    // stands at zero. That end must restore the time scale but has no callback left to answer.
    Frames(900);  // the ad plays out and ends
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The video still counts as watched once, although its caller was told false.
    EXPECT_EQ(manager->rewardedNumber, 1);
}

class RewardedButtonTest : public AdsManagerTest {
protected:
    void SetUp() override {
        AdsManagerTest::SetUp();
        engine::SceneObject& object = engine::SceneObject::Create("Rewarded");
        // Inactive while the references are filled in, so the component first becomes active in
        // the test, with its button, image and sprites set.
        object.SetActive(false);
        button = &object.AddComponent<RewardedButtonSwitchSprite>();
        button->button = object.AddComponent<engine::Button>();
        button->image = engine::SceneObject::Create("Icon", object).AddComponent<engine::Image>();
        button->spriteVideoAvailable = "Video";
        button->spriteVideoNotAvailable = "Wait";
        button->rotateVideoNotAvailable = true;
    }
    // Roll is the turn about the z axis, the one in which a flat icon spins on the screen.
    float IconDegrees() const {
        const glm::quat q = button->image->Host().LocalRotation();
        return glm::degrees(glm::roll(q));
    }
    RewardedButtonSwitchSprite* button = nullptr;
};

TEST_F(RewardedButtonTest, WithoutAVideoTheIconTurnsInEighthsAndWithOneTheClickPlaysIt) {
    button->Host().SetActive(true);
    EXPECT_EQ(button->image->sprite, "Wait");
    EXPECT_FALSE(button->button->interactable);
    std::vector<float> angles;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        const float a = IconDegrees();
        // Keeps an angle only when it differs from the last one kept, so a stepwise turn leaves
        // one entry per step however many frames the step lasts.
        if (angles.empty() || std::abs(angles.back() - a) > 0.01f) angles.push_back(a);
    }
    ASSERT_GE(angles.size(), 3u);
    // The added 0.01 keeps rounding from failing a good angle: 44.995 becomes 45.005 and leaves
    // 0.005, inside the tolerance, where a bare remainder would be 44.995.
    for (float a : angles) EXPECT_NEAR(std::fmod(std::abs(a) + 0.01f, 45.0f), 0.01f, 0.02f) << a;

    Frames(600);  // the watcher sees the video
    EXPECT_EQ(button->image->sprite, "Video");
    EXPECT_TRUE(button->button->interactable);
    EXPECT_NEAR(IconDegrees(), 0.0f, 1e-3f);
    int before = 0;
    // Empty until the callback runs, so a missing answer differs from an answer of false.
    std::optional<bool> after;
    button->OnClickBeforeRewarded.Subscribe([&] { ++before; });
    button->OnClickAfterRewarded.Subscribe([&](bool r) { after = r; });
    button->OnClick();
    EXPECT_EQ(before, 1);
    Frames(900);
    EXPECT_EQ(after, std::optional<bool>(true));
}

TEST_F(AdsManagerTest, TheRefusalShowsAfterItsDelayInRealTimeEvenWhenTheGameIsFrozen) {
    engine::SceneObject& offer = engine::SceneObject::Create("Offer");
    offer.SetActive(false);
    auto& panel = offer.AddComponent<ButtonYesNoRewarded>();
    auto& no = engine::SceneObject::Create("No", offer).AddComponent<engine::CanvasGroup>();
    panel.noButtonCanvasGroup = no;
    // Activation is what hides the refusal, so the canvas group has to be assigned before this
    // line.
    offer.SetActive(true);
    EXPECT_EQ(no.alpha, 0.0f);
    EXPECT_FALSE(no.interactable);
    EXPECT_FALSE(no.blocksRaycasts);
    AdsManager::FreezeGame(true);
    // The delay has to end between frame 50 and frame 90, counted from here. The last checks come
    // after 90 frames with the game frozen throughout.
    Frames(50);
    EXPECT_EQ(no.alpha, 0.0f) << "before the delay";
    Frames(40);
    EXPECT_TRUE(no.interactable);
    EXPECT_TRUE(no.blocksRaycasts);
    EXPECT_FLOAT_EQ(no.alpha, 1.0f);
}

}  // namespace
