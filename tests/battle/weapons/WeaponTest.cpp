// The weapon's modes on explicit clocks, its stats, skins and the rack's switches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/events/AirStrike.h"
#include "battle/events/SceneEventHandler.h"
#include "battle/player/PlayerStats.h"
#include "battle/projectile/ProjectileSpawner.h"
#include "battle/weapons/PlayerWeapon.h"
#include "battle/weapons/Weapon.h"
#include "battle/weapons/WeaponSkinObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "flow/saves/PlayerSave.h"
#include "meta/databases/GameDataBase.h"
#include "meta/databases/WeaponAsset.h"
#include "services/analytics/LevelAnalytics.h"
#include "support/EngineFixture.h"

namespace {

using engine::SceneObject;
using Mode = Weapon::Mode;

// The frame counts in these tests follow from this step: 0.5 s is 30 frames, 1 s is 60. Changing
// it shifts the expected shots and reload ends.
constexpr float kFrame = 1.0f / 60.0f;

// Keeps the launch data in a list instead of making a projectile. The rotation is dropped and the
// returned entity is a default one, so a test can't look the projectile up in a world.
class RecordingSpawner : public ProjectileSpawner {
public:
    struct Shot {
        glm::vec3 position, direction;
        float velocity;
    };
    std::vector<Shot> shots;
    engine::Entity SpawnProjectile(glm::vec3 position, glm::quat, glm::vec3 direction, float velocity) override {
        shots.push_back({position, direction, velocity});
        return engine::Entity{};
    }
};

// Notes the skin of a launch and drops no bomb; the size of the list is the number of launches.
class RecordingStrike : public AirStrike {
public:
    std::vector<WeaponSkin> skins;
    void LaunchBomb(ProjectileSpawner*, int, WeaponSkin skin) override { skins.push_back(skin); }
};

// Counts every event of a weapon.
struct Journal {
    // The counters are not reset between weapons. A test that makes several weapons adds all their
    // events together here, so such a test has to compare differences or leave the journal alone.
    int fired = 0, cancel = 0, cooldownStart = 0, cooldownEnd = 0, fail = 0, burstStart = 0, burstEnd = 0,
        prewarm = 0, hide = 0, show = 0;
    std::vector<float> progress;
    // The handlers capture this journal by pointer, so it must stay at one address for as long as
    // the weapon can raise events. As a member of the fixture it does.
    void Watch(Weapon& w) {
        w.OnProjectileFire.Subscribe([this] { ++fired; });
        w.OnCancelFire.Subscribe([this] { ++cancel; });
        w.AtCooldownStart.Subscribe([this] { ++cooldownStart; });
        w.AtCooldownEnd.Subscribe([this] { ++cooldownEnd; });
        w.OnFailFiringBecauseCooldown.Subscribe([this] { ++fail; });
        w.AtContinuousShootingStart.Subscribe([this] { ++burstStart; });
        w.AtContinuousShootingEnd.Subscribe([this] { ++burstEnd; });
        w.OnPrewarmFire.Subscribe([this] { ++prewarm; });
        w.OnHide.Subscribe([this] { ++hide; });
        w.OnShow.Subscribe([this] { ++show; });
        w.OnReloadProgress.Subscribe([this](float p) { progress.push_back(p); });
    }
};

class WeaponTest : public testsupport::EngineTest {
protected:
    // Builds a weapon on a host object of its own, with its own recording spawner. The member
    // spawner then points to the newest weapon's spawner, so shots of an earlier weapon can no
    // longer be counted through it.
    template <class W = Weapon>
    W& Make(int magazine, float delay, float reload, bool continuous) {
        SceneObject& host = SceneObject::Create("Weapon");
        spawner = &host.AddComponent<RecordingSpawner>();
        W& w = host.AddComponent<W>();
        w.projectileSpawner = spawner;
        w.magazineSize = magazine;
        w.minDelayBetweenShots = delay;
        w.reloadCooldown = reload;
        w.useContinuousShootingMode = continuous;
        // The fields are set before Init, so it can start from this magazine and these times. The
        // journal subscribes after it, and events raised inside Init are therefore not counted.
        w.Init(nullptr);
        journal.Watch(w);
        return w;
    }
    // Frames of the weapon; the held trigger (continuous weapons) fires before every update.
    int Run(Weapon& w, int frames, bool held = false, float scale = 1.0f) {
        // Returns the difference in the shot list, so shots of earlier calls are left out. The
        // weapon passed in must be the last one made, since the list belongs to the current
        // spawner.
        const std::size_t before = spawner->shots.size();
        for (int i = 0; i < frames; ++i) {
            // One order per frame, ahead of the update. During a reload this adds one refused
            // order for each held frame, which the fail counts below rely on.
            if (held) w.Fire();
            // The first argument is game time and follows the scale, the second is real time and
            // does not. The slow-motion test depends on the two being passed separately.
            w.Tick(kFrame * scale, kFrame);
        }
        return static_cast<int>(spawner->shots.size() - before);
    }
    RecordingSpawner* spawner = nullptr;
    Journal journal;
};

TEST_F(WeaponTest, ShotsModesAndReloadsOnAFakeClock) {
    struct Case {
        const char* name;
        bool continuous;
        int magazine;
        float delay, reload;
    };
    // A single-shot weapon released again before its delay keeps the order and fires when it ends.
    {
        // A delay of 0.5 s is 30 frames. After the first shot 5 + 23 = 28 frames pass without
        // another, and the next 6 carry the clock past frame 30, with room for rounding.
        Weapon& w = Make(5, 0.5f, 1.0f, false);
        w.Fire();
        EXPECT_EQ(Run(w, 1), 1);
        // A single-shot weapon falls back to rest by itself once its order is spent; no StopFire
        // is called here.
        EXPECT_EQ(w.CurrentMode(), Mode::Rest);
        EXPECT_EQ(Run(w, 5), 0);
        w.Fire();  // 0.1 s after the shot
        // The order changes the mode at once, before an update, even though the delay still holds
        // the shot back.
        EXPECT_EQ(w.CurrentMode(), Mode::Fire);
        EXPECT_EQ(Run(w, 23), 0);  // the delay has 0.5 - 24/60 s left
        EXPECT_EQ(Run(w, 6), 1);
        // Two shots from a magazine of 5 leave 3. The 6-frame window gives one shot because the
        // waiting order is used up by it.
        EXPECT_EQ(w.magazineCount(), 3);
        EXPECT_EQ(journal.fired, 2);
        EXPECT_EQ(journal.burstStart, 0) << "single shots start no burst";
    }
}

TEST_F(WeaponTest, AContinuousWeaponHeldThroughAnEmptyMagazineReloadsAndResumes) {
    // With no delay between shots a held trigger spends one round per frame, so three frames empty
    // the magazine of 3.
    Weapon& w = Make(3, 0.0f, 0.5f, true);
    EXPECT_EQ(Run(w, 3, true), 3);
    // Fire was called three times, yet the burst is announced once: repeated orders while firing
    // continue the same burst.
    EXPECT_EQ(journal.burstStart, 1);
    EXPECT_EQ(w.magazineCount(), 0);
    EXPECT_EQ(journal.fail, 0);
    // The first empty update reloads and refuses once; every held frame of the reload refuses again.
    EXPECT_EQ(Run(w, 1, true), 0);
    EXPECT_EQ(w.CurrentMode(), Mode::Reload);
    EXPECT_EQ(journal.fail, 2) << "the held order of that frame, then the update";
    EXPECT_EQ(journal.cooldownStart, 1);
    EXPECT_EQ(journal.cancel, 1) << "the reload of a firing weapon reports a cancel";
    EXPECT_EQ(Run(w, 28, true), 0);
    // No reload frame passes silently: 28 held frames add 28 refusals to the 2 already counted.
    EXPECT_EQ(journal.fail, 2 + 28);
    // 30 frames of 1/60 s reach the 0.5 s reload: full again and firing by itself.
    const int shots = Run(w, 2, true);
    EXPECT_EQ(journal.cooldownEnd, 1);
    // The reload ends within these two frames, and the refill and the first new shot may fall in
    // different updates, so the test asks for at least one shot and not for an exact number.
    EXPECT_GE(shots, 1);
    EXPECT_EQ(w.CurrentMode(), Mode::Fire);
    ASSERT_FALSE(journal.progress.empty());
    // The last progress reported for a reload is the full 1, so a bar driven by this event ends
    // filled.
    EXPECT_NEAR(journal.progress.back(), 1.0f, 1e-4f);
    // Letting go ends the burst.
    w.StopFire();
    // The count covers the whole test, with the reload in the middle.
    EXPECT_EQ(journal.burstEnd, 1);
    EXPECT_EQ(w.CurrentMode(), Mode::Rest);
}

TEST_F(WeaponTest, ReleasingDuringAReloadKeepsItsClockAndRests) {
    Weapon& w = Make(1, 0.0f, 0.5f, true);
    // The single round is spent in this frame, so the next update finds an empty magazine and
    // starts reloading.
    Run(w, 1, true);
    Run(w, 10, true);  // reload under way: 10 frames counted
    EXPECT_EQ(w.CurrentMode(), Mode::Reload);
    // About 10/60 s by now. StopFire changes the mode but must leave this clock alone, or tapping
    // the trigger would lengthen a reload.
    const float elapsed = w.CooldownTimer();
    w.StopFire();
    EXPECT_EQ(w.CurrentMode(), Mode::Rest);
    EXPECT_FLOAT_EQ(w.CooldownTimer(), elapsed);
    EXPECT_EQ(Run(w, 1), 0);
    EXPECT_EQ(w.CurrentMode(), Mode::Reload) << "an empty magazine goes back to reloading";
    // 10 frames before the release, 1 after it and these 18 make 29, one short of the 30 that 0.5
    // s takes.
    Run(w, 18);
    EXPECT_EQ(w.magazineCount(), 0);
    Run(w, 1);  // frame 30 of the reload
    EXPECT_EQ(w.magazineCount(), 1);
    EXPECT_EQ(w.CurrentMode(), Mode::Rest);
    // Returning from rest to the same reload resumes it without a second start event, so listeners
    // don't restart their effects.
    EXPECT_EQ(journal.cooldownStart, 1) << "the reload began once";
}

TEST_F(WeaponTest, SlowMotionStretchesShotsButNotReloads) {
    // A delay just under 0.1 s: 6 frames a shot at full speed, 24 at a quarter.
    Weapon& fast = Make(100, 0.099f, 0.5f, true);
    EXPECT_EQ(Run(fast, 96, true, 1.0f), 16);
    // At a quarter speed a frame adds 1/240 s, and 0.099 s needs 23.76 of them, so 24. Shots on
    // frames 1, 25, 49 and 73 make 4.
    Weapon& slow = Make(100, 0.099f, 0.5f, true);
    EXPECT_EQ(Run(slow, 96, true, 0.25f), 4);
    // The reload counts unscaled frames: 0.5 s whatever the scale.
    for (float scale : {1.0f, 0.25f}) {
        Weapon& w = Make(1, 0.0f, 0.5f, true);
        Run(w, 1, true, scale);
        int frames = 0;
        // The limit of 200 ends the loop if the magazine is never refilled. The loop notices the
        // refill because the trigger, though held, spends the new round in a later update.
        while (w.magazineCount() == 0 && frames < 200) {
            Run(w, 1, true, scale);
            ++frames;
        }
        // 0.5 s at 60 real frames a second is 30 frames for both scales.
        EXPECT_EQ(frames, 30) << "scale " << scale;
    }
}

TEST_F(WeaponTest, FireAfterARefillDuringAReloadEndsThatReload) {
    Weapon& w = Make(1, 0.0f, 1.0f, false);
    w.Fire();
    Run(w, 1);
    // 20 frames into a reload of 60, so the clock is running and well short of its end when the
    // stats change.
    Run(w, 20);
    ASSERT_EQ(w.CurrentMode(), Mode::Reload);
    ASSERT_GT(w.CooldownTimer(), 0.0f);
    WeaponAsset asset;
    // An entry holds damage, magazine size and reload time, in that order: here 10, 4 and 1 s.
    asset.upgrades = {{10, 4, 1.0f}};
    PlayerStats& stats = SceneObject::Create("Stats").AddComponent<PlayerStats>();
    // The refresh fills the magazine while the weapon is still in its reload, which leaves rounds
    // and a running clock together.
    w.RefreshWeaponStats(stats, asset, 0);
    EXPECT_EQ(w.magazineCount(), 4);
    const int ends = journal.cooldownEnd;
    // An order that finds rounds in the magazine closes the reload right here, without an update:
    // the clock goes to zero and the end event is raised, so listeners that saw the start also see
    // an end.
    w.Fire();
    EXPECT_EQ(w.CooldownTimer(), 0.0f);
    EXPECT_EQ(journal.cooldownEnd, ends + 1);
    EXPECT_EQ(Run(w, 1), 1);
    EXPECT_EQ(w.magazineCount(), 3);
    // The next reload starts from zero and announces itself.
    const int starts = journal.cooldownStart;
    // Spends the 3 rounds left, one per update as there is no delay. The extra update after the
    // loop finds the magazine empty and starts the reload.
    for (int i = 0; i < 3; ++i) {
        w.Fire();
        Run(w, 1);
    }
    Run(w, 1);
    EXPECT_EQ(journal.cooldownStart, starts + 1);
}

TEST_F(WeaponTest, StatsFormula) {
    struct Case {
        int damage;
        float damagePercent;  // added to the damage multiplier
        // Applied after the rounding: 10 with +25 % is 12.5, rounded to 12, then doubled to 24.
        // Multiplying first would give 25.
        int global;
        float ammoPercent;
        int flat;
        float reloadPercent, cooldownReduction;
        float expectedDamage;
        // The level's magazine of 6 plus the flat bonus once for each full 100 % of extra
        // ammunition: +200 % gives 6 + 2 x 5 = 16, while +50 % stays at 6.
        int expectedMagazine;
        float expectedReload;  // base reload 2 s
    };
    const Case cases[] = {
        {10, 25, 1, 0, 5, 0, 0, 12, 6, 2.0f},      // 12.5 -> 12: halves to even
        {14, 25, 1, 0, 5, 0, 0, 18, 6, 2.0f},      // 17.5 -> 18
        {10, 25, 2, 0, 5, 0, 0, 24, 6, 2.0f},      // rounded first, then doubled
        {10, 0, 1, 100, 5, 0, 0, 10, 11, 2.0f},    // +100 % ammunition: one flat bonus
        {10, 0, 1, 50, 5, 0, 0, 10, 6, 2.0f},      // +50 %: none
        {10, 0, 1, 200, 5, 0, 0, 10, 16, 2.0f},    // +200 %: two
        {10, 0, 1, 0, 5, -25, 50, 10, 6, 0.75f},   // 2 x 0.75 x 0.5
        {10, 0, 1, 0, 5, 0, 100, 10, 6, 0.0f},     // infinite ammunition
    };
    // A new weapon and new stats for each case, because percentages are added to the multipliers
    // and would pile up from case to case.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "damage " << c.damage << " +" << c.damagePercent << "% ammo +"
                                        << c.ammoPercent << "% cooldown -" << c.cooldownReduction << "%");
        Weapon& w = Make(1, 0.1f, 1.0f, false);
        PlayerStats& stats = SceneObject::Create("Stats").AddComponent<PlayerStats>();
        stats.damageMultiplier.AddPercentage(c.damagePercent);
        stats.GlobalDamageMultiplier = c.global;
        stats.ammoCountMultiplier.AddPercentage(c.ammoPercent);
        stats.reloadSpeedMultiplier.AddPercentage(c.reloadPercent);
        stats.CooldownReductionPercentage = c.cooldownReduction;
        WeaponAsset asset;
        asset.magasineFlatBonus = c.flat;
        // Level 0 holds values that differ from those of level 1, so reading the wrong entry shows
        // up in all three results.
        asset.upgrades = {{1, 1, 1.0f}, {c.damage, 6, 2.0f}};
        w.RefreshWeaponStats(stats, asset, 1);
        // The damage is written to the spawner and not kept in the weapon. The comparison can be
        // exact since the rounded damage is a whole number.
        EXPECT_EQ(spawner->Damage, c.expectedDamage);
        EXPECT_EQ(w.MagazineSize(), c.expectedMagazine);
        // The refresh also fills the magazine to its new size; the weapon was made with room for a
        // single round.
        EXPECT_EQ(w.magazineCount(), c.expectedMagazine);
        EXPECT_NEAR(w.ReloadCooldown(), c.expectedReload, 1e-5f);
        EXPECT_EQ(w.CurrentWeaponLevel, 1);
    }
}

