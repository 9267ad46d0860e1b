/*
 * Checks how the world map places and walks its agent, marks conquered nodes, shows worlds and
 * aims the camera. Build assembles a small map in code and runs one frame; a test then sets level
 * and world in a shared in-memory profile and calls ShowWorldMap, RefreshMap, Warp or Transition.
 * Results are read back from the agent's position, the material on each marker, the active camera
 * and the log. Walks are spread over frames, so a test has to step enough of them before it checks
 * the arrival.
 */
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/FrameLoop.h"
#include "flow/level/LevelController.h"
#include "flow/level/LevelProgression.h"
#include "meta/worldmap/WardMap.h"
#include "meta/worldmap/WorldMapManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace WorldMap;
using engine::SceneObject;

// A map of `worlds` worlds of `levels` nodes each, node i at x = i metres; markers share three
// materials so a node's state reads from its marker.
class WorldMapTest : public testsupport::EngineTest {
protected:
    engine::MaterialPtr normal = engine::MakeMaterial("Node"), active = engine::MakeMaterial("Active"),
                        boss = engine::MakeMaterial("Boss");
    // These point to components that belong to the scene. Build fills them in, so they are null
    // before it runs and must not be used once the scene is torn down.
    WorldMapManager* manager = nullptr;
    WardMapNavigation* navigation = nullptr;
    WardMapNodesHandler* handler = nullptr;
    WardMapAgent* agent = nullptr;
    std::vector<WardMapNode*> nodes;
    // The level controller is given this same object, so a change a test makes here is seen
    // without handing the profile over again.
    std::shared_ptr<MemoryLevelProgression> profile = std::make_shared<MemoryLevelProgression>();

    void SetUp() override {
        EngineTest::SetUp();
        LevelController::progression = profile;
        WorldMapManager::developerMode = [] { return false; };
    }
    void TearDown() override {
        // The progression and the developer switch are static, so they are cleared here to keep
        // one test's profile and mode out of the next.
        LevelController::progression.reset();
        WorldMapManager::developerMode = nullptr;
        EngineTest::TearDown();
    }

    // Works from the inside out: nodes are created before their world fetches them, and worlds
    // before the handler fetches those. Call it once per test, because the node list is only
    // appended to.
    void Build(int worlds, int levels = 8) {
        SceneObject& root = SceneObject::Create("WorldMap");
        manager = &root.AddComponent<WorldMapManager>();
        navigation = &root.AddComponent<WardMapNavigation>();
        handler = &root.AddComponent<WardMapNodesHandler>();
        navigation->nodesHandler = *handler;
        manager->navigation = *navigation;
        SceneObject& scenery = SceneObject::Create("Environment", root);
        auto& environment = scenery.AddComponent<WMEnvironment>();
        manager->environment = environment;
        SceneObject& parent = SceneObject::Create("Worlds", scenery);
        handler->worldsParent = parent;
        for (int w = 0; w < worlds; ++w) {
            SceneObject& worldObject = SceneObject::Create("World" + std::to_string(w + 1), parent);
            for (int l = 0; l < levels; ++l) {
                SceneObject& n = SceneObject::Create("Node", worldObject);
                // Gives each node a position of its own, equal to its index in the list: with
                // eight levels, node 3 of world 1 stands at x = 11. Comparing positions therefore
                // tells which node the agent is on.
                n.SetPosition({static_cast<float>(w * levels + l), 0.0f, 0.0f});
                auto& node = n.AddComponent<WardMapNode>();
                node.nodeDefaultMaterial = normal;
                node.nodeActivatedMaterial = active;
                node.nodeFinalBossMaterial = boss;
                // Only the last node of each world is a boss node, for example node 7 of 8.
                node.isFinalBossNode = l == levels - 1;
                node.mainRenderer = n.AddComponent<engine::MeshRenderer>();
                nodes.push_back(&node);
            }
            auto& world = worldObject.AddComponent<WardMapWorld>();
            // Camera targets start at 1, so world 0 uses pose 1. This is why one pose more than
            // the number of worlds is created below: two worlds get poses 0, 1 and 2.
            world.cameraTarget = w + 1;
            world.FetchNodes();
            environment.worlds.emplace_back(worldObject);
        }
        // Must come after the loop, when all worlds and their nodes are in place under the parent.
        handler->FetchWorlds();
        SceneObject& a = SceneObject::Create("Agent", scenery);
        agent = &a.AddComponent<WardMapAgent>();
        navigation->navigationAgent = *agent;
        manager->agent = *agent;
        SceneObject& c = SceneObject::Create("WMCamera", root);
        auto& camera = c.AddComponent<WMCamera>();
        camera.cam = c.AddComponent<engine::Camera>();
        for (int i = 0; i <= worlds; ++i) {
            SceneObject& pose = SceneObject::Create("Pose", root);
            pose.SetPosition({0.0f, 50.0f + i, 0.0f});
            camera.cams.emplace_back(pose);
        }
        manager->camera = camera;
        engine::FrameLoop::StepFrames(1);  // the manager's first frame: initialised, map hidden
    }
    glm::vec3 AgentAt() const { return agent->Target().Position(); }
    const engine::MaterialPtr& Marker(int node) const {
        return nodes[static_cast<std::size_t>(node)]->mainRenderer.Get()->SharedMaterial();
    }
};

