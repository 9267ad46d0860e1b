/*
 * Exercises a database that ties enumeration values to assets, both loaded from JSON and built in
 * memory. Entries carry a stored index that is matched against the enumeration, while positional
 * access follows the order of the list, so the two numberings must not be mixed up. Misses are
 * answered with null or the zero value, and the captured log is what tells them from real results.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "foundation/core/FixtureRoot.h"
#include "foundation/core/GenericDataBase.h"

using CorvaneTools::Core::DBData;
using CorvaneTools::Core::GenericDataBase;
using engine::ScopedLogCapture;

namespace skilltest {

enum class SkillBonusType { Ammo = 0, Damage = 1, Reload = 2 };

inline std::span<const engine::EnumName<SkillBonusType>> EnumNames(SkillBonusType) {
    // The returned span does not own its elements, so the array must be static; a plain local
    // would leave the caller with a dangling view.
    static constexpr std::array<engine::EnumName<SkillBonusType>, 3> names{
        {{SkillBonusType::Ammo, "Ammo"},
         {SkillBonusType::Damage, "Damage"},
         {SkillBonusType::Reload, "Reload"}}};
    return names;
}

struct Card {
    std::string label;
    template <class V>
    void Visit(V& v) {
        v.Field("label", label);
    }
};

}  // namespace skilltest

using skilltest::Card;
using skilltest::SkillBonusType;
using SkillDataBase = GenericDataBase<Card, SkillBonusType>;

class GenericDataBaseTest : public ::testing::Test {
protected:
    // Clears the resource store before and after each test, so a database sorted by one test is
    // loaded afresh by the next.
    FixtureRoot root{FoundationFixtures()};
    SkillDataBase* Loaded() { return engine::Resources::Default().Load<SkillDataBase>("SkillDataBase"); }
};

TEST_F(GenericDataBaseTest, LooksUpByTypeAfterLoadingFromJson) {
    SkillDataBase* db = Loaded();
    ASSERT_NE(db, nullptr);
    ScopedLogCapture log;
    Card* damage = db->GetAssetFromType(SkillBonusType::Damage);
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->label, "Damage");
    EXPECT_EQ(db->GetAssetFromType(SkillBonusType::Ammo)->label, "Ammo");
    EXPECT_EQ(db->GetTypeFromAsset(damage), SkillBonusType::Damage);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GenericDataBaseTest, StoredIndexOutsideTheEnumerationMatchesNothing) {
    SkillDataBase* db = Loaded();
    ASSERT_NE(db, nullptr);
    ScopedLogCapture log;
    // Entries 7 and -2 hold assets but designate no value.
    EXPECT_EQ(db->GetAssetFromType(SkillBonusType::Reload), nullptr);
    EXPECT_TRUE(log.Contains("cant find data from type Reload"));
    Card* orphan = engine::Resources::Default().Load<Card>("Items/One");
    ASSERT_NE(orphan, nullptr);
    log.Clear();
    // Ammo is the zero value and doubles as the answer for a miss. A caller can't tell it from a
    // genuine Ammo by the result, so the log line is checked too.
    EXPECT_EQ(db->GetTypeFromAsset(orphan), SkillBonusType::Ammo);
    EXPECT_TRUE(log.ContainsSubstring("cant find data from bonus "));
}

TEST_F(GenericDataBaseTest, CreateDataBaseAddsOneEmptyEntryPerMissingValueAndSorts) {
    SkillDataBase db;
    // The entries start out of order and lack value 1. CreateDataBase keeps both, adds an entry
    // for Damage and sorts by index, giving 0, 1, 2.
    db.assets = {DBData(2, "Items/Two", "Reload"), DBData(0, "Items/Ammo", "Ammo")};
    db.CreateDataBase();
    ASSERT_EQ(db.Assets().size(), 3u);
    EXPECT_EQ(db.Assets()[0].Index(), 0);
    EXPECT_EQ(db.Assets()[1].Index(), 1);
    EXPECT_EQ(db.Assets()[1].Name, "Damage");
    EXPECT_EQ(db.Assets()[1].Asset(), "");
    EXPECT_EQ(db.Assets()[2].Index(), 2);

    // The new value's entry exists with no asset: none, and no missing-entry line.
    ScopedLogCapture log;
    // An entry without an asset is not the same as no entry: both answer null, but only the latter
    // logs, as the Reload lookup in the loaded database shows.
    EXPECT_EQ(db.GetAssetFromType(SkillBonusType::Damage), nullptr);
    EXPECT_TRUE(log.Entries().empty());

    // Filtering leaves the empty entry out and keeps index order.
    auto all = db.GetAllAssets(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->label, "Ammo");
    EXPECT_EQ(all[1]->label, "Two");
    // Without filtering, the empty entry still takes a slot, so the result has one element per
    // entry.
    EXPECT_EQ(db.GetAllAssets(false).size(), 3u);
}

TEST_F(GenericDataBaseTest, MissesLogAndAnswerNone) {
    SkillDataBase empty;
    ScopedLogCapture log;
    EXPECT_EQ(empty.GetAssetFromType(SkillBonusType::Ammo), nullptr);
    EXPECT_TRUE(log.Contains("Data list is empty"));
    log.Clear();
    Card outside{"not listed"};
    EXPECT_EQ(empty.GetTypeFromAsset(&outside), SkillBonusType::Ammo);
    EXPECT_TRUE(log.Contains("Data list is empty"));
    EXPECT_TRUE(log.ContainsSubstring("cant find data from bonus "));

    SkillDataBase* db = Loaded();
    ASSERT_NE(db, nullptr);
    // GetAsset takes a position, not a stored index, so the list is sorted first to make position
    // 0 predictable.
    db->SortAsset();
    log.Clear();
    EXPECT_EQ(db->GetAsset(4), nullptr);
    EXPECT_EQ(db->GetAsset(-1), nullptr);
    EXPECT_TRUE(log.Contains("Data list is empty or miss the asset you want 4"));
    EXPECT_TRUE(log.Contains("Data list is empty or miss the asset you want -1"));
    EXPECT_EQ(db->GetAsset(0)->label, "Two");  // index -2 sorts first

    std::array<SkillBonusType, 3> wanted{SkillBonusType::Reload, SkillBonusType::Damage,
                                         SkillBonusType::Ammo};
    // Results follow the order of the request, not of the database, and a type that isn't found
    // leaves a null in its slot: Reload, Damage, Ammo gives null, "Damage", "Ammo".
    auto found = db->GetAssets(wanted);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], nullptr);
    EXPECT_EQ(found[1]->label, "Damage");
    EXPECT_EQ(found[2]->label, "Ammo");
}
