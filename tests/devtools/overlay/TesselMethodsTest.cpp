/*
 * Calls the developer menu's commands and checks their effect on the player save, the world run,
 * the treasury keys and the scene reload. Every command works on the game state handed to the
 * component, and the ones that change progression save it, so the tests read it back from disk
 * through a second state. The reload hook, the treasury store and its cache are static, so the
 * fixture replaces them and puts them back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "devtools/overlay/TesselMethods.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataFolder.h"
#include "engine/data/KeyValueStore.h"
#include "flow/state/GameState.h"
#include "meta/treasury/TreasuryManager.h"
#include "support/EngineFixture.h"

namespace {

using CorvaneTools::Tessel::TesselMethods;
using CorvaneTools::Treasury::TreasuryManager;
using engine::SceneObject;

// The name holds the process id, so test runs side by side keep separate saves.
const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("holdline-tessel-methods-" + std::to_string(::getpid()));
    return folder;
}

class TesselMethodsTest : public testsupport::EngineTest {
protected:
    // The folder and its override come before the store and the game state, so that both work on
    // files inside it. They are optionals because they can be built only at that point.
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(DataFolder());
        engine::DataFolder::SetOverride(DataFolder());
        store.emplace(DataFolder() / "keys.json");
        TreasuryManager::UseStoreForTests(&*store);
        // Without this, a key count cached by an earlier test could be returned instead of the one
        // in the new store.
        TreasuryManager::ResetCacheForTests();
        state.emplace();
        state->LoadAll();
        state->worldSave->Load();
        methods = &SceneObject::Create("DevTools").AddComponent<TesselMethods>();
        methods->gameState = &*state;
        // Counts reloads instead of loading a scene. The lambda holds the fixture, so it must be
        // removed before the fixture is destroyed.
        TesselMethods::reload = [this] { ++reloads; };
    }
    // The static hook and store pointer are cleared first, since they refer to members of this
    // fixture.
    void TearDown() override {
        TesselMethods::reload = nullptr;
        TreasuryManager::UseStoreForTests(nullptr);
        TreasuryManager::ResetCacheForTests();
        EngineTest::TearDown();
        std::filesystem::remove_all(DataFolder());
    }

    // What a fresh process would read back.
    PlayerSave Reloaded() {
        GameState fresh;
        fresh.playerSave->Load();
        return *fresh.playerSave;
    }

    engine::ScopedLogCapture log;
    std::optional<engine::KeyValueStore> store;
    std::optional<GameState> state;
    TesselMethods* methods = nullptr;
    int reloads = 0;
};

TEST_F(TesselMethodsTest, LevelAndWorldJumpsSaveTheProgressionAndReload) {
    struct Case {
        const char* name;
        bool setWorld;
        int value;
        int world, level;
    };
    // Levels and worlds are given from 1 and stored from 0: level 6 becomes 5 and world 3 becomes
    // 2. Both 0 and 1 give the first one. A level jump stays in the last world, 4, and a world
    // jump starts at level 0.
    const Case cases[] = {
        {"SetLevel(0)", false, 0, 4, 0},
        {"SetLevel(1)", false, 1, 4, 0},
        {"SetLevel(6)", false, 6, 4, 5},
        {"SetWorld(3)", true, 3, 2, 0},
        {"SetWorld(0)", true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // None of these starting values is 0, so a field the command failed to write would stand
        // out. With a loop count of 2, the cumulated world must still equal the plain world.
        state->playerSave->LastWorld = 4;
        state->playerSave->WorldLoop = 2;
        state->playerSave->LevelToLoad = 7;
        const int before = reloads;
        if (c.setWorld)
            methods->SetWorld(c.value);
        else
            methods->SetLevel(c.value);
        const PlayerSave saved = Reloaded();
        EXPECT_EQ(saved.WorldToLoad, c.world) << c.name;
        EXPECT_EQ(saved.LevelToLoad, c.level) << c.name;
        EXPECT_EQ(saved.LastCumulatedWorld, c.world) << c.name << ": the loop count is not added";
        EXPECT_EQ(reloads, before + 1) << c.name;
    }
}

TEST_F(TesselMethodsTest, UnlockingAWeaponKeepsThreeOfTheRunAndReloadsPastTheFirstLevel) {
    PlayerWorldSave& run = *state->worldSave;
    // Of these four the first three are kept and the cannon is added, so the bow drops out.
    for (WeaponType type : {WeaponType::Gatling, WeaponType::Nuke, WeaponType::Laser, WeaponType::Bow}) run.UnlockWeapon(type);
    state->playerSave->LastWorld = 0;
    methods->UnlockWeapon(WeaponType::Cannon);
    EXPECT_EQ(run.GetUnlockWeaponList(),
              (std::vector<WeaponType>{WeaponType::Gatling, WeaponType::Nuke, WeaponType::Laser, WeaponType::Cannon}));
    EXPECT_EQ(Reloaded().LevelToLoad, 1);
    EXPECT_EQ(reloads, 1);

    // The cannon among the three kept is not added twice.
    run.ClearWeapons();
    // Here the cannon is already among the first three. The bow is still dropped and nothing is
    // added, which leaves three.
    for (WeaponType type : {WeaponType::Cannon, WeaponType::Nuke, WeaponType::Laser, WeaponType::Bow}) run.UnlockWeapon(type);
    state->playerSave->LastWorld = 4;
    methods->UnlockWeapon(WeaponType::Cannon);
    EXPECT_EQ(run.GetUnlockWeaponList().size(), 3u);
    const PlayerSave saved = Reloaded();
    EXPECT_EQ(saved.WorldToLoad, 4);
    // The level depends on the world: the last world 0 led to level 1 above, and the last world 4
    // leads to level 4.
    EXPECT_EQ(saved.LevelToLoad, 4);
}

TEST_F(TesselMethodsTest, ProfileUnlocksAndMoneyReachTheSaveFile) {
    const int money = state->playerSave->Money();
    methods->GiveMoney();
    EXPECT_EQ(state->playerSave->Money(), money + TesselMethods::kGivenMoney);

    methods->UnlockAllWeaponUpgrade();
    PlayerSave saved = Reloaded();
    for (int i = 0; i < kWeaponTypeCount; ++i) {
        const WeaponType type = static_cast<WeaponType>(i);
        EXPECT_TRUE(saved.OwnWeapon(type)) << i;
        // Stops the test if the item is missing, because the next line reads through the pointer.
        ASSERT_NE(saved.GetWeaponItemByType(type), nullptr) << i;
        EXPECT_EQ(saved.GetWeaponItemByType(type)->level, 9) << i;
    }
    // Unlocking at level 0 afterwards never lowers a level.
    methods->UnlockAllWeapons();
    EXPECT_EQ(Reloaded().GetWeaponItemByType(WeaponType::Cannon)->level, 9);
    // Three commands have run but there are two reloads: giving money does not need one.
    EXPECT_EQ(reloads, 2);
}

TEST_F(TesselMethodsTest, SkillUnlocksGoToTheWorldRun) {
    // The bonus belongs to the world run, not to the player save, so it is looked up there.
    methods->UnlockSkill(SkillBonusType::GiantAlly);
    EXPECT_NE(std::find(state->worldSave->worldUnlockedBonus.begin(), state->worldSave->worldUnlockedBonus.end(),
                        SkillBonusType::GiantAlly),
              state->worldSave->worldUnlockedBonus.end());
    methods->ClearAllSkillBonus();
    EXPECT_TRUE(state->worldSave->worldUnlockedBonus.empty());
    EXPECT_EQ(reloads, 2);
}

TEST_F(TesselMethodsTest, TreasuryKeysAreFilledUpToThree) {
    // Keys are filled up, not added: holding 1 gives 3 and not 4, and a full set stays at 3.
    for (const auto& [held, after] : std::vector<std::pair<int, int>>{{3, 3}, {1, 3}, {0, 3}}) {
        TreasuryManager::SetNbKeys(held);
        methods->GiveFullTreasuryKeys();
        EXPECT_EQ(TreasuryManager::NbKeys(), after) << held;
    }
}

TEST_F(TesselMethodsTest, CommandsWithoutTheirTargetSayOneLine) {
    methods->KillAllEnemies();
    EXPECT_TRUE(log.Contains("No enemy spawner in scene"));
    methods->FOV(40.0f);
    EXPECT_TRUE(log.Contains("FOV: no current camera"));
    // Without a game state the command logs one line and stops before the reload, so the counter
    // stays at 0.
    methods->gameState = nullptr;
    methods->SetLevel(3);
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(log.Contains("TesselMethods: no game state"));
}

}  // namespace
