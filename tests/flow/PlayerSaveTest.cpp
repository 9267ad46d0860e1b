/*
 * Drives the player profile and the world save through real files in a temporary folder, with the
 * engine's data folder redirected there. Tests take one of two paths: write a file by hand, load
 * it and check what the fields became, or change the fields, save and compare the text on disk.
 * Captured log lines and recorded analytics events serve as further evidence where the resulting
 * values alone would not show which branch ran. The folder override, the game database, the
 * haptics flag and the event list are process-wide, so the fixture resets them before a test body
 * starts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/FileIO.h"
#include "engine/data/Json.h"
#include "engine/data/TempFolder.h"
#include "flow/state/GameState.h"
#include "foundation/utils/Haptics.h"
#include "meta/databases/GameDataBase.h"
#include "services/analytics/LevelAnalytics.h"
#include "support/AnalyticsRecorder.h"

namespace fs = std::filesystem;
using Location = PlayerSave::EconomyLocation;
using Status = CorvaneTools::Emberlinks::Emberlink::EconomyStatus;

namespace {

// The profile of a first launch, as written, with the time fixed.
const char* const kDefaultProfile =
    R"({"saveConfig":{"directoryMode":0,"directory":"","fileName":"PlayerSave","fileExtension":"save"},"Has)"
    R"(AlreadyLaunchApp":false,"SessionCount":0,"lastTimePlayedString":"2026-01-02 03:04:05","muteSound":fa)"
    R"(lse,"disableHaptics":false,"LastLevel":0,"LevelToLoad":0,"LastWorld":0,"LastCumulatedWorld":0,"World)"
    R"(ToLoad":0,"WorldLoop":0,"money":0,"unlockedWeapons":[{"weapon":0,"isUnlocked":true,"level":0,"watche)"
    R"(dRvsToUnlock":0,"currentSkinIndex":0,"recentlyUnlockSkin":false,"skins":[{"skin":0,"isUnlocked":true)"
    R"(},{"skin":1,"isUnlocked":false},{"skin":2,"isUnlocked":false}]},{"weapon":1,"isUnlocked":true,"level)"
    R"(":0,"watchedRvsToUnlock":0,"currentSkinIndex":0,"recentlyUnlockSkin":false,"skins":[{"skin":3,"isUnl)"
    R"(ocked":true},{"skin":4,"isUnlocked":false},{"skin":5,"isUnlocked":false}]},{"weapon":2,"isUnlocked":)"
    R"(true,"level":0,"watchedRvsToUnlock":0,"currentSkinIndex":0,"recentlyUnlockSkin":false,"skins":[{"ski)"
    R"(n":6,"isUnlocked":true},{"skin":7,"isUnlocked":false},{"skin":8,"isUnlocked":false}]},{"weapon":3,"i)"
    R"(sUnlocked":false,"level":0,"watchedRvsToUnlock":0,"currentSkinIndex":0,"recentlyUnlockSkin":false,"s)"
    R"(kins":[{"skin":9,"isUnlocked":true},{"skin":10,"isUnlocked":false},{"skin":11,"isUnlocked":false}]},)"
    R"({"weapon":4,"isUnlocked":false,"level":0,"watchedRvsToUnlock":0,"currentSkinIndex":0,"recentlyUnlock)"
    R"(Skin":false,"skins":[{"skin":15,"isUnlocked":true},{"skin":16,"isUnlocked":false},{"skin":17,"isUnlo)"
    R"(cked":false}]},{"weapon":5,"isUnlocked":false,"level":0,"watchedRvsToUnlock":0,"currentSkinIndex":0,)"
    R"("recentlyUnlockSkin":false,"skins":[{"skin":12,"isUnlocked":true},{"skin":13,"isUnlocked":false},{"s)"
    R"(kin":14,"isUnlocked":false}]},{"weapon":6,"isUnlocked":false,"level":0,"watchedRvsToUnlock":0,"curre)"
    R"(ntSkinIndex":0,"recentlyUnlockSkin":false,"skins":[{"skin":18,"isUnlocked":true},{"skin":19,"isUnloc)"
    R"(ked":false},{"skin":20,"isUnlocked":false}]},{"weapon":7,"isUnlocked":false,"level":0,"watchedRvsToU)"
    R"(nlock":0,"currentSkinIndex":0,"recentlyUnlockSkin":false,"skins":[{"skin":21,"isUnlocked":true},{"sk)"
    R"(in":22,"isUnlocked":false},{"skin":23,"isUnlocked":false}]},{"weapon":8,"isUnlocked":false,"level":0)"
    R"(,"watchedRvsToUnlock":0,"currentSkinIndex":0,"recentlyUnlockSkin":false,"skins":[{"skin":24,"isUnloc)"
    R"(ked":true},{"skin":25,"isUnlocked":false},{"skin":26,"isUnlocked":false}]}],"unlockedBonuses":[0,4,1)"
    R"(,2,3,6,10],"giveInfiniteAmmoNextGame":false,"upgradeCount":0})";

// The exact text of an untouched world save, compared character by character, so key order counts.
// Both weapon lists are written: worldUnlockedWeapons2 is the one in use, and worldUnlockedWeapons
// is the older form that loading converts and empties.
const char* const kDefaultWorldSave =
    R"({"saveConfig":{"directoryMode":0,"directory":"","fileName":"PlayerWorldSave","fileExtension":"save"},)"
    R"("health":{"health":2500},"worldUnlockedBonus":[],"worldUnlockedWeapons2":[],"worldUnlockedWeapons":[],)"
    R"("levelSaves":[]})";

// Googletest builds a new fixture object for each test, so folder and game state start fresh. The
// members are constructed before SetUp runs, which means the game state exists before the folder
// override is set. The saves therefore have to look up their path when they load or write, not
// when they are constructed.
class PlayerSaveTest : public ::testing::Test {
protected:
    // Haptics::IsDisable needs a reset because loading a profile copies its disableHaptics value
    // into that global; otherwise the range test, which loads true, would leak it into later
    // tests.
    void SetUp() override {
        engine::DataFolder::SetOverride(data.path);
        GameDataBase::UseDefault();
        analyticstest::ClearSentEvents();
        Haptics::IsDisable = false;
    }
    // Runs before the temporary folder member is destroyed, so the override does not outlive the
    // folder it points to. The database is restored as well because one test sets its instance to
    // null.
    void TearDown() override {
        engine::DataFolder::SetOverride({});
        GameDataBase::UseDefault();
    }
    // These names must match fileName and fileExtension in the default saveConfig texts above,
    // since the tests use them to find what the saves wrote.
    fs::path ProfilePath() const { return data / "PlayerSave.save"; }
    fs::path WorldPath() const { return data / "PlayerWorldSave.save"; }
    // A profile file from the default one with some keys replaced.
    void WriteProfile(const engine::Json& changes) {
        engine::Json profile = engine::Json::parse(kDefaultProfile);
        // Replacement is by whole top-level key, without merging. A test that changes one weapon
        // must pass the complete unlockedWeapons array, and one that passes saveConfig replaces
        // that entire object.
        for (auto it = changes.begin(); it != changes.end(); ++it) profile[it.key()] = it.value();
        data.Write("PlayerSave.save", profile.dump());
    }

    // Declared before the game state, so it is destroyed after it: members are torn down in
    // reverse order.
    test::TempFolder data;
    GameState state;
};

}  // namespace

TEST_F(PlayerSaveTest, FirstLaunchWritesTheDefaultProfileInFileOrder) {
    // The capture has to exist before LoadAll, since the line checked below is logged during the
    // load.
    engine::ScopedLogCapture log;
    state.LoadAll();
    PlayerSave& save = *state.playerSave;
    EXPECT_EQ(save.GetUnlockWeaponList(),
              (std::vector<WeaponType>{WeaponType::Cannon, WeaponType::Gatling, WeaponType::Nuke}));
    // The count is one unlocked skin for each of the nine weapon records, including the six whose
    // weapon is still locked. Owning a skin is thus independent of owning its weapon.
    EXPECT_EQ(save.GetUnlockWeaponSkinList().size(), 9u);  // every base skin
    EXPECT_EQ(save.unlockedBonuses, PlayerSave::defaultUnlockedBonuses);
    EXPECT_EQ(save.Money(), 0);
    EXPECT_TRUE(log.Contains("NO NEED TO UPDATE SAVE"));
    EXPECT_FALSE(fs::exists(ProfilePath()));  // written only by the next save

    // The stored time would otherwise differ from run to run and break the full text comparison.
    save.lastTimePlayedString = "2026-01-02 03:04:05";
    state.SaveAll();
    EXPECT_EQ(test::ReadText(ProfilePath()), kDefaultProfile);

    // Reading it back changes nothing.
    GameState again;
    // A second game state starts without the values of the first, so equality here proves they
    // came through the file.
    again.LoadAll();
    EXPECT_EQ(engine::ToJson(*again.playerSave), kDefaultProfile);
}

TEST_F(PlayerSaveTest, DefaultWorldSaveIsWrittenOnItsFirstLoad) {
    // False means that no file was there to read, not that the save is unusable: defaults are in
    // place and already written. The profile behaves differently, as its first load leaves the
    // disk untouched.
    EXPECT_FALSE(state.worldSave->Load());
    EXPECT_EQ(test::ReadText(WorldPath()), kDefaultWorldSave);
}

TEST_F(PlayerSaveTest, GameStateLogsOnlyWhenAsked) {
    {
        // This capture sits in its own block so that it ends before the second one begins, and the
        // lines of the silent run cannot mix with those of the logged run.
        engine::ScopedLogCapture log;
        state.LoadAll();
        state.SaveAll();
        EXPECT_FALSE(log.ContainsSubstring("[SAVE/LOAD]"));
    }
    state.logOperations = true;
    // The SaveAll above created the profile. Without removing it, LoadAll would find a file and
    // the "Create new player save" line would be missing.
    fs::remove(ProfilePath());
    engine::ScopedLogCapture log;
    state.LoadAll();
    state.SaveAll();
    std::vector<std::string> lines;
    // Other code logs during the same calls, so lines are filtered by prefix: rfind with position
    // 0 matches only at the start. The expected order also shows that "Load all data" is logged
    // after the new profile has been created.
    for (const auto& entry : log.Entries())
        if (entry.text.rfind("[SAVE/LOAD]", 0) == 0) lines.push_back(entry.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"[SAVE/LOAD] Create new player save from game state data",
                                               "[SAVE/LOAD] Load all data", "[SAVE/LOAD] Save all data"}));
}

TEST_F(PlayerSaveTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    // A partial profile is still a successful load. The two known keys are taken over, muteSound
    // keeps its default, and the unknown array does not make the load fail.
    data.Write("PlayerSave.save", R"({"money":250,"SessionCount":3,"somethingNew":[1,2]})");
    EXPECT_TRUE(state.playerSave->Load());
    EXPECT_EQ(state.playerSave->Money(), 250);
    EXPECT_EQ(state.playerSave->SessionCount, 3);
    EXPECT_FALSE(state.playerSave->muteSound);
}

TEST_F(PlayerSaveTest, ACorruptProfileIsKeptAsideBeforeTheResetAndTheFirstLaunchSave) {
    data.Write("PlayerSave.save", R"({"money":123456,"unlockedWeapons":[{"weapon":0,)");
    engine::ScopedLogCapture log;
    state.LoadAll();
    EXPECT_TRUE(log.Contains("[Save] Error, fail to load file at " + ProfilePath().string()));
    EXPECT_TRUE(log.Contains("Moved unreadable file " + ProfilePath().string() + " aside to " +
                             ProfilePath().string() + ".corrupt"));
    EXPECT_EQ(state.playerSave->Money(), 0);
    state.playerSave->HasAlreadyLaunchApp = true;
    state.SaveAll();
    // Checked after SaveAll on purpose. The move must come before the new profile is written to
    // the same path, or the player's old data would be overwritten; here the copy still holds the
    // original text unchanged.
    EXPECT_EQ(test::ReadText(ProfilePath().string() + ".corrupt"),
              R"({"money":123456,"unlockedWeapons":[{"weapon":0,)");
    EXPECT_TRUE(fs::exists(ProfilePath()));
}

// A record count other than nine triggers a rebuild from defaults into which the old levels are
// carried. Record 5, for example, enters locked with level 5, two watched videos and skin index 1;
// it leaves unlocked with level 5, both counters at 0 and three fresh skins, the first unlocked.
// The ninth weapon is added locked.
TEST_F(PlayerSaveTest, AProfileOfEightWeaponRecordsIsRebuiltToNine) {
    engine::Json weapons = engine::Json::array();
    for (int i = 0; i < 8; ++i) {
        engine::Json item = {{"weapon", i},
                             {"isUnlocked", i == 0},
                             {"level", i},
                             {"watchedRvsToUnlock", 2},
                             {"currentSkinIndex", 1},
                             {"recentlyUnlockSkin", true},
                             {"skins", engine::Json::array()}};
        weapons.push_back(item);
    }
    WriteProfile({{"unlockedWeapons", weapons}, {"unlockedBonuses", {0, 1}}});
    engine::ScopedLogCapture log;
    EXPECT_TRUE(state.playerSave->Load());
    EXPECT_TRUE(log.Contains("REBUILD WEAPON LIST SAVE, BECAUSE FOUND AN OLDER VERSION!"));
    PlayerSave& save = *state.playerSave;
    ASSERT_EQ(save.unlockedWeapons.size(), 9u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const WeaponItem& item = save.unlockedWeapons[static_cast<size_t>(i)];
        EXPECT_TRUE(item.isUnlocked);
        EXPECT_EQ(item.level, i);
        EXPECT_EQ(item.watchedRvsToUnlock, 0);
        EXPECT_EQ(item.currentSkinIndex, 0);
        EXPECT_FALSE(item.recentlyUnlockSkin);
        ASSERT_EQ(item.skins.size(), 3u);
        EXPECT_TRUE(item.skins[0].isUnlocked);
    }
    EXPECT_FALSE(save.OwnWeapon(WeaponType::TrapGun));
    // The two allies are always there, also in older profiles.
    EXPECT_EQ(save.unlockedBonuses,
              (std::vector<SkillBonusType>{SkillBonusType::Ammo, SkillBonusType::Damage,
                                           SkillBonusType::CanonTowerAlly, SkillBonusType::KnightAlly}));
}

// Two treatments apply. Numbers outside their range are clamped to the nearest bound: skin index
// 50 becomes 2, level 99 becomes 9, LevelToLoad 12 becomes 7 and -3 becomes 0. Entries with an
// unknown identity are dropped with a log line, because no neighbouring value would be a
// meaningful replacement.
TEST_F(PlayerSaveTest, ValuesFromTheFileAreBroughtIntoRange) {
    engine::Json weapons = engine::Json::parse(kDefaultProfile)["unlockedWeapons"];
    weapons[0]["currentSkinIndex"] = 50;
    weapons[1]["level"] = 99;
    weapons[2]["skins"].push_back({{"skin", 77}, {"isUnlocked", true}});
    // This makes ten records in the file. The unknown one has to be dropped before the record
    // count is judged; otherwise the list would look like another version and be rebuilt, losing
    // watched counts and skins. The "NO NEED TO UPDATE SAVE" check below confirms that no rebuild
    // ran.
    weapons.push_back({{"weapon", 42}, {"isUnlocked", true}, {"level", 3}});
    WriteProfile({{"unlockedWeapons", weapons},
                  {"unlockedBonuses", {0, 99, 6, -1}},
                  {"LevelToLoad", 12},
                  {"LastLevel", -3},
                  {"WorldToLoad", -1},
                  {"disableHaptics", true}});
    engine::ScopedLogCapture log;
    EXPECT_TRUE(state.playerSave->Load());
    PlayerSave& save = *state.playerSave;
    EXPECT_EQ(save.LevelToLoad, 7);
    EXPECT_EQ(save.LastLevel, 0);
    EXPECT_EQ(save.WorldToLoad, 0);
    EXPECT_TRUE(log.Contains("PlayerSave: LevelToLoad 12 out of range 0..7, using 7"));
    ASSERT_EQ(save.unlockedWeapons.size(), 9u);
    EXPECT_TRUE(log.Contains("NO NEED TO UPDATE SAVE"));
    EXPECT_EQ(save.unlockedWeapons[0].currentSkinIndex, 2);
    EXPECT_EQ(save.unlockedWeapons[1].level, 9);
    EXPECT_EQ(save.unlockedWeapons[2].skins.size(), 3u);
    // Values 99 and -1 are gone. Value 6 is the knight, already present and so not added twice,
    // which leaves the cannon tower as the one appended ally.
    EXPECT_EQ(save.unlockedBonuses,
              (std::vector<SkillBonusType>{SkillBonusType::Ammo, SkillBonusType::KnightAlly,
                                           SkillBonusType::CanonTowerAlly}));
    // The index in the message is the position in the file, before anything was removed.
    EXPECT_TRUE(log.ContainsSubstring("unlockedBonuses[1] dropped: unknown value 99"));
    EXPECT_TRUE(log.ContainsSubstring("unlockedWeapons[9] dropped"));
    EXPECT_TRUE(log.ContainsSubstring("unlockedWeapons[2].skins[3] dropped"));
    EXPECT_TRUE(Haptics::IsDisable);
}

// The saveConfig stored in a profile is data that gets written but not obeyed on load. If it were,
// a profile could steer later writes and deletes to another folder.
TEST_F(PlayerSaveTest, TheLocationInTheProfileIsNeverFollowed) {
    test::TempFolder elsewhere;
    WriteProfile({{"saveConfig",
                   {{"directoryMode", 1},
                    {"directory", (elsewhere / "x").string()},
                    {"fileName", "p"},
                    {"fileExtension", "save"}}}});
    state.LoadAll();
    EXPECT_EQ(state.playerSave->saveConfig.fileName, "PlayerSave");
    state.SaveAll();
    // Both file operations are exercised before checking. The empty other folder shows that
    // nothing was written there, and the missing profile shows that the delete reached the default
    // path.
    state.playerSave->DeleteFile();
    EXPECT_TRUE(fs::is_empty(elsewhere.path));
    EXPECT_FALSE(fs::exists(ProfilePath()));
}

TEST_F(PlayerSaveTest, MoneyTable) {
    PlayerSave& save = *state.playerSave;
    save.ResetData();
    std::vector<float> delays;
    // The callback holds a reference to the local vector, so it is unsubscribed at the end of the
    // test, before that vector goes away.
    auto token = save.OnCurrencyUpdate.Subscribe([&](float delay) { delays.push_back(delay); });

    save.SetMoney(INT_MAX);
    // Gains saturate: INT_MAX + 5 stays at INT_MAX instead of wrapping to a negative balance.
    save.GainMoney(5, Location::Gift);
    EXPECT_EQ(save.Money(), INT_MAX);

    save.SetMoney(40);
    save.updateCurrencyDelay = 0.6f;
    // With the last argument true, a price above the balance is accepted and takes what is there:
    // 40 - 100 ends at 0, not -60. With false, the same payment is refused and the 40 remain. The
    // payment also resets the pending delay, so it applies to one update.
    EXPECT_TRUE(save.PayMoney(100, Location::Treasury, true));
    EXPECT_EQ(save.Money(), 0);
    EXPECT_EQ(save.updateCurrencyDelay, 0.0f);

    save.SetMoney(40);
    {
        engine::ScopedLogCapture log;
        EXPECT_FALSE(save.PayMoney(100, Location::Treasury, false));
        EXPECT_TRUE(log.Contains("Cant pay"));
        EXPECT_FALSE(save.PayMoney(-1, Location::Treasury, true));
        EXPECT_TRUE(log.Contains("you try to pay a negative amount"));
        save.GainMoney(-5, Location::Gift);
        EXPECT_TRUE(log.Contains("you try to gain a negative amount"));
        // The factor must be greater than 1; exactly 1.0 is refused too. NaN compares false with
        // everything, so a guard written as "factor <= 1" would let it through. The balance check
        // afterwards covers all four values.
        for (float bad : {1.0f, 0.5f, -2.0f, std::nanf("")}) save.MultiplyMoney(bad, Location::RvMultiplier);
        EXPECT_TRUE(log.Contains("you try to multiply to less than 100%"));
        EXPECT_EQ(save.Money(), 40);
    }

    // The earlier calls may have left events and delays behind; clearing both makes index 0 belong
    // to the first multiplication below.
    analyticstest::ClearSentEvents();
    delays.clear();
    save.SetMoney(75);
    save.MultiplyMoney(2.0f, Location::RvMultiplier);
    EXPECT_EQ(save.Money(), 150);
    save.SetMoney(75);
    save.MultiplyMoney(1.5f, Location::RvMultiplier);
    EXPECT_EQ(save.Money(), 112);  // 112.5 rounds to even
    // The balance is 1073741833, and three times that exceeds an int, so the product has to be
    // formed in a wider type and capped before it is stored.
    save.SetMoney(INT_MAX / 2 + 10);
    save.MultiplyMoney(3.0f, Location::RvMultiplier);
    EXPECT_EQ(save.Money(), INT_MAX);
    save.SetMoney(5);
    save.MultiplyMoney(std::numeric_limits<float>::infinity(), Location::RvMultiplier);
    EXPECT_EQ(save.Money(), INT_MAX);

    const auto& events = analyticstest::SentSoftCurrencyEvents();
    // Eight calls changed the balance, but only the four multiplications count: SetMoney sends no
    // analytics event and raises no currency update. ASSERT stops the test here on a wrong count,
    // before the indexing below.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].status, Status::Earn);
    EXPECT_EQ(events[0].value, 75);
    EXPECT_EQ(events[0].currentAvailable, 75);  // the balance before
    EXPECT_EQ(events[0].location, engine::EnumToName(Location::RvMultiplier));
    // The reported amount is the real change after rounding and capping, not the theoretical one:
    // 112 - 75 = 37, and for the capped case what was left up to INT_MAX.
    EXPECT_EQ(events[1].value, 37);
    EXPECT_EQ(events[2].value, INT_MAX - (INT_MAX / 2 + 10));
    EXPECT_EQ(delays.size(), 4u);

    analyticstest::ClearSentEvents();
    save.SetMoney(30);
    save.PayMoney(10, Location::ArsenalUpgrade, false);
    ASSERT_EQ(analyticstest::SentSoftCurrencyEvents().size(), 1u);
    EXPECT_EQ(analyticstest::SentSoftCurrencyEvents()[0].status, Status::Spend);
    EXPECT_EQ(analyticstest::SentSoftCurrencyEvents()[0].currentAvailable, 30);
    save.OnCurrencyUpdate.Unsubscribe(token);
}

TEST_F(PlayerSaveTest, MoneyReadingRuleForWrappedSums) {
    // A balance below -100000 is taken for a sum that wrapped past INT_MAX and reads as INT_MAX.
    // The limit itself does not qualify: -100000 reads back unchanged, as does -5.
    for (auto [stored, read] :
         {std::pair{-100001, INT_MAX}, {-100000, -100000}, {-5, -5}, {INT_MAX, INT_MAX}}) {
        WriteProfile({{"money", stored}});
        state.playerSave->Load();
        EXPECT_EQ(state.playerSave->Money(), read) << stored;
    }
    // SetMoney applies the same limit but is stricter with small negatives: -7 is stored as 0. The
    // LL suffix matters, since 5000000000 cut down to 32 bits would be 705032704 and would miss
    // the cap.
    for (auto [set, stored] : {std::pair{-100001LL, INT_MAX}, {-7LL, 0}, {5000000000LL, INT_MAX}}) {
        state.playerSave->SetMoney(set);
        EXPECT_EQ(state.playerSave->money, stored) << set;
    }
}

TEST_F(PlayerSaveTest, WeaponsSkinsAndBonuses) {
    PlayerSave& save = *state.playerSave;
    save.Load();
    save.UnlockWeapon(WeaponType::Laser, 4);
    // Unlocking again with a lower level must not downgrade the weapon, so 4 stays. The watched
    // counter below works on a weapon that is still locked.
    save.UnlockWeapon(WeaponType::Laser, 2);
    EXPECT_EQ(save.GetHighestWeaponLevelOf(WeaponType::Laser), 4);
    EXPECT_EQ(save.IncrementWatchedRvToUnlock(WeaponType::Bow), 1);
    EXPECT_EQ(save.GetWatchedRvsToUnlock(WeaponType::Bow), 1);
    // Level 9 is the maximum, so the cannon drops out of the list of owned weapons that can still
    // be upgraded.
    save.UnlockWeapon(WeaponType::Cannon, 9);
    EXPECT_EQ(save.GetWeaponNotMaxUpgradedList(),
              (std::vector<WeaponType>{WeaponType::Gatling, WeaponType::Nuke, WeaponType::Laser}));

    // Laser skins come before the air-bombing ones in the skin enumeration.
    save.UnlockWeaponSkin(WeaponSkin::Laser02);
    WeaponItem* laser = save.GetWeaponItemByType(WeaponType::Laser);
    EXPECT_TRUE(laser->IsSkinUnlocked(WeaponSkin::Laser02));
    EXPECT_TRUE(laser->recentlyUnlockSkin);
    EXPECT_TRUE(save.OwnWeaponSkin(WeaponSkin::Laser02));
    // The three starting weapons have two locked skins each, and the laser has one left after
    // Laser02: 2 * 3 + 1 = 7.
    EXPECT_EQ(save.GetOwnedWeaponLockedSkin().size(), 2u * 3 + 1);

    // Without a database instance, the skin unlock has to do nothing and the ally list has to come
    // back empty rather than dereference null.
    GameDataBase::SetInstance(nullptr);
    save.UnlockWeaponSkin(WeaponSkin::Bow01);
    EXPECT_FALSE(save.OwnWeaponSkin(WeaponSkin::Bow01));
    EXPECT_TRUE(save.GetLockedAllyList().empty());
    GameDataBase::UseDefault();
    EXPECT_EQ(save.GetLockedAllyList(),
              (std::vector<SkillBonusType>{SkillBonusType::ArcherAlly, SkillBonusType::GiantAlly,
                                           SkillBonusType::BarrierAlly}));

    WeaponItem item;
    EXPECT_EQ(item.GetCurrentSkinItem(), nullptr);
    item.AddSkin(WeaponSkin::BowBase, true);
    item.AddSkin(WeaponSkin::Bow01, false);
    // Adding a skin that is already recorded changes nothing: Bow01 stays locked despite the true,
    // and no second record appears, as the later checks show.
    item.AddSkin(WeaponSkin::Bow01, true);
    // Index 5 lies beyond the two records, so the lookup falls back to the first skin. An empty
    // item has no such fallback and yields null, which callers must handle.
    item.currentSkinIndex = 5;
    EXPECT_EQ(item.GetCurrentSkinItem()->skin, WeaponSkin::BowBase);
    item.UnlockSkin(WeaponSkin::Bow02, true);  // no record: only the notification
    EXPECT_TRUE(item.recentlyUnlockSkin);
    EXPECT_EQ(item.GetLockedSkins(), std::vector<WeaponSkin>{WeaponSkin::Bow01});
    item.RemoveSkin(WeaponSkin::BowBase);
    EXPECT_EQ(item.skins.size(), 1u);

    // Heal is among the seven default bonuses. Locking it leaves six, the first unlock appends it
    // at the end, and the second finds it present and adds nothing.
    save.LockBonus(SkillBonusType::Heal);
    save.UnlockBonus(SkillBonusType::Heal);
    save.UnlockBonus(SkillBonusType::Heal);
    EXPECT_EQ(save.unlockedBonuses.back(), SkillBonusType::Heal);
    EXPECT_EQ(save.unlockedBonuses.size(), 7u);
}

TEST_F(PlayerSaveTest, LastTimePlayedReadsBackAndFallsBackToNow) {
    PlayerSave& save = *state.playerSave;
    save.SetLastTimePlayedToNow();
    auto now = std::chrono::system_clock::now();
    // The text stores whole seconds, so reading it back loses a fraction; two seconds of tolerance
    // absorb that and the time between the calls.
    EXPECT_LE(std::chrono::abs(save.LastTimePlayed() - now), std::chrono::seconds(2));
    save.lastTimePlayedString = "2020-05-06 07:08:09";
    // Guards against a reader that falls back to the current time for valid text too, which the
    // check above would not notice.
    EXPECT_GT(std::chrono::abs(save.LastTimePlayed() - now), std::chrono::hours(24));
    for (const char* bad : {"", "12/25/2026 5:00:00 PM", "garbage"}) {
        save.lastTimePlayedString = bad;
        EXPECT_LE(std::chrono::abs(save.LastTimePlayed() - std::chrono::system_clock::now()),
                  std::chrono::seconds(2))
            << bad;
    }
}

TEST_F(PlayerSaveTest, ProgressionWriters) {
    state.LoadAll();
    bool reachEnd = false;
    state.playerSave->LevelToLoad = 7;
    // With 8 levels, 7 is the last index, so the step wraps to level 0 and advances the world.
    // reachEnd is written on both outcomes: the next call turns it back to false.
    state.IncrementLevelToLoad(8, reachEnd);
    EXPECT_TRUE(reachEnd);
    EXPECT_EQ(state.playerSave->LevelToLoad, 0);
    EXPECT_EQ(state.playerSave->WorldToLoad, 1);
    state.IncrementLevelToLoad(8, reachEnd);
    EXPECT_FALSE(reachEnd);
    EXPECT_EQ(state.playerSave->LevelToLoad, 1);

    // World 2, level 5, with the loop counter raised by one. One finished loop of 4 worlds plus
    // world 2 gives the cumulated world 6, and with 8 levels per world the cumulated level is 5 +
    // 6 * 8 = 53.
    state.SetProgressionAndSave(2, 5, true, 4);
    EXPECT_EQ(state.playerSave->WorldLoop, 1);
    EXPECT_EQ(state.playerSave->LastCumulatedWorld, 6);
    EXPECT_EQ(state.playerSave->CumulatedLevel(), 5 + 6 * 8);
    GameState reloaded;
    reloaded.LoadAll();
    EXPECT_EQ(reloaded.playerSave->WorldToLoad, 2);
    EXPECT_EQ(reloaded.playerSave->LevelToLoad, 5);
}

TEST_F(PlayerSaveTest, WorldSaveOperationsAndLegacyPatch) {
    PlayerWorldSave& world = *state.worldSave;
    world.Load();
    // Removing the file turns its existence into a signal: it reappears if, and only if, the next
    // call writes.
    fs::remove(WorldPath());
    // Asking for index 3 grows the list to four entries with default values and saves at once.
    LevelSave& third = world.GetLevelSave(3);
    EXPECT_FALSE(third.bonusChoiceDone);
    EXPECT_EQ(world.levelSaves.size(), 4u);
    EXPECT_TRUE(fs::exists(WorldPath()));
    fs::remove(WorldPath());
    world.GetLevelSave(2).bonusChoiceDone = true;
    EXPECT_FALSE(fs::exists(WorldPath()));  // no growth, no write
    {
        engine::ScopedLogCapture log;
        // Out-of-range indexes log an error and still return a reference that can be written to,
        // while the stored list keeps its size. Growing to INT_MAX entries would exhaust memory.
        world.GetLevelSave(INT_MAX).bonusChoiceDone = true;
        world.GetLevelSave(-1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
        EXPECT_EQ(world.levelSaves.size(), 4u);
    }

    world.UnlockWeapon(WeaponType::Nuke);
    world.UnlockWeapon(WeaponType::Cannon);
    world.UnlockWeapon(WeaponType::Nuke);
    world.UnlockWeapon(WeaponType::Bow);
    EXPECT_EQ(world.worldUnlockedWeapons2,
              (std::vector<WeaponType>{WeaponType::Nuke, WeaponType::Cannon, WeaponType::Bow}));
    // Removal takes the most recently unlocked weapons from the end, which is why the unlock order
    // must be kept and duplicates ignored. Asking for more than there are empties the list.
    world.RemoveWeapons(2);
    EXPECT_EQ(world.worldUnlockedWeapons2, std::vector<WeaponType>{WeaponType::Nuke});
    world.RemoveWeapons(10);
    EXPECT_TRUE(world.worldUnlockedWeapons2.empty());
    world.AddBonus(SkillBonusType::Heal);
    // Unlike weapons, bonuses may be held more than once, and removing takes away one copy.
    world.AddBonus(SkillBonusType::Heal);
    world.RemoveBonus(SkillBonusType::Heal);
    EXPECT_EQ(world.worldUnlockedBonus, std::vector<SkillBonusType>{SkillBonusType::Heal});

    state.playerSave->ResetData();
    EXPECT_EQ(world.GetAvailableBonusList(*state.playerSave).size(), 6u);
    world.UnlockWeapon(WeaponType::Gatling);
    // The profile owns cannon, gatling and nuke; the world already has gatling, so the other two
    // remain.
    EXPECT_EQ(world.GetLockedAvailableWeaponList(*state.playerSave),
              (std::vector<WeaponType>{WeaponType::Cannon, WeaponType::Nuke}));

    // The old list replaces the new one instead of being merged: [1] disappears, and 3, 0, 3
    // becomes [3,0] with the repeat dropped. The result is written back with the old list empty,
    // so the next load does not patch again.
    data.Write(
        "PlayerWorldSave.save",
        R"({"health":{"health":99999},"worldUnlockedWeapons2":[1],"worldUnlockedWeapons":[{"weapon":3},{"weapon":0},{"weapon":3}]})");
    engine::ScopedLogCapture log;
    EXPECT_TRUE(world.Load());
    EXPECT_TRUE(log.Contains("WORLD SAVE HAS AN OLD VERSION, PATCHING SAVED DATA..."));
    EXPECT_EQ(world.worldUnlockedWeapons2,
              (std::vector<WeaponType>{WeaponType::FlameThrower, WeaponType::Cannon}));
    EXPECT_EQ(world.health.health, 2500);
    std::string written = test::ReadText(WorldPath());
    EXPECT_NE(written.find(R"("worldUnlockedWeapons2":[3,0],"worldUnlockedWeapons":[])"), std::string::npos);

    int raised = 0;
    // Resetting the health must go through the change event, not just set the field, or listeners
    // would keep showing the old value of 10.
    world.health.OnHealthChange.Subscribe([&](int health) { raised = health; });
    world.health.health = 10;
    world.DeleteFile();
    world.Load();
    EXPECT_EQ(raised, 2500);
    EXPECT_TRUE(world.levelSaves.empty());
}
