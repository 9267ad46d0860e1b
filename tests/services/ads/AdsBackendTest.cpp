/*
 * Exercises the ad stack from its public manager down to a simulated mediation network running in
 * the same process. Most tests build a rig, hand its parts to CorvaneInternal::SetUp, call
 * Initialize and then step frames by hand while loads, shows and retries play out. Results are
 * read from two places: the callbacks given to the Show calls, and the network's journal, which
 * tells what reached it and in what order. CorvaneInternal is shared by the whole process, so it
 * is reset after each test and between the passes of a loop that sets it up again. The settings
 * tests point the resource root at a temporary folder and write their JSON there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "services/ads/MediationBackend.h"
#include "services/sdk/AttributionManager.h"
#include "services/sdk/CorvaneInternal.h"
#include "services/sdk/GameInfos.h"
#include "simulated/ads/AdsJournal.h"
#include "simulated/ads/MediationService.h"
#include "support/AdsTestSupport.h"
#include "support/EngineFixture.h"
#include "support/ImpressionRecorder.h"

namespace {

using Corvane::Internal::CorvaneInternal;
using Corvane::Internal::Advertisement::MediationBackend;
using simulated::ads::MediationService;
using simulated::ads::Scenario;
using simulated::ads::ServiceSettings;

// Matches the whole name, so counting "LoadRewardedAd" leaves out event records that merely
// contain such words. Starting the ads already writes records, which is why callers often compare
// a count from before with one from after.
int CountNamed(const simulated::ads::MemoryAdsJournal& journal, const std::string& name) {
    int n = 0;
    for (const std::string& each : journal.Names()) n += each == name;
    return n;
}

class AdsBackendTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        // Takes the ad stack down while the engine fixture it was built on is still up.
        CorvaneInternal::ResetForTests();
        testsupport::EngineTest::TearDown();
    }
    // The network set up and its first ads loaded (or refused).
    void StartAds(adstest::AdsRig& rig, bool withSettings = true) {
        CorvaneInternal::SetUp(rig.Parts(withSettings));
        // The recorder belongs to the fixture, so a test that starts ads several times would
        // otherwise carry impressions from one pass into the next.
        recorder.impressions.clear();
        // Added after SetUp, which provides the analytics, and before Initialize, so that
        // impressions from the first ads on are recorded.
        CorvaneInternal::Analytics().AddDestinationForTests(&recorder);
        CorvaneInternal::Advertisement().Initialize();
        rig.Frames(300);
    }
    analyticstest::ImpressionRecorder recorder;
    // Valid once SetUp has run. The cast is to a reference, so another kind of backend throws
    // std::bad_cast instead of yielding a null pointer.
    MediationBackend& Backend() {
        return dynamic_cast<MediationBackend&>(*CorvaneInternal::Advertisement().Backend());
    }
};

// [SECTION] The simulated network

TEST_F(AdsBackendTest, TheSameSeedMakesTheSameJournalAndNothingAnswersInsideACall) {
    // Plays one fixed script against a new rig and returns its journal as text, so two runs can
    // differ through the seed alone.
    auto run = [](std::uint64_t seed) {
        adstest::AdsRig rig(ServiceSettings::For(Scenario::Flaky, seed));
        MediationService& s = rig.service;
        s.InitializeSdk();
        int answersInsideCalls = 0;
        int answers = 0;
        bool inCall = false;
        // Takes any arguments after the first string, so one lambda can subscribe to events with
        // different signatures. It adds 1 to answersInsideCalls when an answer arrives while the
        // script is still inside a call.
        auto note = [&](const std::string&, const auto&...) {
            ++answers;
            answersInsideCalls += inCall;
        };
        s.Interstitial.OnAdLoadedEvent.Subscribe(note);
        s.Interstitial.OnAdLoadFailedEvent.Subscribe(note);
        s.Interstitial.OnAdHiddenEvent.Subscribe(note);
        s.Interstitial.OnAdDisplayFailedEvent.Subscribe(note);
        for (int frame = 0; frame < 3000; ++frame) {
            inCall = true;
            // A load is asked for at frames 30, 130, 230 and so on, and a show 60 frames after it
            // if an ad has arrived by then.
            if (frame % 100 == 30) s.LoadInterstitial("sim-interstitial");
            if (frame % 100 == 90 && s.IsInterstitialReady("sim-interstitial")) s.ShowInterstitial("sim-interstitial");
            if (frame % 500 == 10) s.ShowInterstitial("sim-interstitial");  // sometimes with none ready
            inCall = false;
            // The flag is down here, so answers delivered while the network advances are the
            // permitted ones.
            s.Advance();
        }
        // Guards the next check: zero answers inside calls would prove nothing if hardly any had
        // come at all.
        EXPECT_GT(answers, 5);
        EXPECT_EQ(answersInsideCalls, 0);
        std::string text;
        for (const auto& record : rig.journal.Records()) text += record.dump() + "\n";
        return text;
    };
    const std::string first = run(7);
    EXPECT_EQ(first, run(7));
    EXPECT_NE(first, run(8));
}

TEST_F(AdsBackendTest, TheFileJournalAppendsOneRecordPerLineAndCutsATornLastRecord) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "holdline-ads-journal-test";
    std::filesystem::remove_all(folder);
    // The folder has just been removed, so the journal must create both levels of it before it can
    // open the file.
    const std::filesystem::path file = folder / "journal" / "ads.jsonl";
    {
        // The blocks close one writer before the next opens the same file; the records are on disk
        // when the torn piece is appended.
        simulated::ads::FileAdsJournal journal(file);
        ASSERT_TRUE(journal.IsOpen());
        journal.Write({{"seq", 1}, {"name", "InitializeSdk"}});
        journal.Write({{"seq", 2}, {"name", "LoadInterstitial"}});
    }
    {
        std::ofstream torn(file, std::ios::app);
        torn << R"({"seq":3,"name":"Sho)";  // a crash in the middle of a write
    }
    {
        engine::ScopedLogCapture log;
        // Opening the file finds the piece without an end and cuts it off; otherwise the next
        // record would be glued to it on one line.
        simulated::ads::FileAdsJournal journal(file);
        EXPECT_TRUE(log.ContainsSubstring("unfinished last record"));
        journal.Write({{"seq", 3}, {"name", "ShowInterstitial"}});
    }
    std::ifstream in(file);
    std::vector<std::string> names;
    // Parses each line on its own, so a leftover of the torn record would break the test here. The
    // new record with seq 3 takes its place.
    for (std::string line; std::getline(in, line);) names.push_back(engine::Json::parse(line).at("name"));
    EXPECT_EQ(names, (std::vector<std::string>{"InitializeSdk", "LoadInterstitial", "ShowInterstitial"}));
    std::filesystem::remove_all(folder);
}

// [SECTION] Completion exactly once

TEST_F(AdsBackendTest, EveryShowCompletesExactlyOnceInEveryScenario) {
    struct Case {
        const char* name;
        ServiceSettings settings;
        bool rewarded;
        std::optional<bool> expected;  // none: the seed decides
    };
    // Takes the settings by value and returns the changed copy, so fill stays as it is for the
    // other cases.
    auto with = [](ServiceSettings s, auto change) {
        change(s);
        return s;
    };
    // Common base of the single-fault cases: ads load here, and a case turns on the one rate it is
    // about.
    const ServiceSettings fill = ServiceSettings::For(Scenario::Fill, 1);
    const std::vector<Case> cases = {
        {"fill interstitial", fill, false, true},
        {"fill rewarded", fill, true, true},
        {"no fill interstitial", ServiceSettings::For(Scenario::NoFill, 1), false, false},
        {"no fill rewarded", ServiceSettings::For(Scenario::NoFill, 1), true, false},
        {"display fails", with(fill, [](auto& s) { s.displayFailRate = 1.0; }), true, false},
        {"early close", with(fill, [](auto& s) { s.earlyCloseRate = 1.0; }), true, false},
        {"reward just after close", with(fill, [](auto& s) { s.rewardAfterCloseRate = 1.0; }), true, true},
        {"reward long after close",
         with(fill,
              [](auto& s) {
                  // The ad closes and its reward follows 90 frames later. The case before keeps
                  // the default gap and still counts as rewarded, so the two lie on either side of
                  // the wait that follows a close.
                  s.rewardAfterCloseRate = 1.0;
                  s.rewardAfterCloseFrames = 90;  // 1.5 s: past the grace
              }),
         true, false},
        {"flaky 1", ServiceSettings::For(Scenario::Flaky, 1), true, std::nullopt},
        {"flaky 2", ServiceSettings::For(Scenario::Flaky, 2), false, std::nullopt},
        {"flaky 3", ServiceSettings::For(Scenario::Flaky, 3), true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ScopedLogCapture quiet;
        adstest::AdsRig rig(c.settings);
        StartAds(rig);
        // Keeps all the answers rather than the last one, so a second completion shows up as a
        // size of 2.
        std::vector<bool> results;
        auto done = [&results](bool r) { results.push_back(r); };
        if (c.rewarded)
            CorvaneInternal::Advertisement().ShowRewardedVideo(done);
        else
            CorvaneInternal::Advertisement().ShowInterstitial(done);
        // Runs long after the ad has closed, so a late reward or a repeated event has time to
        // cause a second completion.
        rig.Frames(1200);
        ASSERT_EQ(results.size(), 1u);
        if (c.expected) {
            EXPECT_EQ(results[0], *c.expected);
        }
        // The next case calls SetUp with a new rig, so the stack tied to this one is dropped
        // first.
        CorvaneInternal::ResetForTests();
    }
}

TEST_F(AdsBackendTest, ARewardedVideoShownToItsEndReportsOneImpressionAndLoadsTheNextOnce) {
    adstest::AdsRig rig;
    StartAds(rig);
    // Starting the ads has already asked for a rewarded ad; the difference leaves just the load
    // that follows the show.
    const int loadsBefore = CountNamed(rig.journal, "LoadRewardedAd");
    bool rewarded = false;
    CorvaneInternal::Advertisement().ShowRewardedVideo([&](bool r) { rewarded = r; });
    rig.Frames(600);
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(CountNamed(rig.journal, "LoadRewardedAd") - loadsBefore, 1);
    int impressions = 0;
    // The recorder takes impressions of other kinds too, such as a banner's, so they are filtered
    // by kind before counting.
    for (const auto& i : recorder.impressions)
        if (i.kind == "rewarded") {
            ++impressions;
            EXPECT_EQ(i.adUnitId, "sim-rewarded");
            EXPECT_EQ(i.countryCode, "US");
            EXPECT_EQ(i.networkName, "SimNetwork");
            // The revenue is passed on as text, so it must parse as a number as well as be above
            // zero.
            EXPECT_GT(std::stod(i.revenue), 0.0);
        }
    EXPECT_EQ(impressions, 1);
}

// [SECTION] Wall-clock spacing

TEST_F(AdsBackendTest, TheWallClockSpacingRefusesAtOnceWithoutAskingTheNetwork) {
    struct Case {
        std::optional<double> secondsSinceLastEnd;  // none: no full-screen ad yet
        bool forwarded;
    };
    // The delay is 30 s and its end is included: 29.9 s after the last ad is refused and 30.0 s is
    // let through. With no ad before, there is nothing to wait for.
    const Case cases[] = {{std::nullopt, true}, {10.0, false}, {29.9, false}, {30.0, true}, {45.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsSinceLastEnd ? std::to_string(*c.secondsSinceLastEnd) : "never");
        adstest::AdsRig rig;
        StartAds(rig);
        auto& manager = CorvaneInternal::Advertisement();
        // Sets the manager's own time stamp on the rig's clock, which spares the test from showing
        // an ad and waiting.
        if (c.secondsSinceLastEnd) manager._lastInterstitialShowed = rig.now - *c.secondsSinceLastEnd;
        const int showsBefore = CountNamed(rig.journal, "ShowInterstitial");
        std::vector<bool> results;
        manager.ShowInterstitial([&](bool r) { results.push_back(r); });
        if (!c.forwarded) {
            // Checked before a frame is stepped, so the refusal has to come from inside the call.
            ASSERT_EQ(results, std::vector<bool>{false});  // at once
            // A refusal must not move the stamp, or repeated attempts would push the next
            // permitted ad further and further away. The exact comparison works because the clock
            // has not moved since the stamp was set.
            EXPECT_EQ(manager._lastInterstitialShowed, rig.now - *c.secondsSinceLastEnd);  // unchanged
        }
        // Time for a late answer: a refused show must neither complete again nor reach the network
        // afterwards.
        rig.Frames(600);
        EXPECT_EQ(results.size(), 1u);
        EXPECT_EQ(CountNamed(rig.journal, "ShowInterstitial") - showsBefore, c.forwarded ? 1 : 0);
        if (c.forwarded) {
            EXPECT_TRUE(manager._lastInterstitialShowed.has_value());
        }
        CorvaneInternal::ResetForTests();
    }
}

TEST_F(AdsBackendTest, ARewardedVideoHoldsTheNextInterstitialForTheDelay) {
    adstest::AdsRig rig;
    StartAds(rig);
    auto& manager = CorvaneInternal::Advertisement();
    // The end of a rewarded video sets the same stamp an interstitial does, though no interstitial
    // has been shown here.
    manager.ShowRewardedVideo([](bool) {});
    rig.Frames(600);
    ASSERT_TRUE(manager._lastInterstitialShowed);
    // Places the clock from the stamp, so the gap is 10 s however long the video ran; that is
    // under the 30 s delay.
    rig.now = *manager._lastInterstitialShowed + 10.0;
    std::vector<bool> results;
    manager.ShowInterstitial([&](bool r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector<bool>{false});
}

// [SECTION] Retries

TEST_F(AdsBackendTest, FailedLoadsRetryAfterABackoffThatDoublesToSixtyFourAndResetsOnALoad) {
    engine::ScopedLogCapture quiet;
    adstest::AdsRig rig(ServiceSettings::For(Scenario::NoFill, 1));
    // Set up by hand instead of through StartAds, whose 300 frames would run past the first short
    // waits.
    CorvaneInternal::SetUp(rig.Parts());
    CorvaneInternal::Advertisement().Initialize();
    MediationBackend& backend = Backend();
    std::vector<int> delays;
    bool waiting = false;
    // The bound is ten minutes of frames and just stops a test that hangs. The first eight waits
    // add up to 191 s, and the ninth is noted as soon as it begins.
    for (int frame = 0; frame < 60 * 600 && delays.size() < 9; ++frame) {
        std::optional<double> wait = backend.InterstitialRetryIn();
        // Notes a wait when it begins and not on the frames that follow, while it counts down.
        // Rounding absorbs the fraction of a second that may already have passed.
        if (wait && !waiting) delays.push_back(static_cast<int>(std::lround(*wait)));
        waiting = wait.has_value();
        rig.Frame();
    }
    EXPECT_EQ(delays, (std::vector<int>{1, 2, 4, 8, 16, 32, 64, 64, 64}));

    // A load that succeeds starts the count again: the next failure waits 1 s.
    rig.service.Tuning().fillRate = 1.0;
    // 70 s outlast the longest wait of 64 s, so the pending retry is sure to run and now finds an
    // ad.
    rig.Frames(60 * 70);
    ASSERT_TRUE(CorvaneInternal::Advertisement().IsInterstitialAvailable());
    EXPECT_FALSE(backend.InterstitialRetryIn());
    // The ad is loaded but will fail to display, which is the failure that starts the new wait.
    rig.service.Tuning().displayFailRate = 1.0;
    CorvaneInternal::Advertisement().ShowInterstitial([](bool) {});
    rig.Frames(2);
    ASSERT_TRUE(backend.InterstitialRetryIn());
    // The tolerance of 0.05 s is three frames at 60 per second, enough for the two frames stepped
    // since the show. Without the reset the wait would be near 64 s.
    EXPECT_NEAR(*backend.InterstitialRetryIn(), 1.0, 0.05);
}

// [SECTION] Settings

TEST_F(AdsBackendTest, WithoutSettingsNothingIsAvailableAndEveryShowCompletesFalse) {
    adstest::AdsRig rig;
    engine::ScopedLogCapture log;
    StartAds(rig, /*withSettings=*/false);
    auto& manager = CorvaneInternal::Advertisement();
    EXPECT_TRUE(log.Contains("Advertisement configuration not present"));
    EXPECT_FALSE(manager.IsRewardedVideoAvailable());
    EXPECT_FALSE(manager.IsInterstitialAvailable());
    EXPECT_FALSE(manager.IsSdkInitialized());
    std::vector<bool> results;
    manager.ShowInterstitial([&](bool r) { results.push_back(r); });
    manager.ShowRewardedVideo([&](bool r) { results.push_back(r); });
    // No frame passes between the shows and this check: both completions come from inside their
    // calls, so a caller is not left waiting.
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    bool bannerDone = false;
    manager.ShowBanner([&] { bannerDone = true; });
    EXPECT_TRUE(bannerDone);
    EXPECT_TRUE(rig.journal.Records().empty());  // the network was never called

    engine::SceneObject& object = engine::SceneObject::Create("Attribution");
    auto& attribution = object.AddComponent<Corvane::Internal::Analytics::AttributionManager>();
    EXPECT_EQ(attribution._attributionKey, "");
}

