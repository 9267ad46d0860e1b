/*
 * Covers scene loading: when a swap takes effect, what outlives it, how an asynchronous load
 * reports progress, and what runs ahead of the first scene. The fixture registers two builders
 * whose Recorders write to a shared journal. Tests ask for a load, run frames and then check the
 * active index, the journal and the look-ups. LoadScene swaps at the end of the frame;
 * LoadSceneImmediate swaps at once unless a frame is running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using engine::FrameLoop;
using engine::SceneObject;
using engine::Scenes;
using testsupport::Recorder;
using testsupport::Take;
using Lines = std::vector<std::string>;

class ScenesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Time::SetPhysicsStep(0.0f);
        // Indexes follow the order of registration, so Warmup is 0 and Game is 1. A scene that a
        // test adds on top gets 2.
        Scenes::AddToBuild("Warmup", [this] { SceneObject::Create("warm").AddComponent<Recorder>(journal); });
        Scenes::AddToBuild("Game", [this] { SceneObject::Create("game").AddComponent<Recorder>(journal); });
    }
    Lines journal;
};

TEST_F(ScenesTest, KeptObjectSurvivesTheSwap) {
    Scenes::LoadSceneImmediate(0);
    SceneObject& keeper = SceneObject::Create("keeper");
    keeper.AddComponent<Recorder>(journal);
    SceneObject& keptChild = SceneObject::Create("keptChild", keeper);
    // Called on the root alone, after the child was attached; the child counts as kept with it.
    engine::KeepAcrossLoads(keeper);
    engine::Ref<SceneObject> warm = engine::FindByName("warm");
    FrameLoop::RunFrame();
    Take(journal);

    Scenes::LoadScene(1);
    EXPECT_EQ(Scenes::ActiveSceneIndex(), 0) << "the swap waits for the end of the frame";
    FrameLoop::RunFrame();
    Lines lines = Take(journal);
    // Ordinary frame lines come first, so only the end of the journal shows the swap: the old
    // scene is taken down completely before the new one is created.
    Lines swap(lines.end() - 4, lines.end());
    EXPECT_EQ(swap, (Lines{"warm:OnDisabled", "warm:OnDestroyed", "game:OnCreated", "game:OnEnabled"}));
    // A kept object is left running through the swap, not disabled and enabled again.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "keeper:OnDisabled"), 0);
    EXPECT_EQ(Scenes::ActiveSceneIndex(), 1);
    EXPECT_FALSE(warm);
    EXPECT_EQ(engine::FindByName("keeper"), &keeper);
    EXPECT_EQ(engine::FindByName("keptChild"), &keptChild);
    EXPECT_TRUE(keptChild.IsKeptAcrossLoads());
    // One Recorder belongs to the keeper and one to the new scene's object; keptChild has none.
    EXPECT_EQ(engine::FindAll<Recorder>().size(), 2u) << "kept objects count in look-ups";

    Scenes::LoadScene(1);  // a reload of the same scene rebuilds it
    FrameLoop::RunFrame();
    // Still 2: the reload removed the old "game" object before building the new one, and the
    // keeper stayed.
    EXPECT_EQ(engine::FindAll<Recorder>().size(), 2u);
    EXPECT_EQ(engine::FindByName("keeper"), &keeper);
}

TEST_F(ScenesTest, OnlyRootsAreKept) {
    Scenes::LoadSceneImmediate(0);
    SceneObject& root = SceneObject::Create("root");
    SceneObject& child = SceneObject::Create("child", root);
    engine::ScopedLogCapture log;
    engine::KeepAcrossLoads(child);
    EXPECT_TRUE(log.Contains("KeepAcrossLoads: \"child\" is not a root object; keep its root instead"));
    EXPECT_FALSE(child.IsKeptAcrossLoads());
    Scenes::LoadScene(1);
    FrameLoop::RunFrame();
    // The refused call did not mark the root either, so root and child both went with the old
    // scene.
    EXPECT_EQ(engine::FindByName("root"), nullptr);
}

TEST_F(ScenesTest, AsyncLoadHoldsAtNineTenthsUntilAllowed) {
    Scenes::LoadSceneImmediate(0);
    // Loading spreads progress up to 0.9 over this many frames: with 3, the steps are 0.3, 0.6 and
    // 0.9.
    Scenes::SetAsyncLoadFrames(3);
    std::shared_ptr<engine::SceneLoadOperation> op = Scenes::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    // Must be cleared before the frames run, or the load would activate the scene by itself once
    // it is ready.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        FrameLoop::RunFrame();
        progress.push_back(op->Progress());
        EXPECT_FALSE(op->IsDone());
    }
    EXPECT_NEAR(progress[0], 0.3f, 1e-6);
    EXPECT_NEAR(progress[1], 0.6f, 1e-6);
    for (int i = 2; i < 6; ++i) EXPECT_EQ(progress[i], 0.9f);  // exactly: loaders compare against it
    EXPECT_EQ(Scenes::ActiveSceneIndex(), 0);
    EXPECT_NE(engine::FindByName("warm"), nullptr);

    op->allowSceneActivation = true;
    // Permission alone swaps nothing; the scene changes in the next frame that runs.
    FrameLoop::RunFrame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(Scenes::ActiveSceneIndex(), 1);
    EXPECT_EQ(engine::FindByName("warm"), nullptr);
    EXPECT_NE(engine::FindByName("game"), nullptr);
}

TEST_F(ScenesTest, BadIndexLoadsNothing) {
    Scenes::LoadSceneImmediate(0);
    engine::ScopedLogCapture log;
    // The build holds indexes 0 and 1, so 2 is just past the end. The asynchronous call returns
    // null and starts no operation, so callers have to check the result.
    EXPECT_EQ(Scenes::LoadSceneAsync(2), nullptr);
    Scenes::LoadScene(-1);
    FrameLoop::RunFrame();
    EXPECT_TRUE(log.Contains("LoadSceneAsync: scene index 2 is not in the build (count 2)"));
    EXPECT_TRUE(log.Contains("LoadScene: scene index -1 is not in the build (count 2)"));
    EXPECT_EQ(Scenes::ActiveSceneIndex(), 0);
    EXPECT_EQ(Scenes::BuildCount(), 2);
    EXPECT_EQ(Scenes::BuildName(1), "Game");
    // An index out of range gives an empty name instead of an error.
    EXPECT_EQ(Scenes::BuildName(5), "");
}

namespace {
class Manager : public engine::Component {};
}  // namespace

TEST_F(ScenesTest, BeforeFirstSceneRunsOnceRegistriesFirst) {
    std::vector<std::string> order;
    auto a = engine::SingletonRegistry::AddAutoCreated("Tools.Device", [&](SceneObject& host) {
        host.AddComponent<Manager>();
        order.push_back("auto " + host.Name());
    });
    auto b = engine::SingletonRegistry::AddAssetLoader("BuildSettings", [&] { order.push_back("asset"); });
    Scenes::AddBeforeFirstSceneHook("sdk", [&] { order.push_back("hook"); });

    // The registrations run before this call returns, not when the scene is swapped in.
    // Auto-created objects come first, then asset loaders, then hooks.
    auto op = Scenes::LoadSceneAsync(0);
    EXPECT_EQ(order, (std::vector<std::string>{"auto Tools.Device", "asset", "hook"}))
        << "runs when the first load is asked for";
    FrameLoop::StepFrames(5);
    Scenes::LoadScene(1);
    FrameLoop::RunFrame();
    // More frames and a second load add no entries, so the three steps run once and not per scene.
    EXPECT_EQ(order.size(), 3u);
    SceneObject* device = engine::FindByName("Tools.Device");
    ASSERT_NE(device, nullptr);
    // The host object bears the name given at registration and is kept automatically, which is why
    // it is still there after scene 1 has loaded.
    EXPECT_TRUE(device->IsKeptAcrossLoads());
    EXPECT_NE(device->TryGetComponent<Manager>(), nullptr);
    // The registered functions capture this test's local list, so they are taken out before it
    // goes out of scope.
    engine::SingletonRegistry::Remove(a);
    engine::SingletonRegistry::Remove(b);
}

namespace {
// The registration pattern of a singleton: refuse a second copy by destroying it.
class Unique : public engine::Component {
protected:
    void OnCreated() override {
        // Relies on the search covering components of a scene that is still loading, in order of
        // creation. "one" finds itself and stays; "two" finds "one" and destroys itself. If the
        // search came back empty, "one" would be destroyed as well.
        if (engine::FindFirst<Unique>() != this) engine::Destroy(*this);
    }
};
}  // namespace

TEST_F(ScenesTest, FirstCopyInALoadingSceneIsFoundByTheSecond) {
    Scenes::AddToBuild("Twins", [] {
        SceneObject::Create("one").AddComponent<Unique>();
        SceneObject::Create("two").AddComponent<Unique>();
    });
    Scenes::LoadScene(2);
    FrameLoop::RunFrame();
    std::vector<Unique*> all = engine::FindAll<Unique>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->Name(), "one");
}

TEST_F(ScenesTest, ImmediateLoadInsideAFrameWaitsForItsEnd) {
    Scenes::LoadSceneImmediate(0);
    engine::ScopedLogCapture log;
    int seenIndex = -2;
    FrameLoop::AddHook(engine::FramePhase::LateFrame, "load", [&] {
        // The value -2 means that the hook has not run yet; once an index is stored, later calls
        // of the hook ask for no further load.
        if (seenIndex != -2) return;
        // Swapping here would destroy objects in the middle of the frame's passes, so the request
        // is put off. The index read next is still 0 and becomes 1 only after the frame.
        Scenes::LoadSceneImmediate(1);
        seenIndex = Scenes::ActiveSceneIndex();
    });
    FrameLoop::RunFrame();
    EXPECT_EQ(seenIndex, 0);
    EXPECT_EQ(Scenes::ActiveSceneIndex(), 1);
    EXPECT_TRUE(log.Contains("LoadSceneImmediate inside a frame: scene 1 swaps at the end of the frame instead"));
}
