/*
 * Checks a store of int, float and string values that loads its file on construction and writes it
 * back on Save. Most tests build their own store in a temporary folder and compare the exact text
 * on disk, which is compact and sorted by key. Damaged files, values of foreign types and failed
 * saves must leave a usable store and a log entry. The last test uses the process-wide default
 * store, whose path is settled at first use.
 */
#include "engine/data/KeyValueStore.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/FileIO.h"
#include "engine/data/TempFolder.h"

namespace {

TEST(KeyValueStore, ValuesSurviveAReload) {
    test::TempFolder dir;
    {
        engine::KeyValueStore store(dir / "keyvalues.json");
        store.SetInt("sessions", 3);
        store.SetFloat("volume", 0.7f);
        store.SetFloat("whole", 2.0f);
        store.SetString("name", "Zoë");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Save());
    }
    // A second store on the same path can know the values only from the file.
    engine::KeyValueStore reloaded(dir / "keyvalues.json");
    EXPECT_EQ(reloaded.GetInt("sessions"), 3);
    EXPECT_EQ(reloaded.GetFloat("volume"), 0.7f);
    EXPECT_EQ(reloaded.GetFloat("whole"), 2.0f);  // still a float, though whole
    EXPECT_EQ(reloaded.GetString("name"), "Zoë");
    EXPECT_FALSE(reloaded.HasKey("gone"));
    // The keys come out alphabetically, not in the order they were set. The 2.0 keeps its fraction
    // so that it loads as a float again.
    EXPECT_EQ(test::ReadText(dir / "keyvalues.json"),
              R"({"name":"Zoë","sessions":3,"volume":0.7,"whole":2.0})");
}

TEST(KeyValueStore, GetAnswersTheDefaultForMissingKeysAndOtherTypes) {
    test::TempFolder dir;
    engine::KeyValueStore store(dir / "kv.json");
    store.SetString("text", "x");
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    // A value of another type counts as absent: the caller's default comes back and nothing is
    // converted.
    EXPECT_EQ(store.GetInt("text", 5), 5);
    EXPECT_EQ(store.GetFloat("text", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    store.SetInt("text", 9);  // a key changes type when set again
    EXPECT_EQ(store.GetInt("text"), 9);
    EXPECT_EQ(store.GetString("text", "none"), "none");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("text"));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(test::ReadText(dir / "kv.json"), "{}");
}

TEST(KeyValueStore, CorruptFileIsMovedAsideAndAFreshStoreBegins) {
    // A text cut short, valid JSON that is no object, and bytes that are not UTF-8.
    for (const char* content : {"{\"sessions\":3,", "[1,2]", "\xff\xfe"}) {
        SCOPED_TRACE(content);
        test::TempFolder dir;
        dir.Write("kv.json", content);
        engine::ScopedLogCapture log;
        engine::KeyValueStore store(dir / "kv.json");
        // The first text has a complete sessions entry before it breaks off, yet nothing is
        // salvaged from it.
        EXPECT_FALSE(store.HasKey("sessions"));
        EXPECT_TRUE(
            log.ContainsSubstring("Key-value store " + (dir / "kv.json").string() + " is unreadable ("));
        EXPECT_TRUE(log.ContainsSubstring("; starting fresh"));
        EXPECT_TRUE(log.Contains("Moved unreadable file " + (dir / "kv.json").string() + " aside to " +
                                 (dir / "kv.json.corrupt").string()));
        EXPECT_EQ(test::ReadText(dir / "kv.json.corrupt"), content);
        store.SetInt("sessions", 1);
        ASSERT_TRUE(store.Save());
        // Checked again after the save, which must write a new kv.json without touching the copy
        // set aside.
        EXPECT_EQ(test::ReadText(dir / "kv.json.corrupt"), content);
    }
}

TEST(KeyValueStore, ValuesOfUnknownTypeAreDroppedWithAWarning) {
    test::TempFolder dir;
    // Only a and e can be kept. d is a whole number, but 5000000000 exceeds a 32-bit int, so it is
    // dropped like the array and the boolean, with one warning each.
    dir.Write("kv.json", R"({"a":1,"b":[1],"c":true,"d":5000000000,"e":"s"})");
    engine::ScopedLogCapture log;
    engine::KeyValueStore store(dir / "kv.json");
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("e"), "s");
    EXPECT_FALSE(store.HasKey("b") || store.HasKey("c") || store.HasKey("d"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains((dir / "kv.json").string() +
                             ": b holds an array, not an int, float or string; dropped"));
}

TEST(KeyValueStore, FailedSaveKeepsThePreviousFileAndRetriesLater) {
    test::TempFolder dir;
    engine::KeyValueStore store(dir / "kv.json");
    store.SetInt("level", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("level", 2);
    engine::ScopedLogCapture log;
    engine::InjectAtomicWriteFailure(engine::AtomicWriteStep::Sync);
    EXPECT_FALSE(store.Save());
    engine::InjectAtomicWriteFailure(engine::AtomicWriteStep::None);
    EXPECT_TRUE(log.ContainsSubstring("Key-value store not saved: cannot write"));
    // The new value exists only in memory at this point; the file still holds the last successful
    // save.
    EXPECT_EQ(test::ReadText(dir / "kv.json"), R"({"level":1})");
    EXPECT_TRUE(store.Save());  // still dirty, so the next save writes it
    EXPECT_EQ(test::ReadText(dir / "kv.json"), R"({"level":2})");
}

TEST(KeyValueStore, DefaultStoreLivesInTheDataFolderChosenBeforeFirstUse) {
    test::TempFolder dir;
    // Must come before the first use of the default store in this process, since its path does not
    // follow later changes.
    engine::DataFolder::SetOverride(dir / "data");
    engine::KeyValueStore::Default().SetInt("launches", 1);
    EXPECT_TRUE(engine::KeyValueStore::Default().Save());
    engine::DataFolder::SetOverride({});
    // The override is already cleared, so this shows that the store kept the folder it started
    // with.
    EXPECT_EQ(engine::KeyValueStore::Default().FilePath(), dir / "data" / "keyvalues.json");
    EXPECT_EQ(test::ReadText(dir / "data" / "keyvalues.json"), R"({"launches":1})");
}

}  // namespace