// Runs the tests against an empty resource root of their own, so they read just the configuration
// files they write themselves.
class AdsSettingsFileTest : public AdsBackendTest {
protected:
    void SetUp() override {
        AdsBackendTest::SetUp();
        // Resources::Default() is shared by the process, so the old root is kept and put back in
        // TearDown.
        savedRoot = engine::Resources::Default().Root();
        // One folder per process: ctest runs the cases of this fixture side by side.
        root = std::filesystem::temp_directory_path() /
               ("holdline-ads-settings-test-" + std::to_string(::getpid()));
        // Process numbers are reused, so a folder left by an earlier run could still hold its
        // files.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Configs");
        engine::Resources::Default().SetRoot(root);
        // Follows the change of root, here and in TearDown, so that nothing loaded under one root
        // is served under the other.
        engine::Resources::Default().Clear();
    }
    void TearDown() override {
        engine::Resources::Default().SetRoot(savedRoot);
        engine::Resources::Default().Clear();
        std::filesystem::remove_all(root);
        AdsBackendTest::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything loads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / "Configs" / name) << text; }
    std::filesystem::path root, savedRoot;
};

TEST_F(AdsSettingsFileTest, AMissingSettingsAssetIsOneErrorAndMissingConstantsAreTheDefaults) {
    engine::ScopedLogCapture log;
    // The folder holds neither file. Missing settings are reported as an error, while missing
    // constants fall back to 30 and 168 without adding to that count.
    CorvaneInternal::Parts parts = CorvaneInternal::DefaultParts();
    EXPECT_FALSE(parts.settings);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring("CorvaneSettings"));
    EXPECT_EQ(parts.constants.InterstitialDelay, 30);
    EXPECT_EQ(parts.constants.BannerHeight, 168);
}

