// The ballistic arc, its preview, and the add-ons that follow a weapon's events.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "battle/ecs/GameSystemOrder.h"
#include "battle/weapons/GatlingGun.h"
#include "battle/weapons/Trajectory.h"
#include "battle/weapons/Weapon.h"
#include "battle/weapons/WeaponAddOns.h"
#include "battle/weapons/WeaponSkinObject.h"
#include "engine/EngineModules.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/World.h"
#include "engine/haptics/HapticFeedback.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/time/FrameLoop.h"
#include "foundation/utils/Haptics.h"
#include "support/EngineFixture.h"

namespace {

using engine::SceneObject;
// Has to equal the gravity Trajectory works with, as the expected heights and ranges are computed
// from it.
constexpr float kG = 9.81f;

class WeaponAddOnsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::World::DestroyDefault();
        engine::InstallEngineModules();
        InstallGameEntityWorld();
        // Pulse counts and the disable flag are static and outlast a test, so both are reset here,
        // and the flag again in TearDown, because the burst test switches it on.
        engine::HapticFeedback::ResetCounts();
        Haptics::IsDisable = false;
    }
    void TearDown() override {
        Haptics::IsDisable = false;
        EngineTest::TearDown();
        engine::World::DestroyDefault();
    }
    Weapon& MakeWeapon(bool continuous) {
        SceneObject& host = SceneObject::Create("Weapon");
        Weapon& w = host.AddComponent<Weapon>();
        w.useContinuousShootingMode = continuous;
        return w;
    }
};