TEST_F(WeaponTest, NoReloadTimeReportsFullProgressAndReloadsInOneUpdate) {
    Weapon& w = Make(1, 0.0f, 0.0f, true);
    Run(w, 1, true);
    // The first frame spends the round; this one finds the magazine empty, and with no time to
    // wait the refill comes in the same update.
    Run(w, 1, true);
    ASSERT_FALSE(journal.progress.empty());
    // Elapsed over total would be 0 / 0 here, which is NaN. The weapon reports 1 for a reload
    // without duration.
    EXPECT_EQ(journal.progress.back(), 1.0f);
    EXPECT_EQ(w.magazineCount(), 1);
    // A negative time from a bad multiplier counts as none, never a negative or NaN fraction.
    w.reloadCooldownMultiplier = -3.0f;
    EXPECT_EQ(w.ReloadCooldown(), 0.0f);
    EXPECT_EQ(w.ReloadProgress(), 1.0f);
    // 0 x NaN is still NaN, and NaN equals nothing, so the next check passes because
    // ReloadCooldown turns it into 0.
    w.reloadCooldownMultiplier = std::nanf("");
    EXPECT_EQ(w.ReloadCooldown(), 0.0f);
}

TEST_F(WeaponTest, AnUpgradeMissingForTheLevelLeavesTheValues) {
    Weapon& w = Make(7, 0.1f, 1.5f, false);
    // A value that no upgrade supplies, so it shows whether the refresh wrote to the spawner.
    spawner->Damage = 33.0f;
    PlayerStats& stats = SceneObject::Create("Stats").AddComponent<PlayerStats>();
    engine::ScopedLogCapture log;
    // The asset has no upgrades, so level 3 finds no entry: the problem is logged, and damage and
    // magazine size keep what they had.
    w.RefreshWeaponStats(stats, WeaponAsset{}, 3);
    EXPECT_TRUE(log.Contains("upgrades list is empty, at list put one, return null"));
    EXPECT_EQ(spawner->Damage, 33.0f);
    EXPECT_EQ(w.MagazineSize(), 7);
    EXPECT_EQ(w.magazineCount(), 7) << "the magazine is refilled all the same";
}

