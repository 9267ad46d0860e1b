// The allies' scene agents: the giant's choice of target, its walk and its blows; the barrier's
// health, contact damage, wobble and fall; the cannon tower's timer, aim and turning barrel.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "../damage/BattleTestSupport.h"
#include "battle/agents/CanonTowerAlly.h"
#include "battle/agents/SingleAlly.h"
#include "battle/ecs/EntityComponents.h"
#include "battle/ecs/EntityConversion.h"
#include "battle/hybrid/HybridAuthoring.h"
#include "battle/hybrid/HybridLinks.h"
#include "battle/physics/ContactEventBuffers.h"
#include "battle/projectile/ProjectileSpawner.h"
#include "content/Allies.h"
#include "content/BattleContent.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ecs/Components.h"
#include "engine/time/FrameLoop.h"
#include "presentation/widgets/TweenWidgets.h"

using engine::Entity;
using engine::FrameLoop;
using engine::SceneObject;
using State = SingleAlly::AllyAIState;

namespace {

// Sixty frames make a second. Rounding keeps a product such as 1.1 * 60, which may fall just
// beside 66, from losing a frame to truncation.
void RunSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) FrameLoop::RunFrame();
}

// Compares bearings only: height is dropped first, so neither vector may be vertical, or
// normalising it would divide by zero. The clamp keeps a rounded dot product a hair above 1 from
// turning acos into NaN.
float FlatAngleDegrees(glm::vec3 a, glm::vec3 b) {
    a.y = b.y = 0.0f;
    return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

class AlliesTest : public battletest::BattleTest {
protected:
    // A giant agent on its own object, linked to a standing entity that it steers.
    SingleAlly& Giant(glm::vec3 at, float speed = 6.0f, SceneObject* object = nullptr) {
        // Without an object a bare host gets a new agent; an object that is passed in must already
        // carry a SingleAlly, because the lookup is dereferenced unchecked.
        SceneObject& host = object ? *object : SceneObject::Create("Giant");
        host.SetPosition(at);
        SingleAlly& giant = object ? *host.TryGetComponent<SingleAlly>() : host.AddComponent<SingleAlly>();
        // The entity starts at speed 0, so movement seen later comes from the agent raising its
        // MoveSpeed.
        const Entity e = World().CreateEntity(engine::Position{at}, engine::Rotation{},
                                              MoveForward{{0.0f, 0.0f, 1.0f}}, OrientToward{{0.0f, 0.0f, 1.0f}},
                                              MoveSpeed{0.0f});
        Hordekit::EntitySpawner::HybridSpawnAuthoringBase::SyncTransformWithEntity(host, e, World(), false, false);
        // 120 is the damage by which the blow counters below pick out this giant's splashes.
        giant.Setup(e, 120.0f, 4.0f, speed);
        return giant;
    }
    SingleEnemy& BigEnemy(glm::vec3 at, bool grounded = true, const char* name = "Enemy") {
        SceneObject& host = SceneObject::Create(name);
        host.SetPosition(at);
        SingleEnemy& enemy = host.AddComponent<SingleEnemy>();
        enemy.isGrounded = grounded;
        return enemy;
    }
    // The order number, not the order of creation, is what the walk must follow, so tests can
    // create stops out of sequence.
    void Stop(const std::string& name, glm::vec3 at, int order) {
        SceneObject& host = SceneObject::Create(name);
        host.SetPosition(at);
        host.AddComponent<SingleAllyKeyLocation>().order = order;
    }
    // The dash stands for no target, so a lost target compares as plain text instead of being
    // dereferenced.
    std::string TargetName(const SingleAlly& giant) {
        const SceneObject* t = giant.currentTarget.Get();
        return t ? t->Name() : std::string("-");
    }
    // Splash entities the giant's blows made so far (each lives a few frames).
    int CountNewBlows(float damage) {
        // Each blow is kept under its entity's index in the upper 32 bits and version in the lower
        // 32. A splash seen in several frames counts once, while a later entity that reuses the
        // index has another version and counts anew.
        for (Entity e : World().Query().All<SplashHit, Damage>().Build().ToEntityArray())
            if (World().Get<Damage>(e).Value == damage) seenBlows.insert((uint64_t(e.index) << 32) | e.version);
        return static_cast<int>(seenBlows.size());
    }
    // Looks after every frame, because a splash is gone after a few and a look at the end would
    // miss the early ones. The result is the running total, so callers empty seenBlows or take a
    // starting count first.
    int RunCountingBlows(float seconds, float damage) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) {
            FrameLoop::RunFrame();
            CountNewBlows(damage);
        }
        return static_cast<int>(seenBlows.size());
    }
    std::set<uint64_t> seenBlows;
};