TEST_F(WeaponAddOnsTest, TheArcFormulasMatchTheirClosedForms) {
    struct Case {
        float x, angle, speed, height;
    };
    // Heights follow x tan a - g x² / (2 v² cos² a). At 45 degrees and speed 10, cos² is 0.5, so x
    // = 10 gives 10 - 9.81 = 0.19. Speed 0 would divide by zero and is answered with x itself.
    const Case heights[] = {
        {3.0f, 30.0f, 0.0f, 3.0f},                      // no speed: the distance itself
        {10.0f, 0.0f, 10.0f, -kG * 100.0f / 200.0f},   // flat launch: falls g x² / 2v²
        {10.0f, 45.0f, 10.0f, 10.0f - kG},             // tan 45 x - g x² / v²
        {0.0f, 60.0f, 5.0f, 0.0f},
    };
    for (const Case& c : heights)
        EXPECT_NEAR(Trajectory::TrajectoryFunction(c.x, c.angle, c.speed), c.height, 1e-4f)
            << c.x << " " << c.angle << " " << c.speed;
    EXPECT_NEAR(Trajectory::GetRange(45.0f, 10.0f), 100.0f / kG, 1e-4f);
    EXPECT_NEAR(Trajectory::GetRange(0.0f, 10.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Trajectory::GetRange(30.0f, 20.0f), 400.0f * std::sin(glm::radians(60.0f)) / kG, 1e-3f);
    // Inverts range = v² sin(2a) / g, so the speed is sqrt(range g / sin(2a)). At 0 degrees the
    // sine is 0 and the speed infinite; at -45 it is -1 and the root is NaN, so callers must
    // expect both. The 720 case needs more than the bare formula, since the float sine of 1440
    // degrees is not exactly 0.
    EXPECT_EQ(Trajectory::GetInitSpeedFromRange(10.0f, 0.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Trajectory::GetInitSpeedFromRange(10.0f, 720.0f), std::numeric_limits<float>::infinity());
    EXPECT_NEAR(Trajectory::GetInitSpeedFromRange(10.0f, 45.0f), std::sqrt(10.0f * kG), 1e-4f);
    EXPECT_TRUE(std::isnan(Trajectory::GetInitSpeedFromRange(10.0f, -45.0f)));
    // The speed found for a range gives that range back.
    EXPECT_NEAR(Trajectory::GetRange(30.0f, Trajectory::GetInitSpeedFromRange(25.0f, 30.0f)), 25.0f, 1e-3f);
}

TEST_F(WeaponAddOnsTest, AWalkWithNothingToMeetTakesEveryPoint) {
    SceneObject& origin = SceneObject::Create("Barrel");
    origin.SetPosition({0, 10, 0});
    int count = 0;
    glm::vec3 end, normal;
    engine::Entity met;
    // Points are relative to the origin, so the first is zero although the barrel is at height 10.
    // Point 49 is the last, at 49 * 0.5 = 24.5 forward. With nothing met, normal falls back to the
    // direction of the last segment.
    const auto points = Trajectory::BuildTrajectory(origin, 0.0f, 20.0f, 0.5f, count, end, normal, met, 0, 50);
    EXPECT_EQ(count, 50);
    EXPECT_TRUE(met.IsNull());
    EXPECT_EQ(points[0], glm::vec3(0.0f));
    EXPECT_NEAR(end.z, 49 * 0.5f, 1e-4f);
    const glm::vec3 last = glm::normalize(points[49] - points[48]);
    EXPECT_NEAR(glm::length(normal - last), 0.0f, 1e-5f);
}

TEST_F(WeaponAddOnsTest, AWalkStopsOnTheFirstBodyMetInItsMask) {
    engine::World& world = engine::World::Default();
    engine::PhysicsCollider ground;
    ground.shape = engine::ColliderShape::Box;
    ground.boxSize = {100.0f, 1.0f, 100.0f};
    ground.filter = {1u, 2u, 0};
    // A box 1 high centred at -0.5 has its top at y = 0, the height at which the walk is expected
    // to stop.
    const engine::Entity floor = world.CreateEntity(engine::Position{{0, -0.5f, 0}}, ground);
    engine::FrameLoop::RunFrame();  // the world's bodies are known after a step
    SceneObject& origin = SceneObject::Create("Barrel");
    origin.SetPosition({0, 1, 0});
    int count = 0;
    glm::vec3 end, normal;
    engine::Entity met;
    // At speed 1 the first real point is already 4.9 below the start: the first segment meets the floor.
    const auto points = Trajectory::BuildTrajectory(origin, 0.0f, 1.0f, 1.0f, count, end, normal, met, 1u, 50);
    // The start and the point of contact make 2: the unhindered second point, at 1 - 4.905 =
    // -3.905, gives way to the hit. end is in world space while the points are local to the
    // origin, hence the TransformPoint below.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(met, floor);
    EXPECT_NEAR(end.y, 0.0f, 1e-3f);
    EXPECT_NEAR(normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(origin.TransformPoint(points[1]).y, 0.0f, 1e-3f);
    // A mask without the floor walks through it.
    Trajectory::BuildTrajectory(origin, 0.0f, 1.0f, 1.0f, count, end, normal, met, 4u, 50);
    EXPECT_EQ(count, 50);
}

TEST_F(WeaponAddOnsTest, ThePreviewRefreshesWhileTheWeaponIsShown) {
    SceneObject& host = SceneObject::Create("Weapon");
    // The host stays inactive while the parts are wired, because enabling the preview is what
    // copies the weapon's velocity into the arc; enabled earlier, it would have no arc to fill.
    host.SetActive(false);
    Weapon& weapon = host.AddComponent<Weapon>();
    weapon.velocity = 40.0f;
    SceneObject& barrel = SceneObject::Create("Barrel", host);
    barrel.SetPosition({0, 5, 0});
    Trajectory& arc = barrel.AddComponent<Trajectory>();
    arc.Step = 1.0f;
    TrajectoryDisplay& line = barrel.AddComponent<TrajectoryDisplay>();
    WeaponTrajectory& preview = host.AddComponent<WeaponTrajectory>();
    preview.trajectory = arc;
    preview.display = line;
    host.SetActive(true);
    EXPECT_EQ(arc.Angle, 0.0f);  // a flat launch at the weapon's speed
    EXPECT_EQ(arc.InitialSpeed, 40.0f);
    weapon.OnShow.Invoke();
    engine::FrameLoop::RunFrame();
    EXPECT_TRUE(preview.IsRunning());
    EXPECT_EQ(line.LinePointCount(), 50u);
    weapon.OnHide.Invoke();
    EXPECT_FALSE(preview.IsRunning());
}

TEST_F(WeaponAddOnsTest, AGatlingBurstPulsesOnceAndEachNewBurstAgain) {
    Weapon& gatling = MakeWeapon(true);
    WeaponHaptics& haptics = gatling.Host().AddComponent<WeaponHaptics>();
    haptics.type = WeaponType::Gatling;
    gatling.Host().SetActive(false);  // subscriptions follow the type set before enabling
    gatling.Host().SetActive(true);
    // Five shots in one burst give one pulse; OnCancelFire ends the burst, so the shot after it
    // pulses again and the count becomes 2.
    for (int i = 0; i < 5; ++i) gatling.OnProjectileFire.Invoke();
    EXPECT_EQ(engine::HapticFeedback::Count(engine::HapticImpact::LightImpact), 1);
    gatling.OnCancelFire.Invoke();
    gatling.OnProjectileFire.Invoke();
    EXPECT_EQ(engine::HapticFeedback::Count(engine::HapticImpact::LightImpact), 2);
    // Switched off: no pulse, and the burst still counts as one.
    gatling.OnCancelFire.Invoke();
    Haptics::IsDisable = true;
    gatling.OnProjectileFire.Invoke();
    EXPECT_EQ(engine::HapticFeedback::Total(), 2);

    struct Case {
        WeaponType type;
        int medium;
    };
    for (const Case c : {Case{WeaponType::Cannon, 1}, Case{WeaponType::Nuke, 1}, Case{WeaponType::Laser, 0},
                         Case{WeaponType::Bow, 0}}) {
        // The flag is still on from the part above and the counts are shared, so both are reset
        // per type. Comparing the total with the medium count also shows that no pulse of another
        // strength was given.
        Haptics::IsDisable = false;
        engine::HapticFeedback::ResetCounts();
        Weapon& w = MakeWeapon(false);
        w.Host().SetActive(false);
        w.Host().AddComponent<WeaponHaptics>().type = c.type;
        w.Host().SetActive(true);
        w.OnProjectileFire.Invoke();
        EXPECT_EQ(engine::HapticFeedback::Count(engine::HapticImpact::MediumImpact), c.medium);
        EXPECT_EQ(engine::HapticFeedback::Total(), c.medium);
    }
}

TEST_F(WeaponAddOnsTest, AnticipationTriggersOncePerHeldPeriod) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"Anticipating", engine::AnimatorParameterType::Trigger},
                              {"Shooting", engine::AnimatorParameterType::Trigger},
                              {"Reloading", engine::AnimatorParameterType::Bool}};
    Weapon& bow = MakeWeapon(false);
    SceneObject& model = SceneObject::Create("Model", bow.Host());
    // Inactive until anim and anticipateFire are set, so that the component is enabled with its
    // settings complete. It gets no weapon reference; its place under the bow is the only link
    // between them.
    model.SetActive(false);
    engine::AnimatorComponent& anim = model.AddComponent<engine::AnimatorComponent>(controller);
    WeaponAnimation& animation = model.AddComponent<WeaponAnimation>();
    animation.anim = anim;
    animation.anticipateFire = true;
    model.SetActive(true);
    int triggers = 0;
    for (int held = 0; held < 10; ++held) {
        bow.OnPrewarmFire.Invoke();
        if (anim.Get().GetBool("Anticipating")) ++triggers;
        // Cleared by hand because no frame runs here to consume the trigger; left set, it would be
        // counted on all ten passes.
        anim.Get().ResetTrigger("Anticipating");
    }
    EXPECT_EQ(triggers, 1);
    bow.OnProjectileFire.Invoke();  // released: the next hold anticipates again
    bow.OnPrewarmFire.Invoke();
    EXPECT_TRUE(anim.Get().GetBool("Anticipating"));
    bow.AtCooldownStart.Invoke();
    EXPECT_TRUE(anim.Get().GetBool("Reloading"));
    bow.AtCooldownEnd.Invoke();
    EXPECT_FALSE(anim.Get().GetBool("Reloading"));
    // Disabled, it listens no more.
    model.SetActive(false);
    anim.Get().SetBool("Reloading", false);
    bow.AtCooldownStart.Invoke();
    EXPECT_FALSE(anim.Get().GetBool("Reloading"));
}