TEST_F(WorldMapTest, NodeIndexIsLevelPlusEightPerWorld) {
    // Level 3 of world 2 is 2 * 8 + 3 = 19. A level of -1 steps back to the last node of the world
    // before, 8 - 1 = 7, and in world 0 it gives -1: the sum is not clamped here.
    struct Case {
        int level, world, index;
    } cases[] = {{0, 0, 0}, {7, 0, 7}, {0, 1, 8}, {3, 2, 19}, {-1, 1, 7}, {-1, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(WorldMapManager::GetIndexFromWorld(c.level, c.world), c.index) << c.level << "," << c.world;
}

TEST_F(WorldMapTest, NodeLookupClampsBelowAndPastTheEnd) {
    Build(1, 3);
    // Both ends are clamped, but only running past the end is logged; a negative index quietly
    // gives the first node.
    struct Case {
        int index, node;
        bool logged;
    } cases[] = {{-5, 0, false}, {0, 0, false}, {2, 2, false}, {3, 2, true}, {100, 2, true}};
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier index cannot count for a later
        // one.
        engine::ScopedLogCapture log;
        EXPECT_EQ(navigation->GetNode(c.index), nodes[static_cast<std::size_t>(c.node)]) << c.index;
        EXPECT_EQ(log.Contains("Node index out of range, return last one"), c.logged) << c.index;
    }
    // With nothing to clamp to, the lookup answers null and logs a different message.
    navigation->nodes.clear();
    engine::ScopedLogCapture log;
    EXPECT_EQ(navigation->GetNode(0), nullptr);
    EXPECT_TRUE(log.Contains("Nodes list empty or null"));
}

TEST_F(WorldMapTest, WarpPastTheLastNodeAfterALoopStandsOnTheLastNode) {
    Build(3);
    // The cumulated index is 4 * 8 + 2 = 34, but three worlds hold only nodes 0 to 23, so the
    // agent ends up on node 23.
    profile->lastLevel = 2;
    profile->lastCumulatedWorld = 4;  // the second loop's second world: cumulated level 34
    profile->lastWorld = 1;
    engine::ScopedLogCapture log;
    manager->ShowWorldMap();
    EXPECT_TRUE(log.Contains("Node index out of range, return last one"));
    EXPECT_EQ(navigation->CurrentNodeIndex(), 23);
    EXPECT_EQ(AgentAt(), nodes[23]->GetPosition());
    EXPECT_EQ(navigation->CurrentStatus, WMNavigation::Status::Idle);
}

TEST_F(WorldMapTest, WalkReachesTheNextNodeAndRefusesASecondWalkMeanwhile) {
    Build(1);
    std::vector<std::string> events;
    // Each entry also records whether the agent was running at the time of the event, so the list
    // checks the order of the handlers as well as the events.
    navigation->OnTransitionStart.Subscribe([&](int f, int t) {
        events.push_back("start " + std::to_string(f) + ">" + std::to_string(t) + (agent->running ? " run" : ""));
    });
    navigation->OnTransitionEnd.Subscribe([&](int f, int t) {
        events.push_back("end " + std::to_string(f) + ">" + std::to_string(t) + (agent->running ? " run" : ""));
    });
    navigation->Transition(2, 3, 0.5f);
    EXPECT_EQ(navigation->CurrentStatus, WMNavigation::Status::Transition);
    {
        engine::ScopedLogCapture log;
        // Refused because the first walk is still waiting or under way. The arrival at node 3
        // below shows that the refused call did not redirect it to 5.
        navigation->Transition(5, 0.0f);
        EXPECT_TRUE(log.Contains("Already in transition"));
    }
    engine::FrameLoop::StepFrames(60 * 3);  // delay, the conquest's colour, the walk
    EXPECT_EQ(navigation->CurrentStatus, WMNavigation::Status::Idle);
    EXPECT_EQ(navigation->CurrentNodeIndex(), 3);
    EXPECT_EQ(AgentAt(), nodes[3]->GetPosition());
    EXPECT_EQ(Marker(2), active);  // the node walked from is conquered
    // The manager's handlers run first (subscribed when it was enabled): running, then idle.
    EXPECT_EQ(events, (std::vector<std::string>{"start 2>3 run", "end 2>3"}));
}

TEST_F(WorldMapTest, WalkTowardAMissingNodeGoesBackToIdleWhereTheAgentStood) {
    Build(1);
    navigation->Warp(1);
    // The destroyed node keeps its place in the list, so the indexes of the nodes after it do not
    // shift.
    engine::Destroy(nodes[2]->Host());
    engine::FrameLoop::StepFrames(1);  // the node is gone; its slot in the list reads empty
    const glm::vec3 stood = AgentAt();
    {
        engine::ScopedLogCapture log;
        // The message has to come from the call itself, as the capture closes before any frame is
        // stepped.
        navigation->Transition(2, 0.0f);
        EXPECT_TRUE(log.Contains("One node is null cant continue transition"));
    }
    // Gives any movement time to show: the agent must still be where it stood, and the current
    // index must still be 1.
    engine::FrameLoop::StepFrames(120);
    EXPECT_EQ(navigation->CurrentStatus, WMNavigation::Status::Idle);
    EXPECT_EQ(AgentAt(), stood);
    EXPECT_EQ(navigation->CurrentNodeIndex(), 1);
    navigation->Transition(0, 0.0f);  // the map can walk again
    engine::FrameLoop::StepFrames(150);
    EXPECT_EQ(navigation->CurrentNodeIndex(), 0);
}

TEST_F(WorldMapTest, RefreshConquersEveryLevelBeforeTheCurrentOne) {
    Build(2);
    profile->lastWorld = 1;
    profile->lastLevel = 3;
    profile->lastCumulatedWorld = 1;
    navigation->RefreshMap(*profile);
    for (int i = 0; i < 16; ++i) {
        // World 1, level 3 means 8 + 3 = 11 conquered nodes, 0 to 10. Node 7 is a boss node but
        // reads as active because it is conquered; 11 to 14 stay normal and 15 keeps the boss
        // material.
        const bool conquered = i < 8 + 3;
        EXPECT_EQ(Marker(i), conquered ? active : (i % 8 == 7 ? boss : normal)) << i;
    }
}

TEST_F(WorldMapTest, ShownWorldsAreTheCurrentOneAndItsNeighbours) {
    Build(5, 1);
    // World 0 has no neighbour before it, so two worlds are shown; world 3 shows 2, 3 and 4. Both
    // cases run on the same map, so the second also has to hide what the first one showed.
    struct Case {
        int lastWorld;
        std::vector<bool> shown;
    } cases[] = {{0, {true, true, false, false, false}}, {3, {false, false, true, true, true}}};
    for (const Case& c : cases) {
        profile->lastWorld = profile->lastCumulatedWorld = c.lastWorld;
        manager->ShowWorldMap();
        auto* environment = manager->environment.Get();
        for (int w = 0; w < 5; ++w)
            EXPECT_EQ(environment->worlds[static_cast<std::size_t>(w)].Get()->ActiveSelf(), c.shown[w])
                << c.lastWorld << " " << w;
        EXPECT_EQ(manager->camera.Get()->activeCamera, c.lastWorld + 1);
    }
}

TEST_F(WorldMapTest, AMapWithFewerWorldsThanTheGameFramesItsLastWorld) {
    Build(2);
    // Index 2 on a map that has only worlds 0 and 1. The camera falls back to the target of the
    // last world, which is 2, and a single warning is logged.
    profile->lastWorld = profile->lastCumulatedWorld = 2;  // the game's third world
    engine::ScopedLogCapture log;
    manager->ShowWorldMap();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(manager->camera.Get()->activeCamera, 2);
    // Unlike the lookup by one index, the lookup by world and level does not clamp: a world or
    // level outside the map gives null. World 1, level 7 is the last valid pair, 8 + 7 = 15.
    EXPECT_EQ(navigation->GetNode(2, 0), nullptr);
    EXPECT_EQ(navigation->GetNode(1, 8), nullptr);
    EXPECT_EQ(navigation->GetNode(1, 7), nodes[15]);
}

TEST_F(WorldMapTest, DeveloperKeysActOnlyInDeveloperMode) {
    Build(1);
    navigation->Warp(0);
    // Plays one full key press: the event goes in before the input frame begins, and the game
    // frame runs before that input frame ends, so the press is visible to it. The release
    // afterwards makes the second call a new press and not a key still held down.
    auto pressP = [] {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = SDLK_p;
        engine::Input::Main().ProcessEvent(down);
        engine::Input::Main().BeginFrame(1.0f / 60.0f);
        engine::FrameLoop::StepFrames(1);
        engine::Input::Main().EndFrame();
        SDL_Event up{};
        up.type = SDL_KEYUP;
        up.key.keysym.sym = SDLK_p;
        engine::Input::Main().ProcessEvent(up);
        engine::Input::Main().BeginFrame(1.0f / 60.0f);
        engine::Input::Main().EndFrame();
    };
    pressP();
    EXPECT_EQ(navigation->CurrentStatus, WMNavigation::Status::Idle);
    // The same key is pressed on the same map, so the walk that starts now can only be due to this
    // switch.
    WorldMapManager::developerMode = [] { return true; };
    pressP();
    EXPECT_EQ(navigation->CurrentStatus, WMNavigation::Status::Transition);
}

}  // namespace
