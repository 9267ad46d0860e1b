// Health, the protected zone's stages, death once, stat multipliers and the finger inputs.
#include <gtest/gtest.h>

#include <memory>

#include "battle/player/FPSAimController.h"
#include "battle/player/GamePlayerHandler.h"
#include "battle/player/PlayerBonus.h"
#include "battle/player/PlayerProtectedZone.h"
#include "battle/weapons/Weapon.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataFolder.h"
#include "engine/data/TempFolder.h"
#include "engine/time/FrameLoop.h"
#include "flow/state/GameState.h"
#include "foundation/touch/FingerTouch.h"
#include "support/EngineFixture.h"

namespace {

using engine::SceneObject;

// Builds one player with its death component and a protected zone as a child object. The fixture
// owns the game state; the components are held as plain pointers into the scene, and each test
// drives them by direct calls.
class PlayerStateTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        state = std::make_unique<GameState>();
        SceneObject& root = SceneObject::Create("Player");
        // Kept inactive until the references below are set, so no component wakes up with its game
        // state, death or player still unset. The zone is a child of this object and so waits with
        // it.
        root.SetActive(false);
        death = &root.AddComponent<PlayerDeath>();
        player = &root.AddComponent<GamePlayerHandler>();
        player->gameState = state.get();
        player->death = *death;
        zone = &SceneObject::Create("Zone", root).AddComponent<PlayerProtectedZone>();
        zone->player = *player;
        zone->wallUnitHealthTreshold = 100;
        root.SetActive(true);
    }
    // Goes through the state on each call, so tests change and read the same health that the zone
    // damages.
    PlayerHealth& Health() { return state->worldSave->health; }
    std::unique_ptr<GameState> state;
    GamePlayerHandler* player = nullptr;
    PlayerDeath* death = nullptr;
    PlayerProtectedZone* zone = nullptr;
};

TEST_F(PlayerStateTest, ZoneDamageInIntegersAndWallStages) {
    std::vector<int> stages;
    zone->OnWallStage.Subscribe([&](int s) { stages.push_back(s); });
    struct Step {
        int damage;
        int health, buffer, wall;
    };
    // The rows run in order on one zone, so each builds on the one before. From 2500 health, 60
    // damage leaves 2440 and puts 60 in the wall buffer. The next 60 makes 120, which passes the
    // threshold of 100, so the buffer goes back to 0 and the wall moves to stage 1.
    const Step steps[] = {
        {60, 2440, 60, 0},
        {60, 2380, 0, 1},    // 120 > 100: one stage, the excess dropped
        {100, 2280, 100, 1}, // equal is not enough
        {1, 2279, 0, 2},
        {450, 1829, 0, 3},   // one stage per call however large
    };
    for (const Step& s : steps) {
        zone->DamageOnEnter(s.damage);
        EXPECT_EQ(Health().health, s.health);
        EXPECT_EQ(zone->wallUnitBuffer, s.buffer);
        EXPECT_EQ(zone->currentWallIndex, s.wall);
    }
    // Five hits give three notices: the event carries the new stage and stays silent for hits that
    // only fill the buffer.
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 3}));
}

TEST_F(PlayerStateTest, DeathOnceAndOnlyAfterPlayStarts) {
    int deaths = 0;
    death->OnDeath.Subscribe([&] { ++deaths; });
    int critical = 0;
    Health().OnCriticalHealth.Subscribe([&] { ++critical; });
    // Exactly the full health, so it lands on 0 without going below; the critical event comes even
    // though play has not started.
    zone->DamageOnEnter(2500);
    EXPECT_EQ(Health().health, 0);
    EXPECT_EQ(critical, 1);
    EXPECT_FALSE(death->IsDead) << "before play nobody dies";
    // From here on a hit at 0 health can kill. Reaching 0 earlier did not count as a death, so it
    // takes the next hit to raise one.
    player->StartPlaying(nullptr);
    zone->DamageOnEnter(5);
    // The second hit on a dead player: it raises the critical event again, 1 + 2 = 3 in all, but
    // must not raise a second death.
    zone->DamageOnEnter(5);
    EXPECT_EQ(Health().health, 0) << "never below 0";
    EXPECT_EQ(critical, 3) << "raised on every hit at 0";
    EXPECT_TRUE(death->IsDead);
    EXPECT_EQ(deaths, 1);
    // A retry refills it.
    Health().SetDefaultHealth();
    EXPECT_EQ(Health().health, PlayerHealth::totalHealth);
}

