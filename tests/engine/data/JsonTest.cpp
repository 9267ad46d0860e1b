/*
 * Checks how records turn into JSON and back, using small game-like types declared here. Each
 * record names its fields once, in a templated Visit, and the writer, the reader and the Lister
 * below all walk that same list. Reading merges into an existing object: absent keys and refused
 * values leave the field as it was, and a refusal is logged as a warning. The tests therefore
 * often start from a filled sample, so that a kept value can be told from a default one, and open
 * a log capture before reading.
 */
#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace game {

// Has no name table on purpose: the tests use it to show that such an enum is written as a number
// even when names are asked for.
enum class WeaponType { Cannon = 0, Gatling = 1, Nuke = 2 };
enum class WeaponSkin { Base = 0, Gold = 1, Neon = 2 };

inline constexpr engine::EnumName<WeaponSkin> kWeaponSkinNames[] = {
    {WeaponSkin::Base, "Base"}, {WeaponSkin::Gold, "Gold"}, {WeaponSkin::Neon, "Neon"}};
// The unnamed parameter only selects the overload by type. The function must stay in the enum's
// namespace, where argument-dependent lookup finds it from the engine's templates. The table has
// static storage, so the returned span stays valid.
inline std::span<const engine::EnumName<WeaponSkin>> EnumNames(WeaponSkin) {
    return kWeaponSkinNames;
}

struct WeaponSkinItem {
    WeaponSkin skin = WeaponSkin::Base;
    bool isUnlocked = false;
    // The order of the Field calls is the order of the keys in the written text. Fields are passed
    // by reference, so the same function serves for writing and for reading.
    template <class V>
    void Visit(V& v) {
        v.Field("skin", skin);
        v.Field("isUnlocked", isUnlocked);
    }
};

struct WeaponItem {
    WeaponType weapon = WeaponType::Cannon;
    bool isUnlocked = false;
    int level = 0;  // upgrade level; 0..9
    std::vector<WeaponSkinItem> skins;
    template <class V>
    void Visit(V& v) {
        v.Field("weapon", weapon);
        v.Field("isUnlocked", isUnlocked);
        // The range goes to the visitor along with the field; on reading, a level of 12 is refused
        // and the current value kept.
        v.Field("level", level, engine::Range{0, 9});
        v.Field("skins", skins);
    }
};

struct Profile {
    int money = 0;
    // Needs 64 bits: the sample value of 9,000,000,000,000 is far beyond a 32-bit integer.
    std::int64_t playTime = 0;
    unsigned sessionCount = 0;
    float volume = 1.0f;  // 0..1
    double ratio = 0.5;
    std::string name = "player";
    std::vector<WeaponItem> unlockedWeapons;
    std::vector<WeaponType> bonuses;
    // Empty is written as null, and reading null empties it again.
    std::optional<int> lastScore;
    template <class V>
    void Visit(V& v) {
        v.Field("money", money);
        v.Field("playTime", playTime);
        v.Field("sessionCount", sessionCount);
        v.Field("volume", volume, engine::Range{0.0f, 1.0f});
        v.Field("ratio", ratio);
        v.Field("name", name);
        v.Field("unlockedWeapons", unlockedWeapons);
        v.Field("bonuses", bonuses);
        v.Field("lastScore", lastScore);
    }
};

}  // namespace game

