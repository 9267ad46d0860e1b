/*
 * Runs the analytics, consent, remote configuration, review and level statistics code against
 * simulated services and reads the outcome from in-memory journals. Launch plays a process start:
 * it resets services and runtime, configures the simulated side, hooks it into the frame loop and
 * lets the SDK set itself up, while keys and stored consent carry over in a temporary folder. A
 * test then steps frames, shows the consent window and counts records by destination. The outside
 * services start only after consent, so a test on a clean folder needs ShowConsent before it
 * expects events. The journal tests write real files and do without the fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataFolder.h"
#include "engine/data/KeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "flow/level/LevelProgression.h"
#include "services/ads/Monetizer.h"
#include "services/analytics/Emberlink.h"
#include "services/analytics/LevelAnalytics.h"
#include "services/promo/CorvanePromo.h"
#include "services/promo/CrossPromoManager.h"
#include "services/promo/MainThreadExecuter.h"
#include "services/remote/Knobset.h"
#include "services/review/Plaudit.h"
#include "services/sdk/AnalyticsFacade.h"
#include "services/sdk/CorvaneInternal.h"
#include "services/sdk/CorvaneSDK.h"
#include "simulated/analytics/AnalyticsServices.h"
#include "simulated/analytics/Journals.h"
#include "simulated/analytics/NativePlugin.h"
#include "simulated/analytics/ReviewService.h"
#include "support/AnalyticsRecorder.h"

namespace {

namespace sa = simulated::analytics;
using CorvaneCrossPromotion::NativeSDK::CorvanePromo;
using CorvaneCrossPromotion::NativeSDK::MainThreadExecuter;
using Corvane::NimboSDK::CrossPromo::CrossPromoManager;
using sa::Destination;
using sa::Journals;

// Reads one field from the records of a destination, in the order written. A record without the
// field gives an empty string, so positions still match the records, and a destination without a
// memory journal gives an empty list.
std::vector<std::string> Names(Destination d, const std::string& field = "name") {
    std::vector<std::string> names;
    if (const auto* memory = Journals::Memory(d))
        for (const auto& r : memory->Records()) names.push_back(r.value(field, std::string()));
    return names;
}

// Matches the event field, not the name field that Names reads by default: the name holds the
// call, such as log_event, and the event what was logged.
int CountEvent(Destination d, const std::string& event) {
    int n = 0;
    for (const std::string& e : Names(d, "event")) n += e == event;
    return n;
}

// A process of the game as far as its services go, over one data folder that survives relaunches.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        // Clearing it first covers a folder left by a run that ended before TearDown.
        folder = std::filesystem::temp_directory_path() / ("holdline-analytics-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::DataFolder::SetOverride(folder);
        // Comes after the override, so the keys deleted are those of the temporary folder.
        engine::KeyValueStore::Default().DeleteAll();
        Launch(sa::ConsentAnswer::Accept);
    }
    void TearDown() override {
        // The plug-in answers from worker threads of its own, so it stops before the runtime and
        // the journals they reach are taken down.
        sa::NativePlugin::Default().Shutdown();
        engine::Runtime::ResetForTests();
        CorvanePromo::ResetForTests();
        CorvanePromo::SetPlatform(CorvaneCrossPromotion::NativeSDK::RuntimePlatform::Editor);
        Corvane::Internal::CorvaneInternal::ResetForTests();
        Journals::Close();
        // The remote configuration test changes the static ad pacing, so the defaults are put back
        // here for whatever runs next in this process.
        Monetizer::minTimeBetweenAds = 30.0f;
        Monetizer::minLevelToPlayInterstitial = 3;
        engine::DataFolder::SetOverride({});
        std::filesystem::remove_all(folder);
    }

    // A new process: everything but the data folder (keys, the plug-in's consent file) starts over.
    void Launch(sa::ConsentAnswer answer, bool inRegion = true) {
        sa::NativePlugin::Default().Shutdown();
        engine::Runtime::ResetForTests();
        CorvanePromo::ResetForTests();
        Corvane::Internal::CorvaneInternal::ResetForTests();
        Corvane::NimboSDK::Analytics::AnalyticsManager::ResetLevelsForTests();
        sa::GameAnalytics::Default().ResetForTests();
        sa::GameAnalytics::Default().Configure({.remoteReadyFrames = 2, .remoteConfigFolder = folder});
        sa::MobileAnalytics::Default().ResetForTests();
        sa::Attribution::Default().ResetForTests();
        sa::Social::Default().ResetForTests();
        sa::ReviewService::Default().ResetForTests();
        Journals::UseMemory();
        sa::NativePlugin::Settings plugin;
        plugin.answer = answer;
        plugin.inRegion = inRegion;
        // The simulated consent window takes three frames to answer, which the ten frames of
        // ShowConsent leave ample room for.
        plugin.windowFrames = 3;
        plugin.folder = folder;
        sa::NativePlugin::Default().Configure(plugin);
        CorvanePromo::SetPlatform(CorvaneCrossPromotion::NativeSDK::RuntimePlatform::Linux);
        // Steps the services from the frame loop, so their delays count in frames and a test
        // decides exactly how far they get.
        engine::FrameLoop::AddHook(engine::FramePhase::Frame, "services", [] {
            sa::NativePlugin::Default().Advance();
            sa::GameAnalytics::Default().Advance();
            sa::MobileAnalytics::Default().Advance();
            sa::Social::Default().Advance();
            sa::ReviewService::Default().Advance();
        });
        Corvane::NimboSDK::SDKSetup::SetupSDK();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::RunFrame();
    }
    int closed = 0;
    // Steps enough frames for the window to answer and for that answer to come back from the
    // plug-in's worker. The counter shows how often the caller was told to go on.
    void ShowConsent() {
        CrossPromoManager::ShowGdpr([this] { ++closed; });
        Frames(10);
    }

    std::filesystem::path folder;
};

// [SECTION] Fan-out and consent

TEST_F(ServicesTest, ThreeStartsSendTheInstallOnceAndOneSessionEach) {
    struct Start {
        int firstLaunchEvents, installEvents, sessionCount;
    };
    // The keys outlive a launch, so the first-launch and install events appear only in the first
    // row, while the session count climbs 1, 2, 3.
    const Start starts[] = {{1, 1, 1}, {0, 0, 2}, {0, 0, 3}};
    for (int i = 0; i < 3; ++i) {
        // SetUp has already made the first launch, so only the later two start a process here.
        if (i > 0) Launch(sa::ConsentAnswer::Accept);
        Frames(5);
        if (i == 0) ShowConsent();  // the first launch asks; later ones read the stored answer
        Frames(10);
        const Start& s = starts[i];
        EXPECT_EQ(CountEvent(Destination::GameAnalytics, "FirstAppLaunch"), s.firstLaunchEvents) << "start " << i + 1;
        EXPECT_EQ(CountEvent(Destination::GameAnalytics, "AppLaunch"), 1) << "start " << i + 1;
        EXPECT_EQ(CountEvent(Destination::Attribution, "af_app_install2"), s.installEvents) << "start " << i + 1;
        EXPECT_EQ(CountEvent(Destination::Attribution, "af_app_session"), 1) << "start " << i + 1;
        engine::KeyValueStore& keys = engine::KeyValueStore::Default();
        EXPECT_EQ(keys.GetInt("AppInstalledEventFired"), 1);
        // Read with a default of 1, so a key that was never written fails the check instead of
        // passing as zero.
        EXPECT_EQ(keys.GetInt("FirstLaunch", 1), 0);
        EXPECT_EQ(keys.GetInt("SessionCount"), s.sessionCount);
        const auto& records = Journals::Memory(Destination::GameAnalytics)->Records();
        for (const auto& r : records)
            if (r.value("event", "") == "AppLaunch") {
                // The launch event carries the session number as its value: 2 on the second start,
                // for example.
                EXPECT_EQ(r["value"].get<double>(), s.sessionCount);
            }
        // The exact list also proves that the social service was started once, and that activation
        // waited until its initialisation was done.
        EXPECT_EQ(Names(Destination::Social), (std::vector<std::string>{"init", "init_done", "activate_app"}));
    }
}

TEST_F(ServicesTest, ConsentAcceptedAgainFromTheOptionsStartsNothingTwice) {
    Frames(5);
    ShowConsent();
    EXPECT_EQ(closed, 1);
    ShowConsent();
    // The callback runs for the second window too, since the caller waits for it, but the services
    // already running must not open another session.
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(CountEvent(Destination::Attribution, "af_app_session"), 1);
    EXPECT_EQ(CountEvent(Destination::GameAnalytics, "AppLaunch"), 1);
}

TEST_F(ServicesTest, WithoutConsentNothingReachesTheOutsideServices) {
    // Replaces the launch from SetUp. No frame has run and no window was shown yet, so the refusal
    // meets a folder without a stored answer.
    Launch(sa::ConsentAnswer::Refuse);
    Frames(5);
    ShowConsent();
    EXPECT_EQ(closed, 1) << "the scene load goes on after a refusal";
    // Sends a level event on purpose. Without it, empty journals could simply mean that nobody had
    // tried to send anything.
    Corvane::NimboSDK::CorvaneSDK::Analytics()->GetLevel(7).ProgressionStart();
    Frames(100);
    for (Destination d : {Destination::GameAnalytics, Destination::Attribution, Destination::Social,
                          Destination::MobileAnalytics})
        EXPECT_EQ(Journals::Count(d), 0) << sa::DestinationName(d);
    EXPECT_GT(sa::GameAnalytics::Default().DroppedCalls(), 0) << "dropped and counted by the uninitialised service";
}

TEST_F(ServicesTest, RefusingAfterAcceptingWithdrawsForTheRestOfTheRun) {
    Frames(5);
    ShowConsent();
    const auto before = Journals::Count(Destination::GameAnalytics);
    ASSERT_GT(before, 0);
    sa::NativePlugin::Settings plugin;
    // The answer given above is stored in the folder, so this launch starts its services without a
    // window. Its journals are new, hence the second count as the baseline.
    Launch(sa::ConsentAnswer::Accept);  // a fresh run that accepted at start...
    Frames(5);
    const auto started = Journals::Count(Destination::GameAnalytics);
    ASSERT_GT(started, 0);
    // ...then refuses from the options panel.
    CrossPromoManager::Callbacks().OnGDPRResult({false});
    Corvane::NimboSDK::CorvaneSDK::Analytics()->CustomEvent("after");
    Frames(3);
    // The count must equal the one taken before the refusal: earlier records stay, and the custom
    // event adds none.
    EXPECT_EQ(Journals::Count(Destination::GameAnalytics), started);
    EXPECT_TRUE(Corvane::Internal::CorvaneInternal::Analytics().IsWithdrawn());
}

TEST_F(ServicesTest, OutsideAConsentRegionTheResultIsAcceptedWithoutAWindow) {
    // The window is set never to answer, so the callback below can only run if the region check
    // settles the matter without opening it.
    Launch(sa::ConsentAnswer::Never, false);
    Frames(5);
    ShowConsent();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(CountEvent(Destination::Attribution, "af_app_session"), 1);
    for (const std::string& n : Names(Destination::PlugIn)) EXPECT_NE(n, "OpenCorvaneGdprWindow");
}

TEST_F(ServicesTest, LevelObjectsAreKeptPerNumberWithPaddedNames) {
    auto* facade = Corvane::NimboSDK::CorvaneSDK::Analytics();
    ASSERT_TRUE(facade);
    auto& a = facade->GetLevel(7);
    // The same address means the same object, so whatever a level remembers between its start and
    // its end is found again by number.
    EXPECT_EQ(&a, &facade->GetLevel(7));
    // Numbers are padded to four digits, so 7 becomes 0007. Longer numbers are not cut, and text
    // that is not a number is kept as it stands.
    EXPECT_EQ(static_cast<Corvane::NimboSDK::Analytics::Level&>(a).FormattedLevelNumber(), "Level_0007");
    EXPECT_EQ(static_cast<Corvane::NimboSDK::Analytics::Level&>(facade->GetLevel("12345")).FormattedLevelNumber(),
              "Level_12345");
    EXPECT_EQ(static_cast<Corvane::NimboSDK::Analytics::Level&>(facade->GetLevel("boss")).FormattedLevelNumber(),
              "Level_boss");
}

// [SECTION] Bridge

TEST_F(ServicesTest, TheExecuterRunsPostsFromTwoThreadsInOrderAndDropsThemOnceGone) {
    MainThreadExecuter::Initialize();
    std::vector<int> ran;
    std::thread first([&] { MainThreadExecuter::RunInUpdate([&] { ran.push_back(1); }); });
    // Joining the first thread before the second starts fixes the order of the posts. Without it
    // the expected 1, 2 would depend on the scheduler.
    first.join();
    std::thread second([&] { MainThreadExecuter::RunInUpdate([&] { ran.push_back(2); }); });
    second.join();
    MainThreadExecuter::RunInUpdate([&] {
        ran.push_back(3);
        // Posted from inside a running action. It goes to the next frame, so an action that keeps
        // posting itself cannot trap the frame in an endless loop.
        MainThreadExecuter::RunInUpdate([&] { ran.push_back(4); });
    });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})) << "a post made while running waits a frame";
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    const long long dropped = MainThreadExecuter::DroppedPosts();
    engine::Runtime::ResetForTests();
    EXPECT_FALSE(MainThreadExecuter::Exists());
    // With the executer gone the post is counted and thrown away. Should it ever run, it would
    // touch a local of this test.
    MainThreadExecuter::RunInUpdate([&] { ran.push_back(5); });
    EXPECT_EQ(MainThreadExecuter::DroppedPosts(), dropped + 1);
}

TEST_F(ServicesTest, PlugInCallbacksComeFromItsWorkersInRequestOrder) {
    Frames(5);
    CorvanePromo::FetchSquare();
    // A null closing callback has to be accepted here, since the window still opens and answers.
    CrossPromoManager::ShowGdpr(nullptr);
    Frames(10);
    std::vector<std::string> callbacks;
    // Joins each callback with the thread it came from. The list thus checks order and origin at
    // once: the two loads share one worker and the consent window has another.
    for (const auto& r : Journals::Memory(Destination::PlugIn)->Records())
        if (r["kind"] == "callback") callbacks.push_back(r["name"].get<std::string>() + "@" + r["thread"].get<std::string>());
    EXPECT_EQ(callbacks, (std::vector<std::string>{"LoadInitialData.OnCallback@plugin-worker-1",
                                                   "FetchSquare.OnCallback@plugin-worker-1",
                                                   "OpenCorvaneGdprWindow.OnResult@plugin-worker-2"}));
    // After shutdown nothing answers and nothing breaks.
    sa::NativePlugin::Default().Shutdown();
    CorvanePromo::FetchSquare();
    Frames(5);
}

TEST_F(ServicesTest, AMissingPlugInClassFailsWithOneLine) {
    sa::NativePlugin::Settings plugin;
    // An empty class list makes the plug-in look as if it had not been built into the game.
    plugin.classes = {};
    sa::NativePlugin::Default().Configure(plugin);
    // The fixture's launch has already initialised the promo code, so it is reset for Initialize
    // to run its course again.
    CorvanePromo::ResetForTests();
    engine::ScopedLogCapture log;
    bool done = false;
    CorvanePromo::Initialize([&] { done = true; });
    Frames(5);
    // The completion callback must stay silent on failure, so a caller that waits for it does not
    // go on as if the plug-in were there.
    EXPECT_FALSE(done);
    int errors = 0;
    for (const auto& e : log.Entries()) errors += e.level == engine::LogLevel::Error;
    // Counts error entries only, so other lines are allowed as long as the failure is reported
    // once and not on each frame.
    EXPECT_EQ(errors, 1);
}

TEST_F(ServicesTest, AnUnsupportedPlatformSaysSoAndCreatesNoExecuter) {
    // Removes the executer made by the fixture's launch, otherwise the check for its absence below
    // could not hold.
    engine::Runtime::ResetForTests();
    CorvanePromo::ResetForTests();
    CorvanePromo::SetPlatform(CorvaneCrossPromotion::NativeSDK::RuntimePlatform::Other);
    engine::ScopedLogCapture log;
    // The query answers false instead of failing, and asking does not create the executer as a
    // side effect.
    EXPECT_FALSE(CorvanePromo::GetGdprValue());
    EXPECT_FALSE(MainThreadExecuter::Exists());
    bool said = false;
    for (const auto& e : log.Entries()) said |= e.text == "Build platform not supported by Corvane's SDK.";
    EXPECT_TRUE(said);
}

// [SECTION] Event builder

TEST_F(ServicesTest, EventsQueuedBeforeReadinessGoOutInOrderAndCollectionTakesTheLastValue) {
    // Holds the dependency check back for longer than the test lasts, so readiness comes only from
    // the direct call to OnDependencies.
    sa::MobileAnalytics::Default().Configure({.dependencyFrames = 1000});
    // Drops the instance made under the old settings, and Instance below then makes a new one.
    engine::Runtime::ResetForTests();
    using CorvaneTools::Emberlinks::Emberlink;
    Emberlink* e = Emberlink::Instance();
    ASSERT_TRUE(e);
    for (const char* name : {"a", "b", "c"}) e->EventCustom(name).Send();
    e->SetAnalyticsCollectionEnabled(false);
    // Only the last value set before readiness is sent. Four records come out rather than five:
    // one collection setting and three events.
    e->SetAnalyticsCollectionEnabled(true);
    EXPECT_EQ(Journals::Count(Destination::MobileAnalytics), 0);
    e->OnDependencies(true, "Available");
    const auto& records = Journals::Memory(Destination::MobileAnalytics)->Records();
    ASSERT_EQ(records.size(), 4u);
    // The collection setting goes out ahead of the waiting events, so the service knows whether to
    // collect before the first one arrives.
    EXPECT_EQ(records[0]["name"], "set_collection");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[1 + i]["event"], std::string(1, static_cast<char>('a' + i)));
        // Sequence ids run from 0 in the order of sending, so a, b and c carry 0, 1 and 2.
        EXPECT_EQ(records[1 + i]["parameters"]["seq_id"], i);
    }
    EXPECT_TRUE(e->IsServiceReady());
}

TEST_F(ServicesTest, AFailedDependencyCheckDropsSendsWithOneLine) {
    engine::Runtime::ResetForTests();
    using CorvaneTools::Emberlinks::Emberlink;
    Emberlink* e = Emberlink::Instance();
    ASSERT_TRUE(e);
    engine::ScopedLogCapture log;
    e->OnDependencies(false, "UnavailableMissing");
    for (int i = 0; i < 5; ++i) e->EventCustom("x").Send();
    int warnings = 0;
    for (const auto& entry : log.Entries()) warnings += entry.text.find("events are dropped") != std::string::npos;
    // Five sends give one warning: the failure is reported once and later events are dropped in
    // silence, so a missing service does not flood the log.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(Journals::Count(Destination::MobileAnalytics), 0);
}

TEST_F(ServicesTest, PlayTimeClampsEachFrameToOneSecondOnAMonotonicClock) {
    engine::Runtime::ResetForTests();
    using CorvaneTools::Emberlinks::Emberlink;
    Emberlink& e = *Emberlink::Instance();
    const float start = e.SessionPlaytime();
    // The first call only sets the starting point. The next gap of 600 s is cut to 1 s, and the
    // step back to 650 adds nothing but becomes the new reference. The half second after it
    // therefore counts, giving 1 + 0.5 = 1.5. With 700 kept as the reference the total would stay
    // at 1.
    e.AddFrameTime(100.0);
    e.AddFrameTime(700.0);  // ten minutes away
    e.AddFrameTime(650.0);  // a clock going back adds nothing
    e.AddFrameTime(650.5);
    EXPECT_FLOAT_EQ(e.SessionPlaytime() - start, 1.5f);
    auto buy = e.EventShopBuy("sword", "gold", 0);
    // A price of zero leaves the parameter out altogether instead of sending a 0.
    for (const auto& [key, value] : buy.parameters) EXPECT_NE(key, "currency_value");
    auto ad = e.EventAds(Emberlink::AdsTypes::Banner, AdsStatus::Show, "always", false);
    // The boolean travels as text, as the last parameter of the event.
    EXPECT_EQ(std::get<std::string>(ad.parameters.back().second), "false");
}

// [SECTION] Remote configuration

TEST(KnobsetParse, ValuesFollowTheirTypesRules) {
    using namespace CorvaneTools::Knobsets;
    // The value is what must be stored on success. On failure it is not used, since the output
    // then has to stay untouched.
    struct FloatCase {
        const char* text;
        bool ok;
        float value;
    };
    // Commas are dropped as group separators wherever they stand, so "45,5" reads as 455 and not
    // as 45.5. Surrounding spaces are allowed. Words for non-finite numbers are refused, and so is
    // 1e39, which lies above the largest float, about 3.4e38.
    const FloatCase floats[] = {{"45.5", true, 45.5f},  {"45,5", true, 455.0f}, {" -1e2 ", true, -100.0f},
                                {"1,000.25", true, 1000.25f}, {"abc", false, 0}, {"NaN", false, 0},
                                {"Infinity", false, 0}, {"1e39", false, 0},   {"", false, 0},
                                {".5", true, 0.5f},     {"5.", true, 5.0f},     {"1e", false, 0}};
    for (const FloatCase& c : floats) {
        // A start value that no case produces, so a parser that writes to the output before it
        // fails is caught.
        float out = -7.0f;
        EXPECT_EQ(ParseFloat(c.text, out), c.ok) << c.text;
        EXPECT_FLOAT_EQ(out, c.ok ? c.value : -7.0f) << c.text;
    }
    int i = 0;
    EXPECT_TRUE(ParseInt(" 7 ", i));
    EXPECT_EQ(i, 7);
    EXPECT_FALSE(ParseInt("abc", i));
    // Unlike the float rule, integers take no group separators, and a value beyond the range of
    // int is refused instead of wrapped.
    EXPECT_FALSE(ParseInt("1,000", i));
    EXPECT_FALSE(ParseInt("99999999999", i));
    bool b = false;
    EXPECT_TRUE(ParseBool("TRUE", b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(ParseBool("yes", b));
}

TEST_F(ServicesTest, RemoteValuesRetuneTheAdPacingAndAreReported) {
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before Launch reads it.
    std::ofstream(folder / "remoteconfig.json")
        << R"({"configs":{"minAdTime":"45.5","minInterLvl":"abc"},"ab_id":"test1","ab_variant_id":"B"})";
    Launch(sa::ConsentAnswer::Accept);
    Frames(5);
    ShowConsent();
    Frames(5);
    EXPECT_FLOAT_EQ(Monetizer::minTimeBetweenAds, 45.5f);
    // One bad value does not spoil the file: the time beside it is still applied, and the bad text
    // is reported just as it was received.
    EXPECT_EQ(Monetizer::minLevelToPlayInterstitial, 3) << "an unparsed value leaves the field";
    EXPECT_EQ(CountEvent(Destination::GameAnalytics, "Knobset:RemoteConfigs:minInterLvl:abc"), 1);
    EXPECT_EQ(CountEvent(Destination::GameAnalytics, "Knobset:ABTesting:test1:B"), 1);
    bool reported = false;
    for (const auto& r : Journals::Memory(Destination::MobileAnalytics)->Records())
        if (r.value("event", "") == "knobset_remoteconfigs") {
            reported = true;
            EXPECT_EQ(r["parameters"]["minAdTime"], "45.5");
            EXPECT_EQ(r["parameters"]["minInterLvl"], "abc");
        }
    EXPECT_TRUE(reported);
}

TEST_F(ServicesTest, ABadRemoteFileKeepsTheDefaultsWithOneLineAndIsLeftAlone) {
    const std::string huge(300, 'x');
    // Covers text that is not JSON, a number where a string is expected, a list in place of an
    // object, a value of 300 characters and a numeric test id.
    const std::string files[] = {"{not json", R"({"configs":{"minAdTime":45}})", R"({"configs":[1]})",
                                 R"({"configs":{"minAdTime":")" + huge + R"("}})", R"({"ab_id":7})"};
    for (const std::string& text : files) {
        std::ofstream(folder / "remoteconfig.json", std::ios::trunc) << text;
        engine::ScopedLogCapture log;
        Launch(sa::ConsentAnswer::Accept);
        Frames(5);
        ShowConsent();
        Frames(5);
        EXPECT_FLOAT_EQ(Monetizer::minTimeBetweenAds, 30.0f) << text;
        int warnings = 0;
        // A search from the end limited to position 0 matches only at the start of the line, so it
        // works as a starts-with test.
        for (const auto& e : log.Entries()) warnings += e.text.rfind("Remote configuration", 0) == 0;
        EXPECT_EQ(warnings, 1) << text;
        std::ifstream in(folder / "remoteconfig.json");
        // The file must come back byte for byte: the game neither repairs nor deletes what it
        // could not read.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
}

// [SECTION] Review

TEST_F(ServicesTest, TheReviewIsLaunchedOnceWhateverTheCallsToShow) {
    Plaudit* review = Plaudit::Instance();
    ASSERT_TRUE(review);
    review->Show();  // not prepared yet: nothing, and nothing later by itself
    Frames(20);
    EXPECT_TRUE(review->isLaunchReviewAvailable);
    // The early call was not remembered. Preparation has finished, yet no launch followed from it.
    EXPECT_EQ(sa::ReviewService::Default().Launches(), 0);
    review->Show();
    review->Show();
    Frames(200);
    // The prepared review was used up by the first launch, so this call finds nothing to show even
    // after the earlier one has ended.
    review->Show();
    Frames(200);
    EXPECT_EQ(sa::ReviewService::Default().Launches(), 1);
    EXPECT_FALSE(review->isLaunchReviewAvailable);
}

TEST_F(ServicesTest, AFailedPreparationDisablesThePrompt) {
    // Makes the preparation request end in an error, so there is no prepared review for Show to
    // launch.
    sa::ReviewService::Default().Configure({.requestError = 3});
    engine::Runtime::ResetForTests();
    sa::ReviewService::Default().Configure({.requestError = 3});
    Plaudit* review = Plaudit::Instance();
    Frames(30);
    review->Show();
    Frames(200);
    EXPECT_EQ(sa::ReviewService::Default().Launches(), 0);
}

// [SECTION] Level analytics

TEST_F(ServicesTest, TheSamplerFoldsRingsAndSkipsEmptyFrames) {
    LevelAnalytics* a = LevelAnalytics::Instance();
    ASSERT_TRUE(a);
    a->ResetFpsValues();
    // The ring holds 100 samples, so these 200 fill and fold it twice, and the 50 that follow stay
    // in a partly filled ring.
    for (int i = 0; i < 200; ++i) a->AddFpsSample(1.0 / 60.0);
    for (int i = 0; i < 50; ++i) a->AddFpsSample(1.0 / 30.0);
    a->AddFpsSample(0.0);  // no rate: skipped
    a->StopSampling();
    EXPECT_EQ(a->totalFpsArrayLoopCount, 2) << "two folded rings and 50 in the ring";
    // The folded rings weigh as 200 samples of 60, the partial ring as 50 of 30.
    EXPECT_EQ(a->CurrentAverageFps, 54);
    EXPECT_EQ(a->minFps, 30);
    EXPECT_EQ(a->maxFps, 60);
    a->ResetFpsValues();
    // The rate would be 1e300, far outside int, and converting it without a clamp is undefined in
    // C++.
    a->AddFpsSample(1e-300);
    a->StopSampling();
    EXPECT_EQ(a->maxFps, std::numeric_limits<int>::max()) << "a tiny frame is clamped, not overflowed";
    EXPECT_EQ(a->underMediumFpsTresholdCount, 0);
}

TEST_F(ServicesTest, LevelEventsNameThePlayedLevelAndTagNonFiniteScores) {
    analyticstest::ClearSentEvents();
    LevelAnalytics* a = LevelAnalytics::Instance();
    ASSERT_TRUE(a);
    // Without a progression there is no level to name. The last part of the test removes it again
    // to cover that case.
    a->gameState = std::make_shared<MemoryLevelProgression>();
    a->OnLevelStart();
    // The SDK counts levels from zero while the custom event names the same level from one, so
    // 0000 and Level_0001 belong together.
    EXPECT_EQ(analyticstest::Recorded().front().sdkText, "start:0000");
    const auto starts = analyticstest::Events("custom_progression_level");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(analyticstest::Text(starts[0], "id"), "World_0001:Level_0001");
    LevelDataReport report;
    report.reloadSpeedBoost = 1.0f;
    report.ammoBoost = 1.25f;
    LevelAnalytics::SendLevelReport(report);  // no enemies: a score of NaN
    const auto perf = analyticstest::Events("custom_player_performance");
    ASSERT_EQ(perf.size(), 1u);
    EXPECT_EQ(analyticstest::Text(perf[0], "reloading_speed_level"), "1.0");
    // One decimal is kept. 1.25 is an exact tie in binary and goes to the even digit, hence 1.2
    // and not 1.3.
    EXPECT_EQ(analyticstest::Text(perf[0], "ammo_level"), "1.2");
    EXPECT_EQ(analyticstest::Text(perf[0], "level_index"), "0001");
    // JSON has no notation for NaN or infinity, so such numbers become tagged text instead of
    // being lost as null.
    EXPECT_EQ(sa::JsonNumber(std::nan("")), "float:nan");
    EXPECT_EQ(sa::JsonNumber(-INFINITY), "float:-inf");
    analyticstest::ClearSentEvents();
    a->gameState.reset();
    engine::ScopedLogCapture log;
    a->OnLevelStart();
    // With no progression the start is not sent under a made-up level. It leaves one log line and
    // no event.
    EXPECT_TRUE(analyticstest::Recorded().empty());
    EXPECT_EQ(log.Entries().size(), 1u);
}

// [SECTION] Journals

TEST(ServiceJournals, AFolderThatCannotBeWrittenIsOneLine) {
    const auto folder = std::filesystem::temp_directory_path() / ("holdline-journal-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // A plain file takes the name, so creating a folder there has to fail, whatever rights the
    // test runs with.
    std::ofstream(folder.string()) << "a file, not a folder";
    engine::ScopedLogCapture log;
    Journals::OpenFiles(folder);
    Journals::Write(Destination::Review, "call", "x");
    // Opening and then writing give one line together, so a broken folder is not reported again
    // for each record.
    EXPECT_EQ(log.Entries().size(), 1u);
    Journals::Close();
    std::filesystem::remove_all(folder);
}

// Events go to the file as text written straight from their parameters: the line must be the
// document's own dump of the record, whatever the values hold.
TEST(ServiceJournals, EventLinesAreTheBytesOfTheRecordsDocument) {
    using Parameters = sa::MobileAnalytics::Parameters;
    // Chosen for what a hand-written encoder gets wrong: no parameters at all, negative and very
    // large numbers, whole and non-finite doubles, quotes, control characters, text outside ASCII,
    // bytes that are not UTF-8 and a repeated key.
    const std::vector<Parameters> cases = {
        {},
        {{"seq_id", 7LL}, {"value", -25LL}, {"location", std::string("LevelEnd")}},
        {{"score", 0.1}, {"big", 1e300}, {"whole", 3.0}, {"inf", INFINITY}, {"nan", NAN}},
        {{"quote\"and\\", std::string("tab\tline\n\x01\x7f")}, {"中文", std::string("关卡 1")}},
        {{"bad", std::string("\xff\xfe")}},
        {{"twice", 1LL}, {"other", 2LL}, {"twice", std::string("last")}},
    };
    const auto folder = std::filesystem::temp_directory_path() / ("holdline-journal-text-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Journals::OpenFiles(folder);
    sa::MobileAnalytics& service = sa::MobileAnalytics::Default();
    service.ResetForTests();
    // Collection has to be on for events to be written. The call leaves a record of its own, the
    // first line of the file.
    service.SetAnalyticsCollectionEnabled(true);
    for (const Parameters& parameters : cases) service.LogEvent("custom_event", parameters);
    // Closing comes before reading, so that no line is still waiting in a buffer.
    Journals::Close();
    std::ifstream file(folder / "journal" / "mobileanalytics.jsonl");
    std::string line;
    std::getline(file, line);  // set_collection
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(std::getline(file, line)) << i;
        engine::Json values = engine::Json::object();
        for (const auto& [key, value] : cases[i]) {
            if (const long long* n = std::get_if<long long>(&value))
                values[key] = *n;
            else if (const double* d = std::get_if<double>(&value))
                values[key] = sa::JsonNumber(*d);
            else
                values[key] = std::get<std::string>(value);
        }
        // Sequence 0 belongs to the collection record, so the first event has 1. No frame runs in
        // this test, so the current frame count is still the one the line was written with.
        const engine::Json record = {{"seq", i + 1}, {"tick", engine::Time::FrameCount()}, {"kind", "call"},
                                     {"name", "log_event"}, {"event", "custom_event"}, {"parameters", values}};
        // With the replace handler, invalid UTF-8 turns into the replacement character, where the
        // default handler would throw on the case with bad bytes.
        EXPECT_EQ(line, record.dump(-1, ' ', false, engine::Json::error_handler_t::replace)) << i;
    }
    service.ResetForTests();
    std::filesystem::remove_all(folder);
}

}  // namespace
