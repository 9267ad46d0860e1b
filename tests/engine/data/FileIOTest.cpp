/*
 * Exercises atomic writes, bounded reads, moving a bad file aside, path confinement and the data
 * folder against real files in a temporary folder. The write tests compare both the target's text
 * and the number of folder entries, so a stray temporary shows up as an extra entry. The data
 * folder tests change process-wide state, environment variables and an override, which their
 * fixture records before each test and puts back after it. The last tests tie the names that
 * writes give their temporaries to the names the start-up cleanup accepts.
 */
#include "engine/data/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/DataFolder.h"
#include "engine/data/TempFolder.h"  // tests/engine/data

namespace {

using engine::AtomicWriteStep;

// Counts direct entries only, hidden ones included, so a dot-named temporary beside the target
// raises the count while the contents of a subfolder do not.
size_t EntryCount(const std::filesystem::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

TEST(AtomicWrite, ReplacesTheFileAndLeavesNoTemporary) {
    test::TempFolder dir;
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "player.save", "first"));
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "player.save", "second"));
    EXPECT_EQ(test::ReadText(dir / "player.save"), "second");
    // Temporaries are made in the target's own folder, so a leftover from either write would make
    // this 2.
    EXPECT_EQ(EntryCount(dir.path), 1u);
}

TEST(AtomicWrite, EveryFailingStepKeepsTheOldFileAndRemovesTheTemporary) {
    for (AtomicWriteStep step : {AtomicWriteStep::CreateTemp, AtomicWriteStep::Write, AtomicWriteStep::Sync,
                                 AtomicWriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        // A new folder for each step keeps one step's leftovers out of the next step's count.
        test::TempFolder dir;
        dir.Write("player.save", "old state");
        engine::InjectAtomicWriteFailure(step);
        engine::FileResult result = engine::WriteFileAtomic(dir / "player.save", "new state");
        // Set back to None before the checks, so that no failure stays armed for later writes in
        // this process.
        engine::InjectAtomicWriteFailure(AtomicWriteStep::None);
        EXPECT_FALSE(result.ok);
        // The message must name the target itself: a temporary's name starts with a dot, so its
        // path alone would not match.
        EXPECT_NE(result.error.find((dir / "player.save").string()), std::string::npos) << result.error;
        EXPECT_EQ(test::ReadText(dir / "player.save"), "old state");
        EXPECT_EQ(EntryCount(dir.path), 1u);
    }
}

TEST(AtomicWrite, RealFailuresAreReportedNotThrown) {
    test::TempFolder dir;
    // A folder where the file should go: the rename fails even for root.
    std::filesystem::create_directories(dir / "taken" / "inner");
    engine::FileResult onFolder = engine::WriteFileAtomic(dir / "taken", "x");
    EXPECT_FALSE(onFolder.ok);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inner"));
    // The one entry is "taken"; a temporary left after the failed rename would be a second.
    EXPECT_EQ(EntryCount(dir.path), 1u);

    // No folder to hold the temporary.
    engine::FileResult noFolder = engine::WriteFileAtomic(dir / "missing" / "a.save", "x");
    // The write does not create missing parent folders, so it already fails at its first step.
    EXPECT_FALSE(noFolder.ok);
    EXPECT_NE(noFolder.error.find("create temporary file"), std::string::npos) << noFolder.error;
}

TEST(ReadDataFile, TellsMissingFromUnreadable) {
    test::TempFolder dir;
    // The explicit length keeps the bytes after the NUL; built from the bare literal, the string
    // would end after "bin".
    dir.Write("a.txt", std::string("bin\0ary", 7));
    engine::ReadResult ok = engine::ReadDataFile(dir.path, dir / "a.txt", 100);
    EXPECT_TRUE(ok.Ok());
    EXPECT_EQ(ok.bytes, std::string("bin\0ary", 7));
    EXPECT_EQ(engine::ReadDataFile(dir.path, dir / "none", 100).status, engine::ReadStatus::Missing);
    std::filesystem::create_directories(dir / "sub");
    // A folder exists but has no bytes to read, so it counts as Failed; Missing is kept for a path
    // with nothing there.
    EXPECT_EQ(engine::ReadDataFile(dir.path, dir / "sub", 100).status, engine::ReadStatus::Failed);
}

TEST(MoveAside, RenamesToCorruptReplacingAnOlderOneAndLogs) {
    test::TempFolder dir;
    dir.Write("keyvalues.json", "{broken");
    // An older copy already holds the .corrupt name, so the move has to replace it, and only the
    // newest bad file is kept.
    dir.Write("keyvalues.json.corrupt", "older");
    engine::ScopedLogCapture log;
    EXPECT_TRUE(engine::MoveAside(dir / "keyvalues.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / "keyvalues.json"));
    EXPECT_EQ(test::ReadText(dir / "keyvalues.json.corrupt"), "{broken");
    EXPECT_TRUE(log.Contains("Moved unreadable file " + (dir / "keyvalues.json").string() + " aside to " +
                             (dir / "keyvalues.json.corrupt").string()));

    EXPECT_FALSE(engine::MoveAside(dir / "gone.json"));
    // Counts over the whole capture: the successful move above logged no error, and the missing
    // source logged exactly one.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(JoinInside, RefusesNamesThatLeaveTheFolder) {
    const std::filesystem::path root = "/data/holdline";
    struct Case {
        const char* name;
        bool accepted;
    };
    // A name is judged by where it ends up. "saves/../../x" enters saves, returns to the root,
    // then climbs above it, so it is refused. "a/.." and "." end at the root itself, which is no
    // file inside it. "./a.save" still lands below the root and passes.
    for (Case c : {Case{"player.save", true}, Case{"saves/world.save", true}, Case{"./a.save", true},
                   Case{"", false}, Case{"/etc/passwd", false}, Case{"../outside", false},
                   Case{"saves/../../x", false}, Case{"a/..", false}, Case{".", false}, Case{"..", false}}) {
        SCOPED_TRACE(c.name);
        engine::PathResult joined = engine::JoinInside(root, c.name);
        EXPECT_EQ(joined.Ok(), c.accepted) << joined.error;
        if (c.accepted) {
            // Searching backwards from position 0 makes this a prefix test; the final slash
            // demands something below the root, not a sibling such as /data/holdline2.
            EXPECT_EQ(joined.path.string().rfind("/data/holdline/", 0), 0u) << joined.path;
        } else {
            EXPECT_FALSE(joined.error.empty());
            // A refusal carries no path, so a caller that skips the check has no half-joined path
            // to use.
            EXPECT_TRUE(joined.path.empty());
        }
    }
    EXPECT_EQ(engine::JoinInside(root, "../x").error, "refused \"../x\": \"..\" would leave /data/holdline");
}

// Restores the environment and the override a test changed.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"HOLDLINE_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // Copied into a string because later setenv calls may invalidate the pointer from
            // getenv. A null pointer becomes nullopt, which keeps "was unset" apart from "was set
            // to an empty text".
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (auto& [name, value] : saved) {
            // A variable that was unset must be removed again, since an empty value is not the
            // same as none.
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        // The override is static and outlives the fixture; ResolutionOrder expects none to be set
        // when it starts.
        engine::DataFolder::SetOverride({});
    }
    // Name and starting value of each variable; nullopt means it was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// Sources are added from weakest to strongest, so each new one must win over those still set
// beneath it.
TEST_F(DataFolderTest, ResolutionOrder) {
    ::setenv("HOME", "/home/player", 1);
    ::unsetenv("HOLDLINE_DATA_DIR");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::DataFolder::Root(), "/home/player/.local/share/holdline");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is skipped, and the choice falls back to the folder under HOME.
    EXPECT_EQ(engine::DataFolder::Root(), "/home/player/.local/share/holdline");
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(engine::DataFolder::Root(), "/xdg/holdline");
    ::setenv("HOLDLINE_DATA_DIR", "/env/data", 1);
    // Taken as it stands, whereas the XDG folder gets "holdline" appended.
    EXPECT_EQ(engine::DataFolder::Root(), "/env/data");
    engine::DataFolder::SetOverride("/flag/data");
    EXPECT_EQ(engine::DataFolder::Root(), "/flag/data");
}

TEST_F(DataFolderTest, ResolveCreatesTheFolderAndRefusesEscapes) {
    test::TempFolder dir;
    engine::DataFolder::SetOverride(dir / "nested" / "data");
    engine::PathResult file = engine::DataFolder::Resolve("player.save");
    ASSERT_TRUE(file.Ok()) << file.error;
    // Neither "nested" nor "data" existed, so resolving a name also creates the folder with its
    // parents.
    EXPECT_EQ(file.path, dir / "nested" / "data" / "player.save");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "nested" / "data"));

    engine::PathResult escape = engine::DataFolder::Resolve("../../stolen");
    EXPECT_FALSE(escape.Ok());
    EXPECT_NE(escape.error.find("\"..\" would leave"), std::string::npos) << escape.error;

    // A file where the folder should be cannot become the data folder.
    dir.Write("blocked", "x");
    engine::DataFolder::SetOverride(dir / "blocked");
    engine::PathResult blocked = engine::DataFolder::Resolve("player.save");
    EXPECT_FALSE(blocked.Ok());
    EXPECT_NE(blocked.error.find("cannot create the data folder"), std::string::npos) << blocked.error;
}

