/*
 * Spawns entities paired with scene agents and follows the pair through its life: the link, the
 * shared pose, a common or separate end, and the agents' own timed behaviour. An authoring
 * component on a template names the agent, the spawner turns the template into an entity, and a
 * link component on that entity leads back to the agent. Conversion happens on the spawner's first
 * frame, so a frame has to pass between creating a spawner and calling SpawnOne. Some tests skip
 * the spawner and use an agent or an in-place conversion directly.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "../spawn/SpawnTestSupport.h"
#include "battle/agents/FlyingChest.h"
#include "battle/agents/SingleAgent.h"
#include "battle/ecs/EntityComponents.h"
#include "battle/hybrid/HybridAuthoring.h"
#include "battle/hybrid/HybridLinks.h"
#include "battle/hybrid/HybridSpawners.h"
#include "content/BigEnemies.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ecs/Components.h"
#include "engine/time/FrameLoop.h"
#include "presentation/widgets/GaugeUI.h"

using engine::Entity;
using engine::FrameLoop;
using engine::SceneObject;
using Hordekit::EntitySpawner::HybridSpawnAuthoringBase;

namespace {

constexpr int kFramesPerSecond = 60;

// The cast drops any part of a frame, so a product that falls just below a whole number runs one
// frame fewer. The checks therefore keep some distance from the moments they test.
void RunSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) FrameLoop::RunFrame();
}

// An agent with a gauge canvas, like the game's big enemies but without a model.
TemplateRef GaugedAgent() {
    // The static makes this template once and every later call returns the same one. The canvas
    // and the gauge sit on one object, so hiding the canvas hides the gauge with it.
    static const TemplateRef agent = MakeTemplate("TestAgent", [](SceneObject& root) {
        SingleEnemy& enemy = root.AddComponent<SingleEnemy>();
        SceneObject& canvas = SceneObject::Create("Canvas", root);
        enemy.uiCanvas = canvas;
        enemy.gauge = canvas.AddComponent<Tinkerkit::UI::GaugeUI>();
    });
    return agent;
}

// The hit points and the zone damage are read back from the agent later, as the gauge's maximum
// and the damage per hit.
TemplateRef EnemyTemplate(TemplateRef agent, int hp = 500) {
    return MakeTemplate("TestBigEnemy", [agent, hp](SceneObject& root) {
        HybridEnemyAuthoring& a = root.AddComponent<HybridEnemyAuthoring>();
        a.template_ = agent;
        a.hp = hp;
        a.zoneDamage = 7;
    });
}

class HybridTest : public spawntest::GameSceneTest {
protected:
    HybridEnemySpawner& Spawner(TemplateRef spawnTemplate, bool destroyWithEntity = true) {
        SceneObject& host = SceneObject::Create("HybridSpawner");
        HybridEnemySpawner& spawner = host.AddComponent<HybridEnemySpawner>();
        spawner.spawnTemplate = std::move(spawnTemplate);
        spawner.destroyLinkecMonoWhenEntityIs = destroyWithEntity;
        FrameLoop::RunFrame();  // the template is converted on the spawner's first frame
        return spawner;
    }
    // Gives null when the entity has no link or when its agent has been destroyed.
    SingleEnemy* AgentOf(Entity e) {
        const HybridEnemyLink* link = World().TryGet<HybridEnemyLink>(e);
        return link ? link->linkedMono.Get() : nullptr;
    }
};

TEST_F(HybridTest, SceneObjectsFollowTheirEntityAndEntitiesFollowTheirObject) {
    SceneObject& follower = SceneObject::Create("Follower");
    const Entity leader = World().CreateEntity(engine::Position{{1, 2, 3}}, engine::Rotation{});
    // The two calls link in opposite directions: here the object takes its pose from the entity,
    // while led below takes its pose from guide.
    HybridSpawnAuthoringBase::SyncTransformWithEntity(follower, leader, World(), false, false);
    SceneObject& guide = SceneObject::Create("Guide");
    const Entity led = World().CreateEntity(engine::Position{}, engine::Rotation{});
    HybridSpawnAuthoringBase::SyncEntityWithTransform(led, guide, World());

    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    World().Set(leader, engine::Rotation{turn});
    guide.SetPositionAndRotation({-4, 0, 9}, turn);
    FrameLoop::RunFrame();
    EXPECT_EQ(follower.Position(), glm::vec3(1, 2, 3));
    // A dot product of 1 between unit quaternions means the same rotation, and it allows for the
    // rounding that an exact comparison would not.
    EXPECT_NEAR(glm::dot(follower.Rotation(), turn), 1.0f, 1e-5f);
    EXPECT_EQ(World().Get<engine::Position>(led).value, glm::vec3(-4, 0, 9));
    EXPECT_NEAR(glm::dot(World().Get<engine::Rotation>(led).value, turn), 1.0f, 1e-5f);

    // A target gone first is skipped: the other side keeps its last pose.
    engine::DestroyImmediate(guide);
    // Set by hand after the guide is gone. If the link still wrote anything, this value would be
    // overwritten in the next frame.
    World().Set(led, engine::Position{{5, 5, 5}});
    FrameLoop::RunFrame();
    EXPECT_EQ(World().Get<engine::Position>(led).value, glm::vec3(5, 5, 5));
}

TEST_F(HybridTest, ASpawnIsALinkedPairShownAtTheEntityWithItsOffset) {
    HybridEnemySpawner& spawner = Spawner(EnemyTemplate(GaugedAgent()));
    spawner.spawnOffset = {0, 0, 4};
    spawner.spawnKeyNext = true;
    const Entity e = spawner.SpawnOne({10, 0, 50}, {0, 0, -1});
    SingleEnemy* agent = AgentOf(e);
    ASSERT_NE(agent, nullptr);
    EXPECT_FALSE(spawner.spawnKeyNext);  // only the first after a key request carries it
    EXPECT_EQ(agent->damagePerHit, 7);
    EXPECT_EQ(agent->gauge->MaxValue(), 500.0f);
    EXPECT_TRUE(World().Get<EnemyTag>(e).isBigEnemy);
    EXPECT_EQ(World().Get<TimeToLive>(e).Value, 20.0f);  // the hybrid default, not the projectiles' 5
    // The agent takes its place from the entity during a frame. The entity's z of 50 and the
    // offset of 4 give 54.
    FrameLoop::RunFrame();
    EXPECT_EQ(agent->Host().Position(), glm::vec3(10, 0, 54));
}

TEST_F(HybridTest, PairsLeaveTogetherUnlessTheObjectIsToOutliveItsEntity) {
    for (const bool destroyWithEntity : {true, false}) {
        SCOPED_TRACE(destroyWithEntity);
        HybridEnemySpawner& spawner = Spawner(EnemyTemplate(GaugedAgent()), destroyWithEntity);
        const Entity e = spawner.SpawnOne({3, 0, 30}, {0, 0, -1});
        // Held as a Ref, because in one of the two rounds the agent is destroyed before it is
        // looked at again.
        const engine::Ref<SingleEnemy> agent = AgentOf(e);
        FrameLoop::RunFrame();
        World().Set(e, ForceDestroy{true});  // its lifetime ran out, or it reached the zone
        FrameLoop::RunFrame();
        FrameLoop::RunFrame();
        EXPECT_FALSE(World().Exists(e));
        EXPECT_EQ(agent.Get() != nullptr, !destroyWithEntity);
        if (SingleEnemy* kept = agent.Get()) {
            EXPECT_EQ(kept->Host().Position(), glm::vec3(3, 0, 30));
        }
    }
}

TEST_F(HybridTest, AKilledEntityDiesThroughItsAgentWhichGoesFiveSecondsLater) {
    HybridEnemySpawner& spawner = Spawner(EnemyTemplate(GaugedAgent()));
    const Entity e = spawner.SpawnOne({0, 0, 30}, {0, 0, -1});
    const engine::Ref<SingleEnemy> agent = AgentOf(e);
    // Running out of health is a different end from the ForceDestroy mark above: the entity goes
    // just as quickly, but the agent stays on to play its death.
    World().Set(e, Health{0.0f, DamageType::Physic});
    FrameLoop::RunFrame();
    FrameLoop::RunFrame();
    EXPECT_FALSE(World().Exists(e));
    ASSERT_NE(agent.Get(), nullptr);
    EXPECT_TRUE(agent->IsDead());
    // Adds 288 frames to the two already run, 4.83 s in all, so the agent is still there. The next
    // 18 frames bring it to 5.13 s, past the five seconds.
    RunSeconds(4.8f);
    EXPECT_NE(agent.Get(), nullptr);
    RunSeconds(0.3f);
    EXPECT_EQ(agent.Get(), nullptr);
}

TEST_F(HybridTest, TheGaugeShowsAfterFourSecondsAndNeverOverAnEarlyDeath) {
    HybridEnemySpawner& spawner = Spawner(EnemyTemplate(GaugedAgent()));
    SingleEnemy* living = AgentOf(spawner.SpawnOne({0, 0, 30}, {0, 0, -1}));
    SingleEnemy* dying = AgentOf(spawner.SpawnOne({5, 0, 30}, {0, 0, -1}));
    ASSERT_TRUE(living && dying);
    EXPECT_FALSE(living->uiCanvas->ActiveSelf());
    RunSeconds(1.0f);
    // Dies one second in, while its gauge is still waiting to be shown. The pending show must then
    // come to nothing.
    dying->Die();
    // 3.9 s have passed here and 4.1 s after the next wait, one check on each side of the fourth
    // second.
    RunSeconds(2.9f);
    EXPECT_FALSE(living->uiCanvas->ActiveSelf());
    RunSeconds(0.2f);
    EXPECT_TRUE(living->uiCanvas->ActiveSelf());
    EXPECT_FALSE(dying->uiCanvas->ActiveSelf());
    RunSeconds(0.5f);
    EXPECT_FALSE(dying->uiCanvas->ActiveSelf());
}

TEST_F(HybridTest, ATemplateWithoutItsAuthoringOrAgentIsNamedAndSpawnsBare) {
    const TemplateRef plain = MakeTemplate("PlainSoldier", [](SceneObject&) {});
    // This one does have the authoring; it is the agent template behind it that lacks a component.
    // The two cases break the chain at different links.
    const TemplateRef noAgent = EnemyTemplate(MakeTemplate("EmptyModel", [](SceneObject&) {}));
    struct Case {
        TemplateRef spawnTemplate;
        const char* named;
    };
    for (const Case& c : {Case{plain, "'PlainSoldier' has no hybrid authoring"},
                          Case{noAgent, "agent template 'EmptyModel' has no agent component"}}) {
        SCOPED_TRACE(c.named);
        // Opened before the spawner is made, so an error logged during conversion or at either
        // spawn is counted.
        engine::ScopedLogCapture log;
        HybridEnemySpawner& spawner = Spawner(c.spawnTemplate);
        const Entity first = spawner.SpawnOne({0, 0, 30}, {0, 0, -1});
        const Entity second = spawner.SpawnOne({2, 0, 30}, {0, 0, -1});
        EXPECT_TRUE(World().Exists(first) && World().Exists(second));
        EXPECT_FALSE(World().Has<HybridEnemyLink>(first));
        EXPECT_TRUE(log.ContainsSubstring(c.named));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // once, not once per spawn
    }
}

TEST_F(HybridTest, AllyPairsAreLinkedAndSetUpFromTheirAuthoring) {
    const TemplateRef agent = MakeTemplate("Giant", [](SceneObject& o) { o.AddComponent<SingleAlly>(); });
    SceneObject& host = SceneObject::Create("AllySpawner");
    HybridAllySpawner& spawner = host.AddComponent<HybridAllySpawner>();
    spawner.spawnTemplate = MakeTemplate("GiantEntity", [agent](SceneObject& root) {
        GiantAuthoring& a = root.AddComponent<GiantAuthoring>();
        a.template_ = agent;
        a.hitDamage = 80.0f;
        a.attackRadius = 4.0f;
        a.speed = 5.0f;
        a.type = AllyType::Giant;
    });
    // The spawner converts its template in this frame; every field above has to be set before it.
    FrameLoop::RunFrame();
    const Entity e = spawner.SpawnOne({0, 0, 10}, {0, 0, 1});
    const HybridAllyLink* link = World().TryGet<HybridAllyLink>(e);
    ASSERT_TRUE(link && link->linkedMono.Get());
    SingleAlly& giant = *link->linkedMono.Get();
    // The link runs both ways: the agent knows its entity as well as the entity its agent.
    EXPECT_EQ(giant.entity, e);
    EXPECT_EQ(giant.damagePerHit, 80.0f);
    EXPECT_EQ(giant.attackRadius, 4.0f);
    EXPECT_EQ(giant.baseSpeed, 5.0f);
    EXPECT_EQ(World().Get<AllyTag>(e).type, AllyType::Giant);
    // No health is set on the authoring here, so 100 is the default it brings along.
    EXPECT_EQ(World().Get<Health>(e).Value, 100.0f);
    EXPECT_TRUE(World().Has<SyncTransform>(e));
}

TEST_F(HybridTest, ABarrierConvertedWhereItStandsIsLinkedAndAMissingAgentIsNamed) {
    for (const bool withAgent : {true, false}) {
        SCOPED_TRACE(withAgent);
        engine::ScopedLogCapture log;
        SceneObject& wall = SceneObject::Create("Wall");
        if (withAgent) wall.AddComponent<BarrierAlly>();
        SceneObject& root = SceneObject::Create("BarrierRoot");
        BarrierAuthoring& a = root.AddComponent<BarrierAuthoring>();
        a.linkedMono = wall;
        // Converted where it stands, with no template and no spawner, so the entity can be used at
        // once without a frame.
        const Entity e = ConvertToEntity(root, World(), {.asTemplate = false});
        // The link component is there in both rounds, only empty when the agent is missing. Code
        // that reads it must check the reference and not just the component.
        ASSERT_TRUE(World().Has<HybridBarrierAllyLink>(e));
        EXPECT_EQ(World().Get<HybridBarrierAllyLink>(e).linkedMono.Get() != nullptr, withAgent);
        EXPECT_EQ(World().Get<Health>(e).Value, 100.0f);
        // With no lifetime on it, a barrier is not removed by time the way a spawned enemy is.
        EXPECT_FALSE(World().Has<TimeToLive>(e));
        EXPECT_EQ(log.ContainsSubstring("Barrier BarrierRoot: its object Wall has no BarrierAlly"), !withAgent);
    }
}

// The game's big-enemy model: an attack order gives one blow per two seconds through the attack
// clip's event, a repeated order starts no second loop, and a death stops the blows.
TEST_F(HybridTest, AttackLoopLandsOneBlowPerRestAndStopsAtDeath) {
    SceneObject& agentObject = content::BigEnemyAgentTemplate(EnemyType::HalfBoss)->Instantiate();
    // Switched on by hand, since no spawner is here to do it.
    agentObject.SetActive(true);
    SingleEnemy& enemy = agentObject.GetComponent<SingleEnemy>();
    SingleAgentAnimationEvent* events = agentObject.TryGetComponentInChildren<SingleAgentAnimationEvent>();
    ASSERT_NE(events, nullptr);
    int blows = 0;
    events->onAttack.Subscribe([&] { ++blows; });
    enemy.Attack();
    enemy.Attack();
    // The orders at 0 and 2 s have each landed a blow by now, while the swing begun at 4 s has
    // not. A second loop from the repeated order would have made it 4 blows.
    RunSeconds(4.2f);  // orders at 0, 2 and 4 s; blows half-way through each swing
    EXPECT_EQ(blows, 2);
    enemy.Die();
    // Long enough for the open swing and one more order to land, had the death not stopped them.
    RunSeconds(3.0f);
    EXPECT_EQ(blows, 2);
    EXPECT_EQ(enemy.anim->Get().CurrentState(), "dead");
}

TEST_F(HybridTest, AShotDownChestBurstsOpenAndHidesItsModel) {
    SceneObject& chestObject = content::FlyingChestAgentTemplate()->Instantiate();
    chestObject.SetActive(true);
    FlyingChest& chest = chestObject.GetComponent<FlyingChest>();
    EXPECT_FALSE(chest.isGrounded);
    // Opened before the death, so that the line about the skipped offer, which comes about a
    // second later, is caught.
    engine::ScopedLogCapture log;
    chest.Die();
    // The model is swapped for the burst effect within one frame, well before the offer is due.
    FrameLoop::RunFrame();
    EXPECT_FALSE(chest.graphics->ActiveSelf());
    EXPECT_TRUE(chest.destroyFx->ActiveSelf());
    RunSeconds(1.1f);  // no menu manager here: the offer is skipped with a line
    EXPECT_TRUE(log.ContainsSubstring("no moneyBonusRvMenu"));
}

}  // namespace