// [SECTION] Giant

TEST_F(AlliesTest, GiantWalksTheKeyLocationsInOrderThenStartsOver) {
    Stop("Third", {8, 0, 0}, 3);
    Stop("First", {0, 0, 8}, 1);
    Stop("Second", {8, 0, 8}, 2);
    SingleAlly& giant = Giant({0, 0, 0});
    FrameLoop::RunFrame();  // the giant's first frame gathers the waypoints
    giant.BeginBehaviour();
    std::vector<std::string> visited;
    // The three legs are 8 units each, 24 in all, or about 4 s at speed 6. The 14 s limit leaves
    // the rest for the giant's decisions and ends the loop if it gets stuck.
    for (int frame = 0; frame < 60 * 14 && visited.size() < 4; ++frame) {
        FrameLoop::RunFrame();
        // A name is added only on a change of target while following, so many frames of walking to
        // one stop make one entry. The fourth entry is First again, which proves the round
        // restarts.
        if (giant.currentAiState == State::Follow && (visited.empty() || visited.back() != TargetName(giant)))
            visited.push_back(TargetName(giant));
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"First", "Second", "Third", "First"}));
    EXPECT_EQ(World().Get<MoveSpeed>(giant.entity).Value, 6.0f);  // walking while it follows
}

TEST_F(AlliesTest, WithNothingToChaseTheGiantSearchesWhereItStands) {
    SingleEnemy& flying = BigEnemy({0, 10, 5}, false);  // the flying chest's kind is never chosen
    (void)flying;
    SingleAlly& giant = Giant({2, 0, 3});
    FrameLoop::RunFrame();
    giant.BeginBehaviour();
    // Other tests see a target chosen within 1.1 s, so 3.5 s without one shows that the giant is
    // not merely slow to decide.
    RunSeconds(3.5f);
    EXPECT_EQ(giant.currentAiState, State::Search);
    EXPECT_EQ(giant.currentTarget.Get(), nullptr);
    EXPECT_EQ(World().Get<MoveSpeed>(giant.entity).Value, 0.0f);
    EXPECT_EQ(giant.Host().Position(), glm::vec3(2, 0, 3));
}

TEST_F(AlliesTest, GiantChasesTheNearestLiveGroundedEnemyOverWaypoints) {
    // Everything nearer than the right answer is wrong for a single reason: the waypoint at 2 is
    // no enemy, the one at 6 is not grounded and the one at 7 is dead. Of the two left, 20 beats
    // 30.
    Stop("Waypoint", {0, 0, 2}, 1);
    BigEnemy({0, 0, 6}, false, "Flying");
    BigEnemy({0, 0, 7}, true, "Fallen").Die();
    BigEnemy({-30, 0, 0}, true, "Far");
    BigEnemy({20, 0, 0}, true, "Near");
    SingleAlly& giant = Giant({0, 0, 0});
    FrameLoop::RunFrame();
    giant.BeginBehaviour();
    RunSeconds(1.1f);  // the first decision, then the first tick of the chase turns it
    EXPECT_EQ(TargetName(giant), "Near");
    EXPECT_EQ(giant.currentAiState, State::Follow);
    const glm::vec3 at = giant.Host().Position();
    const glm::vec3 heading = World().Get<MoveForward>(giant.entity).forwardDirection;
    // A difference of 0.05 between unit vectors is about three degrees, which allows for the
    // heading having been set from a slightly earlier position.
    EXPECT_LT(glm::length(heading - glm::normalize(glm::vec3(20, 0, 0) - at)), 0.05f);
    EXPECT_EQ(World().Get<OrientToward>(giant.entity).direction, heading);
    // At speed 6 a second covers about 6 units, so more than 5 along x means it walked nearly
    // straight at the enemy.
    RunSeconds(1.0f);
    EXPECT_GT(giant.Host().Position().x, at.x + 5.0f);  // the entity walks and the agent follows it
}