namespace {

using game::Profile;

struct Health {
    int health = 2500;
    int shield = 10;
    template <class V>
    void Visit(V& v) {
        v.Field("health", health);
        v.Field("shield", shield);
    }
};
// Holds a record inside a record, to show that a nested object is merged and not rebuilt.
struct WorldSave {
    Health health;
    template <class V>
    void Visit(V& v) {
        v.Field("health", health);
    }
};

// A visitor that ignores the values and collects names, which shows that Visit is not tied to
// JSON. It needs both Field overloads, because records pass a range for some fields and none for
// others.
struct Lister {
    std::vector<std::string> names;
    template <class T>
    void Field(const char* name, T&) {
        names.push_back(name);
    }
    // R is deduced apart from T, so the range's type need not equal the field's. For level, the
    // int bounds 0 and 9 give the text "level 0..9".
    template <class T, class R>
    void Field(const char* name, T&, const engine::Range<R>& range) {
        names.push_back(std::string(name) + " " + std::to_string(range.min) + ".." +
                        std::to_string(range.max));
    }
};

// Every Profile field differs from its default, so one lost in writing or reading is noticed. The
// name holds a non-ASCII letter, quotes and a newline to exercise escaping, and the repeated bonus
// shows that lists keep duplicates.
Profile SampleProfile() {
    Profile p;
    p.money = -12;
    p.playTime = 9'000'000'000'000LL;
    p.sessionCount = 4'000'000'000u;
    p.volume = 0.1f;
    p.ratio = 0.25;
    p.name = "Zoë \"ace\"\n";
    p.unlockedWeapons = {{game::WeaponType::Nuke, true, 3, {{game::WeaponSkin::Gold, true}}},
                         {game::WeaponType::Gatling, false, 0, {}}};
    p.bonuses = {game::WeaponType::Gatling, game::WeaponType::Gatling};
    p.lastScore = 77;
    return p;
}

TEST(JsonRecord, WritesCompactlyInDeclarationOrderWithEnumsAsIntegers) {
    game::WeaponItem item{game::WeaponType::Nuke, true, 3, {{game::WeaponSkin::Gold, true}}};
    EXPECT_EQ(engine::ToJson(item),
              R"({"weapon":2,"isUnlocked":true,"level":3,"skins":[{"skin":1,"isUnlocked":true}]})");
    // Only skin changes to a name; weapon stays 2 because its enum has no table.
    EXPECT_EQ(engine::ToJson(item, {.enumsAsNames = true}),
              R"({"weapon":2,"isUnlocked":true,"level":3,"skins":[{"skin":"Gold","isUnlocked":true}]})");
    // Floats keep their short form; an empty optional is null.
    Profile p;
    // Widened to double, 0.1f would print as 0.10000000149011612, so the writer has to format it
    // as a float.
    p.volume = 0.1f;
    std::string text = engine::ToJson(p);
    EXPECT_NE(text.find(R"("volume":0.1,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("lastScore":null)"), std::string::npos) << text;
}

TEST(JsonRecord, RoundTripRestoresEveryField) {
    Profile original = SampleProfile();
    Profile loaded;
    engine::ScopedLogCapture log;
    engine::JsonReadResult result = engine::FromJson(engine::ToJson(original), loaded);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.warnings, 0);
    // Records have no equality operator, so their texts are compared. The direct checks below also
    // catch a mistake that writing would make alike on both sides.
    EXPECT_EQ(engine::ToJson(loaded), engine::ToJson(original));
    EXPECT_EQ(loaded.volume, 0.1f);
    EXPECT_EQ(loaded.name, original.name);
    EXPECT_EQ(loaded.sessionCount, 4'000'000'000u);
    ASSERT_EQ(loaded.unlockedWeapons.size(), 2u);
    EXPECT_EQ(loaded.unlockedWeapons[0].skins[0].skin, game::WeaponSkin::Gold);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST(JsonRecord, MergeOverwritesOnlyPresentKeysAndIgnoresUnknownOnes) {
    Profile p = SampleProfile();
    engine::ScopedLogCapture log;
    engine::JsonReadResult result = engine::FromJson(
        R"({"money":5,"futureField":{"x":1},"lastScore":null,"unlockedWeapons":[{"level":2}]})", p);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.warnings, 0);
    EXPECT_EQ(p.money, 5);
    EXPECT_EQ(p.name, "Zoë \"ace\"\n");
    EXPECT_EQ(p.playTime, 9'000'000'000'000LL);
    // The sample held 77: an explicit null clears it, while a missing key would have kept it.
    EXPECT_FALSE(p.lastScore.has_value());
    // A list is replaced whole; its new elements start from their defaults.
    ASSERT_EQ(p.unlockedWeapons.size(), 1u);
    EXPECT_EQ(p.unlockedWeapons[0].level, 2);
    // The sample's first weapon was a Nuke; Cannon here shows that the new element did not inherit
    // from the old one at the same index.
    EXPECT_EQ(p.unlockedWeapons[0].weapon, game::WeaponType::Cannon);
    EXPECT_TRUE(p.unlockedWeapons[0].skins.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST(JsonRecord, NestedRecordMergesIntoTheExistingOne) {
    WorldSave save;
    // Differs from the default of 10, so a nested record that was rebuilt instead of merged would
    // be caught below.
    save.health.shield = 3;
    ASSERT_TRUE(engine::FromJson(R"({"health":{"health":100}})", save).ok);
    EXPECT_EQ(save.health.health, 100);
    EXPECT_EQ(save.health.shield, 3);
}

TEST(JsonRecord, RefusedValuesWarnNamingTheFieldAndKeepTheirValue) {
    struct Case {
        const char* json;
        const char* warning;
    };
    // The numbers sit just past or far beyond each type's limits: 4294967296 is 2^32, which would
    // become 0 if cut to 32 bits, and 9223372036854775808 is one more than the largest signed
    // 64-bit value. Paths in the messages carry list indexes, as in unlockedWeapons[0].level.
    // Inside a list the kept value is the new element's default, not the sample's.
    const Case cases[] = {
        {R"({"money":1e20})", "save.json: money value 1e+20 does not fit the field; keeping -12"},
        {R"({"money":2.5})", "save.json: money value 2.5 does not fit the field; keeping -12"},
        {R"({"money":4294967296})", "save.json: money value 4294967296 does not fit the field; keeping -12"},
        {R"({"money":"lots"})", "save.json: money expects an integer, found a string; keeping -12"},
        {R"({"sessionCount":-1})",
         "save.json: sessionCount value -1 does not fit the field; keeping 4000000000"},
        {R"({"playTime":9223372036854775808})",
         "save.json: playTime value 9223372036854775808 does not fit the field; keeping 9000000000000"},
        {R"({"volume":1.5})", "save.json: volume 1.5 out of range 0..1, using 0.1"},
        {R"({"volume":1e300})", "save.json: volume value 1e+300 does not fit the field; keeping 0.1"},
        {R"({"volume":true})", "save.json: volume expects a number, found a boolean; keeping 0.1"},
        {R"({"name":7})", "save.json: name expects a string, found an integer; keeping \"Zoë \"ace\"\\n\""},  // the kept value escaped: one line
        {R"({"unlockedWeapons":{}})",
         "save.json: unlockedWeapons expects an array, found an object; keeping its current value"},
        {R"({"unlockedWeapons":[{"level":12}]})",
         "save.json: unlockedWeapons[0].level 12 out of range 0..9, using 0"},
        {R"({"unlockedWeapons":[{"isUnlocked":1}]})",
         "save.json: unlockedWeapons[0].isUnlocked expects true or false, found an integer; keeping false"},
        {R"({"unlockedWeapons":[{"skins":[{"skin":"Rusty"}]}]})",
         "save.json: unlockedWeapons[0].skins[0].skin unknown name \"Rusty\"; keeping Base"},
        {R"({"unlockedWeapons":[{"skins":[{"skin":9}]}]})",
         "save.json: unlockedWeapons[0].skins[0].skin unknown value 9; keeping Base"},
        {R"({"bonuses":[1,"Nuke",2]})",
         "save.json: bonuses[1] expects an integer, found a string; keeping 0"},
        {R"({"lastScore":0.5})", "save.json: lastScore value 0.5 does not fit the field; keeping 77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Profile p = SampleProfile();
        const std::string before = engine::ToJson(p);
        engine::ScopedLogCapture log;
        engine::JsonReadResult result = engine::FromJson(c.json, p, "save.json");
        // ok reports that the text was a readable object; a refused value shows only in the
        // warnings.
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.warnings, 1);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].text, c.warning);
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
        // Scalars keep their value; a refused list element stays default, other elements read.
        if (std::string(c.json).find("[") == std::string::npos) {
            // The case that gives unlockedWeapons an object has no bracket and is checked here
            // too: a list offered the wrong type is not cleared.
            EXPECT_EQ(engine::ToJson(p), before);
        }
    }
}

TEST(JsonRecord, WholeNumbersInFloatFormAndNamesAreAccepted) {
    Profile p;
    engine::ScopedLogCapture log;
    ASSERT_TRUE(
        engine::FromJson(R"({"money":3.0,"volume":1,"unlockedWeapons":[{"skins":[{"skin":"Neon"}]}]})", p)
            .ok);
    // 3.0 is whole and so fits an int, unlike the 2.5 refused above.
    EXPECT_EQ(p.money, 3);
    EXPECT_EQ(p.volume, 1.0f);
    // Names are accepted on reading without any option, next to plain numbers.
    EXPECT_EQ(p.unlockedWeapons.at(0).skins.at(0).skin, game::WeaponSkin::Neon);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST(JsonRecord, UnparsableTextIsAResultAndChangesNothing) {
    // The array and the string are valid JSON but no object. In the text with the trailing comma,
    // money comes before the error, so applying fields while parsing would leave 1 in place of
    // -12.
    for (const char* text : {"", "{\"money\":1,}", "[1,2]", "\"text\"", "{\"name\":\"\xff\"}"}) {
        SCOPED_TRACE(text);
        Profile p = SampleProfile();
        engine::JsonReadResult result = engine::FromJson(text, p, "player.save");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error.rfind("player.save: ", 0), 0u) << result.error;
        EXPECT_EQ(engine::ToJson(p), engine::ToJson(SampleProfile()));
    }
}

TEST(JsonRecord, InvalidUtf8IsReplacedWhenWritingInsteadOfThrowing) {
    Profile p;
    p.name = "bad\xff";
    std::string text;
    EXPECT_NO_THROW(text = engine::ToJson(p));
    Profile back;
    EXPECT_TRUE(engine::FromJson(text, back).ok);
    // The byte FF can never occur in UTF-8; it comes back as U+FFFD, the three bytes EF BF BD.
    EXPECT_EQ(back.name, "bad\xEF\xBF\xBD");
}

// Any visitor sees the fields in declaration order: what a member list would show.
TEST(FieldVisitor, ListsFieldsInDeclarationOrder) {
    game::WeaponItem item;
    Lister lister;
    engine::VisitFields(item, lister);
    EXPECT_EQ(lister.names, (std::vector<std::string>{"weapon", "isUnlocked", "level 0..9", "skins"}));
    // Checked at compile time: a change that breaks how records or named enums are recognised
    // stops the build.
    static_assert(engine::Record<game::WeaponItem>);
    static_assert(!engine::Record<std::string>);
    static_assert(engine::NamedEnum<game::WeaponSkin> && !engine::NamedEnum<game::WeaponType>);
}

TEST(FieldVisitor, EnumTextIsTheNameElseTheNumber) {
    EXPECT_EQ(engine::EnumText(game::WeaponSkin::Gold), "Gold");
    // The enum's underlying type is int, so 7 is a valid value although it has no enumerator.
    EXPECT_EQ(engine::EnumText(static_cast<game::WeaponSkin>(7)), "7");  // outside the table
    EXPECT_EQ(engine::EnumText(game::WeaponType::Nuke), "2");            // no table at all
}

}  // namespace