TEST_F(WeaponAddOnsTest, TheSkinPlaysItsEffectsOnTheWearersEvents) {
    Weapon& gatling = MakeWeapon(true);
    WeaponSkinObject& skin = SceneObject::Create("Skin", gatling.Host()).AddComponent<WeaponSkinObject>();
    auto effect = [&](const char* name, bool loop) {
        engine::ParticleSystem& p = SceneObject::Create(name, skin.Host()).AddComponent<engine::ParticleSystem>();
        p.loop = loop;
        return engine::Ref<engine::ParticleSystem>(&p);
    };
    skin.muzzleParticles = {effect("Muzzle", true), effect("Smoke", true)};
    skin.warmingParticles = {effect("Warming", true)};
    skin.Setup(&gatling);
    // Warming plays during the wind-up and has to stop at the first shot, when the muzzle effects
    // start. Checking the second muzzle effect shows that the list is played beyond its first
    // entry.
    gatling.OnPrewarmFire.Invoke();
    EXPECT_TRUE(skin.warmingParticles[0].Get()->IsEmitting());
    gatling.OnProjectileFire.Invoke();
    EXPECT_TRUE(skin.muzzleParticles[1].Get()->IsEmitting());
    EXPECT_FALSE(skin.warmingParticles[0].Get()->IsEmitting());
    gatling.OnCancelFire.Invoke();  // continuous: the muzzle stops with the burst
    EXPECT_FALSE(skin.muzzleParticles[0].Get()->IsEmitting());
    // The cancel above left the muzzle silent, so a shot that leaves it silent now shows the
    // events are no longer heard.
    skin.UnSetup();
    gatling.OnProjectileFire.Invoke();
    EXPECT_FALSE(skin.muzzleParticles[0].Get()->IsEmitting());
}

