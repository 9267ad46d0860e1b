/*
 * Tests the screens that follow a level: victory, fail, boss reward, starting weapon, battle bonus
 * and offline earnings, with the money they pay and the coins picked up during play. The larger
 * tests load the real game scene on an in-memory level progression and a simulated ad service,
 * then press buttons by path and step frames until a menu appears. Reloads go through a callback
 * of the fixture that counts them, which is how the tests prove that a claim or a retry happens
 * once. StartAds has to run before Load in the tests that need videos, and pointers into the scene
 * are valid until the next load.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "battle/ecs/GameSystemOrder.h"
#include "content/EndScreens.h"
#include "content/LevelTemplates.h"
#include "content/MoneyPickUps.h"
#include "engine/EngineModules.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/data/DataFolder.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/TempFolder.h"
#include "engine/ecs/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Interface.h"
#include "flow/level/EnemyCrowdChecker.h"
#include "flow/level/LevelController.h"
#include "flow/level/PauseManager.h"
#include "flow/levels/LevelData.h"
#include "flow/levels/WaveSequence.h"
#include "flow/state/GameState.h"
#include "foundation/touch/TouchInputHandler.h"
#include "meta/battlebonus/PowerUp.h"
#include "meta/treasury/TreasuryManager.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/BattleBonusRvMenu.h"
#include "presentation/screens/BossRewardMenu.h"
#include "presentation/screens/CurrencyMenu.h"
#include "presentation/hud/UICollectable.h"
#include "presentation/screens/FailMenu.h"
#include "presentation/screens/LevelProgressionMenu.h"
#include "presentation/screens/OfflineEarningMenu.h"
#include "presentation/screens/RewardedMoneyMultiplierUI.h"
#include "presentation/screens/RewardedOffer.h"
#include "presentation/screens/StartingWeaponRvMenu.h"
#include "presentation/screens/VictoryMenu.h"
#include "services/ads/Monetizer.h"
#include "services/sdk/CorvaneInternal.h"
#include "services/sdk/CorvaneSDK.h"
#include "support/AdsTestSupport.h"
#include "support/EngineFixture.h"

namespace {

using simulated::ads::Scenario;
using simulated::ads::ServiceSettings;

// [SECTION] Texts, sums and the minigame

TEST(EndScreenMoneyTest, TextsAndSaturatedSums) {
    EXPECT_EQ(Menus::SpacedMoneyText(3000), "+3 000");
    EXPECT_EQ(Menus::SpacedMoneyText(12000), "+12 000");
    EXPECT_EQ(Menus::SpacedMoneyText(1234567), "+1 234 567");
    // Products round to the nearest whole number, and both helpers stop at INT_MAX instead of
    // wrapping to a negative amount.
    EXPECT_EQ(Menus::MultipliedMoney(2.0f, 120), 240);
    EXPECT_EQ(Menus::MultipliedMoney(0.2f, 2 * 125 + 2), 50);  // 50.4
    EXPECT_EQ(Menus::MultipliedMoney(0.5f, 5), 2);             // 2.5: halves to even
    EXPECT_EQ(Menus::MultipliedMoney(5.0f, INT_MAX), INT_MAX);
    EXPECT_EQ(Menus::AddedMoney(INT_MAX - 5, 100), INT_MAX);
}

class EndScreenWidgetTest : public testsupport::EngineTest {};

TEST_F(EndScreenWidgetTest, TheMultiplierIsTheFirstRangeHoldingTheNeedle) {
    auto& ui = engine::SceneObject::Create("Minigame").AddComponent<RewardedMoneyMultiplierUI>();
    // Without ranges the multiplier is 1, so the reward stays at its base value.
    EXPECT_EQ(ui.GetMultiplierStatus(), 1.0f);  // no ranges
    ui.ranges = {{2, {0.0f, 0.3f}}, {3, {0.3f, 0.6f}}, {5, {0.6f, 1.0f}}};
    struct Case {
        float at, multiplier;
    };
    // Both ends of a range count as inside, and neighbours share an end: 0.3 lies in the first two
    // ranges and gives 2 because the first match wins, while 0.31 gives 3.
    for (const Case& k : {Case{0.0f, 2}, Case{0.3f, 2}, Case{0.31f, 3}, Case{0.6f, 3}, Case{0.99f, 5}, Case{1.0f, 5}}) {
        ui.animationTime = k.at;
        EXPECT_EQ(ui.GetMultiplierStatus(), k.multiplier) << k.at;
    }
    auto& money = engine::SceneObject::Create("Money").AddComponent<engine::Text>();
    auto& label = engine::SceneObject::Create("Label").AddComponent<engine::Text>();
    ui.rvMoneyRewardText = money;
    ui.rvMultiplierRewardText = label;
    ui.baseMoneyReward = 120;
    // The needle at 0.3 selects 2, so the base of 120 is shown as 240.
    ui.animationTime = 0.3f;
    ui.RefreshTexts();
    EXPECT_EQ(money.GetText(), "240");
    EXPECT_EQ(label.GetText(), "领取X2");
}

TEST_F(EndScreenWidgetTest, KillRecapPaysAFifthForEveryEnemyKilled) {
    auto& recap = engine::SceneObject::Create("Recap").AddComponent<Menus::KillRecapUI>();
    auto& kills = engine::SceneObject::Create("Kills").AddComponent<engine::Text>();
    recap.kill_txt = kills;
    struct Case {
        int kills, total, base, bonus;
        bool perfect;
    };
    // The bonus is a fifth of the base, rounded, and needs at least as many kills as there were
    // enemies: 119 of 120 pays nothing, 130 of 120 still pays 20. A level with no enemies counts
    // as perfect, and a base of 7 gives 1.4, paid as 1.
    for (const Case& k : {Case{120, 120, 100, 20, true}, Case{119, 120, 100, 0, false}, Case{130, 120, 100, 20, true},
                          Case{0, 0, 7, 1, true}}) {
        // Starts at a value no case expects, so a SetKills that left the output untouched would
        // show.
        int bonus = -1;
        recap.SetKills(k.kills, k.total, k.base, bonus);
        EXPECT_EQ(bonus, k.bonus) << k.kills;
        EXPECT_EQ(recap.PerfectKills, k.perfect);
    }
    // The label holds the last case of the loop.
    EXPECT_EQ(kills.GetText(), "0 / 0");
}

// [SECTION] Offline earnings

class OfflineEarningTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        menu = &engine::SceneObject::Create("offlineEarningMenu").AddComponent<Menus::OfflineEarningMenu>();
        menu->gameState = &state;
        state.playerSave->lastTimePlayedString = "2026-03-01 12:00:00";
        // Read back through the save, so that Away() offsets the very time the menu compares with,
        // whatever way the string is parsed.
        last = state.playerSave->LastTimePlayed();
    }
    void TearDown() override {
        // The clock is static; left in place it would freeze time for later tests.
        Menus::OfflineEarningMenu::now = nullptr;
        EngineTest::TearDown();
    }
    void Away(std::chrono::seconds s) {
        const auto at = last + s;
        // The time is captured by value, so the clock stands still and repeated reads within a
        // call agree.
        Menus::OfflineEarningMenu::now = [at] { return at; };
    }
    GameState state;
    Menus::OfflineEarningMenu* menu = nullptr;
    std::chrono::system_clock::time_point last;
};

TEST_F(OfflineEarningTest, ShownOnlyAfterMoreThanFiveMinutesAndNeverNegative) {
    using std::chrono::seconds;
    engine::ScopedLogCapture log;
    Away(seconds(4 * 60 + 59));
    EXPECT_FALSE(menu->DisplayEarning());
    // The message rounds 299 seconds to 5 minutes, yet the menu stays hidden: the text alone does
    // not tell which way the check went.
    EXPECT_TRUE(log.Contains("Time since last play : 299.0, equal to 5 min, compared to 5 min"));
    Away(seconds(5 * 60 + 1));
    EXPECT_TRUE(menu->DisplayEarning());
    // A clock set back: no time away, said once, no screen.
    Away(seconds(-3600));
    EXPECT_EQ(menu->SecondsAway(), 0.0);
    EXPECT_FALSE(menu->DisplayEarning());
    EXPECT_TRUE(log.ContainsSubstring("3600 s in the future"));
    struct Case {
        double seconds;
        int level, money;
    };
    // The rows fit a base of 100 plus 3 x (level + 1) for each whole minute, at most 15, rounded
    // up to a multiple of 50. Level 7 after years away gives 15 x 24 + 100 = 460, hence 500.
    // Negative time earns nothing on top of the base.
    const Case cases[] = {{7 * 60 + 20, 2, 200},       // 7 x 9 + 100 = 163 -> 200
                          {2 * 86400, 0, 150},         // capped at 15 min: 145 -> 150
                          {-500, 3, 100},              // nothing earned below the base
                          {20.0 * 365 * 86400, 7, 500},  // years away: still 15 minutes
                          {900, INT_MAX, INT_MAX}};    // a wild level index saturates
    for (const Case& k : cases) EXPECT_EQ(menu->GetReturnMoney(k.seconds, k.level), k.money) << k.seconds;
}

// [SECTION] The game scene with its end screens, over a simulated ad network

class EndScreensTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data = std::filesystem::temp_directory_path() / ("endscreens-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        engine::DataFolder::SetOverride(data);
        // A default entity world left by an earlier test goes before the modules and the game's
        // own systems are installed.
        engine::World::DestroyDefault();
        engine::EngineModulesOptions modules;
        modules.script = &script;
        engine::InstallEngineModules(modules);
        InstallGameEntityWorld();
        content::RegisterLevelTemplates();
        // The game scene is index 1, the number used by Load() and by the reload callback. The end
        // screens are bound inside its builder, so every reload binds the new menus to the same
        // state.
        engine::Scenes::SetBuildList({{"Warmup", [] {}}, {"Game", [this] {
                                          content::BuildStandaloneLevelScene();
                                          auto* menus = CorvaneTools::Menus::MenuManager::Instance();
                                          content::BindEndScreens(menus->menuList, &state);
                                      }}});
        progression = std::make_shared<MemoryLevelProgression>();
        LevelController::progression = progression;
        // The ammo flag is copied before the scene load, since the test wants its value at the
        // moment of the reload and not what the next level makes of it.
        LevelController::reloadGameScene = [this] {
            ++reloads;
            infiniteAmmoAtReload = progression->giveInfiniteAmmoNextGame;
            engine::Scenes::LoadScene(1);
        };
        // The store is swapped before the key count is written, so the zero lands in this test's
        // own file.
        TreasuryManager::UseStoreForTests(&keys);
        TreasuryManager::SetNbKeys(0);
    }
    void TearDown() override {
        // These statics refer to members of the fixture, or capture it, and have to be cleared
        // before it is destroyed.
        LevelController::progression.reset();
        LevelController::reloadGameScene = nullptr;
        TreasuryManager::UseStoreForTests(nullptr);
        Monetizer::AtInterstitialEnd().Clear();
        Corvane::Internal::CorvaneInternal::ResetForTests();
        engine::Interface::Uninstall();
        EngineTest::TearDown();
        CorvaneTools::TouchInput::TouchInputHandler::ResetSharedManagerForTests();
        engine::World::DestroyDefault();
        // Released after the SDK has been reset and the engine torn down, because both the SDK's
        // parts and the frame hook reach into the rig.
        rig.reset();
        engine::DataFolder::SetOverride({});
        std::filesystem::remove_all(data);
    }
    void StartAds(Scenario scenario) {
        rig = std::make_unique<adstest::AdsRig>(ServiceSettings::For(scenario, 1));
        Corvane::Internal::CorvaneInternal::SetUp(rig->Parts());
        // Each frame advances the ad service and moves its clock by 1/60 s, so videos load and
        // finish only while frames run.
        engine::FrameLoop::AddHook(engine::FramePhase::Frame, "ads", [this] {
            rig->service.Advance();
            rig->now += 1.0 / 60.0;
        });
        engine::SceneObject& sdk = engine::SceneObject::Create("CorvaneSDK");
        sdk.AddComponent<Corvane::NimboSDK::CorvaneSDK>();
        // Both objects outlive scene loads, so the ads started before Load() are still there in
        // the game scene and after each reload.
        engine::KeepAcrossLoads(sdk);
        engine::SceneObject& ads = engine::SceneObject::Create("Monetizer");
        ads.AddComponent<Monetizer>();
        engine::KeepAcrossLoads(ads);
    }
    void Load() { engine::Scenes::LoadSceneImmediate(1); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::RunFrame();
    }
    // The condition is tested before each frame, so one that already holds costs no frame. After
    // the limit, 3600 frames by default, it is tested once more and the result returned, so a
    // condition that never holds fails the test instead of hanging it.
    template <class P>
    bool RunUntil(P predicate, int limit = 60 * 60) {
        for (int i = 0; i < limit; ++i) {
            if (predicate()) return true;
            engine::FrameLoop::RunFrame();
        }
        return predicate();
    }
    // Looks the controller up anew on every call, since a reload replaces the scene. A level has
    // to be loaded, as the result is dereferenced unchecked.
    LevelController& Level() { return *engine::FindFirst<LevelController>(); }
    const CorvaneTools::Menus::MenuList& List() { return CorvaneTools::Menus::MenuManager::Instance()->menuList; }
    bool Displayed(const std::string& menu) {
        CorvaneTools::Menus::Menu* m = CorvaneTools::Menus::MenuManager::Instance()->GetMenu(menu);
        return m && m->IsDisplayed();
    }
    // Paths are relative to the menu manager. A result other than Pressed means that the button
    // did not take the press.
    engine::PressResult Press(const std::string& path) { return engine::Interface::Press("MenuManager/" + path); }
    // Scheduled for the current frame number in the middle of the 1080 x 1920 screen; it takes
    // effect once a frame is run.
    void Tap() { script.Tap(static_cast<int>(engine::Time::FrameCount()), {540, 960}); }
    bool VideoReady() {
        return RunUntil([] { return Monetizer::CanPlayRewardedVideo(); }, 600);
    }
    // Waits for the pending flag to clear, so it has to follow the press that starts the video;
    // with nothing pending it returns true at once.
    bool VideoDone() {
        return RunUntil([] {
            const Monetizer* m = engine::FindFirst<Monetizer>();
            return m && !m->rewardedPending;
        });
    }
    // A won level (C = 0 shows the starting weapon first: skipped) up to its victory screen.
    void WinToVictory() {
        Load();
        Frames(3);
        Level().LevelSuccess();
        ASSERT_TRUE(RunUntil([&] { return Displayed("victoryMenu") || Displayed("startingWeaponRvMenu"); }));
        if (Displayed("startingWeaponRvMenu")) {
            ASSERT_TRUE(RunUntil([&] { return List().StartingWeaponRvMenu()->SkipReady(); }));
            ASSERT_EQ(Press("startingWeaponRvMenu/SkipButton"), engine::PressResult::Pressed);
            ASSERT_TRUE(RunUntil([&] { return Displayed("victoryMenu"); }));
        }
    }

    std::filesystem::path data;
    test::TempFolder folder;
    // Has to be declared after folder, from which its path is built; it is then also destroyed
    // before the folder.
    engine::KeyValueStore keys{folder / "keyvalues.json"};
    GameState state;
    engine::ScriptedInput script;
    std::shared_ptr<MemoryLevelProgression> progression;
    std::unique_ptr<adstest::AdsRig> rig;
    int reloads = 0;
    bool infiniteAmmoAtReload = false;
};

TEST_F(EndScreensTest, AVictoryPaysOnceWithItsPerfectBonusThenLoadsTheNextLevel) {
    StartAds(Scenario::Fill);
    progression->levelToLoad = 1;
    Load();
    Frames(3);
    const int total = Level().CurrentLevelData->WaveSequence()->GetTotalEnemyCount();
    const int base = Level().LevelMoney();
    Level().LevelSuccess();
    // Set after the success call but before the victory screen is shown, which is in time for the
    // perfect bonus to be counted.
    EnemyCrowdChecker::EnemyKilled = total;  // every enemy killed
    ASSERT_TRUE(RunUntil([&] { return Displayed("victoryMenu"); }));
    EXPECT_TRUE(Displayed("worldProgressionBarMenu"));
    Menus::VictoryMenu& victory = *List().VictoryMenu();
    // The perfect bonus adds a fifth: a base of 100 would make a claim of 120.
    const int claim = base + Menus::MultipliedMoney(0.2f, base);
    EXPECT_EQ(victory.levelMoney, claim);
    EXPECT_EQ(victory.levelTextProgression.Get()->GetText(), "战役 2 / 8<size=80%>\n完成</size>   ");
    // Two presses in one frame: one payment, the claim buttons no longer pressable.
    EXPECT_EQ(Press("victoryMenu/NoThanksButton"), engine::PressResult::Pressed);
    EXPECT_NE(Press("victoryMenu/NoThanksButton"), engine::PressResult::Pressed);
    // Called directly, past the button, so the guard against a second payment has to sit in the
    // method as well.
    victory.ClickToContinue();
    EXPECT_EQ(progression->levelMoneyGains, 1);
    EXPECT_EQ(progression->money, claim);
    EXPECT_EQ(reloads, 0);  // the icons fly first
    // The reload waits about 1.6 s for the icons: 96 frames and two to spare.
    Frames(static_cast<int>(1.6 * 60) + 2);
    EXPECT_EQ(reloads, 1);
    Frames(3);
    EXPECT_EQ(progression->lastLevel, 2);
    EXPECT_EQ(progression->levelMoneyGains, 1);
}

TEST_F(EndScreensTest, TheMultiplierVideoMultipliesTheClaim) {
    StartAds(Scenario::Fill);
    progression->levelToLoad = 1;
    Load();
    Frames(3);
    Level().LevelSuccess();
    ASSERT_TRUE(RunUntil([&] { return Displayed("victoryMenu"); }));
    ASSERT_TRUE(VideoReady());
    Menus::VictoryMenu& victory = *List().VictoryMenu();
    // Taken before the press, since a finished video replaces levelMoney with the multiplied sum.
    const int before = victory.levelMoney;
    EXPECT_FALSE(victory.continue_bt.Get()->ActiveSelf());
    ASSERT_EQ(Press("victoryMenu/RvButton"), engine::PressResult::Pressed);
    EXPECT_TRUE(victory.continue_bt.Get()->ActiveSelf());
    // Read after the press has fixed it; the needle has moved the value until then.
    const float multiplier = victory.moneyMultiplier;
    EXPECT_GE(multiplier, 2.0f);
    ASSERT_TRUE(VideoDone());
    EXPECT_EQ(victory.levelMoney, Menus::MultipliedMoney(multiplier, before));
    EXPECT_EQ(Press("victoryMenu/ClaimButton"), engine::PressResult::Pressed);
    EXPECT_EQ(progression->money, victory.levelMoney);
}

TEST_F(EndScreensTest, AtAWorldsEndTheClaimLeadsToTheBossRewardWhichContinuesOnce) {
    StartAds(Scenario::Fill);
    // Index 7 is the last of the world's eight levels, so the claim opens the boss reward where
    // other levels reload.
    progression->levelToLoad = 7;
    Load();
    Frames(3);
    Level().LevelSuccess();
    ASSERT_TRUE(RunUntil([&] { return Displayed("victoryMenu"); }));
    EXPECT_TRUE(List().VictoryMenu()->worldEnd);
    ASSERT_EQ(Press("victoryMenu/NoThanksButton"), engine::PressResult::Pressed);
    Frames(static_cast<int>(1.6 * 60) + 2);
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(Displayed("bossRewardMenu"));
    EXPECT_FALSE(Displayed("victoryMenu"));
    EXPECT_FALSE(Displayed("worldProgressionBarMenu"));
    EXPECT_TRUE(Displayed("currencyMenu"));
    // The second call must do nothing: one reload and one step to the next world.
    List().BossRewardMenu()->OnClickContinue();
    List().BossRewardMenu()->OnClickContinue();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(progression->worldToLoad, 1);
}

TEST_F(EndScreensTest, TheRewardedRetrySetsInfiniteAmmoBeforeTheRetryAndRetriesOnce) {
    StartAds(Scenario::Fill);
    progression->levelToLoad = 4;
    Load();
    Frames(3);
    Level().FailLevel();
    ASSERT_TRUE(RunUntil([&] { return Displayed("failMenu"); }));
    EXPECT_EQ(List().FailMenu()->levelTextProgression.Get()->GetText(), "战役 5 / 8<size=80%>\n失败</size>");
    ASSERT_TRUE(VideoReady());
    ASSERT_EQ(Press("failMenu/BonusButton"), engine::PressResult::Pressed);
    ASSERT_TRUE(VideoDone());
    EXPECT_EQ(reloads, 1);
    // Compares the value saved by the reload callback, which proves that the reward was set before
    // the retry and not after it.
    EXPECT_TRUE(infiniteAmmoAtReload);
    EXPECT_EQ(progression->levelToLoad, 4);  // the world run goes on
    EXPECT_NE(Press("failMenu/RetryButton"), engine::PressResult::Pressed);
    // Goes past the disabled button to check that the method itself refuses a second retry.
    List().FailMenu()->OnClickRetry();
    EXPECT_EQ(reloads, 1);
}

TEST_F(EndScreensTest, WithNoVideoEveryOfferStaysAsItWasAndCanBeLeft) {
    StartAds(Scenario::NoFill);
    engine::ScopedLogCapture log;
    // The progression is left at its first level, where the starting weapon is offered ahead of
    // the victory screen.
    Load();
    Frames(3);
    Level().LevelSuccess();
    ASSERT_TRUE(RunUntil([&] { return Displayed("startingWeaponRvMenu"); }));
    Frames(2);
    Menus::StartingWeaponRvMenu& weapon = *List().StartingWeaponRvMenu();
    // The press itself succeeds; it is the offer behind it that finds no video and stays open with
    // its button still usable.
    EXPECT_EQ(Press("startingWeaponRvMenu/GetButton"), engine::PressResult::Pressed);
    EXPECT_TRUE(log.Contains("startingWeaponRvMenu: no rewarded video ready; the offer stays as it was"));
    EXPECT_TRUE(weapon.getButton.Get()->interactable);
    EXPECT_FALSE(weapon.Given());
    ASSERT_TRUE(RunUntil([&] { return weapon.SkipReady(); }));
    EXPECT_EQ(Press("startingWeaponRvMenu/SkipButton"), engine::PressResult::Pressed);
    ASSERT_TRUE(RunUntil([&] { return Displayed("victoryMenu"); }));
    Menus::VictoryMenu& victory = *List().VictoryMenu();
    EXPECT_EQ(Press("victoryMenu/RvButton"), engine::PressResult::Pressed);
    EXPECT_FALSE(victory.continue_bt.Get()->ActiveSelf());  // nothing changed
    // The needle must still be moving, as a press without a video may not lock in a multiplier.
    EXPECT_TRUE(victory.rvMultliplier.Get()->tween.IsPlaying());
    EXPECT_EQ(Press("victoryMenu/NoThanksButton"), engine::PressResult::Pressed);
    EXPECT_EQ(progression->levelMoneyGains, 1);
    // The battle bonus refused: no pause left behind.
    Menus::BattleBonusRvMenu& bonus = *List().BattleBonusRvMenu();
    bonus.Click();
    // No pause manager at all is as good as one that is not paused.
    EXPECT_FALSE(PauseManager::INSTANCE && PauseManager::INSTANCE->IsGamePaused);
    EXPECT_FALSE(bonus.pauseCounter);
}

TEST_F(EndScreensTest, TheBattleBonusRollsNoRepeatAndNoHealAboveHalfHealth) {
    StartAds(Scenario::Fill);
    Load();
    Frames(3);
    Menus::BattleBonusRvMenu& menu = *List().BattleBonusRvMenu();
    using B = Menus::BattleBonusRvMenu::EBattleBonus;
    // Above half health the full heal may not be rolled, however often the loop tries.
    progression->health = MemoryLevelProgression::kDefaultHealth * 0.6f;
    std::set<B> seen;
    B previous = menu.battleBonus.BattleBonus;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(menu.RollBattleBonus());
        EXPECT_NE(menu.battleBonus.BattleBonus, previous);
        EXPECT_NE(menu.battleBonus.BattleBonus, B::FullHeal);
        previous = menu.battleBonus.BattleBonus;
        seen.insert(previous);
    }
    // One fewer than the list, as the heal is shut out; every other bonus must have come up within
    // the 200 rolls.
    EXPECT_EQ(seen.size(), menu.battleBonuses.size() - 1);
    progression->health = MemoryLevelProgression::kDefaultHealth * 0.4f;
    bool healed = false;
    for (int i = 0; i < 200 && !healed; ++i) healed = menu.RollBattleBonus() && menu.battleBonus.BattleBonus == B::FullHeal;
    EXPECT_TRUE(healed);
    // No candidate: the current bonus stays; no entry at all: nothing to offer.
    progression->health = MemoryLevelProgression::kDefaultHealth;
    // At full health the heal is out, and the air strike is already the current bonus and may not
    // repeat, so no entry is left to roll.
    menu.battleBonuses = {{B::FullHeal, "Full heal", ""}, {B::Airstrike, "Air strike", ""}};
    menu.battleBonus = menu.battleBonuses[1];
    EXPECT_FALSE(menu.RollBattleBonus());
    EXPECT_EQ(menu.battleBonus.BattleBonus, B::Airstrike);
    menu.battleBonuses.clear();
    EXPECT_FALSE(menu.HasOffer());
}

TEST_F(EndScreensTest, TheBattleBonusOfferComesFromTheThirdLevelAndNeverAfterTheEnd) {
    StartAds(Scenario::Fill);
    struct Case {
        int level;
        bool shown;
        bool endEarly;
    };
    // Levels 0 and 1 never get the offer, level 2 does, and level 3 would but is failed before it
    // is due.
    for (const Case& k : {Case{0, false, false}, Case{1, false, false}, Case{2, true, false}, Case{3, false, true}}) {
        SCOPED_TRACE(k.level);
        progression->levelToLoad = k.level;
        progression->bonusChoiceDone[k.level] = true;  // straight to play
        Load();
        ASSERT_TRUE(RunUntil([&] { return Displayed("levelStartMenu") || Displayed("tapToStartMenu"); }));
        if (Displayed("levelStartMenu")) Press("levelStartMenu/StartButton");
        Tap();
        Frames(2);
        ASSERT_TRUE(Level().playerStartPlaying);
        // Measured from the start of play, not from the load; the offer has to come 5 to 10
        // seconds after it, with a little slack for the frame.
        const double start = engine::Time::GameTime();
        if (k.endEarly) {
            // One second of play, well before the earliest moment for the offer.
            Frames(60);
            Level().FailLevel();
        }
        // Eleven seconds reach past the end of the window, so a false result means that the offer
        // is not coming and not that it is late.
        const bool shown = RunUntil([&] { return Displayed("battleBonusRvMenu"); }, 60 * 11);
        EXPECT_EQ(shown, k.shown);
        if (shown) {
            const double after = engine::Time::GameTime() - start;
            EXPECT_GE(after, 5.0);
            EXPECT_LE(after, 10.1);
        }
        // Closed here so that an offer still open cannot count as shown in the next case.
        List().BattleBonusRvMenu()->HideImmediately();
    }
}

TEST_F(EndScreensTest, TheBareLevelCaptionReadsAsTheLevelStartOne) {
    progression->levelToLoad = 3;
    Load();
    Frames(3);
    Menus::LevelProgressionMenu& caption = *List().LevelProgressionMenu();
    caption.ShowImmediately();
    ASSERT_NE(caption.levelDisplay.Get(), nullptr);
    EXPECT_EQ(caption.levelDisplay.Get()->GetText(), "战役4 / 8 ");
}

// [SECTION] Money pick-ups

TEST_F(EndScreensTest, EveryLevelHangsItsCoinsOverTheField) {
    Load();
    Frames(3);
    const std::vector<GoldPowerUp*> coins = engine::FindAll<GoldPowerUp>();
    ASSERT_EQ(coins.size(), content::kCoinSpots.size());
    for (const GoldPowerUp* coin : coins) {
        EXPECT_FALSE(coin->IsCollected);
        EXPECT_GT(coin->Host().Position().z, 12.0f);  // in front of the wall
        EXPECT_NE(coin->Host().TryGetComponentInChildren<Magnetism>(), nullptr);
    }
}

// The aim crossing a coin's zone pulls it to the player, who takes it once: one icon to the
// counter, the coin's money in the profile. A coin the aim never comes near stays.
TEST_F(EndScreensTest, ACoinTheAimCrossesFliesToThePlayerAndPaysOnce) {
    Load();
    Frames(3);
    // The level's own coins are switched off, so the icon count and the balance depend on the two
    // coins built below.
    for (GoldPowerUp* coin : engine::FindAll<GoldPowerUp>()) coin->Host().SetActive(false);
    engine::SceneObject& field = engine::SceneObject::Create("Field");
    engine::SceneObject& taken = content::BuildGoldCoin(field, {0.0f, 5.0f, 40.0f});
    // As far away in depth as the first coin but 30 units to the side, out of reach of the aim set
    // below.
    engine::SceneObject& missed = content::BuildGoldCoin(field, {30.0f, 5.0f, 40.0f});
    engine::SceneObject& eye = engine::SceneObject::Create("Eye");
    eye.SetPosition({0.0f, 9.0f, 3.0f});
    content::AddPickUpCollectors(eye, &state);
    eye.LookAt({0.0f, 5.0f, 40.0f});
    auto* currency = List().CurrencyMenu();
    currency->ShowImmediately();
    UICollectable& icons = *currency->collectable.Get();
    const int before = state.playerSave->Money();
    ASSERT_TRUE(RunUntil([&] { return taken.GetComponent<GoldPowerUp>().IsCollected; }, 120));
    // The coin is taken when the two radii touch; the extra 0.5 allows for the distance it covers
    // in one frame.
    EXPECT_LT(glm::distance(taken.Position(), eye.Position()), content::kCollectorRadius + content::kCoinRadius + 0.5f);
    EXPECT_EQ(state.playerSave->Money(), before + content::kCoinValue);
    EXPECT_EQ(icons.LiveIconCount(), 1);
    // The visible child is hidden while the pick-up object stays, so IsCollected can still be
    // read.
    EXPECT_FALSE(taken.FindChild("Coin")->ActiveSelf());
    // Two more seconds with the collected coin near the player must not pay again.
    Frames(120);
    EXPECT_EQ(state.playerSave->Money(), before + content::kCoinValue);
    EXPECT_FALSE(missed.GetComponent<GoldPowerUp>().IsCollected);
    // An exact match: a coin outside the aim's zone is not pulled even slightly.
    EXPECT_EQ(missed.Position(), glm::vec3(30.0f, 5.0f, 40.0f));
    // Swept over the second coin, the aim takes it as well.
    eye.LookAt(missed.Position());
    ASSERT_TRUE(RunUntil([&] { return missed.GetComponent<GoldPowerUp>().IsCollected; }, 120));
    EXPECT_EQ(state.playerSave->Money(), before + 2 * content::kCoinValue);
}

}  // namespace
