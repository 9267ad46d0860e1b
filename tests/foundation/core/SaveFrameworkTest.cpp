/*
 * Drives the save framework end to end, from records with save and load hooks down to the JSON and
 * binary files they produce. Each test works in its own temporary data folder, and checks the
 * returned flag, the log, the record in memory and the files left on disk, because a failure must
 * show in the first two without harming the last. Damaged input, refused writes and locations
 * outside the data folder get as much attention as the normal round trip. Several expectations
 * depend on exact text or byte offsets, so a change to a record's fields or their order affects
 * them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/FileIO.h"
#include "engine/data/TempFolder.h"
#include "foundation/core/save/SaveData.h"
#include "foundation/core/save/ScriptableSaveData.h"
#include "foundation/core/save/SerializationManager.h"
#include "foundation/core/save/examples/ExampleSaveData.h"

using namespace CorvaneTools::Core::Save;
using engine::LogLevel;
using Mode = SerializationManager::ExistingFileResolveMode;
namespace fs = std::filesystem;

namespace {

enum class Colour { Red = 0, Green = 1 };
constexpr engine::EnumName<Colour> kColours[] = {{Colour::Red, "Red"}, {Colour::Green, "Green"}};
[[maybe_unused]] std::span<const engine::EnumName<Colour>> EnumNames(Colour) {
    return kColours;
}

// The nested record in the tests. In a binary dump it takes 8 bytes, four for each field, which
// the offset arithmetic further down relies on.
struct Tile {
    Colour colour = Colour::Red;
    int size = 1;
    template <class V>
    void Visit(V& v) {
        v.Field("colour", colour);
        v.Field("size", size);
    }
};

// A record that counts its hooks.
class Sample : public SaveData<Sample> {
public:
    int score = 7;
    std::string name = "start";
    std::vector<Colour> colours;
    std::vector<Tile> tiles;
    // Left out of Visit, so it is neither saved nor overwritten by a load and keeps the full hook
    // history.
    std::vector<std::string> calls;

    // Sets 0 rather than the initial 7, so a reset record can be told from a freshly made one. The
    // other fields are left alone.
    void ResetData() override {
        calls.push_back("reset");
        score = 0;
    }
    void OnBeforeSave() override { calls.push_back("beforeSave"); }
    void OnAfterSave() override { calls.push_back("afterSave"); }
    void OnBeforeLoad() override { calls.push_back("beforeLoad"); }
    void OnAfterLoad() override { calls.push_back("afterLoad"); }

    // The order here fixes both the key order in the JSON and the layout of the binary dump.
    // Moving or adding a field breaks the exact JSON text and the hand-computed offsets in the
    // binary tests.
    template <class V>
    void Visit(V& v) {
        v.Field("score", score);
        v.Field("name", name);
        v.Field("colours", colours);
        v.Field("tiles", tiles);
    }
};

class SaveFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override { engine::DataFolder::SetOverride(data.path); }
    // Both settings are made through free functions and outlive a test object. Clearing them here
    // keeps an injected failure or a deleted folder from reaching the next test, even when an
    // assertion ends a test early.
    void TearDown() override {
        engine::InjectAtomicWriteFailure(engine::AtomicWriteStep::None);
        engine::DataFolder::SetOverride({});
    }
    std::vector<std::string> FilesIn(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so names are sorted before they are compared
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    test::TempFolder data;
};

}  // namespace

TEST_F(SaveFrameworkTest, CreatedRecordSavesCompactJsonToNameDotSaveInTheDataFolder) {
    auto record = Sample::Create("player");
    record->colours = {Colour::Green};
    record->tiles = {{Colour::Green, 3}};
    EXPECT_TRUE(record->Save());
    // Enumerations are written as numbers, not names: Green appears as 1 both in the list and
    // inside the tile.
    EXPECT_EQ(test::ReadText(data / "player.save"),
              R"({"score":7,"name":"start","colours":[1],"tiles":[{"colour":1,"size":3}]})");
    EXPECT_EQ(record->calls, (std::vector<std::string>{"beforeSave", "afterSave"}));

    // Two saves in a row leave one file with the second state and no temporary beside it.
    record->score = 9;
    record->Save();
    EXPECT_EQ(FilesIn(data.path), std::vector<std::string>{"player.save"});
    EXPECT_NE(test::ReadText(data / "player.save").find("\"score\":9"), std::string::npos);
}

TEST_F(SaveFrameworkTest, LoadMergesPresentKeysKeepsMissingOnesAndIgnoresUnknownKeys) {
    data.Write("player.save", R"({"name":"loaded","future":{"x":1},"tiles":[{"size":4}]})");
    auto record = Sample::Create("player");
    // Differs from the initial 7 and the reset value 0, so finding 42 after the load proves that a
    // key absent from the file leaves the field untouched and that a successful load does not
    // reset first.
    record->score = 42;
    EXPECT_TRUE(record->Load());
    EXPECT_EQ(record->score, 42);
    EXPECT_EQ(record->name, "loaded");
    ASSERT_EQ(record->tiles.size(), 1u);
    EXPECT_EQ(record->tiles[0].size, 4);
    EXPECT_EQ(record->calls, (std::vector<std::string>{"beforeLoad", "afterLoad"}));
}

TEST_F(SaveFrameworkTest, UnknownEnumerationValuesInListsAreDroppedWithALogLine) {
    data.Write("player.save", R"({"colours":[1,7,"Green",2.5,null,"Blue",0],"tiles":[{"colour":1,"size":2},{"colour":5,"size":9}]})");
    engine::ScopedLogCapture log;
    auto record = Sample::Create("player");
    EXPECT_TRUE(record->Load());
    // The number 1 and the name "Green" both give Green, and 0 gives Red. The values 7, 2.5, null
    // and "Blue" match no enumerator and are dropped, so three of seven remain in their order.
    EXPECT_EQ(record->colours, (std::vector<Colour>{Colour::Green, Colour::Green, Colour::Red}));
    // A bad enumeration inside a list element drops the whole element, not just the field, so the
    // size 9 disappears with colour 5.
    ASSERT_EQ(record->tiles.size(), 1u);
    EXPECT_EQ(record->tiles[0].size, 2);
    EXPECT_TRUE(log.ContainsSubstring("colours[1] dropped: unknown value 7"));
    EXPECT_TRUE(log.ContainsSubstring("tiles[1] dropped: unknown value {\"colour\":5,\"size\":9}"));
}

TEST_F(SaveFrameworkTest, FailureTableWithExactMessages) {
    fs::path path = data / "player.save";
    {
        SCOPED_TRACE("missing file: warning, reset, false, nothing written");
        engine::ScopedLogCapture log;
        // This case must come first, while player.save does not exist yet. The record is reset
        // between the two load hooks, and afterLoad still runs although Load fails.
        auto record = Sample::Create("player");
        EXPECT_FALSE(record->Load());
        EXPECT_TRUE(
            log.Contains("[Save] Error, can not load from path " + path.string() + ", file does not exist"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(record->calls, (std::vector<std::string>{"beforeLoad", "reset", "afterLoad"}));
        EXPECT_FALSE(fs::exists(path));
    }
    for (const char* text : {"{\"score\":", "[1,2]", "\xff\xfe garbage", ""}) {
        SCOPED_TRACE(std::string("corrupt file: ") + text);
        // The file is written anew each round because the failed load before it moved it away. The
        // .corrupt copy must hold this round's text, so a later bad file replaces the one set
        // aside earlier.
        data.Write("player.save", text);
        engine::ScopedLogCapture log;
        auto record = Sample::Create("player");
        EXPECT_FALSE(record->Load());
        EXPECT_TRUE(log.Contains("[Save] Error, fail to load file at " + path.string()));
        EXPECT_TRUE(log.Contains("Moved unreadable file " + path.string() + " aside to " + path.string() +
                                 ".corrupt"));
        EXPECT_EQ(record->calls, (std::vector<std::string>{"beforeLoad", "reset", "afterLoad"}));
        EXPECT_EQ(test::ReadText(path.string() + ".corrupt"), text);
        EXPECT_FALSE(fs::exists(path));
    }
    {
        SCOPED_TRACE("refused write in Ignore mode: error, file unchanged");
        data.Write("player.save", "old");
        engine::ScopedLogCapture log;
        Sample sample;
        // Ignore refuses to touch an existing file, so the save fails and the old content stays.
        EXPECT_FALSE(SerializationManager::SaveToJson(sample, path, Mode::Ignore));
        EXPECT_TRUE(
            log.Contains("[Save] Error, can not solve conflict with file path name " + path.string()));
        EXPECT_EQ(test::ReadText(path), "old");
    }
    {
        SCOPED_TRACE("LoadFromJson of a missing file");
        engine::ScopedLogCapture log;
        EXPECT_FALSE(SaveManager<Sample>::Load(data / "none.save").has_value());
        EXPECT_TRUE(log.Contains("[Save] Error, can not load from path " + (data / "none.save").string()));
    }
    {
        SCOPED_TRACE("deletion failure: error only");
        // A folder with something in it stands where the file should be, so it can't be removed as
        // a file and the deletion fails.
        fs::create_directories(data / "busy.save" / "inside");
        engine::ScopedLogCapture log;
        SaveManager<Sample>::DeleteSaveFile(data / "busy.save");
        EXPECT_TRUE(log.Contains("[Save] Error deleting the file at " + (data / "busy.save").string()));
    }
    {
        SCOPED_TRACE("DeleteFile without a file logs nothing");
        engine::ScopedLogCapture log;
        Sample::Create("nothing")->DeleteFile();
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST_F(SaveFrameworkTest, AFailedWriteIsReportedAndKeepsThePreviousFile) {
    auto record = Sample::Create("player");
    record->Save();
    std::string good = test::ReadText(data / "player.save");
    // Makes the new state differ from the file on disk, so a write that slipped through would show
    // up in the comparison with the good text.
    record->score = 1000;
    for (auto step : {engine::AtomicWriteStep::CreateTemp, engine::AtomicWriteStep::Write,
                      engine::AtomicWriteStep::Sync, engine::AtomicWriteStep::Rename}) {
        // Fails the write at one stage after another. Whichever stage breaks, the earlier file
        // must be intact and no temporary left beside it, which the folder listing checks.
        engine::InjectAtomicWriteFailure(step);
        engine::ScopedLogCapture log;
        EXPECT_FALSE(record->Save());
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; whatever follows the path in the message is left open.
        EXPECT_EQ(log.Entries()[0].text.rfind(
                      "[Save] Error, can not write the file at " + (data / "player.save").string(), 0),
                  0u);
        EXPECT_EQ(test::ReadText(data / "player.save"), good);
        EXPECT_EQ(FilesIn(data.path), std::vector<std::string>{"player.save"});
    }
}

TEST_F(SaveFrameworkTest, IncrementModeNamesTheNextFreeFileAndRefusesAfterAThousand) {
    data.Write("mySave.save", "a");
    data.Write("mySave_0001.save", "b");
    Sample sample;
    // mySave and mySave_0001 are taken, so the save goes to mySave_0002 and the existing files
    // keep their content.
    EXPECT_TRUE(SaveManager<Sample>::Save(sample, data / "mySave.save", Mode::Increment));
    EXPECT_TRUE(fs::exists(data / "mySave_0002.save"));
    EXPECT_EQ(test::ReadText(data / "mySave.save"), "a");

    // Only a four-digit ending counts as a number to raise: x_0009 becomes x_0010, while x_12 is
    // treated as a plain name and gets _0001 appended.
    EXPECT_EQ(SerializationManager::NextIncrementName("d/x_0009.json"), fs::path("d/x_0010.json"));
    EXPECT_EQ(SerializationManager::NextIncrementName("d/x_12.save"), fs::path("d/x_12_0001.save"));

    test::TempFolder full;
    full.Write("s.save", "0");
    // Iteration 1 would name plain "s" and overwrite s.save, so the loop writes number 2 in its
    // place and s_0001 is added by hand below. Together they fill every name up to s_1000.
    for (int i = 1; i <= 1000; ++i)
        full.Write(FileConfiguration::GetFileIterationName("s", i < 2 ? 2 : i) + ".save", "n");
    full.Write("s_0001.save", "first");
    engine::ScopedLogCapture log;
    EXPECT_FALSE(SerializationManager::SaveToJson(sample, full / "s.save", Mode::Increment));
    EXPECT_TRUE(log.Contains("count OUT, more than 1000 file with same user name"));
    EXPECT_TRUE(log.Contains("[Save] Error, can not solve conflict with file path name " +
                             (full / "s.save").string()));
    EXPECT_EQ(test::ReadText(full / "s_1000.save"), "n");
    EXPECT_FALSE(fs::exists(full / "s_1001.save"));
}

TEST_F(SaveFrameworkTest, FileConfigurationPathsAndIterationNames) {
    // A single path is split at the last separator and the extension's dot, and it puts the
    // configuration in full path mode, so the data folder plays no part.
    FileConfiguration full("/var/games/profile.data");
    EXPECT_EQ(full.directoryMode, FileConfiguration::DirectoryMode::FullPath);
    EXPECT_EQ(full.directory, "/var/games");
    EXPECT_EQ(full.fileName, "profile");
    EXPECT_EQ(full.fileExtension, "data");
    EXPECT_EQ(full.GetFilePath(), fs::path("/var/games/profile.data"));

    FileConfiguration relative(FileConfiguration::DirectoryMode::RelativeToPersistentDataPath, "slots", "a",
                               "save");
    EXPECT_EQ(relative.GetFilePath(), data.path / "slots" / "a.save");
    EXPECT_EQ(FileConfiguration().GetFilePath(), data.path / "mySave.save");

    EXPECT_EQ(FileConfiguration::GetFileIterationName("mySave", 0), "mySave");
    EXPECT_EQ(FileConfiguration::GetFileIterationName("mySave", 1), "mySave");
    EXPECT_EQ(FileConfiguration::GetFileIterationName("mySave", 2), "mySave_0002");
    // Four digits is a minimum width: 2 is padded to 0002, while 12345 is written in full.
    EXPECT_EQ(FileConfiguration::GetFileIterationName("mySave", 12345), "mySave_12345");

    data.Write("mySave.save", "0");
    data.Write("mySave_0002.save", "2");
    // With -1 the number is searched for: the plain name and 0002 exist, so 3 is the first free
    // one. A number given outright, such as 5, is used as it is.
    FileConfiguration next = FileConfiguration::CreateIterationFrom(FileConfiguration(), -1);
    EXPECT_EQ(next.directoryMode, FileConfiguration::DirectoryMode::FullPath);
    EXPECT_EQ(next.GetFilePath(), data.path / "mySave_0003.save");  // 0 and 1 both name mySave
    EXPECT_EQ(FileConfiguration::CreateIterationFrom(FileConfiguration(), 5).fileName, "mySave_0005");
}

TEST_F(SaveFrameworkTest, ARelativeLocationThatLeavesTheDataFolderIsRefused) {
    test::TempFolder outside;
    // Three ways out of the data folder: climbing in the directory, an absolute directory, which
    // would replace the base when paths are joined, and climbing in the file name.
    for (auto [directory, name] : {std::pair<std::string, std::string>{"../escape", "x"},
                                   {outside.path.string(), "x"},
                                   {"", "../x"}}) {
        SCOPED_TRACE(directory + " / " + name);
        Sample sample;
        sample.saveFileConfig = FileConfiguration(
            FileConfiguration::DirectoryMode::RelativeToPersistentDataPath, directory, name, "save");
        engine::ScopedLogCapture log;
        EXPECT_FALSE(sample.Save());
        EXPECT_FALSE(sample.Load());
        EXPECT_GE(log.Count(LogLevel::Error), 1);
    }
    EXPECT_TRUE(fs::is_empty(outside.path));
    // These are the places where the first and third cases would have landed, next to the data
    // folder.
    EXPECT_FALSE(fs::exists(data.path.parent_path() / "escape"));
    EXPECT_FALSE(fs::exists(data.path.parent_path() / "x.save"));
}

TEST_F(SaveFrameworkTest, TheLocationWrittenInAFileIsNeverFollowed) {
    test::TempFolder elsewhere;
    fs::path evil = elsewhere / "evil" / "owned.save";
    // The file carries a location of its own that points to another folder. Loading must take the
    // score from it but keep the record's own location, or the following saves and the deletion
    // would act on a path chosen by the file's content.
    data.Write("sample.save", R"({"saveConfig":{"directoryMode":1,"directory":")" +
                                  evil.parent_path().string() +
                                  R"(","fileName":"owned","fileExtension":"save"},"score":3.5})");
    auto record = ScriptableSaveData::Create("sample");
    record->saveConfig = *record->saveFileConfig;
    EXPECT_TRUE(record->Load());
    EXPECT_EQ(record->score, 3.5f);
    EXPECT_EQ(record->saveConfig.directoryMode,
              FileConfiguration::DirectoryMode::RelativeToPersistentDataPath);
    record->score = 4.0f;
    record->Save();
    record->DeleteFile();
    // Saving again after the deletion shows that the location is still the original one; the exact
    // text below confirms that it is also what gets written.
    record->Save();
    EXPECT_FALSE(fs::exists(evil.parent_path()));
    EXPECT_EQ(
        test::ReadText(data / "sample.save"),
        R"({"saveConfig":{"directoryMode":0,"directory":"","fileName":"sample","fileExtension":"save"},"score":4.0})");
}

TEST_F(SaveFrameworkTest, HostileFilesNeverCrashAndNeverLoseThePreviousGoodFile) {
    // 200000 nested arrays would exhaust the stack of a parser that recurses without a depth
    // limit.
    std::string deep(200000, '[');
    // Besides the nesting, these cover a number beyond the range of a double, an integer beyond 64
    // bits together with wrong types in each field, raw zero bytes inside a string, and a run of
    // unclosed objects.
    std::vector<std::string> hostile = {
        deep,
        R"({"score":1e400})",
        R"({"score":99999999999999999999,"name":7,"colours":{"a":1},"tiles":[1,"x",null,{"colour":"Blue"}]})",
        std::string("{\"name\":\"") + std::string(1000, '\0') + "\"}",
        R"({"tiles":[)" + std::string(10000, '{'),
    };
    for (size_t i = 0; i < hostile.size(); ++i) {
        SCOPED_TRACE(i);
        data.Write("player.save", hostile[i]);
        engine::ScopedLogCapture log;
        auto record = Sample::Create("player");
        // The result is not checked, as some of these inputs may be refused and others partly
        // merged. What counts is that both calls return and that a file stands afterwards.
        record->Load();
        record->Save();
        EXPECT_TRUE(fs::exists(data / "player.save"));
    }
    // A file far larger than any save is refused before it is read.
    {
        // One byte over the limit. The file is still moved aside whole, as its size under the
        // .corrupt name shows.
        std::string big(SerializationManager::kMaxFileBytes + 1, ' ');
        data.Write("player.save", big);
        engine::ScopedLogCapture log;
        auto record = Sample::Create("player");
        EXPECT_FALSE(record->Load());
        EXPECT_TRUE(log.ContainsSubstring("[Save] Error, fail to load file at"));
        EXPECT_EQ(fs::file_size(data / "player.save.corrupt"), big.size());
    }
}

TEST_F(SaveFrameworkTest, SampleRecordsRoundTrip) {
    Examples::TestScript demo("example");
    demo.CreateData();
    demo.ChangeData();
    demo.ChangeData();
    demo.SaveData();
    // Clears the score in memory, so the 20 found after LoadData can only have come from the file.
    demo.ResetData();
    EXPECT_EQ(demo.Data()->score, 0);
    EXPECT_TRUE(demo.LoadData());
    EXPECT_EQ(demo.Data()->score, 20);
    ASSERT_EQ(demo.Data()->levels.size(), 2u);
    EXPECT_TRUE(demo.Data()->levels[1].isDone);
    EXPECT_EQ(
        test::ReadText(data / "example.save"),
        R"({"score":20,"playerName":"player","levels":[{"isDone":true,"duration":12.5},{"isDone":true,"duration":13.5}]})");

    auto scriptable = ScriptableSaveData::Create("scriptable");
    scriptable->score = 2.0f;
    scriptable->Save();
    // Deleting removes only the file; the record keeps 2.0. The next load finds nothing and resets
    // the score to 0.
    scriptable->DeleteFile();
    EXPECT_EQ(scriptable->score, 2.0f);
    EXPECT_FALSE(scriptable->Load());
    EXPECT_EQ(scriptable->score, 0.0f);
}

TEST_F(SaveFrameworkTest, ARecordWithoutConfigurationIsNeverTouched) {
    // Built directly instead of through Create, so it has no save location. All three operations
    // stop before the hooks run, which is why the call list stays empty.
    Sample sample;
    engine::ScopedLogCapture log;
    EXPECT_FALSE(sample.Save());
    EXPECT_FALSE(sample.Load());
    sample.DeleteFile();
    EXPECT_TRUE(sample.calls.empty());
    EXPECT_TRUE(fs::is_empty(data.path));
}

TEST_F(SaveFrameworkTest, BinaryDumpRoundTripsAndRefusesAnythingElseWhole) {
    Sample sample;
    sample.score = -12;
    sample.name = "bin\0ary";
    sample.colours = {Colour::Green, Colour::Red};
    sample.tiles = {{Colour::Green, 3}, {Colour::Red, 70000}};
    fs::path path = data / "sample.bin";
    ASSERT_TRUE(SerializationManager::SaveToBinary(sample, path, Mode::Replace));
    auto read = SerializationManager::LoadFromBinary<Sample>(path);
    ASSERT_TRUE(read.has_value());
    // Compares the two records through their JSON text, which covers the saved fields and leaves
    // out the hook history.
    EXPECT_EQ(engine::ToJson(*read), engine::ToJson(sample));

    std::string good = test::ReadText(path);
    // Every truncation, a flipped enumeration, an absurd count and another record's layout.
    std::vector<std::string> bad;
    // Cuts the dump at every length from 0 to one byte short. The extra byte added after the loop
    // covers the opposite case: a dump must be used up exactly.
    for (size_t n = 0; n < good.size(); ++n) bad.push_back(good.substr(0, n));
    bad.push_back(good + "x");
    std::string unknownEnum = good;
    // The dump ends with two tiles of 8 bytes, so the first one starts 16 bytes from the end. Its
    // colour changes from 1 to 9, which no enumerator has.
    unknownEnum[good.size() - 16] = 9;  // the first tile's colour
    bad.push_back(unknownEnum);
    std::string hugeCount = good;
    // The count sits in the 4 bytes just before the 16 bytes of tiles, hence 20 from the end. All
    // bits set makes it 4294967295.
    std::memset(hugeCount.data() + hugeCount.size() - 20, 0xff, 4);  // the tiles count
    bad.push_back(hugeCount);
    // A well-formed dump, but of another type, so it must be refused for its layout and not for
    // damage.
    bad.push_back(binary::Dump(Tile{}));
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        data.Write("sample.bin", bad[i]);
        engine::ScopedLogCapture log;
        EXPECT_FALSE(SerializationManager::LoadFromBinary<Sample>(path).has_value());
        EXPECT_TRUE(log.Contains("[Save] Error, fail to load file at " + path.string()));
    }
    Sample target;
    target.score = 5;
    // Read answers with an error text, empty on success. The score comes before the bad tile in
    // the dump, so a target still at 5 and not -12 shows that nothing is handed over until the
    // whole dump has been accepted.
    EXPECT_FALSE(binary::Read(unknownEnum, target).empty());
    EXPECT_EQ(target.score, 5);
}

TEST_F(SaveFrameworkTest, BinaryCountsAreBoundedByTheBytesLeft) {
    Sample sample;
    sample.colours = {Colour::Red};
    std::string dump = binary::Dump(sample);
    // colours count sits after score (4) and name (4 + 5) in the payload.
    Sample target;
    // After the count, 8 bytes remain: one colour and the tiles count. A count of 2 would use them
    // all and leave no tiles count, 1000 would need 4000 bytes, and the last value exceeds the
    // fixed limit whatever the size.
    for (std::uint32_t count : {2u, 1000u, binary::kMaxListCount + 1}) {
        std::string edited = dump;
        // The payload starts after 14 bytes of header, so the count is at 14 + 4 + 4 + 5 = 27. The
        // 5 is the length of the default name "start"; another default would move it.
        std::memcpy(edited.data() + 14 + 4 + 4 + 5, &count, 4);
        EXPECT_NE(binary::Read(edited, target), "") << count;
    }
    // The unedited dump still reads into the same target, so the refusals above came from the
    // count alone.
    EXPECT_EQ(binary::Read(dump, target), "");
    EXPECT_EQ(target.colours, std::vector<Colour>{Colour::Red});
}
