/*
 * Follows reward cards from the JSON databases, through the random pick, to their effect on a run
 * and the three-slot choice shown to the player. The fixtures build on each other: the first owns
 * the game state and a temporary data folder, the second adds a player object that cards act on,
 * and the third connects a BonusGenerator to that player. Cards are compared by address, so an
 * expected card has to come from the same database instance that the pick reads. The data folder,
 * the database instance and the random generator are shared by the whole process, which is why
 * each test sets them up again and the teardown puts the folder and the database back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "battle/player/PlayerBonus.h"
#include "battle/player/PlayerStats.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Resources.h"
#include "engine/data/TempFolder.h"
#include "flow/state/GameState.h"
#include "meta/databases/GameDataBase.h"
#include "meta/bonus/BonusGenerator.h"
#include "meta/reward/RewardAlgorithm.h"

using Priority = RewardPickConfig::Priority;

namespace {

class RewardTest : public ::testing::Test {
protected:
    // The folder override comes first so that the steps after it already work on the temporary
    // folder. The fixed seed makes draws repeatable; tests whose result must hold for more than
    // one order reseed in a loop of their own.
    void SetUp() override {
        engine::DataFolder::SetOverride(data.path);
        GameDataBase::UseDefault();
        state.playerSave->ResetData();
        engine::Random::InitState(7);
    }
    // Runs before the fixture's members are destroyed, so the override is lifted while the
    // temporary folder still exists. UseDefault also matters after a test that installed a local
    // database with SetInstance, because that object has gone out of scope by now.
    void TearDown() override {
        engine::DataFolder::SetOverride({});
        GameDataBase::UseDefault();
        engine::Runtime::ResetForTests();
    }
    PlayerSave& profile() { return *state.playerSave; }
    PlayerWorldSave& world() { return *state.worldSave; }
    // Looks the card up in the current instance on each call, so the pointer can be compared
    // directly with those in a pick. After SetInstance it answers from the newly installed
    // database.
    static const GameplayBonus* Skill(SkillBonusType type) {
        return GameDataBase::Instance()->skillBonusDataBase.GetAssetFromType(type);
    }
    static const GameplayBonus* Weapon(WeaponType type) {
        return GameDataBase::Instance()->weaponBonusDataBase.GetAssetFromType(type);
    }

    // Declared before the state, so the folder is created first and destroyed last.
    test::TempFolder data;
    GameState state;
};

// Loops over the enum names instead of a fixed list, so a value added to an enum without a
// matching card fails here under its own name.
TEST_F(RewardTest, ShippedDataBasesCoverEveryValueAndPassTheirCheck) {
    GameDataBase* database = GameDataBase::Instance();
    ASSERT_NE(database, nullptr);
    for (const auto& e : EnumNames(SkillBonusType{})) EXPECT_NE(database->skillBonusDataBase.GetAssetFromType(e.value), nullptr) << e.name;
    for (const auto& e : EnumNames(WeaponSkin{})) EXPECT_NE(database->weaponSkinDataBase.GetAssetFromType(e.value), nullptr) << e.name;
    for (const auto& e : EnumNames(WeaponType{})) {
        const WeaponBonus* card = database->weaponBonusDataBase.GetAssetFromType(e.value);
        // Has to be an ASSERT because the next line reads through the pointer. Ten upgrade entries
        // give one price for each level index from 0 to 9.
        ASSERT_NE(card, nullptr) << e.name;
        EXPECT_EQ(card->upgrades.size(), 10u) << e.name;
    }
    EXPECT_TRUE(database->CheckContent().empty());
    EXPECT_TRUE(Skill(SkillBonusType::Currency)->oneTimeBonus);
    EXPECT_TRUE(Skill(SkillBonusType::Heal)->oneTimeBonus);
    EXPECT_TRUE(Skill(SkillBonusType::KnightAlly)->IsAlly());
    EXPECT_FALSE(Skill(SkillBonusType::Damage)->IsAlly());
    // The lookup also has to work backwards, from the card's address to its type.
    EXPECT_EQ(database->skillBonusDataBase.GetTypeFromAsset(Skill(SkillBonusType::Reload)), SkillBonusType::Reload);
}

// Loads three damaged files at once. Each faulty entry must cost exactly one log line and must not
// take the card away: the built-in values fill whatever the file failed to give.
TEST_F(RewardTest, BadEntriesGetOneLineNamingFileAndEntryAndDefaults) {
    test::TempFolder assets;
    assets.Write("Databases/SkillBonuses.json",
                 R"([{"type":"Ammo","class":"AmmoBonus"},{"type":"Nonsense","class":"AmmoBonus"},)"
                 R"({"type":"Damage"},{"type":"Currency","class":"CurrencyBonus","currencyAmount":-5,"oneTimeBonus":false}])");
    assets.Write("Databases/WeaponBonuses.json", R"([{"weaponType":"Gatling","upgrades":[{"moneyValue":-100}]}])");
    assets.Write("Databases/WeaponSkins.json", R"({"not":"a list"})");
    // The resource root is shared, so it is saved here and put back before the first assertion. A
    // failing ASSERT returns from the test and would otherwise leave later tests reading from this
    // folder.
    const auto root = engine::Resources::Default().Root();
    engine::Resources::Default().SetRoot(assets.path);
    std::vector<std::string> lines;
    // Keeps only lines above Info level that mention a database file, so unrelated messages cannot
    // disturb the counts. The lambda writes into a local vector by reference, so the sink is
    // removed as soon as loading is done.
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, const std::string& text) {
        if (level != engine::LogLevel::Info && text.find("Databases/") != std::string::npos) lines.push_back(text);
    });
    // Load returns a separate object, so the broken content is examined without replacing the
    // shared instance.
    const GameDataBase database = GameDataBase::Load();
    engine::Log::RemoveSink(sink);
    engine::Resources::Default().SetRoot(root);
    // Returns a count and not a yes or no, so a problem reported twice fails the comparison with
    // 1.
    auto has = [&](const std::string& part) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_EQ(has("SkillBonuses.json: entry 1: unknown type \"Nonsense\""), 1);
    EXPECT_EQ(has("SkillBonuses.json: entry 2: no class"), 1);
    EXPECT_EQ(has("SkillBonuses.json: entry 3: negative currencyAmount"), 1);
    EXPECT_EQ(has("WeaponBonuses.json: entry 0: a price is missing or negative"), 1);
    EXPECT_EQ(has("WeaponSkins.json: not a list"), 1);
    const SkillBonus* damage = database.skillBonusDataBase.GetAssetFromType(SkillBonusType::Damage);
    ASSERT_NE(damage, nullptr);
    // The Damage entry named no class, yet the card is there with the class that belongs to its
    // type.
    EXPECT_EQ(damage->bonusClass, SkillBonusClass::DamageBonus);
    // The -5 from the file is refused and 200 stays. The oneTimeBonus value of the same entry is
    // still taken over, which is what the content check below reports.
    EXPECT_EQ(database.skillBonusDataBase.GetAssetFromType(SkillBonusType::Currency)->currencyAmount, 200);
    EXPECT_EQ(database.weaponBonusDataBase.GetAssetFromType(WeaponType::Gatling)->GetMoneyValue(0), 1000);
    // A file that is not a list at all leaves the full set of skins in place.
    EXPECT_EQ(database.weaponSkinDataBase.assets.size(), 27u);
    // The money card the file made lasting is caught by the content check.
    const auto problems = database.CheckContent();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Currency"), std::string::npos);
}

// The prefilled table runs from 1000 to 1900 in steps of 100. An index outside it moves to the
// nearest end: -3 answers entry 0, which is 1000, and 12 answers entry 9, which is 1900. With no
// table the card's own moneyValue is the answer.
TEST_F(RewardTest, WeaponCardPricesClampAndAnEmptyTableAnswersTheCardValue) {
    WeaponBonus card;
    card.basePrice = 1000;
    card.PrefillUpgrades();
    ASSERT_EQ(card.upgrades.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(card.upgrades[i].moneyValue, 1000 + 100 * i);
    {
        // The inner scope ends this capture before the second one starts. Only error and info
        // lines are counted, so the check says nothing about other levels.
        engine::ScopedLogCapture log;
        EXPECT_EQ(card.GetMoneyValue(-3), 1000);
        EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Info), 0);
    }
    EXPECT_EQ(card.GetMoneyValue(12), 1900);
    card.upgrades.clear();
    card.moneyValue = 750;
    engine::ScopedLogCapture log;
    EXPECT_EQ(card.GetMoneyValue(3), 750);
    // Falling back to the card value counts as an error, unlike clamping above, and is logged
    // once.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// With three places asked for, the weapon group supplies its two remaining cards, the ally group
// supplies one, and the money group is not reached.
TEST_F(RewardTest, GroupsDrainInOrderWithoutDuplicatesThenDefaultsFill) {
    // Default profile: cannon, gatling and nuke unlocked; the run holds the cannon.
    world().UnlockWeapon(WeaponType::Cannon);
    const RewardPickConfig config = RewardPickConfig::Of({{Priority::LockedWeapon}, {Priority::AllyBonus}, {Priority::Money}});
    // A copy to compare with afterwards: drawing uses the groups up, and that must happen on the
    // pick's own data and not on the caller's configuration.
    const auto groups = config.Priorities;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        auto pick = RewardAlgorithm::PickWorldReward(3, profile(), world(), config);
        ASSERT_TRUE(pick);
        ASSERT_EQ(pick->size(), 3u);
        // The order inside a group is random, so the first two cards are compared as a set under
        // twenty seeds. The order between groups is fixed, which is why the third place can be
        // checked by index.
        std::set<const GameplayBonus*> two{(*pick)[0], (*pick)[1]};
        EXPECT_EQ(two, (std::set<const GameplayBonus*>{Weapon(WeaponType::Gatling), Weapon(WeaponType::Nuke)}));
        // Allies of the profile (knight, cannon tower) come third.
        EXPECT_TRUE((*pick)[2]->IsAlly());
        std::set<const GameplayBonus*> distinct(pick->begin(), pick->end());
        EXPECT_EQ(distinct.size(), 3u);
    }
    EXPECT_EQ(config.Priorities, groups) << "the caller's groups stay";
    // No ally to offer: the money group, then the default card for the last place.
    profile().unlockedBonuses = {SkillBonusType::Ammo};
    // Four places are asked for and the two weapons still take 0 and 1. Currency leaves its group
    // after one draw, so its second appearance comes from the default fill, which may repeat a
    // card where the groups may not.
    auto pick = RewardAlgorithm::PickWorldReward(4, profile(), world(), config);
    ASSERT_TRUE(pick);
    ASSERT_EQ(pick->size(), 4u);
    EXPECT_EQ((*pick)[2], Skill(SkillBonusType::Currency));
    EXPECT_EQ((*pick)[3], Skill(SkillBonusType::Currency));
}

// The count asks for new cards on top of those passed in: 2 already picked plus 3 drawn gives 5.
// The skill group holds five cards, so excluding two leaves exactly three and the result is
// certain whatever the draw order.
TEST_F(RewardTest, AlreadyPickedStayFirstAndAreNeverDrawnAgain) {
    const RewardPickConfig config = RewardPickConfig::Of({{Priority::SkillBonus}});
    RewardList already{Skill(SkillBonusType::Ammo), Skill(SkillBonusType::Damage)};
    auto pick = RewardAlgorithm::PickWorldReward(3, profile(), world(), config, &already);
    ASSERT_TRUE(pick);
    ASSERT_EQ(pick->size(), 5u);
    EXPECT_EQ((*pick)[0], already[0]);
    EXPECT_EQ((*pick)[1], already[1]);
    // Skill group: ammo, damage, reload, currency, currency max (no heal, no allies).
    std::set<const GameplayBonus*> rest{(*pick)[2], (*pick)[3], (*pick)[4]};
    EXPECT_EQ(rest, (std::set<const GameplayBonus*>{Skill(SkillBonusType::Reload), Skill(SkillBonusType::Currency),
                                                    Skill(SkillBonusType::CurrencyMax)}));
}

// Exhausts the weapon, ally, upgrade and skin groups so that only MoneyMax can answer. It gives
// its one card, and the default fill supplies the same card for the second place.
TEST_F(RewardTest, BossRewardOfACompleteProfileIsTheLargeMoneyCardTwice) {
    for (const auto& e : EnumNames(WeaponType{})) {
        profile().UnlockWeapon(e.value, 9);
        // The level is written to the item as well, so every weapon with an item stands at level 9
        // and the WeaponUpgrade group has nothing to offer.
        if (WeaponItem* item = profile().GetWeaponItemByType(e.value)) item->level = 9;
    }
    for (const auto& e : EnumNames(WeaponSkin{})) profile().UnlockWeaponSkin(e.value);
    for (const auto& e : EnumNames(SkillBonusType{})) profile().UnlockBonus(e.value);
    const auto config = RewardPickConfig::Of(
        {{Priority::LockedWeapon, Priority::AllyBonus}, {Priority::WeaponUpgrade}, {Priority::LockedSkin}, {Priority::MoneyMax}});
    auto pick = RewardAlgorithm::PickGlobalReward(2, profile(), config);
    ASSERT_TRUE(pick);
    EXPECT_EQ(*pick, (RewardList{Skill(SkillBonusType::CurrencyMax), Skill(SkillBonusType::CurrencyMax)}));
}

// A group without any priority makes the whole pick answer none, even though a usable Money group
// follows it. Callers pass that result through WithDefaults, which turns it into the requested
// number of default cards.
TEST_F(RewardTest, AnEmptyGroupAnswersNoneAndCallersShowDefaults) {
    const auto config = RewardPickConfig::Of({{}, {Priority::Money}});
    auto pick = RewardAlgorithm::PickWorldReward(3, profile(), world(), config);
    EXPECT_FALSE(pick);
    RewardList cards = RewardAlgorithm::WithDefaults(pick, 3, RewardAlgorithm::WorldDefaultPick());
    EXPECT_EQ(cards, RewardList(3, Skill(SkillBonusType::Currency)));
}

TEST_F(RewardTest, MissingDatabaseEntriesNeverTakeADraw) {
    GameDataBase database = GameDataBase::Load();
    database.weaponBonusDataBase.assets.erase(database.weaponBonusDataBase.assets.begin() + 1);  // gatling
    // The instance now points at a local object, which must stay alive for as long as cards are
    // picked or compared. TearDown switches back to the default database.
    GameDataBase::SetInstance(&database);
    const auto config = RewardPickConfig::Of({{Priority::LockedWeapon}, {Priority::Money}});
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        engine::Random::InitState(seed);
        auto pick = RewardAlgorithm::PickWorldReward(3, profile(), world(), config);
        ASSERT_TRUE(pick);
        for (const GameplayBonus* card : *pick) EXPECT_NE(card, nullptr);
        // The gatling has no card any more, so it must be skipped without producing a null entry
        // or using up a place. The nuke still appears exactly once under each seed.
        EXPECT_EQ(std::count(pick->begin(), pick->end(), database.weaponBonusDataBase.GetAssetFromType(WeaponType::Nuke)), 1);
    }
}

class BonusEffectTest : public RewardTest {
protected:
    // The base setup runs first because it resets the profile that the bonus component will work
    // on. The component is then wired by hand: gameState leads to the profile and the run, the
    // other two to what cards change on the player.
    void SetUp() override {
        RewardTest::SetUp();
        engine::SceneObject& host = engine::SceneObject::Create("Player");
        stats = &host.AddComponent<PlayerStats>();
        allies = &host.AddComponent<PlayerAllies>();
        bonus = &host.AddComponent<PlayerBonus>();
        bonus->gameState = &state;
        bonus->stats = stats;
        bonus->playerAllies = allies;
    }
    // Plain pointers to components added to the host object; the fixture never deletes them.
    PlayerStats* stats = nullptr;
    PlayerAllies* allies = nullptr;
    PlayerBonus* bonus = nullptr;
};

// Applies cards through AddBonus and checks the three places they can reach: the player's stats
// and ally flags, the profile's money, and the run's list of bonuses.
TEST_F(BonusEffectTest, CardsChangeTheStatsAndFlagsAndOnlyLastingOnesAreRecorded) {
    bonus->AddBonus(*Skill(SkillBonusType::Reload));
    bonus->AddBonus(*Skill(SkillBonusType::Reload));
    EXPECT_FLOAT_EQ(stats->reloadSpeedMultiplier.value, 0.5f);
    bonus->AddBonus(*Skill(SkillBonusType::Damage));
    EXPECT_FLOAT_EQ(stats->damageMultiplier.value, 1.25f);
    bonus->AddBonus(*Skill(SkillBonusType::Ammo));
    EXPECT_FLOAT_EQ(stats->ammoCountMultiplier.value, 2.0f);
    bonus->AddBonus(*Skill(SkillBonusType::GiantAlly));
    EXPECT_TRUE(allies->OwnGiantAlly);
    EXPECT_FALSE(allies->OwnKnightAlly);
    const int money = profile().money;
    bonus->AddBonus(*Skill(SkillBonusType::Currency));
    EXPECT_EQ(profile().money, money + 200);
    bonus->AddBonus(*Weapon(WeaponType::Laser));
    EXPECT_TRUE(world().OwnWeapon(WeaponType::Laser));
    // The list keeps duplicates and order: both Reload cards are in it, since one entry alone
    // could not rebuild the 0.5 multiplier. Currency and the Laser are absent, the weapon being
    // held by the run in its own way.
    EXPECT_EQ(world().worldUnlockedBonus,
              (std::vector<SkillBonusType>{SkillBonusType::Reload, SkillBonusType::Reload, SkillBonusType::Damage,
                                           SkillBonusType::Ammo, SkillBonusType::GiantAlly}));
    // Every pick is saved, the weapon card too (taking a weapon alone does not save).
    auto reread = PlayerWorldSave::Create("PlayerWorldSave");
    ASSERT_TRUE(reread->Load());
    EXPECT_TRUE(reread->OwnWeapon(WeaponType::Laser));
    EXPECT_EQ(reread->worldUnlockedBonus, world().worldUnlockedBonus);
    // The silent re-application after a reset gives the same stats and pays nothing again.
    bonus->RefreshBonusStats();
    EXPECT_FLOAT_EQ(stats->reloadSpeedMultiplier.value, 0.5f);
    EXPECT_FLOAT_EQ(stats->damageMultiplier.value, 1.25f);
    EXPECT_TRUE(allies->OwnGiantAlly);
    // The Currency card never entered the recorded list, so the refresh has nothing to pay out.
    EXPECT_EQ(profile().money, money + 200);
}

// Two cards of -75 percent add up to more than the whole: 1 goes to 0.25 and would then reach
// -0.5, so the multiplier is held at 0.
TEST_F(BonusEffectTest, ReloadNeverGoesBelowZeroAndMoneyFeedbackOnlyWithEffects) {
    SkillBonus strong(SkillBonusType::Reload);
    strong.reloadSpeedPercentage = -75.0f;
    strong.BonusEffect(*bonus, false);
    strong.BonusEffect(*bonus, false);
    EXPECT_FLOAT_EQ(stats->reloadSpeedMultiplier.value, 0.0f);
    // Set to a known value so that any write made by the card would show. Passing false must leave
    // it alone.
    profile().updateCurrencyDelay = 0.0f;
    SkillBonus coins(SkillBonusType::Currency);
    coins.BonusEffect(*bonus, false);
    EXPECT_FLOAT_EQ(profile().updateCurrencyDelay, 0.0f);
}

}  // namespace

namespace {

class BonusChoiceTest : public BonusEffectTest {
protected:
    // The generator is connected after the base setup because the bonus pointer is null until
    // then. Counting the end events lets tests tell an event that never came from one raised
    // twice.
    void SetUp() override {
        BonusEffectTest::SetUp();
        generator.gameState = &state;
        generator.player = bonus;
        generator.OnSelectionEnd.Subscribe([this] { ++ends; });
    }
    // Advances far enough for a picked card to finish landing, which is when a completed choice
    // raises its end event.
    void Land() { generator.Tick(2.0f); }
    BonusGenerator generator;
    int ends = 0;
};

// Slots finish rolling at about 1.0, 1.15 and 1.3 seconds. The first tick stops at 1.0, where only
// slot 0 is open, and the second reaches 1.31, just past the last one.
TEST_F(BonusChoiceTest, CardsArriveInTurnAndOnlyTheFirstPickIsFree) {
    generator.SetBonusForEachSlot(BonusGenerator::kDelayBetweenCards);
    ASSERT_TRUE(generator.choiceReport);
    EXPECT_EQ(generator.choiceReport->proposedBonuses.size(), 3u);
    generator.Tick(1.0f);  // the first roll has ended, the others run 0.15 s and 0.3 s later
    EXPECT_TRUE(generator.bonusSlots[0].buttonEnabled);
    EXPECT_FALSE(generator.bonusSlots[1].buttonEnabled);
    EXPECT_FALSE(generator.OnClickBonus(2)) << "still rolling";
    generator.Tick(0.31f);
    EXPECT_TRUE(generator.bonusSlots[2].buttonEnabled);
    ASSERT_TRUE(generator.OnClickBonus(1));
    EXPECT_EQ(generator.SelectionCount(), 1);
    // Every other card now costs a video; the one taken is not sold again.
    EXPECT_TRUE(generator.bonusSlots[0].rvPurchasePanel);
    EXPECT_TRUE(generator.bonusSlots[2].rvPurchasePanel);
    EXPECT_FALSE(generator.bonusSlots[1].rvPurchasePanel);
    EXPECT_FALSE(generator.OnClickBonus(0)) << "no second free pick";
    EXPECT_FALSE(generator.OnClickRvPurchase(1));
    EXPECT_TRUE(generator.CanContinue());
    // The player may leave with a single pick; continuing raises the end event without waiting for
    // the maximum.
    generator.Continue();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(generator.choiceReport->chosenBonus.size(), 1u);
}

TEST_F(BonusChoiceTest, PicksStopAtThreeAndTheChoiceEndsWhenTheLastCardLands) {
    generator.maxSelectionCount = 3;
    // With no delay between cards all three rolls end together, so one tick opens every slot.
    generator.SetBonusForEachSlot(0.0f);
    generator.Tick(1.0f);
    ASSERT_TRUE(generator.OnClickBonus(0));
    // A bought pick: what a completed video does, then the same click.
    auto buy = [&](int i) {
        EXPECT_TRUE(generator.bonusSlots[static_cast<std::size_t>(i)].rvPurchasePanel);
        generator.bonusSlots[static_cast<std::size_t>(i)].rvPurchasePanel = false;
        generator.bonusSlots[static_cast<std::size_t>(i)].buttonEnabled = true;
        return generator.OnClickBonus(i);
    };
    EXPECT_TRUE(buy(1));
    EXPECT_TRUE(buy(2));
    EXPECT_EQ(generator.SelectionCount(), 3);
    // Once the limit is reached no slot may go on offering a video.
    for (const BonusSlot& slot : generator.bonusSlots) EXPECT_FALSE(slot.rvPurchasePanel);
    EXPECT_EQ(ends, 0) << "not before the card has landed";
    Land();
    EXPECT_EQ(ends, 1);
    // A click after the end is refused, and more time passing must not raise the event again.
    EXPECT_FALSE(generator.OnClickBonus(0));
    Land();
    EXPECT_EQ(ends, 1) << "once";
}

TEST_F(BonusChoiceTest, LowHealthPutsTheHealCardThirdAndEarlyLevelsOfferWeaponsFirst) {
    profile().LastLevel = 0;
    // Evaluated from left to right, this is 49 percent of the total. Dividing 49 by 100 first
    // would give 0 in integer arithmetic.
    world().health.health = world().health.totalHealth * 49 / 100;
    generator.SetBonusForEachSlot(0.0f);
    EXPECT_EQ(generator.bonusSlots[2].currentBonus, Skill(SkillBonusType::Heal));
    EXPECT_TRUE(generator.bonusSlots[0].currentBonus->IsWeapon());
    // Half of the total no longer counts as low health, so the limit lies above 49 percent and
    // does not include 50.
    world().health.health = world().health.totalHealth / 2;
    generator.SetBonusForEachSlot(0.0f);
    EXPECT_NE(generator.bonusSlots[2].currentBonus, Skill(SkillBonusType::Heal));
    // Three and not six: a second round does not append to the cards proposed by the first.
    EXPECT_EQ(generator.choiceReport->proposedBonuses.size(), 3u);
}

TEST_F(BonusChoiceTest, ReportNamesCardsByTheirType) {
    BonusChoiceReport report;
    EXPECT_EQ(report.ProposedListToString(), "{}");
    report.proposedBonuses = {Weapon(WeaponType::Gatling), Skill(SkillBonusType::Ammo), Skill(SkillBonusType::KnightAlly)};
    EXPECT_EQ(report.ProposedListToString(), "{Gatling, Ammo, KnightAlly}");
    WeaponType weapon = WeaponType::Laser;
    // With no weapon among the chosen cards the answer is false, and the argument is still
    // overwritten, here from Laser to Cannon. Callers must look at the return value before using
    // the type.
    EXPECT_FALSE(report.IsWeaponChoice(weapon));
    EXPECT_EQ(weapon, WeaponType::Cannon);
    report.chosenBonus = {Skill(SkillBonusType::Ammo), Weapon(WeaponType::Nuke)};
    // The weapon is found although another card was chosen before it.
    EXPECT_TRUE(report.IsWeaponChoice(weapon));
    EXPECT_EQ(weapon, WeaponType::Nuke);
}

}  // namespace