TEST_F(PlayerStateTest, HealAndMultipliers) {
    Health().health = 100;
    // The argument is in percent, not a fraction: 1.0 means 1% of 2500, which is 25 points.
    Health().HealByPercentage(1.0f);
    EXPECT_EQ(Health().health, 125);
    // 0.01% of 2500 is only 0.25 of a point, yet the heal still gives a whole one.
    Health().HealByPercentage(0.01f);
    EXPECT_EQ(Health().health, 126);
    // Healing stops at the total health, however large the amount.
    Health().Heal(99999);
    EXPECT_EQ(Health().health, 2500);
    EXPECT_FLOAT_EQ(Health().GetHealthPercentage(), 100.0f);

    PlayerStats& stats = SceneObject::Create("Stats").AddComponent<PlayerStats>();
    stats.damageMultiplier.AddPercentage(25.0f);
    // Percentages add up on the base value and do not compound: 1 + 0.25 + 0.25 = 1.5, where
    // multiplying would give 1.5625.
    stats.damageMultiplier.AddPercentage(25.0f);
    EXPECT_FLOAT_EQ(stats.damageMultiplier.value, 1.5f);
    EXPECT_FLOAT_EQ(stats.damageMultiplier.GetPercentage(), 50.0f);
    stats.reloadSpeedMultiplier.AddPercentage(-25.0f);
    stats.reloadSpeedMultiplier.AddPercentage(-25.0f);
    EXPECT_FLOAT_EQ(stats.reloadSpeedMultiplier.value, 0.5f);
    stats.CooldownReductionPercentage = 100.0f;
    stats.GlobalDamageMultiplier = 2;
    stats.ResetStats();
    EXPECT_EQ(stats.damageMultiplier.value, 1.0f);
    EXPECT_EQ(stats.GlobalDamageMultiplier, 1);
    // The reset puts back the multipliers but leaves the cooldown reduction as it was set, so a
    // caller that wants it cleared must do so itself.
    EXPECT_EQ(stats.CooldownReductionPercentage, 100.0f);

    // Skill bonuses of the run are applied from a reset, duplicates counted.
    PlayerAllies& allies = SceneObject::Create("Allies").AddComponent<PlayerAllies>();
    PlayerBonus& bonus = SceneObject::Create("Bonus").AddComponent<PlayerBonus>();
    bonus.gameState = state.get();
    bonus.stats = stats;
    bonus.playerAllies = allies;
    state->worldSave->worldUnlockedBonus = {SkillBonusType::Damage, SkillBonusType::Damage, SkillBonusType::Ammo,
                                            SkillBonusType::ArcherAlly};
    bonus.RefreshBonusStats();
    // The second refresh must change nothing. Two Damage entries at 25% each give 1.5; without the
    // reset first, a repeat would push the multiplier on to 2.0.
    bonus.RefreshBonusStats();
    EXPECT_FLOAT_EQ(stats.damageMultiplier.value, 1.5f);
    EXPECT_FLOAT_EQ(stats.ammoCountMultiplier.value, 2.0f);
    EXPECT_TRUE(allies.OwnArcherAlly);
    EXPECT_FALSE(allies.OwnKnightAlly);
}

// A session that goes on with a world run: the allies and stats its bonuses bought come back,
// though the bonus component's first frame came before the run's record was read.
TEST_F(PlayerStateTest, TheWorldRunsBonusesApplyOnceItsRecordIsRead) {
    test::TempFolder data;
    engine::DataFolder::SetOverride(data.path);
    {
        // Lives only in this block, so the session below can learn of the bonuses only from the
        // saved record and not from shared memory.
        GameState earlier;
        earlier.worldSave->worldUnlockedBonus = {SkillBonusType::KnightAlly, SkillBonusType::Damage};
        ASSERT_TRUE(earlier.worldSave->Save());
    }
    GameState session;
    player->gameState = &session;
    SceneObject& host = SceneObject::Create("Bonus");
    PlayerStats& stats = host.AddComponent<PlayerStats>();
    PlayerAllies& allies = host.AddComponent<PlayerAllies>();
    PlayerBonus& bonus = host.AddComponent<PlayerBonus>();
    bonus.gameState = &session;
    bonus.stats = stats;
    bonus.playerAllies = allies;
    // The link by which the player reaches the bonus component once the record has been read.
    player->playerBonus = bonus;
    engine::FrameLoop::RunFrame();  // the bonus component's first frame: nothing read yet
    EXPECT_FALSE(allies.OwnKnightAlly);
    // The only call between the two ally checks, so reading the record and applying its bonuses
    // both have to happen inside it.
    player->Initialise();
    EXPECT_TRUE(allies.OwnKnightAlly);
    EXPECT_GT(stats.damageMultiplier.value, 1.0f);
    player->gameState = state.get();
    engine::DataFolder::SetOverride({});
}

// [SECTION] Inputs

class InputTest : public testsupport::EngineTest {
protected:
    using Finger = CorvaneTools::TouchInput::FingerTouch;
    std::shared_ptr<Finger> MakeFinger(bool overUi) {
        auto f = std::make_shared<Finger>();
        f->IsOverUI = overUi;
        return f;
    }
    // Both handlers count into fields of the fixture, so the totals run on across weapons until a
    // test sets them back to zero.
    Weapon& MakeWeapon(bool continuous) {
        SceneObject& host = SceneObject::Create("Weapon");
        Weapon& w = host.AddComponent<Weapon>();
        w.magazineSize = 10;
        w.useContinuousShootingMode = continuous;
        w.Init(nullptr);
        w.OnProjectileFire.Subscribe([this] { ++shots; });
        w.OnPrewarmFire.Subscribe([this] { ++prewarms; });
        return w;
    }
    PlayerShootInput& MakeInput(Weapon& w) {
        SceneObject& host = SceneObject::Create("Input");
        // The host stays inactive, as the test calls the down, held and up handlers itself.
        host.SetActive(false);
        PlayerShootInput& input = host.AddComponent<PlayerShootInput>();
        input.weapon = w;
        return input;
    }
    int shots = 0, prewarms = 0;
};