TEST_F(WeaponTest, PatternAndAirstrikeShots) {
    PatternWeapon& spread = Make<PatternWeapon>(2, 0.1f, 1.0f, false);
    // Set after Init, so the count and the spread are read when the weapon fires.
    spread.patternCount = 4;
    spread.angleDispersion = 10.0f;
    spread.Fire();
    Run(spread, 1);
    ASSERT_EQ(spawner->shots.size(), 4u);
    EXPECT_EQ(spread.magazineCount(), 1) << "the spread is one magazine shot";
    // Turning the direction within the dispersion must not change its length, or projectiles of
    // one spread would differ in speed.
    for (const auto& shot : spawner->shots) EXPECT_NEAR(glm::length(shot.direction), 1.0f, 1e-4f);
    // A count of zero is allowed: the shot costs its round, 1 to 0, and launches nothing.
    spread.patternCount = 0;
    spread.Fire();
    // 10 frames are 0.167 s, enough for the 0.1 s delay to pass and the order to fire, but far too
    // few for the 1 s reload, so the magazine still reads 0.
    Run(spread, 10);
    EXPECT_EQ(spawner->shots.size(), 4u);
    EXPECT_EQ(spread.magazineCount(), 0);

    SceneEventHandler& events = SceneObject::Create("Events").AddComponent<SceneEventHandler>();
    RecordingStrike& bomber = SceneObject::Create("Bomber").AddComponent<RecordingStrike>();
    events.airstrike = bomber;
    // Make also switches spawner to the new weapon's empty list, so the check for no projectiles
    // below is not disturbed by the spread shots.
    AirstrikeWeapon& strike = Make<AirstrikeWeapon>(3, 0.0f, 1.0f, false);
    engine::ScopedLogCapture log;
    // Two launches, each in its own update, are what it takes to show that the warning is not
    // repeated.
    for (int i = 0; i < 2; ++i) {
        strike.Fire();
        Run(strike, 1);
    }
    ASSERT_EQ(bomber.skins.size(), 2u);
    // Without a skin object the weapon hands over the base bombing skin, and the strike still goes
    // ahead.
    EXPECT_EQ(bomber.skins[0], WeaponSkin::AirBombingBase);
    EXPECT_TRUE(spawner->shots.empty()) << "no projectile of its own";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "no skin object: logged once";
}