TEST_F(AdsSettingsFileTest, LocalCredentialsLayOverTheShippedIdsAndAreNeverLoggedOrJournalled) {
    Write("CorvaneSettings.json",
          R"({"GameName":"Holdline","AndroidConfiguration":{"MediationAppId":"","BannerId":"sim-banner",
              "InterstitialId":"sim-interstitial","RewardedVideoId":"sim-rewarded","AttributionDevKey":""}})");
    Write("CorvaneSettings.local.json",
          R"({"AndroidConfiguration":{"MediationAppId":"k3y-s3cret-mediation","AttributionDevKey":"k3y-s3cret-dev",
              "GameAnalyticsSecretKey":17}})");
    // Values other than the defaults of 30 and 168, so the check on the delay shows that the file
    // was read.
    Write("CorvaneConstants.json", R"({"InterstitialDelay":45,"BannerHeight":150})");
    engine::ScopedLogCapture log;
    adstest::AdsRig rig;
    CorvaneInternal::Parts parts = CorvaneInternal::DefaultParts();
    ASSERT_TRUE(parts.settings);
    // A reference into parts.settings, which is why its checks come before parts is moved into
    // SetUp.
    const auto& android = parts.settings->AndroidConfiguration;
    EXPECT_EQ(android.MediationAppId, "k3y-s3cret-mediation");
    EXPECT_EQ(android.AttributionDevKey, "k3y-s3cret-dev");
    EXPECT_EQ(android.BannerId, "sim-banner");  // kept where the local file says nothing
    EXPECT_EQ(parts.constants.InterstitialDelay, 45);
    // The default parts get the simulated network, the rig's clock and a fixed consent answer, so
    // what the stack sends ends up in the rig's journal.
    parts.service = &rig.service;
    parts.clock = rig.Clock();
    parts.consent = [] { return false; };
    CorvaneInternal::SetUp(std::move(parts));
    CorvaneInternal::Advertisement().Initialize();
    rig.Frames(200);
    // The call that hands over the key must be in the journal; this shows that the search below
    // covers a run in which the key was used.
    EXPECT_EQ(CountNamed(rig.journal, "SetSdkKey"), 1);
    // Both made-up keys contain "s3cret", so one search finds either of them, in the journal here
    // and in the log below.
    for (const auto& record : rig.journal.Records()) EXPECT_EQ(record.dump().find("s3cret"), std::string::npos);
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("s3cret"), std::string::npos) << entry.text;
}

