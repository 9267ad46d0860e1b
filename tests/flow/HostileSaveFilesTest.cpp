// Hostile files in the data folder, through the game's own loaders: the profile and the world
// run (GameState / SaveData) and the key-value store. None may crash, block, read outside the
// folder or without bound, and none may be lost: what cannot be read is kept aside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/TempFolder.h"
#include "flow/state/GameState.h"
#include "meta/databases/GameDataBase.h"

namespace fs = std::filesystem;

namespace {

// What a loader should make of an entry: Read takes its content, KeptAside refuses it and renames
// it, and Missing treats it as if there were no file.
enum class Outcome { Read, KeptAside, Missing };

// Depth must be at least 1. For example, Nested(3) gives {"a":[[]],"b":1}. The key after the
// arrays shows that the reader came out of the nesting and went on.
std::string Nested(int depth) {
    // {"a": [[...]], "b": 1}: the object is one level, the arrays the rest.
    return "{\"a\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + ",\"b\":1}";
}

// One case of the table. Each test runs the whole table against its own file name.
struct HostileFile {
    // Shown when a check fails. The profile test also searches it for "link" to pick the case
    // whose money it compares, so the wording matters.
    const char* what;
    // Makes the hostile entry at path; outside is a folder beside the data folder.
    std::function<void(const fs::path& path, const fs::path& outside)> make;
    Outcome outcome;
};

// A valid profile. Its money, 77, shows that the content really arrived through a link.
const char* const kGoodProfile = R"({"money":77,"SessionCount":4})";

std::vector<HostileFile> HostileFiles() {
    // The entries copy this helper into their closures, because they run after this function has
    // returned.
    auto write = [](const fs::path& path, const std::string& text) { test::TempFolder::WriteAt(path, text); };
    return {
        {"nesting at the limit (64)", [=](auto& p, auto&) { write(p, Nested(64)); }, Outcome::Read},
        {"nesting one past the limit", [=](auto& p, auto&) { write(p, Nested(65)); }, Outcome::KeptAside},
        {"70,000 nested arrays", [=](auto& p, auto&) { write(p, Nested(70000)); }, Outcome::KeptAside},
        {"a FIFO", [](auto& p, auto&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, Outcome::KeptAside},
        {"a link to /dev/zero", [](auto& p, auto&) { fs::create_symlink("/dev/zero", p); },
         Outcome::KeptAside},
        {"a folder", [](auto& p, auto&) { fs::create_directories(p / "inside"); }, Outcome::KeptAside},
        {"a link to nothing", [](auto& p, auto&) { fs::create_symlink(p.parent_path() / "nothing", p); },
         Outcome::Missing},
        {"a link leaving the folder",
         [=](auto& p, auto& outside) {
             // The target is a perfectly good profile, so a refusal can come only from where it
             // lies. Its content is compared again later to show that no save went through the
             // link.
             write(outside / "elsewhere.save", kGoodProfile);
             fs::create_symlink(outside / "elsewhere.save", p);
         },
         Outcome::KeptAside},
        {"a link that stays in the folder",
         [=](auto& p, auto&) {
             // The link target is relative and resolves against the data folder itself.
             write(p.parent_path() / "real.save", kGoodProfile);
             fs::create_symlink("real.save", p);
         },
         Outcome::Read},
        {"17 MiB of padding", [=](auto& p, auto&) { write(p, "{" + std::string(17u << 20, ' ') + "}"); },
         Outcome::KeptAside},
    };
}

// Keeps the data folder and a folder outside it side by side in one temporary root, so that a link
// can leave the first and the effect on the second can be checked.
class HostileSaveFilesTest : public ::testing::Test {
protected:
    // The override must be in place before a GameState or store is made, so that they work in the
    // temporary folder.
    void SetUp() override {
        fs::create_directories(root.path / "data");
        fs::create_directories(root.path / "outside");
        engine::DataFolder::SetOverride(Data());
        GameDataBase::UseDefault();
    }
    // Both settings are static and would carry over into later tests. Saving is enabled again
    // because one test here disables it.
    void TearDown() override {
        engine::DataFolder::SetOverride({});
        engine::DataFolder::DisableSaving(false);
    }
    fs::path Data() const { return root / "data"; }
    fs::path Outside() const { return root / "outside"; }

    // Checks what the loader did with path and that the next save writes a plain file there.
    void ExpectOutcome(const HostileFile& file, const fs::path& path, bool read,
                       const engine::ScopedLogCapture& log) {
        // A refused entry is expected under its own name with ".corrupt" added.
        fs::path aside = path.string() + ".corrupt";
        switch (file.outcome) {
            case Outcome::Read:
                EXPECT_TRUE(read);
                // symlink_status looks at the link itself. A plain exists follows it and would
                // report a link with a missing target as absent, even if it had been moved here.
                EXPECT_FALSE(fs::exists(fs::symlink_status(aside)));
                EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
                break;
            case Outcome::KeptAside:
                EXPECT_FALSE(read);
                EXPECT_TRUE(fs::exists(fs::symlink_status(aside))) << "kept aside as " << aside;
                EXPECT_TRUE(log.ContainsSubstring("Moved unreadable file " + path.string()));
                // Exactly one error: the refusal is reported once, not again by later steps of the
                // load.
                EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
                break;
            // A link to nothing counts as a first launch, with no error and nothing moved aside.
            case Outcome::Missing:
                EXPECT_FALSE(read);
                EXPECT_FALSE(fs::exists(fs::symlink_status(aside)));
                EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
                break;
        }
        // Every log entry stays on one line, whatever the file held.
        for (const auto& entry : log.Entries())
            EXPECT_EQ(entry.text.find('\n'), std::string::npos) << entry.text;
    }
    void ExpectOutsideUntouched() {
        // The file exists only in the case of the link that leaves the folder; in the others there
        // is nothing to compare.
        if (fs::exists(Outside() / "elsewhere.save")) {
            EXPECT_EQ(test::ReadText(Outside() / "elsewhere.save"), kGoodProfile);
        }
    }

    test::TempFolder root;
};

}  // namespace

TEST_F(HostileSaveFilesTest, ProfileThroughTheGameState) {
    for (const HostileFile& file : HostileFiles()) {
        SCOPED_TRACE(file.what);
        fs::path path = Data() / "PlayerSave.save";
        file.make(path, Outside());
        GameState state;
        // Declared outside the block below, so that the capture covers the load alone and ends
        // before the save.
        bool read = false;
        {
            engine::ScopedLogCapture log;
            read = state.playerSave->Load();
            ExpectOutcome(file, path, read, log);
        }
        // Of the cases that are read, the link within the folder holds the good profile. The
        // nested file is read too but has no money in it.
        if (read && std::string(file.what).find("link") != std::string::npos) {
            EXPECT_EQ(state.playerSave->Money(), 77);
        } else if (!read) {
            EXPECT_EQ(state.playerSave->Money(), 0);  // reset to the first-launch profile
        }
        // The next save writes a regular file in the folder, never through a link.
        EXPECT_TRUE(state.playerSave->Save());
        // symlink_status again: if the save had written through a surviving link, the entry would
        // still be a link and not a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        ExpectOutsideUntouched();
        // Both folders are emptied so that neither a file kept aside nor a link can affect the
        // next case. remove_all deletes a link itself and does not follow it.
        fs::remove_all(Data());
        fs::remove_all(Outside());
        fs::create_directories(Data());
        fs::create_directories(Outside());
    }
}

TEST_F(HostileSaveFilesTest, WorldRunThroughItsLoad) {
    for (const HostileFile& file : HostileFiles()) {
        SCOPED_TRACE(file.what);
        fs::path path = Data() / "PlayerWorldSave.save";
        file.make(path, Outside());
        GameState state;
        engine::ScopedLogCapture log;
        bool read = state.worldSave->Load();  // saves itself after every load
        ExpectOutcome(file, path, read, log);
        // No explicit save is needed here, because the load has already written the file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        ExpectOutsideUntouched();
        fs::remove_all(Data());
        fs::remove_all(Outside());
        fs::create_directories(Data());
        fs::create_directories(Outside());
    }
}

TEST_F(HostileSaveFilesTest, KeyValueStore) {
    for (const HostileFile& file : HostileFiles()) {
        SCOPED_TRACE(file.what);
        fs::path path = Data() / "keyvalues.json";
        file.make(path, Outside());
        engine::ScopedLogCapture log;
        // Constructing the store does not read the file yet. The capture is opened before it all
        // the same, so that it covers the first HasKey, where the reading happens.
        engine::KeyValueStore store(path);
        // The store reads at first use; a good file holds "money" (or "b" for the nesting case).
        bool read = store.HasKey("money") || store.HasKey("b");
        ExpectOutcome(file, path, read, log);
        // Gives the store a change to write, also in the cases where nothing was read.
        store.SetInt("after", 1);
        EXPECT_TRUE(store.Save());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        ExpectOutsideUntouched();
        fs::remove_all(Data());
        fs::remove_all(Outside());
        fs::create_directories(Data());
        fs::create_directories(Outside());
    }
}

TEST_F(HostileSaveFilesTest, AnUnusableFolderPlaysWithoutSavingAndSaysNothingPerSave) {
    // A regular file stands where the data folder should be, so no path below it can be created.
    test::TempFolder::WriteAt(root / "file", "not a folder");
    engine::DataFolder::SetOverride(root / "file");
    // Prepare reports the failure, and saving is then switched off explicitly. The capture starts
    // after both, so it holds just what play and saving log from there on.
    ASSERT_FALSE(engine::DataFolder::Prepare().Ok());
    engine::DataFolder::DisableSaving();
    engine::ScopedLogCapture log;
    GameState state;
    state.LoadAll();
    // From here on, each of the calls that would normally write runs once or more, and none of
    // them may log an error.
    state.playerSave->GainMoney(10, PlayerSave::EconomyLocation::Gift);
    state.SaveAll();
    state.SetProgressionAndSave(0, 1, false, 3);
    state.worldSave->Load();  // saves after loading
    state.worldSave->GetLevelSave(3);
    engine::KeyValueStore store(root / "file" / "keyvalues.json");
    store.SetInt("k", 1);
    // The store tells its caller that nothing was written, but without an error in the log.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(log.ContainsSubstring("can not write"));
    EXPECT_EQ(state.playerSave->Money(), 10);  // play goes on in memory
    EXPECT_EQ(test::ReadText(root / "file"), "not a folder");
}

TEST_F(HostileSaveFilesTest, ProfileListsAreDeduplicatedAndBoundedOnRead) {
    // 100,000 repeats of one bonus; the gatling with 1,003 skin records, one of them the cannon's,
    // its current skin (02, unlocked only in a later copy) at index 1,001.
    engine::Json bonuses = engine::Json::array();
    // Far more entries than there are bonuses, all the same, so that a list kept as it is would be
    // easy to notice.
    for (int i = 0; i < 100000; ++i) bonuses.push_back(static_cast<int>(SkillBonusType::Damage));
    engine::Json skins = engine::Json::array();
    // Alternates between the first two skins, so 1,000 records hold just two different ones.
    for (int i = 0; i < 1000; ++i)
        skins.push_back({{"skin", static_cast<int>(WeaponSkin::GatlinBase) + i % 2}, {"isUnlocked", false}});
    skins.push_back({{"skin", static_cast<int>(WeaponSkin::CannonBase)}, {"isUnlocked", true}});
    // The same skin twice, locked at index 1,001 and unlocked at 1,002. Keeping the first copy as
    // it stands would lose the unlock, so the copies have to be merged.
    skins.push_back({{"skin", static_cast<int>(WeaponSkin::GatlinBase) + 2}, {"isUnlocked", false}});
    skins.push_back({{"skin", static_cast<int>(WeaponSkin::GatlinBase) + 2}, {"isUnlocked", true}});
    engine::Json weapons = engine::Json::array();
    for (int w = 0; w < kWeaponTypeCount; ++w) {
        engine::Json item = {{"weapon", w}, {"isUnlocked", w < 3}, {"skins", engine::Json::array()}};
        if (w == static_cast<int>(WeaponType::Gatling)) {
            item["skins"] = skins;
            // Points into the long list. After the clean-up the index is out of range, so it has
            // to follow its skin to the new place.
            item["currentSkinIndex"] = 1001;
        }
        weapons.push_back(item);
    }
    engine::Json profile = {{"money", 5}, {"unlockedWeapons", weapons}, {"unlockedBonuses", bonuses}};
    test::TempFolder::WriteAt(Data() / "PlayerSave.save", profile.dump());

    GameState state;
    engine::ScopedLogCapture log;
    ASSERT_TRUE(state.playerSave->Load());
    PlayerSave& save = *state.playerSave;
    // Damage once, then the two allies every profile holds.
    EXPECT_EQ(save.unlockedBonuses,
              (std::vector<SkillBonusType>{SkillBonusType::Damage, SkillBonusType::CanonTowerAlly,
                                           SkillBonusType::KnightAlly}));
    EXPECT_TRUE(log.Contains("PlayerSave: unlockedBonuses held 100000 entries, keeping 1 (each bonus once)"));
    WeaponItem& gatling = *save.GetWeaponItemByType(WeaponType::Gatling);
    // What remains are the two alternating skins and skin 02; the cannon's record is dropped
    // although it was unlocked.
    ASSERT_EQ(gatling.skins.size(), 3u);
    EXPECT_FALSE(gatling.IsSkinUnlocked(WeaponSkin::CannonBase));
    EXPECT_EQ(gatling.GetCurrentSkinItem()->skin,
              static_cast<WeaponSkin>(static_cast<int>(WeaponSkin::GatlinBase) + 2));
    EXPECT_TRUE(gatling.GetCurrentSkinItem()->isUnlocked);
    EXPECT_TRUE(log.Contains(
        "PlayerSave: weapon Gatling held 1003 skin records, keeping 3 (its own skins, each once)"));
    EXPECT_EQ(save.Money(), 5);

    // The next save writes the clean lists, and reading them back finds nothing to drop.
    state.SaveAll();
    engine::Json written = engine::Json::parse(test::ReadText(Data() / "PlayerSave.save"));
    // The one bonus from the file and the two allies, now part of the saved list.
    EXPECT_EQ(written["unlockedBonuses"].size(), 3u);
    EXPECT_EQ(written["unlockedWeapons"][1]["skins"].size(), 3u);
    GameState again;
    engine::ScopedLogCapture quiet;
    ASSERT_TRUE(again.playerSave->Load());
    // Both clean-up messages contain "keeping", so its absence shows that the second load dropped
    // nothing.
    EXPECT_FALSE(quiet.ContainsSubstring("keeping"));
}