// Puts a database owned by the fixture in place as the game's instance, so a test can edit or
// empty its skin cards without touching those other tests see.
class SkinTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        database = GameDataBase::MakeStandIn();
        // The instance is set by address. TearDown switches it again while this member still
        // exists; otherwise lookups would reach into a destroyed object.
        GameDataBase::SetInstance(&database);
    }
    void TearDown() override {
        GameDataBase::UseStandIn();
        WeaponTest::TearDown();
    }
    static TemplateRef Skin(WeaponSkin skin) {
        // The skin is captured by value because the builder can run after this function has
        // returned.
        return MakeTemplate("Skin", [skin](SceneObject& root) { root.AddComponent<WeaponSkinObject>().skin = skin; });
    }
    GameDataBase database;
};

TEST_F(SkinTest, TheProfilesSkinOrTheDefaultWithOneLine) {
    Weapon& w = Make(1, 0.1f, 1.0f, false);
    w.type = WeaponType::Gatling;
    w.defaultSkinTemplate = Skin(WeaponSkin::GatlinBase);
    // An empty template is enough, since the test compares which template the spawner holds and
    // never spawns it.
    TemplateRef special = MakeTemplate("Special", [](SceneObject&) {});
    database.weaponSkinDataBase.GetAssetFromType(WeaponSkin::Gatlin02)->skinTemplate = Skin(WeaponSkin::Gatlin02);
    database.weaponSkinDataBase.GetAssetFromType(WeaponSkin::Gatlin02)->specificProjectile = special;
    PlayerSave profile;
    profile.ResetData();
    WeaponItem* item = profile.GetWeaponItemByType(WeaponType::Gatling);
    ASSERT_NE(item, nullptr);
    // Removes what the fresh profile came with, so the three skins added next sit at indexes 0 to
    // 2 and index 2 is Gatlin02.
    item->ClearSkins();
    for (WeaponSkin skin : {WeaponSkin::GatlinBase, WeaponSkin::Gatlin01, WeaponSkin::Gatlin02}) item->AddSkin(skin, true);
    item->currentSkinIndex = 2;
    ASSERT_NE(item->GetCurrentSkinItem(), nullptr);
    ASSERT_EQ(item->GetCurrentSkinItem()->skin, WeaponSkin::Gatlin02);
    {
        engine::ScopedLogCapture log;
        w.RefreshWeaponSkin(&profile);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        ASSERT_NE(w.CurrentSkinObject.Get(), nullptr);
        EXPECT_EQ(w.CurrentSkinObject.Get()->skin, WeaponSkin::Gatlin02);
        // Choosing the skin also replaces the spawner's template when the skin's card names a
        // projectile.
        EXPECT_EQ(spawner->spawnTemplate, special) << "the skin's own projectile";
    }
    struct Case {
        const char* name;
        bool profile;
        bool removeCards;
        const char* line;
    };
    // The order matters: the second case empties the skin cards for good, so it has to stay last.
    const Case cases[] = {
        {"no profile", false, false, "cant find weapon for Gatling"},
        {"no card for the skin", true, true, "skin Gatlin02 is not found in database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.removeCards) database.weaponSkinDataBase.assets.clear();
        engine::ScopedLogCapture log;
        w.RefreshWeaponSkin(c.profile ? &profile : nullptr);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        ASSERT_NE(w.CurrentSkinObject.Get(), nullptr);
        // In both cases the weapon ends up with the default model, so a bad profile or a gap in
        // the data doesn't leave it without one.
        EXPECT_EQ(w.CurrentSkinObject.Get()->skin, WeaponSkin::GatlinBase);
    }
    // The old models are gone at the end of the frame; one stays live.
    int live = 0;
    // After three refreshes the replaced models are still children of the host, because
    // destruction waits for the end of the frame. Inactive ones are searched too, and those being
    // destroyed are skipped.
    for (WeaponSkinObject* skin : w.Host().GetComponentsInChildren<WeaponSkinObject>(true))
        if (!skin->Host().IsDestroying()) ++live;
    EXPECT_EQ(live, 1);
}

class RackTest : public WeaponTest {
protected:
    // Three single-shot weapons with 2 rounds, no delay and a 1 s reload; index and type number
    // agree, so index 1 is the gatling. The member spawner belongs to the third one, which is why
    // these tests tick the weapons directly.
    PlayerWeapon& MakeRack() {
        SceneObject& player = SceneObject::Create("Player");
        PlayerWeapon& rack = player.AddComponent<PlayerWeapon>();
        for (int i = 0; i < 3; ++i) {
            Weapon& w = Make(2, 0.0f, 1.0f, false);
            w.type = static_cast<WeaponType>(i);
            // The graphics are a child of the weapon's object, so hiding them leaves the weapon
            // itself able to tick.
            w.weaponGraphics = &SceneObject::Create("Graphics", w.Host());
            rack.weaponListA.push_back(w);
        }
        return rack;
    }
};

TEST_F(RackTest, SwitchingShowsOneAndTellsWhetherThePreviousWasReloading) {
    PlayerWeapon& rack = MakeRack();
    std::vector<PlayerWeapon::WeaponSwitch> switches;
    rack.OnChangeWeapon.Subscribe([&](const PlayerWeapon::WeaponSwitch& s) { switches.push_back(s); });
    // The list is shared by the whole program, so entries of earlier tests have to go before
    // counting.
    LevelAnalytics::WeaponSwitches().clear();
    rack.ChangeWeapon(WeaponType::Gatling);
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].selectedWeapon, rack.weaponList()[1].Get());
    // No weapon was chosen before this switch, so the rack starts on the first of its list.
    EXPECT_EQ(switches[0].previousWeaponType, WeaponType::Cannon);
    EXPECT_FALSE(switches[0].isPreviousWeaponInCooldown);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rack.weaponList()[i].Get()->weaponGraphics.Get()->ActiveSelf(), i == 1);
    // Empty the gatling and switch away while it reloads: it finishes in the background.
    Weapon& gatling = *rack.currentWeapon();
    for (int i = 0; i < 2; ++i) {
        gatling.Fire();
        gatling.Tick(kFrame, kFrame);
    }
    // The two rounds are gone; this update finds the magazine empty and begins the reload.
    gatling.Tick(kFrame, kFrame);
    ASSERT_EQ(gatling.CurrentMode(), Mode::Reload);
    rack.ChangeWeapon(2);
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_TRUE(switches[1].isPreviousWeaponInCooldown);
    EXPECT_EQ(switches[1].selectedWeaponType, WeaponType::Nuke);
    // 60 frames cover the 1 s reload. The gatling is hidden by now, yet its updates go on counting
    // and fill the magazine.
    for (int i = 0; i < 60; ++i) gatling.Tick(kFrame, kFrame);
    EXPECT_EQ(gatling.magazineCount(), 2);
    ASSERT_EQ(LevelAnalytics::WeaponSwitches().size(), 2u);
    EXPECT_TRUE(LevelAnalytics::WeaponSwitches()[1].previousInCooldown);
    // Outside the rack: one line, nothing changes.
    engine::ScopedLogCapture log;
    // An index past the end and a negative one are both refused: one error each, no event, and the
    // nuke stays selected.
    rack.ChangeWeapon(9);
    rack.ChangeWeapon(-1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(switches.size(), 2u);
    EXPECT_EQ(rack.currentWeaponType(), WeaponType::Nuke);
}