// The game's giant: an enemy that dies as soon as the attack begins is let go only after a second
// and a half of attack; in reach, a blow from the attack clip every two seconds; once fallen, no
// blow at all, and the body goes five seconds later.
TEST_F(AlliesTest, GiantStrikesEveryRestLetsADeadEnemyGoAfterItsPatienceAndFalls) {
    // The instantiated model brings its own SingleAlly with animator, so the helper sets that one
    // up instead of adding a second. It is switched on by hand before use.
    SceneObject& model = content::GiantAgentTemplate()->Instantiate();
    model.SetActive(true);
    SingleAlly& giant = Giant({0, 0, 0}, 6.0f, &model);
    SingleEnemy& first = BigEnemy({0, 0, 3});
    FrameLoop::RunFrame();
    giant.BeginBehaviour();
    RunSeconds(1.1f);  // Search found it, Follow saw it in reach
    ASSERT_EQ(giant.currentAiState, State::Attack);
    EXPECT_EQ(World().Get<MoveSpeed>(giant.entity).Value, 0.0f);
    EXPECT_TRUE(giant.anim->Get().GetBool("readyToAttack"));
    first.Die();
    RunSeconds(1.0f);
    EXPECT_EQ(giant.currentAiState, State::Attack);  // one second of attack: not past its patience
    // Two seconds since the death now exceed the patience of a second and a half. The dead enemy
    // is not picked again, so the giant stays in Search.
    RunSeconds(1.0f);
    EXPECT_EQ(giant.currentAiState, State::Search);
    EXPECT_FALSE(giant.anim->Get().GetBool("readyToAttack"));

    BigEnemy({0, 0, 2}, true, "Second");
    RunSeconds(2.0f);  // found, then in reach
    ASSERT_EQ(giant.currentAiState, State::Attack);
    // The count is cumulative, so it is emptied before the five seconds are measured.
    seenBlows.clear();
    EXPECT_EQ(RunCountingBlows(5.0f, 120.0f), 3);  // 0.5, 2.5 and 4.5 s into the attack

    // The body is destroyed later in the test and the plain reference giant then dangles; this
    // handle reads null instead, so the final checks go through it.
    const engine::Ref<SingleAlly> ref = &giant;
    giant.Die();
    // Taken before another frame runs, so splashes already in the world belong to the starting
    // count and not to the dead giant.
    const int beforeDeath = CountNewBlows(120.0f);
    EXPECT_EQ(RunCountingBlows(4.8f, 120.0f), beforeDeath);
    EXPECT_EQ(giant.anim->Get().CurrentState(), "dead");
    EXPECT_TRUE(giant.aiRoutine.IsNull());
    EXPECT_NE(ref.Get(), nullptr);
    // 4.8 s and 0.3 s make 5.1 s, just past the five seconds the body stays; the check before it
    // is just short of them.
    RunSeconds(0.3f);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(AlliesTest, AGiantWhoseEnemyDiesOnTheWaySearchesAgainInsteadOfWalkingOn) {
    // In 1.1 s at speed 6 the giant covers less than 7 of the 40 units, so it is surely still on
    // its way when the enemy dies.
    SingleEnemy& enemy = BigEnemy({0, 0, 40});
    SingleAlly& giant = Giant({0, 0, 0});
    FrameLoop::RunFrame();
    giant.BeginBehaviour();
    RunSeconds(1.1f);
    ASSERT_EQ(giant.currentAiState, State::Follow);
    enemy.Die();
    RunSeconds(1.0f);
    EXPECT_EQ(giant.currentAiState, State::Search);
    EXPECT_EQ(World().Get<MoveSpeed>(giant.entity).Value, 0.0f);
    // The speed is already 0 here, so the position must stay exactly equal and needs no tolerance.
    const glm::vec3 stoppedAt = giant.Host().Position();
    RunSeconds(2.0f);
    EXPECT_EQ(giant.Host().Position(), stoppedAt);
}

TEST_F(AlliesTest, AGiantRefusesAFrequencyThatWouldNeverDecideAgain) {
    engine::ScopedLogCapture log;
    SingleAlly& giant = Giant({0, 0, 0});
    // Set before the behaviour begins, with an enemy out of reach: arriving in Follow shows that
    // decisions still come despite the zero.
    giant.aiFrequency = 0.0f;
    BigEnemy({0, 0, 30});
    FrameLoop::RunFrame();
    giant.BeginBehaviour();
    RunSeconds(2.1f);
    EXPECT_EQ(giant.currentAiState, State::Follow);
    EXPECT_TRUE(log.ContainsSubstring("AI frequency 0.000000 refused"));
}

// [SECTION] Barrier

class BarrierTest : public AlliesTest {
protected:
    // Builds the barrier's two halves: the wall object with its agent and model, and a separate
    // authoring object that is converted to the entity holding health and damage. linkedMono joins
    // them, which is how a contact on the entity comes to wobble and fell the wall.
    void SetUp() override {
        AlliesTest::SetUp();
        wall = &SceneObject::Create("Wall");
        model = &SceneObject::Create("Model", *wall);
        barrier = &wall->AddComponent<BarrierAlly>();
        barrier->mainRenderer = *model;
        // One way takes 0.1 s and two loops bring the model out to 1.2 and back, so the whole
        // wobble lasts 0.2 s.
        ScaleTween& wobble = model->AddComponent<ScaleTween>();
        wobble.to = 1.2f;
        wobble.duration = 0.1f;
        wobble.loop = 2;
        barrier->scaler = wobble;
        SceneObject& root = SceneObject::Create("Barrier");
        root.SetPosition({0, 0, 30});
        BarrierAuthoring& a = root.AddComponent<BarrierAuthoring>();
        a.linkedMono = *wall;
        a.hp = 400.0f;
        a.damage = 60.0f;
        root.AddComponent<BarrierTagAuthoring>();
        entity = ConvertToEntity(root, World(), {.asTemplate = false});
        // The tests write contacts into this buffer by hand, so no physics has to bring the bodies
        // together.
        World().AddBuffer<TriggerEventBufferElement>(entity);
    }
    // zoneDamage is what the barrier loses when this soldier touches it; the soldier's own loss
    // comes from the barrier's damage of 60.
    Entity Soldier(int zoneDamage) {
        const Entity e = World().CreateEntity(engine::Position{{0, 0, 30}}, EnemyTag{}, Health{100.0f},
                                              EnemyZoneDamage{zoneDamage, true, false, {}}, ForceDestroy{});
        World().AddBuffer<TriggerEventBufferElement>(e);
        return e;
    }
    // What the contact systems would record for both sides of one touch.
    void Touch(Entity soldier) {
        World().GetBuffer<TriggerEventBufferElement>(soldier).Add({entity, PhysicsEventState::Enter, false});
        World().GetBuffer<TriggerEventBufferElement>(entity).Add({soldier, PhysicsEventState::Enter, false});
    }
    SceneObject* wall = nullptr;
    SceneObject* model = nullptr;
    BarrierAlly* barrier = nullptr;
    Entity entity;
};

TEST_F(BarrierTest, ABarrierHurtsWhatTouchesItWobblesAndFallsWhenSpent) {
    const Entity first = Soldier(150);
    Touch(first);
    FrameLoop::RunFrame();
    // Both sides pay for one touch: the soldier falls from 100 to 40 by the barrier's 60, the
    // barrier from 400 to 250 by the soldier's 150.
    EXPECT_EQ(World().Get<Health>(first).Value, 40.0f);
    EXPECT_EQ(World().Get<Health>(entity).Value, 250.0f);
    // Staying in touch hurts no more.
    for (Entity e : {first, entity}) World().GetBuffer<TriggerEventBufferElement>(e)[0].State = PhysicsEventState::Stay;
    RunSeconds(0.1f);
    EXPECT_EQ(World().Get<Health>(first).Value, 40.0f);
    EXPECT_EQ(World().Get<Health>(entity).Value, 250.0f);
    EXPECT_GT(model->LocalScale().x, 1.05f);  // out...
    RunSeconds(0.2f);
    EXPECT_NEAR(model->LocalScale().x, 1.0f, 1e-4f);  // ...and back
    // The finished touch is removed so that the next soldier's contact is the only one the systems
    // find.
    for (Entity e : {first, entity}) World().GetBuffer<TriggerEventBufferElement>(e).Clear();

    // 300 against the remaining 250 takes the barrier to -50. The entity is then destroyed, while
    // the wall's agent stays and can still be asked whether it is dead.
    const Entity second = Soldier(300);
    Touch(second);
    FrameLoop::RunFrame();  // health below zero
    FrameLoop::RunFrame();  // the death pass
    EXPECT_FALSE(World().Exists(entity));
    EXPECT_TRUE(barrier->IsDead());
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_TRUE(World().Query().All<BarrierTag>().Build().IsEmpty());
}

TEST_F(BarrierTest, AHitFromTheAgentSideWobblesTheWallToo) {
    // No contact is recorded here, so the wobble can come only from the agent's own damage call.
    barrier->TakeDamage(10);
    RunSeconds(0.1f);
    EXPECT_GT(model->LocalScale().x, 1.05f);
}

// [SECTION] Cannon tower

// Records the shots instead of making projectiles.
class ShotRecorder : public ProjectileSpawner {
public:
    struct Shot {
        glm::vec3 position, direction;
        float velocity;
    };
    std::vector<Shot> shots;
    // Returns an empty entity, so no ball flies or hits anything and the tests see only the launch
    // order.
    engine::Entity SpawnProjectile(glm::vec3 position, glm::quat rotation, glm::vec3 direction,
                                   float velocity) override {
        // A ball must face the way it flies: its +z turned by the rotation has to match the
        // direction, which also requires a direction of unit length.
        EXPECT_NEAR(glm::dot(rotation * glm::vec3(0, 0, 1), direction), 1.0f, 1e-4f);
        shots.push_back({position, direction, velocity});
        return {};
    }
};

class TowerTest : public AlliesTest {
protected:
    void SetUp() override {
        AlliesTest::SetUp();
        SceneObject& host = SceneObject::Create("Tower");
        tower = &host.AddComponent<CanonTowerAlly>();
        canon = &SceneObject::Create("Canon", host);
        canon->SetPosition({0, 9, 0});
        // A negative turn about x raises +z: the barrel's forward becomes about (0, 0.105, 0.995).
        canon->SetRotation(glm::angleAxis(glm::radians(-6.0f), glm::vec3(1, 0, 0)));  // lifted, facing +z
        pivot = &SceneObject::Create("Pivot", host);
        tower->canon = *canon;
        recorder = &SceneObject::Create("Spawner", host).AddComponent<ShotRecorder>();
        recorder->spawnTemplate = content::TowerBallTemplate();
        tower->canonTowerSpawner = *recorder;
        rotation = &host.AddComponent<CanonTowerRotation>();
        rotation->canonPivot = *pivot;
        // fired notes the moment of the order, the recorder the launch one frame later; comparing
        // the two lists shows that delay.
        tower->OnFire.Subscribe([this](glm::vec3 d) { fired.push_back(d); });
        // Gives the new components their first frame before a test uses them.
        FrameLoop::RunFrame();
    }
    CanonTowerAlly* tower = nullptr;
    SceneObject* canon = nullptr;
    SceneObject* pivot = nullptr;
    ShotRecorder* recorder = nullptr;
    CanonTowerRotation* rotation = nullptr;
    std::vector<glm::vec3> fired;
};

TEST_F(TowerTest, TheTowerFiresAtOnceThenEveryRestUntilItsBehaviourEnds) {
    tower->BeginBehaviour();
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_TRUE(recorder->shots.empty());  // the ball leaves in the next frame...
    const glm::vec3 orderedFrom = canon->Position();
    // Moved between order and launch, so a launch that read the barrel's position late would show
    // x = 5.
    canon->SetPosition({5, 9, 0});
    FrameLoop::RunFrame();
    ASSERT_EQ(recorder->shots.size(), 1u);
    EXPECT_EQ(recorder->shots[0].position, orderedFrom);  // ...from where the barrel was at the order
    EXPECT_EQ(recorder->shots[0].velocity, 50.0f);
    EXPECT_NEAR(glm::length(recorder->shots[0].direction), 1.0f, 1e-5f);
    RunSeconds(4.1f);
    EXPECT_EQ(fired.size(), 3u);  // at 0, 2 and 4 s
    tower->EndBehaviour();
    EXPECT_TRUE(tower->fireRoutine.IsNull());
    // Three seconds is longer than the two-second rest, so a timer that survived EndBehaviour
    // would have fired again.
    RunSeconds(3.0f);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_EQ(recorder->shots.size(), 3u);
}

TEST_F(TowerTest, TheTowerAimsAtTheNearestGroundedEnemyInRangeOnly) {
    BigEnemy({-90, 0, 70}, true, "OutOfRange");      // 114 m away
    BigEnemy({-40, 0, 5}, false, "Flying");
    // Neither enemy qualifies, so the shots stay around the barrel's own bearing; twenty of them
    // test the 50 degree bound repeatedly.
    for (int i = 0; i < 20; ++i) tower->Fire();
    for (const glm::vec3& d : fired) EXPECT_LT(FlatAngleDegrees(d, {0, 0, 1}), 50.0f);  // around the barrel

    fired.clear();
    // This one is about 69 units away on the ground and the next about 81, both in range. The
    // flying one at about 40 is nearer than either and must still be passed over.
    BigEnemy({60, 0, 35}, true, "Target");
    BigEnemy({70, 0, 40}, true, "Farther");
    tower->Fire();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_LT(FlatAngleDegrees(fired[0], glm::vec3(60, -9, 35)), 1.0f);  // the target's bearing
    EXPECT_GT(fired[0].y, 0.0f);                                         // the barrel's lift kept
}

TEST_F(TowerTest, ShotsKeepTheBarrelsLiftAndTakeTheTargetsBearingWhereverItIs) {
    const glm::vec3 up(0, 1, 0);
    // The height part of a unit vector raised 6 degrees, about 0.105; the shots' lift is measured
    // the same way, as y over length.
    const float lift = std::sin(glm::radians(6.0f));
    const glm::vec3 forward(0, lift, std::cos(glm::radians(6.0f)));
    struct Case {
        const char* name;
        glm::vec3 d;
        bool planeGivesTheShot;  // else the barrel's lift along the target's bearing
    };
    const Case cases[] = {
        {"ahead", {0, -9, 60}, true},           {"ahead and right", {30, -9, 60}, true},
        {"square to the right", {50, -9, 0}, false}, {"behind", {-10, -9, -50}, false},
        {"behind and left", {-40, 0, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument runs from the barrel to the target; its -9 is the drop from the
        // barrel's height to the ground.
        const glm::vec3 shot = CanonTowerAlly::ShotDirection(forward, up, c.d);
        // Targets square to the barrel or behind it are where a direction could collapse to zero
        // length and normalise to NaN, so this ends the test before the angles are compared.
        ASSERT_TRUE(std::isfinite(shot.x) && std::isfinite(shot.y) && std::isfinite(shot.z));
        EXPECT_LT(FlatAngleDegrees(shot, c.d), 0.1f);
        const float shotLift = shot.y / glm::length(shot);
        // In the target's vertical plane the forward keeps its height but loses its sideways part.
        // For (30, -9, 60) the horizontal 0.995 shrinks to about 0.890, so the lift grows from
        // 0.105 to about 0.117; hence a lower bound here and equality in the other case.
        if (c.planeGivesTheShot)
            EXPECT_GE(shotLift, lift - 1e-5f);  // the barrel's forward kept in the target's plane
        else
            EXPECT_NEAR(shotLift, lift, 1e-4f);
    }
    // Straight above the barrel there is no bearing to take: the barrel as it is.
    EXPECT_EQ(CanonTowerAlly::ShotDirection(forward, up, {0, 20, 0}), forward);
}

TEST_F(TowerTest, TheTurretTurnsTowardEachShotOverItsDelay) {
    rotation->SetDirection({1, 0.3f, 0});
    // The pivot starts on +z, 90 degrees from the asked direction. The wide bounds show only that
    // it is under way, neither still at the start nor already there.
    RunSeconds(0.25f);
    const float halfway = FlatAngleDegrees(pivot->Forward(), {1, 0, 0});
    EXPECT_GT(halfway, 5.0f);
    EXPECT_LT(halfway, 85.0f);
    RunSeconds(0.3f);
    EXPECT_LT(FlatAngleDegrees(pivot->Forward(), {1, 0, 0}), 0.5f);
    EXPECT_NEAR(pivot->Forward().y, 0.0f, 1e-5f);  // turned on the horizontal only
    // A new shot kills the running turn and starts its own.
    tower->Fire();
    // This turn is started by the tower's own shot, not by SetDirection. With no enemy about, the
    // shot goes near +z, so the pivot has to swing back from +x.
    RunSeconds(0.6f);
    EXPECT_LT(FlatAngleDegrees(pivot->Forward(), fired.back()), 0.5f);
}

TEST_F(TowerTest, ATowerWithoutABarrelSaysSoAndStops) {
    engine::ScopedLogCapture log;
    tower->canon = nullptr;
    tower->BeginBehaviour();
    // Longer than the two-second rest, so a second attempt would have shown as well.
    RunSeconds(2.5f);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(tower->fireRoutine.IsNull());
    EXPECT_TRUE(log.ContainsSubstring("Tower: the tower has no barrel; it does not fire"));
}

}  // namespace