TEST_F(InputTest, TouchesFireTheWeaponByItsRule) {
    struct Case {
        const char* name;
        bool continuous;
        bool downOverUi, heldOverUi;
        int expectedShots, expectedPrewarms;
    };
    // Continuous weapons fire on each of the three held frames. Single ones prewarm on those
    // frames and fire once on release. What decides is whether the finger is over the interface
    // while held, not where it went down, so the third and sixth rows match the first and fourth.
    const Case cases[] = {
        {"continuous, off the interface", true, false, false, 3, 0},
        {"continuous, all over the interface", true, true, true, 0, 0},
        {"continuous, down over it, held off it", true, true, false, 3, 0},
        {"single, off the interface", false, false, false, 1, 3},
        {"single, all over the interface", false, true, true, 0, 0},
        {"single, down over it, held off it", false, true, false, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shots = prewarms = 0;
        Weapon& w = MakeWeapon(c.continuous);
        PlayerShootInput& input = MakeInput(w);
        auto finger = MakeFinger(c.downOverUi);
        input.OnDown(finger);
        // The input was handed this same finger object, so the change is what the held calls see.
        finger->IsOverUI = c.heldOverUi;
        for (int i = 0; i < 3; ++i) {
            input.OnHeld(finger);
            w.Tick(1.0f, 1.0f);  // each frame long enough for a shot
        }
        finger->IsOverUI = true;  // the release counts wherever it happens
        input.OnUp(finger);
        // One more tick after the release: a continuous weapon must stay at three shots, and both
        // kinds must be back at rest.
        w.Tick(1.0f, 1.0f);
        EXPECT_EQ(shots, c.expectedShots);
        EXPECT_EQ(prewarms, c.expectedPrewarms);
        EXPECT_EQ(w.CurrentMode(), Weapon::Mode::Rest);
    }
}

TEST_F(InputTest, AimTurnsWithinLimitsAndIgnoresLongFrames) {
    SceneObject& pivot = SceneObject::Create("Pivot");
    FPSAimController& aim = pivot.AddComponent<FPSAimController>();
    // At 60, an input of 1 over a frame of 1/60 s turns exactly one degree, which keeps the
    // numbers below easy to follow.
    aim.xSensitivity = aim.ySensitivity = 60.0f;
    aim.RotateBy(1.0f, 0.0f, 0.2f);
    EXPECT_EQ(aim.yaw, 0.0f) << "a frame over 0.1 s turns nothing";
    aim.RotateBy(1.0f, 0.0f, 1.0f / 120.0f);
    EXPECT_FLOAT_EQ(aim.yaw, 1.0f) << "a 1/120 s frame counts as 1/60";
    aim.RotateBy(0.0f, 1.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(aim.pitch, -1.0f) << "the finger up lowers the pitch";
    // Each call asks for 50 * 60 / 30 = 100 degrees, so the first one already passes the limit and
    // the others check that the angles stay there.
    for (int i = 0; i < 1000; ++i) aim.RotateBy(50.0f, -50.0f, 1.0f / 30.0f);
    EXPECT_EQ(aim.yaw, 90.0f);
    EXPECT_EQ(aim.pitch, 90.0f);
    aim.CenterAimer();
    EXPECT_EQ(aim.yaw, 0.0f);
    // The bot's aim: a point ahead, to the right and below.
    aim.AimAt(glm::vec3(10.0f, -10.0f, 10.0f));
    // Equal distances to the right and ahead make 45 degrees.
    EXPECT_NEAR(aim.yaw, 45.0f, 1e-3f);
    // A positive pitch looks down, in line with the finger moving up lowering it.
    EXPECT_GT(aim.pitch, 0.0f);
    const glm::vec3 forward = pivot.Forward();
    // Compares the object's real direction with the target, so a wrong sign or rotation order
    // shows up even when the stored angles look right.
    EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(10.0f, -10.0f, 10.0f))), 1.0f, 1e-4f);
}

TEST_F(InputTest, TheSmoothedDragFollowsAndFades) {
    float velocity = 0.0f, value = 0.0f;
    // The velocity is passed by reference and carries over from call to call. Sixty steps make one
    // second, ten times the smoothing time of 0.1, so the value has practically arrived.
    for (int i = 0; i < 60; ++i) value = SmoothDamp(value, 1.0f, velocity, 0.1f, 1.0f / 60.0f);
    EXPECT_NEAR(value, 1.0f, 1e-3f);
    // Goes on with the value and velocity the first loop left, as a released drag would.
    for (int i = 0; i < 60; ++i) value = SmoothDamp(value, 0.0f, velocity, 0.1f, 1.0f / 60.0f);
    EXPECT_NEAR(value, 0.0f, 1e-3f);
}

}  // namespace
