/*
 * Tests a stat whose value and cost grow with its level, by formula, easing or curve. The level
 * lives either in a key store reached through a static pointer or, with saving switched off, in
 * the stat itself. Formulas may read other stats by name, so cycles and broken input are covered,
 * as is the conversion of a cost to whole money. The last tests load stats from JSON assets, which
 * needs the shared resource root to be in place.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/data/KeyValueStore.h"
#include "engine/data/Resources.h"
#include "meta/ratchet/IncrementalStat.h"

using CorvaneTools::Ratchet::IncrementalStat;
using CorvaneTools::Ratchet::ProgressionType;

namespace {

// Counts the warning lines written while it lives.
struct WarningCount {
    WarningCount() {
        // The sink holds a pointer to this object, so the object must stay where it is, and the
        // destructor has to remove the sink before the memory goes.
        token = engine::Log::AddSink([this](engine::LogLevel level, const std::string&) {
            // Everything except Info counts, so errors are included.
            if (level != engine::LogLevel::Info) ++count;
        });
    }
    ~WarningCount() { engine::Log::RemoveSink(token); }
    int count = 0;
    int token = 0;
};

// Each test gets an empty store in a folder of its own. The static store pointer is set here and
// cleared before the store is freed, so no stat can reach a dead store between tests.
class RatchetTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ratchet-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::KeyValueStore>(folder / "keyvalues.json");
        IncrementalStat::keyStore = store.get();
    }
    void TearDown() override {
        IncrementalStat::keyStore = nullptr;
        store.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::unique_ptr<engine::KeyValueStore> store;
};

}  // namespace

// With nothing stored the level starts at 1, where square and cube are both 1; level 3 tells them
// apart as 9 and 27.
TEST_F(RatchetTest, DefaultFormulasSquareAndCubeTheLevel) {
    IncrementalStat stat;
    stat.playerPrefsKey = "Damage";
    EXPECT_EQ(stat.Level(), 1);
    EXPECT_FLOAT_EQ(stat.Value(), 1.0f);
    EXPECT_FLOAT_EQ(stat.Cost(), 1.0f);
    stat.SetLevel(3);
    EXPECT_FLOAT_EQ(stat.Value(), 9.0f);
    EXPECT_FLOAT_EQ(stat.Cost(), 27.0f);
}

TEST_F(RatchetTest, CostsByFormulaEaseAndCurve) {
    struct Case {
        const char* what;
        ProgressionType type;
        const char* formula;
        int level;
        float expected;
    };
    // The first row is 150 * 1.3 * 1.3 = 253.5. The rounding row is 2 + 1 + 1 + 3, because
    // round(2.5) goes to the even 2. Easing and curve use the ratio (level - 1) / (maxLevel - 1),
    // so level 50 of 100 is 49 / 99, and level 0 is held at the first level's cost.
    const Case cases[] = {
        {"pow", ProgressionType::Formula, "150 * pow(1.3, Level)", 2, 253.5f},
        {"lower-case name", ProgressionType::Formula, "level * 10 + 1", 4, 41.0f},
        {"round", ProgressionType::Formula, "round(2.5) + floor(1.7) + ceil(0.2) + clamp(9, 0, 3)", 1, 7.0f},
        {"ease at the first level", ProgressionType::Ease, "", 1, 10.0f},
        {"ease at the last level", ProgressionType::Ease, "", 100, 50.0f},
        {"ease half way, linear", ProgressionType::Ease, "", 50, 10.0f + 40.0f * (49.0f / 99.0f)},
        {"curve lerped half way", ProgressionType::Curve, "", 50, 10.0f + 40.0f * (49.0f / 99.0f)},
        {"curve below the first level", ProgressionType::Curve, "", 0, 10.0f},
    };
    for (const Case& c : cases) {
        IncrementalStat stat;
        // With saving off the stat needs no key, and the cases cannot affect each other through
        // the store.
        stat.saveLevelInKeyStore = false;
        stat.costProgressionType = c.type;
        stat.costFormula = c.formula;
        stat.costEase = engine::Ease::Linear;
        stat.minCost = 10.0f;
        stat.maxCost = 50.0f;
        EXPECT_NEAR(stat.GetCostAtLevel(c.level), c.expected, 1e-3f) << c.what;
    }
}

TEST_F(RatchetTest, EaseMixesTheValueBoundsWithTheEasing) {
    IncrementalStat stat;
    stat.valueProgressionType = ProgressionType::Ease;
    stat.minValue = 5.0f;
    stat.maxValue = 105.0f;
    EXPECT_FLOAT_EQ(stat.GetValueAtLevel(1), 5.0f);
    EXPECT_FLOAT_EQ(stat.GetValueAtLevel(100), 105.0f);
    // OutQuad at 0.5 is 0.75.
    stat.maxLevel = 3;
    // Level 2 of 3 has ratio 1 / 2, which the easing turns into 0.75, so the value is 5 + 100 *
    // 0.75 = 80.
    EXPECT_FLOAT_EQ(stat.GetValueAtLevel(2), 80.0f);
}

TEST_F(RatchetTest, LevelIsPersistedUnderThePrefixedKeyAndFloored) {
    IncrementalStat stat;
    stat.playerPrefsKey = "UpgradeCost";
    int updates = 0, last = 0;
    stat.OnLevelUpdated.Subscribe([&](int l) { ++updates, last = l; });
    stat.SetLevel(7);
    EXPECT_EQ(store->GetInt("Ratchet_UpgradeCost", -1), 7);
    EXPECT_EQ(last, 7);
    // Levels below 1 are raised to 1 before they are stored, so neither the store nor a reader
    // sees 0 or a negative level.
    for (int bad : {0, -5}) {
        stat.SetLevel(bad);
        EXPECT_EQ(store->GetInt("Ratchet_UpgradeCost", -1), 1);
        EXPECT_EQ(stat.Level(), 1);
    }
    // Each SetLevel call notifies, even the last one, which leaves the level at 1 as it was.
    EXPECT_EQ(updates, 3);
    // A second stat on the same key reads what the first one wrote, and the store keeps it on disk.
    stat.SetLevel(4);
    // The second store reads the file, so the level has to be on disk before it opens.
    ASSERT_TRUE(store->Save());
    engine::KeyValueStore reread(folder / "keyvalues.json");
    IncrementalStat::keyStore = &reread;
    IncrementalStat again;
    again.playerPrefsKey = "UpgradeCost";
    EXPECT_EQ(again.Level(), 4);
    // Pointed back before the local store goes out of scope, so that the static pointer does not
    // outlive it.
    IncrementalStat::keyStore = store.get();
}

TEST_F(RatchetTest, MaxLevelCapsOnlyWhenTheStatHasOne) {
    IncrementalStat formulas;
    formulas.saveLevelInKeyStore = false;
    formulas.maxLevel = 5;
    formulas.SetLevel(9);
    EXPECT_EQ(formulas.Level(), 9);  // pure formulas have no maximum
    IncrementalStat eased;
    eased.saveLevelInKeyStore = false;
    eased.maxLevel = 5;
    // One eased progression is enough to give the stat a maximum, although the value still comes
    // from a formula.
    eased.costProgressionType = ProgressionType::Ease;
    eased.SetLevel(9);
    EXPECT_EQ(eased.Level(), 5);
}

TEST_F(RatchetTest, UpdateContentRaisesMaxLevelAndFillsTheTables) {
    IncrementalStat stat;
    stat.saveLevelInKeyStore = false;
    stat.maxLevel = 1;
    // With a maximum of 1 the ratio would divide by 0. The comparison fails if either side is NaN,
    // so it proves that the ratio is a real number.
    EXPECT_FLOAT_EQ(stat.LevelRatio(0), stat.LevelRatio(1));
    stat.UpdateContent();
    // Two is the smallest maximum that spans a range of levels.
    EXPECT_EQ(stat.maxLevel, 2);
    ASSERT_EQ(stat.costByLevel.size(), 2u);
    // The tables start at level 1, so index 1 holds level 2 with the cost 2 ^ 3 = 8.
    EXPECT_EQ(stat.costByLevel[1].level, 2);
    EXPECT_DOUBLE_EQ(stat.costByLevel[1].value, 8.0);
    EXPECT_EQ(stat.valueCurvePreview.keys.size(), 2u);
}

TEST_F(RatchetTest, BadFormulasReadZeroWithOneLine) {
    // The cases are an operator without its right side, unclosed brackets, an unknown character
    // and an empty text.
    for (const char* formula : {"Level ^", "((Level", "Level $ 2", ""}) {
        IncrementalStat stat;
        stat.saveLevelInKeyStore = false;
        stat.costFormula = formula;
        WarningCount warnings;
        EXPECT_EQ(stat.GetCostAtLevel(3), 0.0f) << formula;
        EXPECT_EQ(stat.GetCostAtLevel(4), 0.0f) << formula;
        // Two evaluations leave one line, because a failing formula is reported only the first
        // time; a cost read every frame would otherwise flood the log.
        EXPECT_EQ(warnings.count, 1) << formula;
    }
}

TEST_F(RatchetTest, CostsOutsideTheMoneyRangeAreMended) {
    struct Case {
        const char* formula;
        float cost;  // GetCostAtLevel
        int money;   // CostToInt
    };
    // Two limits apply in turn. GetCostAtLevel turns a result that is not a finite float into 0,
    // then CostToInt holds the float between 0 and the largest int and drops the fraction. So
    // 1e300 is already 0 as a cost, while 1e12 survives as a cost and is held only as money.
    const Case cases[] = {
        {"1e300", 0.0f, 0},        // past the float range: a failure
        {"0 / 0", 0.0f, 0},        // not a number
        {"-5", -5.0f, 0},          // saturated at 0
        {"1e12", 1e12f, INT_MAX},  // saturated at the largest int
        {"99.9", 99.9f, 99},
    };
    for (const Case& c : cases) {
        IncrementalStat stat;
        stat.saveLevelInKeyStore = false;
        stat.costFormula = c.formula;
        const float cost = stat.GetCostAtLevel(1);
        EXPECT_FLOAT_EQ(cost, c.cost) << c.formula;
        EXPECT_EQ(IncrementalStat::CostToInt(cost), c.money) << c.formula;
    }
    EXPECT_EQ(IncrementalStat::CostToInt(std::nanf("")), 0);
}

TEST_F(RatchetTest, FormulasReadOtherStatsAtTheirOwnLevel) {
    IncrementalStat base;
    base.name = "Base";
    base.saveLevelInKeyStore = false;
    base.level = 4;  // value 16
    IncrementalStat derived;
    derived.saveLevelInKeyStore = false;
    // The formula finds a stat by its name among these pointers. They are not owned, so base has
    // to live as long as derived evaluates.
    derived.statsUsedInFormulas = {&base};
    derived.costFormula = "Base + Level";
    // Level means the level passed in, here 2, while Base is read at its own level 4: 4 * 4 + 2 =
    // 18.
    EXPECT_FLOAT_EQ(derived.GetCostAtLevel(2), 18.0f);
}

TEST_F(RatchetTest, ACycleThroughOtherStatsReadsZeroWithALine) {
    IncrementalStat a, b;
    a.name = "A";
    b.name = "B";
    // Neither stat has a key, so both keep the level in memory and stay at level 1 for the sums
    // below.
    a.saveLevelInKeyStore = b.saveLevelInKeyStore = false;
    a.valueFormula = "B + 1";
    b.valueFormula = "A + 1";
    a.statsUsedInFormulas = {&b};
    b.statsUsedInFormulas = {&a};
    a.costFormula = "B * 2 + Level";
    {
        WarningCount warnings;
        EXPECT_EQ(a.GetValueAtLevel(1), 0.0f);
        EXPECT_EQ(b.GetValueAtLevel(1), 0.0f);
        EXPECT_EQ(a.GetCostAtLevel(1), 0.0f);  // the whole chain fails, not only the inner step
        EXPECT_GE(warnings.count, 1);
        EXPECT_LE(warnings.count, 2);  // one per formula that closes a cycle, not one per evaluation
    }
    // The guard is released: once the cycle is broken the same stats evaluate again.
    b.valueFormula = "Level * 10";
    // B is now 1 * 10 = 10, so the value is 10 + 1 = 11. The cost below is 10 * 2 + 3 = 23, where
    // only Level follows the argument and B stays at level 1.
    EXPECT_FLOAT_EQ(a.GetValueAtLevel(1), 11.0f);
    EXPECT_FLOAT_EQ(a.GetCostAtLevel(3), 23.0f);

    // The shortest cycle, a stat that names itself, has to be caught as well.
    IncrementalStat self;
    self.name = "Self";
    self.saveLevelInKeyStore = false;
    self.valueFormula = "Self + Level";
    self.statsUsedInFormulas = {&self};
    EXPECT_EQ(self.GetValueAtLevel(2), 0.0f);
}

TEST_F(RatchetTest, LoadChecksTheAssetOnce) {
    const std::filesystem::path assets = folder / "assets";
    std::filesystem::create_directories(assets / "Configs");
    // Three fields are wrong on purpose: a maximum of 1, a curve without keys and an easing name
    // that does not exist. The reference to the second asset is valid and must still resolve.
    std::ofstream(assets / "Configs" / "Odd.json")
        << R"({"maxLevel": 1, "valueProgressionType": "Curve", "valueCurve": {"keys": []},
              "costProgressionType": "Ease", "costEase": "Wobbly", "statsUsedInFormulas": ["Configs/Other"]})";
    std::ofstream(assets / "Configs" / "Other.json") << R"({"valueFormula": "Level * 3", "saveLevelInKeyStore": false})";
    engine::Resources::Default().SetRoot(assets);
    // Opened before the first load, since the checks write their lines while loading.
    WarningCount warnings;
    IncrementalStat* stat = IncrementalStat::Load("Configs/Odd");
    ASSERT_NE(stat, nullptr);
    EXPECT_EQ(warnings.count, 3);  // maxLevel, the empty curve, the easing
    EXPECT_EQ(stat->maxLevel, 2);
    // The name comes from the last part of the path, and formulas look stats up by that name.
    EXPECT_EQ(stat->name, "Odd");
    EXPECT_EQ(stat->costEase, engine::Ease::OutQuad);
    EXPECT_FLOAT_EQ(stat->GetValueAtLevel(2), 100.0f);  // the straight line at ratio 1, mixed to maxValue
    ASSERT_EQ(stat->statsUsedInFormulas.size(), 1u);
    EXPECT_EQ(stat->statsUsedInFormulas[0]->name, "Other");
    // The second load returns the same object and skips the checks, so the warning count below
    // stays at 3.
    EXPECT_EQ(IncrementalStat::Load("Configs/Odd"), stat);
    EXPECT_EQ(warnings.count, 3);
    EXPECT_EQ(IncrementalStat::Load("Configs/Missing"), nullptr);
    // The resource root and its cache are shared by the whole process. Both are put back here,
    // because the next test loads a shipped asset and the folder used above is about to be
    // deleted.
    engine::Resources::Default().Clear();
    engine::Resources::Default().SetRoot(HOLDLINE_SOURCE_DIR "/assets");
}

TEST_F(RatchetTest, TheShippedUpgradeCostLoadsAndGrows) {
    IncrementalStat* stat = IncrementalStat::Load("Configs/ArsenalUpgradeCost");
    ASSERT_NE(stat, nullptr);
    // Starting at 0 demands a first cost of at least 1. Each later cost must grow by a whole unit
    // after the fraction is dropped, so a rise from 5.2 to 5.9 would fail.
    int last = 0;
    for (int count = 0; count < 20; ++count) {
        const int cost = IncrementalStat::CostToInt(stat->GetCostAtLevel(count));
        EXPECT_GT(cost, last) << count;
        last = cost;
    }
}