TEST_F(RackTest, HidingCancelsFireAndTheHiddenWeaponKeepsItsClock) {
    PlayerWeapon& rack = MakeRack();
    rack.ChangeWeapon(0);
    Weapon& cannon = *rack.currentWeapon();
    cannon.Fire();
    EXPECT_EQ(cannon.CurrentMode(), Mode::Fire);
    // The order given above has not been through an update yet. Hiding the weapon must drop it, or
    // the shot would come from a weapon that is no longer shown.
    rack.ChangeWeapon(1);
    EXPECT_EQ(cannon.CurrentMode(), Mode::Rest);
    EXPECT_FALSE(cannon.weaponGraphics.Get()->ActiveSelf());
}

// [SECTION] Weapon assets

TEST(WeaponAssetTest, LevelClampingAndBadValues) {
    WeaponAsset asset;
    asset.baseDamage = 5;
    // Fills ten levels from the base values, which is why an untouched level such as 4 still has
    // damage 5 below.
    asset.PrefillUpgrades();
    ASSERT_EQ(asset.upgrades.size(), 10u);
    asset.upgrades[9].damage = 99;
    {
        engine::ScopedLogCapture log;
        // Levels outside the list are moved to its nearest end and logged: -1 gives the first
        // entry, and 12 gives index 9, recognised by its damage of 99.
        EXPECT_EQ(asset.GetUpgrade(-1), &asset.upgrades[0]);
        EXPECT_TRUE(log.Contains("no negative upgrade, return max upgrade available"));
        EXPECT_EQ(asset.GetUpgrade(12)->damage, 99);
        EXPECT_TRUE(log.Contains("no upgrade at this level, too high, return max upgrade available"));
        EXPECT_EQ(asset.GetUpgrade(4)->damage, 5);
    }
    // An asset that lists no skins still has a default one.
    EXPECT_EQ(WeaponAsset{}.DefaultSkin(), WeaponSkin::CannonBase);
    asset.upgrades[3].reloadCooldown = std::nanf("");
    asset.upgrades[4].magasineSize = -2;
    engine::ScopedLogCapture log;
    // Returns true when something was corrected. Here two levels are bad, a NaN time and a
    // negative magazine; both become 0 and share a single log line.
    EXPECT_TRUE(asset.Sanitise("Weapons/Test"));
    EXPECT_EQ(log.Entries().size(), 1u) << "one line for the asset";
    EXPECT_EQ(asset.upgrades[3].reloadCooldown, 0.0f);
    EXPECT_EQ(asset.upgrades[4].magasineSize, 0);
    // A second pass finds nothing left to correct, so the call can be repeated without more log
    // lines.
    EXPECT_FALSE(asset.Sanitise("Weapons/Test"));
}

TEST(WeaponAssetTest, TheNineShippedAssetsHaveTenLevelsEach) {
    engine::ScopedLogCapture log;
    GameDataBase database = GameDataBase::MakeStandIn();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    ASSERT_EQ(database.weaponDataBase.assets.size(), static_cast<std::size_t>(kWeaponTypeCount));
    for (const WeaponAsset& asset : database.weaponDataBase.assets) {
        SCOPED_TRACE(asset.title);
        EXPECT_EQ(asset.upgrades.size(), 10u);
        EXPECT_EQ(asset.availableSkins.size(), 3u);
        // Starts at 1 because each level is compared with the one before it: damage may not fall
        // and reload time may not rise. Equal neighbours are accepted.
        for (std::size_t i = 1; i < asset.upgrades.size(); ++i) {
            EXPECT_GE(asset.upgrades[i].damage, asset.upgrades[i - 1].damage);
            EXPECT_LE(asset.upgrades[i].reloadCooldown, asset.upgrades[i - 1].reloadCooldown);
        }
    }
    EXPECT_EQ(database.weaponDataBase.GetAssetFromType(WeaponType::Laser)->DefaultSkin(), WeaponSkin::LaserBase);
}

}  // namespace