TEST_F(WeaponAddOnsTest, TheTurretFiresAtAnEnemyInRangeAndWindsDownWhenItLeavesOrDies) {
    SceneObject& turret = SceneObject::Create("Turret");
    // Inactive until the body, the range and the references are in place, since the gun passes its
    // firing range on to the trigger's radius once it is running.
    turret.SetActive(false);
    engine::SceneBody& range = turret.AddComponent<engine::SceneBody>();
    range.shape = engine::SceneShape::Sphere;
    range.isTrigger = true;
    GatlingGun& gun = turret.AddComponent<GatlingGun>();
    gun.firingRange = 12.0f;
    gun.barrelRotationSpeed = 720.0f;
    SceneObject& barrel = SceneObject::Create("Barrel", turret);
    gun.go_barrel = barrel;
    engine::ParticleSystem& flash = SceneObject::Create("Flash", turret).AddComponent<engine::ParticleSystem>();
    flash.loop = true;
    gun.muzzelFlash = flash;
    turret.SetActive(true);
    engine::FrameLoop::RunFrame();
    EXPECT_EQ(range.radius, 12.0f);  // the trigger takes the firing range

    SceneObject* enemy = &SceneObject::Create("Enemy");
    enemy->SetTag("Enemy");
    enemy->SetPosition({3, 0, 8});
    engine::SceneContact enter;
    enter.other = enemy;
    // The contact is delivered by hand instead of by a physics step. The enemy stands sqrt(9 +
    // 64), about 8.5, from the turret, inside the range of 12.
    gun.ReceiveContact(enter);
    engine::FrameLoop::RunFrame();
    EXPECT_EQ(gun.currentRotationSpeed, 720.0f);
    EXPECT_TRUE(flash.IsEmitting());
    engine::SceneContact leave = enter;
    leave.phase = engine::ContactPhase::Exit;
    gun.ReceiveContact(leave);
    // The barrel slows down over time, so the test waits 30 frames and asks for less than 1
    // percent of full speed, which is 7.2.
    for (int i = 0; i < 30; ++i) engine::FrameLoop::RunFrame();
    EXPECT_LT(gun.currentRotationSpeed, 720.0f * 0.01f);
    EXPECT_FALSE(flash.IsEmitting());
    // A target destroyed while in range stops the fire rather than aiming at nothing.
    gun.ReceiveContact(enter);
    engine::FrameLoop::RunFrame();
    // From here on enter.other points at a destroyed object, so that contact must not be sent
    // again. The test sends no exit contact either; the gun has to notice by itself that its
    // target is gone.
    engine::DestroyImmediate(*enemy);
    engine::FrameLoop::RunFrame();
    EXPECT_FALSE(flash.IsEmitting());
    // Only objects tagged as enemies count.
    SceneObject& rock = SceneObject::Create("Rock");
    engine::SceneContact bump;
    bump.other = &rock;
    // Same call as for the enemy, but the rock was given no tag, so it must not become the target
    // of a firing gun.
    gun.ReceiveContact(bump);
    EXPECT_FALSE(gun.canFire && gun.go_target.Get() == &rock);
}

}  // namespace