TEST_F(AdsBackendTest, TheAdBackendAndAttributionReadTheSamePlatformBlock) {
    adstest::AdsRig rig;
    CorvaneInternal::Parts parts = rig.Parts();
    // The two blocks get different values, so a reader that picked the wrong one would show an
    // "ios-" name in the checks below.
    parts.settings->AndroidConfiguration.AttributionDevKey = "android-dev";
    parts.settings->IosConfiguration.AttributionDevKey = "ios-dev";
    parts.settings->IosConfiguration.BannerId = "ios-banner";
    CorvaneInternal::SetUp(std::move(parts));
    CorvaneInternal::Advertisement().Initialize();
    rig.Frames(100);
    EXPECT_EQ(CountNamed(rig.journal, "CreateBanner"), 1);
    for (const auto& record : rig.journal.Records())
        if (record.value("name", "") == "CreateBanner") {
            EXPECT_EQ(record.value("adUnit", ""), "sim-banner");
        }
    auto& attribution =
        engine::SceneObject::Create("Attribution").AddComponent<Corvane::Internal::Analytics::AttributionManager>();
    EXPECT_EQ(attribution._attributionKey, "android-dev");
}

// [SECTION] Consent

TEST_F(AdsBackendTest, AConsentRefreshRecreatesTheBannerAndShowsItOnceLoaded) {
    adstest::AdsRig rig;
    StartAds(rig);
    // Marks where the journal stands, so the banner made during the start is left out of the order
    // checked below.
    const std::size_t from = rig.journal.Records().size();
    CorvaneInternal::Advertisement().RefreshUserConsent(true);
    rig.Frames(200);
    std::vector<std::string> names;
    for (std::size_t i = from; i < rig.journal.Records().size(); ++i) {
        const auto& r = rig.journal.Records()[i];
        const std::string name = r.value("name", "");
        // Keeps the consent call and whatever concerns the banner; other ads may load in between
        // and would make the order unsteady.
        if (name == "SetHasUserConsent" || name.find("Banner") != std::string::npos)
            names.push_back(name);
    }
    // Consent must reach the network before the new banner is created, and the banner is shown
    // only after its load has been reported.
    EXPECT_EQ(names, (std::vector<std::string>{"SetHasUserConsent", "CreateBanner", "Banner.OnAdLoadedEvent",
                                               "ShowBanner", "Banner.OnAdExpandedEvent"}));
    // The first record after the mark must be the consent call itself, carrying the true passed
    // above.
    EXPECT_TRUE(rig.journal.Records()[from].value("consent", false));
}

}  // namespace