TEST_F(DataFolderTest, PrepareMakesTheFolderAndProvesItWritable) {
    test::TempFolder dir;
    engine::DataFolder::SetOverride(dir / "made");
    engine::PathResult made = engine::DataFolder::Prepare();
    EXPECT_TRUE(made.Ok()) << made.error;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "made"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "made"));  // the probe is gone

    dir.Write("file", "x");
    // The first is a regular file where the folder should be; the second has a regular file as its
    // parent. Neither can become a folder.
    for (const char* bad : {"file", "file/below"}) {
        SCOPED_TRACE(bad);
        engine::DataFolder::SetOverride(dir / bad);
        engine::PathResult refused = engine::DataFolder::Prepare();
        EXPECT_FALSE(refused.Ok());
        EXPECT_NE(refused.error.find((dir / bad).string()), std::string::npos) << refused.error;
    }
}

TEST_F(DataFolderTest, LeftoverTemporariesAreRemovedAtStartOneLineEach) {
    test::TempFolder dir;
    engine::DataFolder::SetOverride(dir.path);
    std::string mine = std::to_string(::getpid());
    dir.Write(".keyvalues.json.tmp-999999999-0", "{}");     // no such process
    dir.Write(".PlayerSave.save.tmp-" + mine + "-3", "{");  // an earlier run under our id
    dir.Write(".PlayerWorldSave.save.tmp-1-0", "{");        // a live process, but new: left to it
    dir.Write(".holdline-probe.tmp-999999998-0", "");
    dir.Write("PlayerSave.save", "{}");
    dir.Write(".hidden", "kept");
    dir.Write("notes.tmp-1-2", "kept: not hidden");
    dir.Write(".x.tmp-12", "kept: no counter");
    // Its name matches the pattern, but it is a folder, and the cleanup leaves folders alone.
    std::filesystem::create_directories(dir / ".dir.tmp-999999999-0");
    // The relative target is looked up from the link's own folder, so the link points at the real
    // save beside it.
    std::filesystem::create_symlink("PlayerSave.save", dir / ".link.tmp-999999999-1");

    engine::ScopedLogCapture log;
    // Of the ten entries four go: the two with dead process ids, the one under this process's id
    // and the link.
    EXPECT_EQ(engine::DataFolder::RemoveLeftovers(), 4);
    EXPECT_EQ(log.Entries().size(), 4u);
    EXPECT_TRUE(log.Contains("Removed leftover temporary file " +
                             (dir / ".keyvalues.json.tmp-999999999-0").string()));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        left.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".PlayerWorldSave.save.tmp-1-0", ".dir.tmp-999999999-0",
                                              ".hidden", ".x.tmp-12", "PlayerSave.save", "notes.tmp-1-2"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "PlayerSave.save"));  // the link went, not its target

    // An old temporary of a live process is a leftover too.
    auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(dir / ".PlayerWorldSave.save.tmp-1-0", old);
    // Process 1 is still alive, so the changed age alone makes this file removable; the other
    // survivors stay again.
    EXPECT_EQ(engine::DataFolder::RemoveLeftovers(), 1);
}

TEST(TemporaryNames, WritesUseTheNamesTheCleanupKnows) {
    long pid = 0;
    std::filesystem::path temp = engine::TemporaryPathFor("/data/PlayerSave.save");
    EXPECT_EQ(temp.parent_path(), "/data");
    EXPECT_TRUE(engine::IsTemporaryName(temp.filename().string(), &pid));
    EXPECT_EQ(pid, ::getpid());
    // Each name breaks one part of the pattern: no suffix, no file name after the dot, no process
    // id, no counter, a counter that is not a number, or no leading dot.
    for (const char* name :
         {"PlayerSave.save", ".tmp-1-2", ".a.tmp-", ".a.tmp-1-", ".a.tmp--1", ".a.tmp-1-x", "a.tmp-1-2"})
        EXPECT_FALSE(engine::IsTemporaryName(name)) << name;
}

}  // namespace
