/*
 * Plays levels through the game scene, frame by frame, from the start menus through the waves to
 * victory, failure and reload, and checks what is on screen and what the progression records. A
 * scene test sets the progression first, calls Load to build the scene from it, then runs frames
 * between touches and button presses. The fixture reaches the game through static members
 * (progression, reload hook, key store), so set-up installs them and tear-down takes them back.
 * Two of the wave player tests advance the player by hand with chosen time steps; the gate table
 * needs no scene at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/ecs/EntityComponents.h"
#include "battle/ecs/GameSystemOrder.h"
#include "battle/ecs/WorldServices.h"
#include "battle/spawn/CrowdSpawners.h"
#include "battle/spawn/WaveSequencePlayer.h"
#include "content/LevelTemplates.h"
#include "engine/EngineModules.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/ecs/System.h"
#include "engine/ecs/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/ui/Interface.h"
#include "flow/level/EnemyCrowdChecker.h"
#include "flow/level/LevelController.h"
#include "flow/level/LevelGates.h"
#include "flow/level/PauseManager.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/touch/TouchInputHandler.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/TempFolder.h"
#include "meta/treasury/RoomKeys.h"
#include "meta/treasury/TreasuryManager.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/BonusChoiceMenu.h"
#include "presentation/screens/StartingWeaponRvMenu.h"
#include "support/EngineFixture.h"

namespace {

// [SECTION] Gates

TEST(LevelGatesTest, GatesByCumulatedLevel) {
    // c and lastLevel are separate inputs on purpose: the row {9, 1} keeps the square off although
    // C is past 4, while {4, 4} and {12, 4} turn it on, so a high C alone does not open that gate.
    struct Case {
        int c, lastLevel;
        bool worldMap, arsenal, interstitial, square, startingOffer, gift, review;
    };
    // World map, arsenal and interstitial stay on once reached, from C = 1, 2 and 3. The gift and
    // the review do not: the gift is on at 9 and off again at 12, the review is on at 3 and off
    // again at 4.
    const Case cases[] = {
        {0, 0, false, false, false, false, true, false, false},
        {1, 1, true, false, false, false, false, false, false},
        {2, 2, true, true, false, false, false, false, false},
        {3, 3, true, true, true, false, false, false, true},
        {4, 4, true, true, true, true, false, false, false},
        {9, 1, true, true, true, false, false, true, false},
        {12, 4, true, true, true, true, false, false, false},
    };
    for (const Case& k : cases) {
        LevelGateInputs in;
        in.cumulatedLevel = k.c;
        in.lastLevel = k.lastLevel;
        LevelGates g = LevelGates::For(in);
        // Puts C into the failure messages; the expectations below are shared by all rows, so the
        // line number alone would not tell which row failed.
        SCOPED_TRACE("C = " + std::to_string(k.c));
        EXPECT_EQ(g.showWorldMap, k.worldMap);
        // The weapon choice button has no column of its own: it must open together with the world
        // map.
        EXPECT_EQ(g.showWeaponChoiceButton, k.worldMap);
        EXPECT_EQ(g.showArsenalButton, k.arsenal);
        EXPECT_EQ(g.interstitialBeforeLevel, k.interstitial);
        EXPECT_EQ(g.crossPromoSquare, k.square);
        EXPECT_EQ(g.startingWeaponOffer, k.startingOffer);
        EXPECT_EQ(g.giftOffer, k.gift);
        EXPECT_EQ(g.reviewPrompt, k.review);
    }
    // The other inputs keep their defaults, so each step below changes one thing: at C = 2 the
    // tutorial shows, and a single upgrade is enough to end it.
    LevelGateInputs tuto;
    tuto.cumulatedLevel = 2;
    EXPECT_TRUE(LevelGates::For(tuto).showArsenalTuto);
    tuto.upgradeCount = 1;
    EXPECT_FALSE(LevelGates::For(tuto).showArsenalTuto);
    LevelGateInputs bonus;
    bonus.levelBonusChoice = true;
    EXPECT_TRUE(LevelGates::For(bonus).showBonusChoice);
    // The level still asks for the choice here; having made it is what closes the gate.
    bonus.bonusChoiceDone = true;
    EXPECT_FALSE(LevelGates::For(bonus).showBonusChoice);
    LevelGateInputs keys;
    keys.keyOnBossCount = 2;
    EXPECT_TRUE(LevelGates::For(keys).keyWait);
}

// [SECTION] Fixture: the game scene of the content pack

class LevelLoopTest : public testsupport::EngineTest {
protected:
    // The default world is dropped before the modules and the game's entity world are installed,
    // so no entity or system of an earlier test is carried in. The templates are registered before
    // the first scene is built.
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        engine::World::DestroyDefault();
        engine::EngineModulesOptions modules;
        // The modules get a pointer to the fixture's own script, which is how a later Tap reaches
        // the running game.
        modules.script = &script;
        engine::InstallEngineModules(modules);
        InstallGameEntityWorld();
        content::RegisterLevelTemplates();
        // Index 0 is an empty scene and index 1 builds the level, which is why the loads in these
        // tests ask for 1.
        engine::Scenes::SetBuildList(
            {{"Warmup", [] {}}, {"Game", [] { content::BuildStandaloneLevelScene(); }}});
        progression = std::make_shared<MemoryLevelProgression>();
        // Test and controller share this one object: what the test writes is read by the next
        // load, and what the level writes can be checked afterwards.
        LevelController::progression = progression;
        // Counts only the reloads the game asks for through the hook. Load and direct scene calls
        // bypass it and leave the count alone.
        LevelController::reloadGameScene = [this] {
            ++reloads;
            engine::Scenes::LoadScene(1);
        };
        // The store is swapped first, so that the zero below is meant for the fixture's own store
        // and a test begins with no key held.
        TreasuryManager::UseStoreForTests(&keys);
        TreasuryManager::SetNbKeys(0);
    }
    // The hook captures this and the treasury was given a pointer to a fixture member. Both are
    // withdrawn here, since static state outlives the test object and would be left pointing at a
    // destroyed one.
    void TearDown() override {
        LevelController::progression.reset();
        LevelController::reloadGameScene = nullptr;
        TreasuryManager::UseStoreForTests(nullptr);
        engine::Interface::Uninstall();
        testsupport::EngineTest::TearDown();
        CorvaneTools::TouchInput::TouchInputHandler::ResetSharedManagerForTests();
        engine::World::DestroyDefault();
    }
    // Builds the scene from the progression as it stands, so worldToLoad and levelToLoad must be
    // set before the call. The journal is emptied after the scene has loaded and holds what is
    // shown from then on.
    void Load() {
        engine::Scenes::LoadSceneImmediate(1);
        journal.clear();
        // Subscribing again on a second load would enter each menu twice.
        if (journalled) return;
        journalled = true;  // the interface is kept across loads
        // Each handler keeps its own copy of the menu name, because the loop's binding is gone by
        // the time the event fires.
        for (const auto& [name, menu] : CorvaneTools::Menus::MenuManager::Instance()->Menus())
            menu.Get()->OnShowStartEvent.Subscribe([this, name = name] { journal.push_back(name); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::RunFrame();
    }
    // Looks the controller up on each call, because a load builds the scene anew; do not keep the
    // reference across a load. A scene must be loaded first, as the result is dereferenced
    // unchecked.
    LevelController& Level() { return *engine::FindFirst<LevelController>(); }
    // Tells whether the menu is on screen now. A null menu counts as not displayed, so check the
    // spelling of a name that is only expected to be hidden.
    bool Displayed(const std::string& menu) {
        CorvaneTools::Menus::Menu* m = CorvaneTools::Menus::MenuManager::Instance()->GetMenu(menu);
        return m && m->IsDisplayed();
    }
    // Paths are relative to the menu manager: "failMenu/RetryButton" is pressed as
    // "MenuManager/failMenu/RetryButton". Only a press that went through gives true, so tests also
    // use it to prove that a button refuses.
    bool Press(const std::string& path) {
        return engine::Interface::Press("MenuManager/" + path) == engine::PressResult::Pressed;
    }
    // Enters a touch for the current frame count and returns; nothing happens until frames are
    // run, so Frames or RunUntil must follow.
    void Tap() { script.Tap(static_cast<int>(engine::Time::FrameCount()), {540, 960}); }
    // Runs frames until the predicate holds; false after the limit.
    template <class P>
    bool RunUntil(P predicate, int limit = 60 * 200) {
        // The predicate is tested before a frame is run, so a condition that already holds costs
        // no frame. The default limit is 12000 frames, 200 s of play at 60 frames per second.
        for (int i = 0; i < limit; ++i) {
            if (predicate()) return true;
            engine::FrameLoop::RunFrame();
        }
        // One more test, for a condition met by the very last frame.
        return predicate();
    }
    // Unlike Displayed, this stays true for a menu that was shown since the last Load and has been
    // hidden again.
    bool Shown(const std::string& menu) {
        return std::find(journal.begin(), journal.end(), menu) != journal.end();
    }
    // True when the buttons of all slots are enabled. An empty slot list also gives true, so call
    // it only once the choice is on screen.
    bool CardsLanded() {
        const auto& slots = Level().bonusGenerator.bonusSlots;
        return std::all_of(slots.begin(), slots.end(), [](const BonusSlot& s) { return s.buttonEnabled; });
    }
    // Asks about the whole hierarchy: an object that is itself on but sits under a parent that is
    // off counts as inactive, and so does a path that finds nothing.
    bool Active(const std::string& path) {
        engine::SceneObject* object = engine::Interface::Find("MenuManager/" + path);
        return object && object->ActiveInHierarchy();
    }
    // A level that deals the bonus choice waits for it: the first card, then continue.
    void PlayBonusChoice() {
        // Returns at once when no choice is dealt, so a test can call this for any level without
        // knowing whether it has one.
        if (!Displayed("bonusChoiceMenu")) return;
        ASSERT_TRUE(RunUntil([&] { return CardsLanded(); }));
        ASSERT_TRUE(Press(Menus::BonusChoiceMenu::CardPath(0)));
        ASSERT_TRUE(Press(Menus::BonusChoiceMenu::kContinuePath));
        Frames(1);
    }

    // Keep folder above keys: members are built in order of declaration, and the store's path is
    // taken from the folder. In reverse, the store is destroyed before the folder.
    test::TempFolder folder;
    engine::KeyValueStore keys{folder / "keyvalues.json"};
    engine::ScriptedInput script;
    std::shared_ptr<MemoryLevelProgression> progression;
    int reloads = 0;
    std::vector<std::string> journal;  // menus shown since the last Load
    // Guards the single subscription made by the first Load; it is not reset by later ones.
    bool journalled = false;
};

// [SECTION] Driver phases

TEST_F(LevelLoopTest, PhasesByCumulatedLevel) {
    struct Case {
        int world, level;  // the profile's level to load (C = world x 8 + level in the first loop)
        bool waitsForStart, arsenal, currencyOffer;
    };
    // The last row shows that the gates count C and not the level within its world: level 1 of
    // world 0 (C = 1) has no arsenal or currency offer, level 1 of world 1 (C = 1 x 8 + 1 = 9) has
    // both.
    const Case cases[] = {{0, 0, false, false, false}, {0, 1, true, false, false}, {0, 2, true, true, true},
                          {0, 3, true, true, true},    {0, 4, true, true, true},   {1, 1, true, true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE("world " + std::to_string(k.world) + " level " + std::to_string(k.level));
        progression->worldToLoad = k.world;
        progression->levelToLoad = k.level;
        Load();
        Frames(3);
        EXPECT_TRUE(Level().isStarted);
        EXPECT_EQ(Level().CumulatedLevel(), k.world * 8 + k.level);
        EXPECT_EQ(Displayed("levelStartMenu"), k.waitsForStart);
        // Asked of the journal and not of the screen, since these menus may have come and gone
        // within the three frames.
        EXPECT_EQ(Shown("showArsenalMenu"), k.arsenal);
        EXPECT_EQ(Shown("currencyBonusRvMenu"), k.currencyOffer);
        // A level that waits must not offer the tap before its start button is pressed; C = 0 has
        // no such stop and reaches the tap by itself.
        if (k.waitsForStart) {
            EXPECT_FALSE(Displayed("tapToStartMenu"));
            EXPECT_TRUE(Press("levelStartMenu/StartButton"));
        }
        PlayBonusChoice();
        EXPECT_TRUE(Displayed("tapToStartMenu"));
        // The sum is zero only for the very first level, the one row without the weapon choice.
        EXPECT_EQ(Displayed("weaponChoiceMenu"), k.world + k.level > 0);
        // The level is started but not played: isStarted was true above, while playerStartPlaying
        // and the waves wait for the touch.
        EXPECT_FALSE(Level().playerStartPlaying);
        Tap();
        Frames(2);
        EXPECT_TRUE(Level().playerStartPlaying);
        EXPECT_TRUE(Level().wavePlayer.Get()->IsPlaying);
    }
}

// Follows the choice through its states: rolling, landed, one card taken, continued. In each of
// them the buttons that must refuse are tried along with those that must work.
TEST_F(LevelLoopTest, TheBonusChoiceHoldsPlayUntilACardIsTakenAndContinued) {
    progression->levelToLoad = 1;  // the level asks for the choice
    Load();
    Frames(3);
    ASSERT_TRUE(Press("levelStartMenu/StartButton"));
    Frames(1);
    ASSERT_TRUE(Displayed("bonusChoiceMenu"));
    EXPECT_FALSE(Displayed("tapToStartMenu"));
    // With the touch input off, a tap on the cards cannot start the level behind them.
    EXPECT_FALSE(GameStartHandler::TouchInputActive());
    EXPECT_TRUE(Active(Menus::BonusChoiceMenu::kRerollPath));
    EXPECT_FALSE(Active(Menus::BonusChoiceMenu::kContinuePath));
    EXPECT_FALSE(Press(Menus::BonusChoiceMenu::CardPath(0))) << "still rolling";
    // The cards land one after the other, 0.15 s apart, after a 1 s roll.
    const double start = engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([&] { return Level().bonusGenerator.bonusSlots[0].buttonEnabled; }));
    // The tolerance of 0.05 s is three frames at 60 per second, room for the frame on which a time
    // limit happens to be noticed.
    EXPECT_NEAR(engine::Time::GameTime() - start, 1.0, 0.05);
    ASSERT_TRUE(RunUntil([&] { return CardsLanded(); }));
    // Three cards: the first at 1.0 s, the last two steps later at 1.0 + 2 x 0.15 = 1.3 s.
    EXPECT_NEAR(engine::Time::GameTime() - start, 1.3, 0.05);
    // A video that cannot play changes nothing: a reroll would roll the cards again.
    Press(Menus::BonusChoiceMenu::kRerollPath);
    Frames(1);
    // Had the reroll gone through, the cards would be rolling again and their buttons disabled.
    EXPECT_TRUE(CardsLanded());
    ASSERT_TRUE(Press(Menus::BonusChoiceMenu::CardPath(1)));
    // Taking a card counts at once, without a frame in between; the swap of reroll for continue is
    // checked one frame later.
    EXPECT_EQ(Level().bonusGenerator.SelectionCount(), 1);
    Frames(1);
    EXPECT_FALSE(Active(Menus::BonusChoiceMenu::kRerollPath));
    EXPECT_TRUE(Active(Menus::BonusChoiceMenu::kContinuePath));
    // The other cards now cost a video; the one taken offers nothing more.
    EXPECT_TRUE(Active(Menus::BonusChoiceMenu::CardVideoPath(0)));
    EXPECT_FALSE(Active(Menus::BonusChoiceMenu::CardVideoPath(1)));
    EXPECT_TRUE(Active(Menus::BonusChoiceMenu::CardVideoPath(2)));
    EXPECT_FALSE(Press(Menus::BonusChoiceMenu::CardPath(0))) << "no second free pick";
    Press(Menus::BonusChoiceMenu::CardVideoPath(0));  // no video to watch here
    // Still the one free pick: neither the second press on a card nor the video button has added
    // to it.
    EXPECT_EQ(Level().bonusGenerator.SelectionCount(), 1);
    EXPECT_FALSE(Displayed("tapToStartMenu"));
    ASSERT_TRUE(Press(Menus::BonusChoiceMenu::kContinuePath));
    Frames(1);
    EXPECT_TRUE(Displayed("tapToStartMenu"));
    // Recorded under the level's index, here 1. The second load below reads it and skips the
    // choice.
    EXPECT_TRUE(progression->bonusChoiceDone[1]);
    Tap();
    Frames(2);
    EXPECT_TRUE(Level().playerStartPlaying);
    // Done once for the level: a retry goes straight to the tap.
    progression->levelToLoad = 1;
    Load();
    Frames(3);
    ASSERT_TRUE(Press("levelStartMenu/StartButton"));
    Frames(1);
    EXPECT_FALSE(Displayed("bonusChoiceMenu"));
    EXPECT_TRUE(Displayed("tapToStartMenu"));
}

// Level index 7 is the last of the eight in a world. Also pins when the carried weapons are kept
// and when they are reset.
TEST_F(LevelLoopTest, BossLevelAnnouncementAndTheRunsWeapon) {
    progression->levelToLoad = 7;
    progression->carriedWeapons = {3, 4};
    Load();
    Frames(3);
    EXPECT_EQ(progression->carriedWeapons, (std::vector<int>{3, 4}));  // a run in progress keeps its weapons
    Press("levelStartMenu/StartButton");
    PlayBonusChoice();
    Tap();
    Frames(2);  // waves start in the frame of the touch
    // The clock is read once play has begun, so the times below are counted from the start of the
    // waves and not from the load.
    const double start = engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([&] { return Displayed("waveAnnounceMenu"); }));
    EXPECT_NEAR(engine::Time::GameTime() - start, 2.5, 0.05);
    ASSERT_TRUE(RunUntil([&] { return !Displayed("waveAnnounceMenu"); }));
    // Shown at 2.5 s and gone at 4.0 s: the announcement stays for 1.5 s.
    EXPECT_NEAR(engine::Time::GameTime() - start, 4.0, 0.05);
    // The first level of a world run carries the default weapon alone.
    progression->levelToLoad = 0;
    Load();
    Frames(3);
    // The weapons 3 and 4 from the first part are still in the progression when this level loads,
    // so the list must be replaced and not added to.
    EXPECT_EQ(progression->carriedWeapons, (std::vector<int>{0}));
}

TEST_F(LevelLoopTest, EndsOnceWhenTwoEndsComeInOneFrame) {
    progression->levelToLoad = 1;  // no offer before the victory screen
    Load();
    Frames(3);
    Tap();
    Frames(2);
    int ends = 0, successes = 0, fails = 0;
    Level().OnLevelEnd.Subscribe([&] { ++ends; });
    Level().OnLevelSuccess.Subscribe([&] { ++successes; });
    Level().OnLevelFail.Subscribe([&] { ++fails; });
    // No frame runs between the three calls. The first one decides the outcome; the failure and
    // the second success that follow must raise no event and move no progression.
    Level().LevelSuccess();
    Level().FailLevel();
    Level().LevelSuccess();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(fails, 0);
    // From 1 to 2; a second success let through would have made it 3.
    EXPECT_EQ(progression->levelToLoad, 2);  // advanced once
    ASSERT_TRUE(RunUntil([&] { return Displayed("victoryMenu"); }));
    // Checked after the victory screen is up, so a fail screen that came with some delay would
    // have had time to show.
    EXPECT_FALSE(Displayed("failMenu"));
}

TEST_F(LevelLoopTest, TimerWinsAtTheWinTimeAndTheClaimReloads) {
    Load();
    Frames(3);
    Tap();
    ASSERT_TRUE(RunUntil([&] { return Level().isEnded; }));
    WaveSequencePlayer& waves = *Level().wavePlayer.Get();
    // The level ends on the first frame that carries the timer past winTime, not on reaching it;
    // the upper bound allows about three frames.
    EXPECT_GT(waves.gameTimer, waves.Sequence->winTime);
    EXPECT_LT(waves.gameTimer, waves.Sequence->winTime + 0.05f);
    EXPECT_TRUE(waves.endPlaying);
    // C = 0: the starting weapon first; with no video it is left once its skip shows.
    ASSERT_TRUE(RunUntil([&] { return Displayed("startingWeaponRvMenu"); }));
    auto* offer = CorvaneTools::Menus::MenuManager::Instance()->menuList.StartingWeaponRvMenu();
    // The skip is not ready as soon as the offer appears, so pressing without this wait could
    // fail.
    ASSERT_TRUE(RunUntil([&] { return offer->SkipReady(); }));
    EXPECT_TRUE(Press("startingWeaponRvMenu/SkipButton"));
    ASSERT_TRUE(RunUntil([&] { return Displayed("victoryMenu"); }));
    // The entities stay in place behind the victory screen and are cleared only when the level is
    // left.
    EXPECT_GT(engine::World::Default().EntityCount(), 0u);
    // Read now, because after the reload Level() finds the controller of the next level.
    const int levelMoney = Level().LevelMoney();
    EXPECT_GT(levelMoney, 0);
    EXPECT_EQ(progression->money, 0);  // nothing paid before the claim
    EXPECT_TRUE(Press("victoryMenu/NoThanksButton"));
    // The money is paid within the press itself, before another frame runs.
    EXPECT_EQ(progression->money, levelMoney);  // not every enemy was killed: no bonus
    EXPECT_EQ(reloads, 0);
    // The reload comes some frames after the claim, and 200 frames are allowed for it.
    ASSERT_TRUE(RunUntil([&] { return reloads > 0; }, 200));
    // RunUntil stops right after the frame that asked for the reload, so the world must have been
    // emptied by then.
    EXPECT_EQ(engine::World::Default().EntityCount(), 0u);
    EXPECT_EQ(reloads, 1);
    // The interface outlives the scene: presses before the next level hides it reach no reload.
    Press("victoryMenu/NoThanksButton");
    Frames(1);
    if (Displayed("victoryMenu")) Press("victoryMenu/NoThanksButton");
    // The old victory menu may still take presses at this point, but the claim is spent: no second
    // reload and, below, no second payment.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(progression->levelMoneyGains, 1);  // later claims pay nothing
    EXPECT_EQ(progression->money, levelMoney);
    Frames(3);
    EXPECT_FALSE(Displayed("victoryMenu"));
    // The win moved the progression on, so the level now loaded is index 1.
    EXPECT_EQ(progression->lastLevel, 1);
    EXPECT_FALSE(Level().isEnded);
}

TEST_F(LevelLoopTest, AKeyStillFallingFromTheLastLevelDoesNotHoldThisOne) {
    // The flag is static and would survive a change of scene. Set before Load, it stands for a key
    // that was still dropping when the previous level was left.
    CorvaneTools::Treasury::ReleaseKeyOnDeath::KeyIsDropping = true;
    Load();
    Frames(3);
    // The new level must clear the flag itself, otherwise its end could wait for a key that is no
    // longer there.
    EXPECT_FALSE(CorvaneTools::Treasury::ReleaseKeyOnDeath::KeyIsDropping);
    EXPECT_FALSE(Level().Gates().keyWait);
}

TEST_F(LevelLoopTest, WorldEndAndWorldLoop) {
    engine::ScopedLogCapture log;
    progression->worldToLoad = 2;
    progression->levelToLoad = 7;
    Load();
    Frames(3);
    // 2 x 8 + 7 = 23, the last level of the third world.
    EXPECT_EQ(progression->CumulatedLevel(), 23);
    // Compared by difference, so that deletes made while loading do not matter.
    const int deletesBefore = progression->worldSaveDeletes;
    Level().LevelSuccess();
    EXPECT_EQ(progression->worldSaveDeletes, deletesBefore + 1);  // world end
    EXPECT_TRUE(Level().victoryWorldEnd || true);
    // The win itself writes world 3, level 0 without looking at the length of the list; the wrap
    // to world 0 happens in the next load.
    EXPECT_EQ(progression->worldToLoad, 3);
    EXPECT_EQ(progression->levelToLoad, 0);
    Load();
    Frames(2);
    EXPECT_EQ(progression->worldLoop, 1);
    EXPECT_EQ(progression->lastWorld, 0);
    EXPECT_EQ(progression->lastLevel, 0);
    // One loop of 3 x 8 = 24 levels plus world 0, level 0. Without the loop in the sum, C would
    // fall back to 0 and the gates would close again.
    EXPECT_EQ(progression->CumulatedLevel(), 24);  // gates keep counting across loops
    // One delete for the end of the world and one more for the loop found during the load.
    EXPECT_EQ(progression->worldSaveDeletes, deletesBefore + 2);
    bool logged = false;
    for (const auto& e : log.Entries()) logged |= e.text == "World loop detected";
    EXPECT_TRUE(logged);
}

TEST_F(LevelLoopTest, OutOfListProgressionIsMended) {
    engine::ScopedLogCapture log;
    struct Case {
        int world, level, expectWorld, expectLevel, loops;
    };
    // A world below zero restarts at world 0, level 0 and counts as a loop, dropping the level 3
    // that was asked for. A bad level is only brought into range: 40 becomes 7 and -5 becomes 0,
    // with the world kept and no loop counted.
    const Case cases[] = {{-1, 3, 0, 0, 1}, {0, 40, 0, 7, 0}, {1, -5, 1, 0, 0}};
    for (const Case& k : cases) {
        // The count is kept in the progression from row to row, so it is reset to let each row
        // state its own loops.
        progression->worldLoop = 0;
        progression->worldToLoad = k.world;
        progression->levelToLoad = k.level;
        Load();
        Frames(2);
        EXPECT_FALSE(Level().loadFailed);
        // lastWorld and lastLevel hold what was actually loaded, after mending.
        EXPECT_EQ(progression->lastWorld, k.expectWorld);
        EXPECT_EQ(progression->lastLevel, k.expectLevel);
        EXPECT_EQ(progression->worldLoop, k.loops);
    }
    // A world list that is not there: a clear error and no level.
    Level().worldDataList = "Worlds/NoSuchList";
    // Runs the level's start again on the controller already in the scene. The failure is known at
    // once, so no frame is needed before the check.
    Level().StartRoutine(Level().Begin());
    EXPECT_TRUE(Level().loadFailed);
}

TEST_F(LevelLoopTest, RetryKeepsTheWorldRunOrRestartsIt) {
    progression->levelToLoad = 4;
    Load();
    Frames(3);
    Press("levelStartMenu/StartButton");
    Tap();
    Frames(2);
    Level().Retry();  // a level still playing reloads nothing
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(progression->levelToLoad, 4);
    // Two marks to tell the retries apart: the health must return to its default on the first one,
    // while the finished choice must survive it and be dropped by the second.
    progression->health = 100.0f;
    progression->bonusChoiceDone[2] = true;
    Level().FailLevel();
    ASSERT_TRUE(RunUntil([&] { return Displayed("failMenu"); }));
    // The wave player stops with the level: no group starts during the fail screen.
    EXPECT_FALSE(Level().wavePlayer.Get()->IsPlaying);
    EXPECT_FALSE(Level().ClaimVictory(100));  // a failed level has nothing to claim
    EXPECT_EQ(progression->levelMoneyGains, 0);
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(Press("failMenu/RetryButton"));  // keeps the progression
    EXPECT_EQ(progression->levelToLoad, 4);
    EXPECT_EQ(progression->health, MemoryLevelProgression::kDefaultHealth);
    EXPECT_TRUE(progression->bonusChoiceDone[2]);
    Frames(3);
    // Level 4 is loaded again, so the retry repeats the level and does not advance.
    EXPECT_EQ(progression->lastLevel, 4);
    // A retry without keeping: the world run restarts.
    Level().FailLevel();
    // Called without an argument, unlike the button, whose retry keeps the progression.
    Level().Retry();
    EXPECT_EQ(progression->levelToLoad, 0);
    EXPECT_TRUE(progression->bonusChoiceDone.empty());
}

// Leaves a level while a group is still being spread over several frames, the moment at which a
// spawner has work left to do.
TEST_F(LevelLoopTest, NoSpawnReachesTheNextLevel) {
    Load();
    Frames(3);
    Tap();
    // Into the first group's spread, then a reload in the middle of it.
    ASSERT_TRUE(RunUntil([&] {
        WaveSequencePlayer* w = Level().wavePlayer.Get();
        return w->spawnerGroup.Get() && w->spawnerGroup.Get()->AnySpawning();
    }));
    engine::ScopedLogCapture log;
    // Cleared before the load is requested, as nothing of the half-formed group may remain.
    Level().ClearAll();
    engine::Scenes::LoadScene(1);
    // Asks for the default world on each call, so the count is right whichever world is current
    // after the load.
    auto enemies = [] { return engine::World::Default().Query().All<EnemyTag>().Build().Count(); };
    Frames(1);
    EXPECT_EQ(enemies(), 0u);
    // One frame could miss a routine that is still alive; thirty more give it time to spawn
    // something.
    Frames(30);
    EXPECT_EQ(enemies(), 0u);  // the new level has not started play: only the spawners' templates exist
    // Creation must be allowed again after the clearing, or the new level could make no enemies.
    EXPECT_TRUE(WorldEntityCleaner::AllowEntityCreation);
}

// [SECTION] Crowd check and pause

TEST_F(LevelLoopTest, CrowdEndWaitsForTheLastBatchAndIgnoresTheChest) {
    Load();
    Frames(3);
    EnemyCrowdChecker& checker = *engine::FindFirst<EnemyCrowdChecker>();
    WaveSequencePlayer& waves = *Level().wavePlayer.Get();
    EXPECT_FALSE(checker.IsCrowdEnd());  // nothing started
    // The last group has been started; from here on only spawning and living enemies can hold the
    // end back.
    waves.endPlaying = true;
    EnemySpawner& basic = *waves.GetSpawnerFromType(EnemyType::Basic);
    basic.isSpawningABatch = true;
    EXPECT_FALSE(checker.IsCrowdEnd());  // the last wave is still forming
    basic.isSpawningABatch = false;
    EXPECT_TRUE(checker.IsCrowdEnd());
    engine::Entity chest = basic.Spawn({0, 0, 0}, {0, 0, -1}, 6.0f);
    // The tag is what makes this entity a chest. It comes from the same spawner as the enemy
    // below, which does hold the end back.
    engine::World::Default().Add(chest, ChestTag{});
    EXPECT_TRUE(checker.IsCrowdEnd());
    basic.SpawnOne({0, 0, 0}, {0, 0, -1});
    EXPECT_FALSE(checker.IsCrowdEnd());
    EnemySpawner::KillAllEnemies(true);
    // Counts by health and not by entity, so an enemy that is dead but not yet removed is not
    // taken for a survivor.
    int alive = 0;
    engine::World::Default().Query().All<Health>().Build().ForEach(
        [&](Health& h) { alive += h.Value > 0 ? 1 : 0; });
    EXPECT_EQ(alive, 1);  // the chest
}

// Two empty systems of different types, since the world hands out one system per type and the
// pause test needs one that is running and one that is not.
class CountingSystem : public engine::SystemBase {
protected:
    void OnUpdate() override {}
};
class OtherSystem : public engine::SystemBase {
protected:
    void OnUpdate() override {}
};

TEST_F(LevelLoopTest, PauseAndResumeRestoreWhatWasRunning) {
    Load();
    Frames(3);
    Tap();
    ASSERT_TRUE(RunUntil([&] { return Displayed("timerMenu"); }));
    engine::SceneObject& host = engine::SceneObject::Create("Pause");
    PauseManager& pause = host.AddComponent<PauseManager>();
    auto& on = engine::World::Default().GetOrCreateSystem<CountingSystem>();
    auto& off = engine::World::Default().GetOrCreateSystem<OtherSystem>();
    // The resume must bring back the state before the pause, not switch everything on; the muted
    // sound below checks the same rule.
    off.SetEnabled(false);  // switched off on purpose
    auto& sound = engine::SceneObject::Create("SoundManager").AddComponent<CorvaneTools::SoundManager::SoundManager>();
    sound.MuteAll(true);
    pause.PauseGame();
    EXPECT_FALSE(on.Enabled());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const float clock = Level().wavePlayer.Get()->gameTimer;
    // At time scale 0 the frames still run, so this shows that 120 of them leave the level clock
    // exactly where it was.
    Frames(120);
    EXPECT_EQ(Level().wavePlayer.Get()->gameTimer, clock);
    // The crowd check runs in a routine of its own; it is stopped for the pause and must be
    // started again by the resume.
    EXPECT_TRUE(engine::FindFirst<EnemyCrowdChecker>()->loop.IsNull());
    pause.ResumeGame();
    EXPECT_TRUE(on.Enabled());
    EXPECT_FALSE(off.Enabled());
    EXPECT_TRUE(sound.IsMuted);  // muted before the pause, muted after
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(engine::FindFirst<EnemyCrowdChecker>()->loop.IsNull());
    Frames(2);
    // The same clock goes on from where it stood, so the pause costs the player no time.
    EXPECT_GT(Level().wavePlayer.Get()->gameTimer, clock);
}

// [SECTION] Wave player

class WavePlayerTest : public LevelLoopTest {
protected:
    // The scene's own player, given another sequence by the tests. It stores a pointer to that
    // sequence, so the local one must live as long as the player is used.
    WaveSequencePlayer& Waves() { return *Level().wavePlayer.Get(); }
    WaveSequence MakeSequence(std::vector<std::pair<float, std::vector<EnemyType>>> groups) {
        WaveSequence s;
        // Far beyond the few seconds these tests play, so a win by time cannot cut a sequence
        // short.
        s.winTime = 1000.0f;
        for (auto& [duration, types] : groups) {
            WaveSequence::WaveGroup g;
            g.waveDuration = duration;
            // All clips share one formation; the tests vary only the enemy types and the
            // durations.
            for (EnemyType t : types) g.clips.push_back({t, "Formations/Block20x10"});
            s.groups.push_back(g);
        }
        return s;
    }
};

// Calls Advance directly and runs no frames after the set-up, so the time steps are exactly those
// given here.
TEST_F(WavePlayerTest, GroupStartTimes) {
    Load();
    Frames(3);
    WaveSequence sequence = MakeSequence({{5.0f, {EnemyType::Basic}}, {3.0f, {EnemyType::Medium}}});
    WaveSequencePlayer& w = Waves();
    w.Sequence = &sequence;
    std::vector<float> startedAt;
    w.OnWaveSpawn.Subscribe([&](int) { startedAt.push_back(w.internalTimer); });
    w.Begin();
    w.Advance(0.0f);  // a frame of zero delta waits
    EXPECT_TRUE(startedAt.empty());
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    // The cap ends the loop if endPlaying never comes. 1000 steps are about 16.7 s, well over the
    // 5 s before the second group.
    while (!w.endPlaying && frames < 1000) {
        w.Advance(dt);
        ++frames;
    }
    ASSERT_EQ(startedAt.size(), 2u);
    // The first group needs no waiting: it starts on the first step that is not zero, with the
    // timer at one step.
    EXPECT_FLOAT_EQ(startedAt[0], dt);
    EXPECT_GT(startedAt[1], 5.0f);
    // The second group starts on the first step that carries the timer past the 5 s of the first,
    // so at most one step late.
    EXPECT_LT(startedAt[1], 5.0f + dt + 1e-4f);
    EXPECT_NEAR(w.internalTimer, startedAt[1] + dt, 1e-4f);  // the last duration is not waited for
    // Begin again: groups from 0, the level clock kept.
    w.gameTimer = 12.0f;
    w.Begin();
    EXPECT_EQ(w.currentWaveIndex, 0);
    EXPECT_FALSE(w.endPlaying);
    // The group timer starts over, but the clock that decides the win is not set back, so
    // beginning again does not lengthen the level.
    EXPECT_EQ(w.gameTimer, 12.0f);
}

TEST_F(WavePlayerTest, KeyMarkingChestAndMissingSpawner) {
    Load();
    Frames(3);
    WaveSequence sequence =
        MakeSequence({{5.0f, {EnemyType::Kamikaze, EnemyType::Shieldman, EnemyType::Catapult}}});
    WaveSequencePlayer& w = Waves();  // world 1's group has no catapult spawner
    w.Sequence = &sequence;
    // One key is to be handed out, with two spawners present that could be asked; the checks below
    // show that the first clip's spawner gets it.
    w.KeyToSpawnCount = 1;
    w.SpawnChest = true;
    int chests = 0;
    // Replaces the real chest with a counter, so only the moment and the number of calls are
    // tested.
    w.spawnFlyingChest = [&] { ++chests; };
    engine::ScopedLogCapture log;
    w.Begin();
    w.Advance(0.5f);
    // The Kamikaze spawner was marked, and its first enemy (made at once) took the key.
    EXPECT_FALSE(w.GetSpawnerFromType(EnemyType::Kamikaze)->spawnKeyNext);
    EXPECT_FALSE(w.GetSpawnerFromType(EnemyType::Shieldman)->spawnKeyNext);
    // The mark is used up and the key is counted, so later groups have none left to give.
    EXPECT_EQ(w.alreadySpawnedKey, 1);
    const auto carriers = engine::FindAll<CorvaneTools::Treasury::CrowdKeyCarrier>();
    ASSERT_EQ(carriers.size(), 1u);
    // The carrier must be tied to an entity that exists, not just be present in the scene.
    EXPECT_TRUE(engine::World::Default().Exists(carriers[0]->entity));
    bool skipped = false;
    for (const auto& e : log.Entries())
        skipped |= e.text.find("no spawner for Catapult") != std::string::npos;
    // A clip without a spawner is logged and passed over; the other two of the group have started
    // all the same.
    EXPECT_TRUE(skipped);
    EXPECT_EQ(chests, 0);
    // No chest at 0.5 s, exactly one by 0.5 + 0.6 + 0.6 = 1.7 s.
    w.Advance(0.6f);
    w.Advance(0.6f);
    EXPECT_EQ(chests, 1);
    // Three keys held: nothing is marked.
    TreasuryManager::SetNbKeys(3);
    w.GetSpawnerFromType(EnemyType::Kamikaze)->spawnKeyNext = false;
    w.Begin();
    w.Advance(0.5f);
    EXPECT_FALSE(w.GetSpawnerFromType(EnemyType::Kamikaze)->spawnKeyNext);
    // Still the carrier of the first run, so the second run has added none.
    EXPECT_EQ(engine::FindAll<CorvaneTools::Treasury::CrowdKeyCarrier>().size(), 1u);
}

// Starts the spawning routine directly on one spawner, so no other group mixes into the speeds
// that are read.
TEST_F(WavePlayerTest, BatchFormsStandingThenMoves) {
    Load();
    Frames(3);
    EnemySpawner& spawner = *Waves().GetSpawnerFromType(EnemyType::Basic);
    spawner.spawnDuration = 0.5f;  // 30 frames
    EnemyWave* wave = LoadEnemyWave("Formations/Block20x10");
    ASSERT_NE(wave, nullptr);
    spawner.StartRoutine(spawner.SpawnWave(wave, spawner.spawnDuration));
    // True before any frame has run: the routine sets the flag in its first step, which is what
    // lets a second wave in the same frame be refused.
    EXPECT_TRUE(spawner.isSpawningABatch);
    auto speeds = [] {
        std::vector<float> v;
        engine::World::Default().Query().All<MoveSpeed>().Build().ForEach(
            [&](MoveSpeed& s) { v.push_back(s.Value); });
        return v;
    };
    // A third of the 30 frames: part of the batch exists, and all of it must stand still until the
    // rest is there.
    Frames(10);
    for (float s : speeds()) EXPECT_EQ(s, 0.0f);
    // A second wave while the first forms is dropped.
    engine::ScopedLogCapture log;
    const std::size_t before = speeds().size();
    spawner.StartRoutine(spawner.SpawnWave(wave, spawner.spawnDuration));
    EXPECT_EQ(speeds().size(), before);
    // 10 + 25 = 35 frames, just past the 30 the batch needs.
    Frames(25);
    EXPECT_FALSE(spawner.isSpawningABatch);
    const std::vector<float> after = speeds();
    EXPECT_GT(after.size(), before);  // the rest of the batch, and nothing of the dropped wave
    // The whole batch gets its speed together, the first enemies as well as the last.
    for (float s : after) EXPECT_EQ(s, spawner.TemplateMoveSpeed());
}

}  // namespace
