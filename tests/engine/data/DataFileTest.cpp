/*
 * Checks how data files are read and parsed when the folder holds awkward entries: pipes, links
 * that lead out, oversized files, odd names and deeply nested JSON. The tests go up layer by
 * layer, from ReadDataFile with its root folder and byte limit, through ParseJson and
 * ReadJsonFile, to the resource store. Real entries are created in a temporary folder. A refusal
 * must come back as a status with a one-line error, and the entry itself must stay in place.
 */
#include "engine/data/DataFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Escape.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/data/TempFolder.h"

namespace fs = std::filesystem;
using engine::ReadStatus;

namespace {

// Depth is the number of levels, so Arrays(2) gives "[[]]".
std::string Arrays(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// A minimal asset type: the store fills it through Visit, which names the one field.
struct Config {
    int value = 0;
    template <class V>
    void Visit(V& v) {
        v.Field("value", value);
    }
};

}  // namespace

TEST(ReadDataFile, HostileEntriesAreRefusedWithoutBlockingOrReadingPastTheCap) {
    test::TempFolder root;
    fs::path dir = root / "data";
    fs::create_directories(dir);
    // Lies inside the temporary folder but beside "data", the folder that reads are confined to,
    // so a link to it leads out.
    root.Write("outside.txt", "secret");
    test::TempFolder::WriteAt(dir / "exact", std::string(100, 'x'));
    // One byte over the limit of 100 used below, while "exact" just fits.
    test::TempFolder::WriteAt(dir / "over", std::string(101, 'x'));
    test::TempFolder::WriteAt(dir / "sub/real", "inside");
    // Opening a FIFO for reading normally blocks until a writer appears. A reader that opened it
    // that way would hang this test rather than fail it.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    // Reading this device never reaches an end, so the reader can't count on one to stop it.
    fs::create_symlink("/dev/zero", dir / "zero");
    fs::create_symlink(root / "outside.txt", dir / "leaves");
    // A relative target is resolved from the link's own folder, which keeps this one inside
    // "data". Links as such are allowed; only where they end matters.
    fs::create_symlink("sub/real", dir / "stays");
    fs::create_symlink("fifo", dir / "to-fifo");
    fs::create_symlink("nothing", dir / "dangling");
    fs::create_symlink(root.path, dir / "up");  // a folder link: the file under it is outside

    struct Case {
        const char* name;
        ReadStatus status;
        const char* error;  // part of the error text
    } cases[] = {
        {"exact", ReadStatus::Ok, ""},
        {"over", ReadStatus::Failed, "101 bytes, more than the 100 allowed"},
        {"fifo", ReadStatus::Failed, "it is a FIFO"},
        {"zero", ReadStatus::Failed, "it leads out of"},
        {"leaves", ReadStatus::Failed, "it leads out of"},
        {"stays", ReadStatus::Ok, ""},
        {"to-fifo", ReadStatus::Failed, "it is a FIFO"},
        {"dangling", ReadStatus::Missing, "a link to nothing"},
        {"up/outside.txt", ReadStatus::Failed, "it leads out of"},
        {"sub", ReadStatus::Failed, "it is a folder"},
        {"absent", ReadStatus::Missing, "no file at"},
        {"exact/below", ReadStatus::Missing, "no file at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ReadResult read = engine::ReadDataFile(dir, dir / c.name, 100);
        EXPECT_EQ(read.status, c.status);
        // An empty expected text is found in any string, so for the Ok rows the real check is the
        // next line: the error is empty exactly when the read succeeded.
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        EXPECT_EQ(read.error.empty(), read.Ok());
    }
    EXPECT_EQ(engine::ReadDataFile(dir, dir / "stays", 100).bytes, "inside");
    // The entries are left where they were: refusing is not the reader's business to clean up.
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    // Tested without following the link, so it shows that the link itself was not removed.
    EXPECT_TRUE(fs::is_symlink(dir / "zero"));
}

TEST(ReadDataFile, ErrorTextsAreOneLine) {
    test::TempFolder dir;
    // The name holds a real line break and a real escape byte. Reading a folder fails, which
    // brings the path into the error text, where both must appear as visible characters.
    fs::path odd = dir / "bad\nname\x1b[31m";
    fs::create_directories(odd);
    engine::ReadResult read = engine::ReadDataFile(dir.path, odd, 100);
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
    EXPECT_EQ(read.error.find('\x1b'), std::string::npos) << read.error;
    EXPECT_NE(read.error.find("bad\\nname\\x1b[31m"), std::string::npos) << read.error;
}

TEST(EscapeControl, ControlsBecomeVisibleAndTheRestIsKept) {
    EXPECT_EQ(engine::EscapeControl("a\nb\rc\td"), "a\\nb\\rc\\td");
    EXPECT_EQ(engine::EscapeControl("\x1b[2J\x7f"), "\\x1b[2J\\x7f");
    // The length is passed because a plain literal would end at the zero byte: three letters, the
    // zero and "!" make 5.
    EXPECT_EQ(engine::EscapeControl(std::string("nul\0!", 5)), "nul\\x00!");
    // The literal is split because "31" would otherwise be read as more hex digits of the escape
    // before it.
    EXPECT_EQ(engine::EscapeControl("\xc2\x9b"
                                    "31m"),
              "\\u009b31m");  // the one-byte CSI of UTF-8
    // A backslash already in the text is not doubled, so the result can't be turned back: a line
    // break and a written \n come out alike.
    EXPECT_EQ(engine::EscapeControl("Zoë 关卡 \\n"), "Zoë 关卡 \\n");
}

TEST(ParseJson, NestingIsLimitedWithoutRecursion) {
    engine::Json out;
    EXPECT_TRUE(engine::ParseJson(Arrays(engine::kJsonNestingLimit), out).ok);
    // One level past the limit of 64; the name passed last is put in front of the error.
    engine::JsonReadResult past = engine::ParseJson(Arrays(engine::kJsonNestingLimit + 1), out, "f.json");
    EXPECT_FALSE(past.ok);
    EXPECT_EQ(past.error, "f.json: nested deeper than 64 levels");
    // Far deeper than any stack: refused, not crashed; objects count as levels too.
    std::string deep = "{\"a\":" + Arrays(1'000'000) + ",\"b\":1}";
    EXPECT_FALSE(engine::ParseJson(deep, out).ok);
    std::string objects;
    for (int i = 0; i < 65; ++i) objects += "{\"k\":";
    objects += "1" + std::string(65, '}');
    EXPECT_FALSE(engine::ParseJson(objects, out).ok);
    // Drops the first five characters, which are one opening {"k":, and the last closing brace.
    // That is 6 characters fewer and one level less, so 65 becomes 64.
    EXPECT_TRUE(engine::ParseJson(objects.substr(5, objects.size() - 6), out).ok);  // 64 levels
}

TEST(ParseJson, DocumentsReadAsTheyAlwaysDid) {
    engine::Json out;
    ASSERT_TRUE(
        engine::ParseJson(R"({"z":1,"a":[true,null,"s",-2,3.5,18446744073709551615],"z2":{}})", out).ok);
    // Comparing the dump also checks that keys keep their written order and that the largest
    // unsigned 64-bit number isn't rounded through a double.
    EXPECT_EQ(out.dump(), R"({"z":1,"a":[true,null,"s",-2,3.5,18446744073709551615],"z2":{}})");
    // A repeated key keeps its first place and its last value, in small and large objects.
    ASSERT_TRUE(engine::ParseJson(R"({"a":1,"b":2,"a":3})", out).ok);
    EXPECT_EQ(out.dump(), R"({"a":3,"b":2})");
    std::string big = "{";
    // The remainder gives only 40 different keys. k0 is written with 0, 40 and 80, so it must end
    // up as 80 and still stand first.
    for (int i = 0; i < 100; ++i) big += "\"k" + std::to_string(i % 40) + "\":" + std::to_string(i) + ",";
    // Turns the trailing comma into the closing brace.
    big.back() = '}';
    ASSERT_TRUE(engine::ParseJson(big, out).ok);
    EXPECT_EQ(out.size(), 40u);
    EXPECT_EQ(out.begin().key(), "k0");
    EXPECT_EQ(out["k0"], 80);
    // Errors keep the parser's wording and leave out untouched.
    out = 5;
    engine::JsonReadResult bad = engine::ParseJson("{\"a\":1} x", out, "s");
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("s: [json.exception.parse_error.101]"), std::string::npos) << bad.error;
    // Still the value set before the failed parse, so a caller keeps its old data on an error.
    EXPECT_EQ(out, 5);
    EXPECT_FALSE(engine::ParseJson("", out).ok);
    // Beyond the range of a double, which ends near 1.8e308; it is an error and does not become
    // infinity.
    EXPECT_FALSE(engine::ParseJson("[1e400]", out).ok);
}

TEST(ReadJsonFile, ReadsParsesAndRefusesInOneCall) {
    test::TempFolder dir;
    dir.Write("good.json", R"({"value":3})");
    dir.Write("deep.json", Arrays(65));
    engine::JsonFileResult good = engine::ReadJsonFile(dir.path, dir / "good.json", 100);
    ASSERT_TRUE(good.Ok());
    EXPECT_EQ(good.value["value"], 3);
    // The text is 130 bytes, 65 brackets each way, so the limit is raised to 1000 to have the
    // nesting refused and not the size.
    engine::JsonFileResult deep = engine::ReadJsonFile(dir.path, dir / "deep.json", 1000);
    EXPECT_EQ(deep.status, ReadStatus::Failed);
    EXPECT_NE(deep.error.find("nested deeper than 64 levels"), std::string::npos) << deep.error;
    EXPECT_EQ(engine::ReadJsonFile(dir.path, dir / "none.json", 100).status, ReadStatus::Missing);
}

TEST(ReadDataFile, AssetsThroughTheResourceStore) {
    test::TempFolder assets;
    assets.Write("Configs/Deep.json", "{\"value\":" + Arrays(70000) + "}");
    assets.Write("Configs/Good.json", R"({"value":9})");
    ASSERT_EQ(::mkfifo((assets / "Configs/Fifo.json").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", assets / "Configs/Zero.json");
    fs::create_symlink("/dev/zero", assets / "Zero.png");
    engine::Resources resources;
    resources.SetRoot(assets.path);
    // Names carry no extension; the store finds the .json entry for Load and the .png entry for
    // LoadImage.
    for (const char* name : {"Configs/Deep", "Configs/Fifo", "Configs/Zero"}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so the counts below mean exactly one error line per failed
        // asset, with nothing else logged.
        engine::ScopedLogCapture log;
        EXPECT_EQ(resources.Load<Config>(name), nullptr);
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
    engine::ScopedLogCapture log;
    EXPECT_EQ(resources.LoadImage("Zero"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("it leads out of"));
    // The good asset still loads from the same store after the failed ones.
    ASSERT_NE(resources.Load<Config>("Configs/Good"), nullptr);
    EXPECT_EQ(resources.Load<Config>("Configs/Good")->value, 9);
    // Assets are never moved.
    EXPECT_TRUE(fs::is_fifo(assets / "Configs/Fifo.json"));
    EXPECT_TRUE(fs::exists(assets / "Configs/Deep.json"));
}
