/*
 * Pins down the order of component callbacks through creation, enabling, frames, scene loading,
 * destruction and quitting. Recorder components append "label:callback" lines to the fixture's
 * journal, and Take hands those lines over and leaves the journal empty for the next step. Tests
 * therefore take after an action to see its effects alone, or take and ignore the result to drop
 * setup lines. FrameLoop::RunFrame drives the frame callbacks and carries out deferred destruction
 * at its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Scenes.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using engine::FrameLoop;
using engine::SceneObject;
using testsupport::Recorder;
using testsupport::Take;
using Lines = std::vector<std::string>;

class LifecycleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Time::SetPhysicsStep(0.0f);  // keeps the frame rows free of physics steps
    }
    Lines journal;
};

TEST_F(LifecycleTest, ComponentLifeAsATable) {
    SceneObject& object = SceneObject::Create("a");
    // Null until the "add" row runs. The later rows capture the pointer by reference, so they see
    // the value set there.
    Recorder* recorder = nullptr;
    struct Row {
        const char* what;
        std::function<void()> action;
        Lines expected;
    };
    // The rows share one object and run in order, so an expectation depends on the state left by
    // the rows above it. The host's "reactivate" row yields nothing, for example, because the
    // component was disabled while the host was inactive; the "enable" row after it then yields
    // OnEnabled.
    std::vector<Row> rows = {
        {"add", [&] { recorder = &object.AddComponent<Recorder>(journal); }, {"a:OnCreated", "a:OnEnabled"}},
        {"first frame", [] { FrameLoop::RunFrame(); }, {"a:OnFirstFrame", "a:OnFrame", "a:OnLateFrame"}},
        {"next frame", [] { FrameLoop::RunFrame(); }, {"a:OnFrame", "a:OnLateFrame"}},
        {"disable", [&] { recorder->SetEnabled(false); }, {"a:OnDisabled"}},
        {"disabled frame", [] { FrameLoop::RunFrame(); }, {}},
        {"enable again", [&] { recorder->SetEnabled(true); }, {"a:OnEnabled"}},
        {"frame, no second first frame", [] { FrameLoop::RunFrame(); }, {"a:OnFrame", "a:OnLateFrame"}},
        {"deactivate host", [&] { object.SetActive(false); }, {"a:OnDisabled"}},
        {"disable while inactive", [&] { recorder->SetEnabled(false); }, {}},
        {"reactivate host, still disabled", [&] { object.SetActive(true); }, {}},
        {"enable", [&] { recorder->SetEnabled(true); }, {"a:OnEnabled"}},
        {"destroy waits for the frame end", [&] { engine::Destroy(object); }, {}},
        {"frame with destruction",
         [] { FrameLoop::RunFrame(); },
         {"a:OnFrame", "a:OnLateFrame", "a:OnDisabled", "a:OnDestroyed"}},
    };
    for (Row& row : rows) {
        row.action();
        EXPECT_EQ(Take(journal), row.expected) << row.what;
    }
}

TEST_F(LifecycleTest, FirstFrameWaitsForEnabling) {
    SceneObject& object = SceneObject::Create("a");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(journal);
    EXPECT_EQ(Take(journal), Lines{}) << "no OnCreated on an inactive host";
    // Disabling before the host is activated pulls two steps apart: OnCreated needs only an active
    // host, while OnEnabled needs the component enabled as well.
    recorder.SetEnabled(false);
    object.SetActive(true);
    EXPECT_EQ(Take(journal), Lines{"a:OnCreated"});
    FrameLoop::RunFrame();
    EXPECT_EQ(Take(journal), Lines{});
    recorder.SetEnabled(true);
    // The frame run while the component was disabled did not use up OnFirstFrame; it comes in the
    // first frame that finds the component enabled.
    FrameLoop::RunFrame();
    EXPECT_EQ(Take(journal), (Lines{"a:OnEnabled", "a:OnFirstFrame", "a:OnFrame", "a:OnLateFrame"}));
}

TEST_F(LifecycleTest, DeactivatingAParentReachesChildren) {
    SceneObject& parent = SceneObject::Create("p");
    SceneObject& child = SceneObject::Create("c", parent);
    SceneObject& offChild = SceneObject::Create("off", parent);
    // Switched off by itself before its Recorder is added, so toggling the parent brings no line
    // from it. Its OnCreated waits until it is switched on under an active parent.
    offChild.SetActive(false);
    parent.AddComponent<Recorder>(journal);
    child.AddComponent<Recorder>(journal);
    offChild.AddComponent<Recorder>(journal);
    // Drops the creation lines of parent and child, so that the next check sees only the
    // deactivation.
    Take(journal);

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // ActiveSelf is the object's own switch and is untouched by the parent; ActiveInHierarchy also
    // depends on the ancestors.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(Take(journal), (Lines{"p:OnDisabled", "c:OnDisabled"}));
    parent.SetActive(true);
    EXPECT_EQ(Take(journal), (Lines{"p:OnEnabled", "c:OnEnabled"}));
    offChild.SetActive(true);
    EXPECT_EQ(Take(journal), (Lines{"off:OnCreated", "off:OnEnabled"}));
}

namespace {
// Adds a Recorder to a new object from inside its own frame callback, once.
class Spawner : public engine::Component {
public:
    explicit Spawner(Lines& journal) : journal(journal) {}
    Lines& journal;
    bool done = false;

protected:
    void OnFrame() override {
        if (done) return;
        // Stays set, so the second frame of the test holds lines of the spawned object alone.
        done = true;
        journal.push_back("spawn");
        // OnCreated and OnEnabled run inside AddComponent, which puts their lines between "spawn"
        // and "spawned". The frame callbacks do not join the pass already under way.
        SceneObject::Create("late").AddComponent<Recorder>(journal);
        journal.push_back("spawned");
    }
};
}  // namespace

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsNextFrame) {
    SceneObject::Create("s").AddComponent<Spawner>(journal);
    FrameLoop::RunFrame();
    EXPECT_EQ(Take(journal), (Lines{"spawn", "late:OnCreated", "late:OnEnabled", "spawned"}));
    FrameLoop::RunFrame();
    EXPECT_EQ(Take(journal), (Lines{"late:OnFirstFrame", "late:OnFrame", "late:OnLateFrame"}));
}

TEST_F(LifecycleTest, LoadingSceneCreatesAllBeforeEnablingAny) {
    engine::Scenes::AddToBuild("Warmup", [&] {
        SceneObject& a = SceneObject::Create("a");
        a.AddComponent<Recorder>(journal);
        SceneObject& b = SceneObject::Create("b", a);
        b.AddComponent<Recorder>(journal);
        b.AddComponent<Recorder>(journal, "b2");
        SceneObject& hidden = SceneObject::Create("hidden");
        hidden.SetActive(false);
        hidden.AddComponent<Recorder>(journal);
        // Comes first in the journal because a loading scene holds back the callbacks until its
        // builder has returned. Outside a load, AddComponent on an active object runs them on the
        // spot.
        journal.push_back("built");
    });
    engine::Scenes::LoadSceneImmediate(0);
    // With OnCreated done for the whole scene first, an OnEnabled can rely on the active
    // components of other objects being created already. The inactive "hidden" object contributes
    // no line.
    EXPECT_EQ(Take(journal), (Lines{"built", "a:OnCreated", "b:OnCreated", "b2:OnCreated", "a:OnEnabled",
                                    "b:OnEnabled", "b2:OnEnabled"}));
    EXPECT_EQ(engine::Scenes::ActiveSceneIndex(), 0);
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Warmup");
}

TEST_F(LifecycleTest, DestroyingAnObjectTakesItsSubtreeDisabledFirst) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& child = SceneObject::Create("child", root);
    root.AddComponent<Recorder>(journal);
    child.AddComponent<Recorder>(journal);
    // Handles are taken as well as plain references because the references dangle once the frame
    // has ended, while a handle can still be asked whether its target lives.
    engine::Ref<SceneObject> rootRef = root;
    engine::Ref<SceneObject> childRef = child;
    engine::Ref<Recorder> recorderRef = child.TryGetComponent<Recorder>();
    Take(journal);

    // Marks the whole subtree at once but frees nothing yet, so root and child may still be used
    // until RunFrame below.
    engine::Destroy(root);
    EXPECT_TRUE(root.IsDestroying());
    EXPECT_TRUE(child.IsDestroying());
    EXPECT_TRUE(recorderRef->IsDestroying());
    EXPECT_EQ(engine::FindByName("child"), &child) << "still found until the frame ends";
    EXPECT_EQ(engine::FindFirst<Recorder>(), root.TryGetComponent<Recorder>());
    EXPECT_TRUE(rootRef);

    FrameLoop::RunFrame();
    Lines lines = Take(journal);
    // The frame's ordinary callback lines come ahead of the destruction, so only the last four
    // lines are compared. The whole subtree is disabled before any of it is destroyed, parent
    // before child in both passes.
    Lines tail(lines.end() - 4, lines.end());
    EXPECT_EQ(tail, (Lines{"root:OnDisabled", "child:OnDisabled", "root:OnDestroyed", "child:OnDestroyed"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(engine::FindByName("child"), nullptr);
    EXPECT_EQ(engine::FindFirst<Recorder>(), nullptr);
    EXPECT_EQ(engine::Runtime::LiveObjectCount(), 0u);
    EXPECT_EQ(engine::Runtime::LiveComponentCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOnlyAComponent) {
    SceneObject& object = SceneObject::Create("a");
    auto& first = object.AddComponent<Recorder>(journal, "first");
    object.AddComponent<Recorder>(journal, "second");
    Take(journal);
    engine::Ref<Recorder> firstRef = first;
    engine::Destroy(first);
    FrameLoop::RunFrame();
    Lines lines = Take(journal);
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"first:OnDisabled", "first:OnDestroyed"}));
    EXPECT_FALSE(firstRef);
    ASSERT_EQ(object.ComponentCount(), 1u);
    // The remaining component is found by the same look-up, although it was added after the
    // destroyed one.
    EXPECT_EQ(object.GetComponent<Recorder>().label, "second");
    FrameLoop::RunFrame();
    // OnFirstFrame is absent because "second" had it in the previous frame, whose lines were taken
    // above.
    EXPECT_EQ(Take(journal), (Lines{"second:OnFrame", "second:OnLateFrame"}));
}

TEST_F(LifecycleTest, QuitCallsEveryLiveComponentOnce) {
    SceneObject& a = SceneObject::Create("a");
    // Disabled but created, which is enough to be told about quitting.
    a.AddComponent<Recorder>(journal).SetEnabled(false);
    SceneObject& never = SceneObject::Create("never");
    never.SetActive(false);
    never.AddComponent<Recorder>(journal);  // never created: nothing to tell
    Take(journal);
    EXPECT_FALSE(engine::Application::IsQuitting());
    engine::Application::Quit();
    // The repeated call adds no second line. The journal is read without running a frame, so the
    // callback happens inside Quit itself.
    engine::Application::Quit();
    EXPECT_TRUE(engine::Application::IsQuitting());
    EXPECT_EQ(Take(journal), Lines{"a:OnApplicationQuit"});
}

// Dirties several kinds of state before the reset: an object kept across loads, the quit flag and
// the frame counter.
TEST_F(LifecycleTest, ResetForTestsLeavesNothingBehind) {
    SceneObject& kept = SceneObject::Create("kept");
    kept.AddComponent<Recorder>(journal);
    engine::KeepAcrossLoads(kept);
    engine::Application::Quit();
    FrameLoop::RunFrame();
    engine::Runtime::ResetForTests();
    EXPECT_EQ(engine::Runtime::LiveObjectCount(), 0u);
    EXPECT_FALSE(engine::Application::IsQuitting());
    EXPECT_EQ(engine::Time::FrameCount(), 0);
    EXPECT_EQ(engine::Scenes::BuildCount(), 0);
}

namespace {
// In its frame callback, destroys one victim at once and asks for another's deferred end.
class Killer : public engine::Component {
public:
    // Both victims are held as handles, not pointers. Get gives null for an empty handle or a dead
    // target, so OnFrame can run in later frames without destroying anything twice.
    engine::Ref<SceneObject> now;
    engine::Ref<SceneObject> later;

protected:
    void OnFrame() override {
        if (SceneObject* victim = now.Get()) engine::DestroyImmediate(*victim);
        if (SceneObject* victim = later.Get()) engine::Destroy(*victim);
    }
};
}  // namespace

TEST_F(LifecycleTest, DestructionDuringTheFramePass) {
    // Created before its victims, and its OnFrame comes before theirs. "now" is gone before its
    // turn and gets no OnFrame line, while "later" still gets OnFrame and OnLateFrame and ends
    // with the frame.
    auto& killer = SceneObject::Create("killer").AddComponent<Killer>();
    SceneObject& now = SceneObject::Create("now");
    now.AddComponent<Recorder>(journal);
    SceneObject& later = SceneObject::Create("later");
    later.AddComponent<Recorder>(journal);
    // Runs with both handles empty, so nothing is destroyed and the OnFirstFrame lines are out of
    // the way before the real check.
    FrameLoop::RunFrame();
    Take(journal);
    killer.now = now;
    killer.later = later;
    FrameLoop::RunFrame();
    EXPECT_EQ(Take(journal), (Lines{"now:OnDisabled", "now:OnDestroyed", "later:OnFrame", "later:OnLateFrame",
                                    "later:OnDisabled", "later:OnDestroyed"}));
    FrameLoop::RunFrame();
    EXPECT_EQ(Take(journal), Lines{});
    // Only the killer's own object is left.
    EXPECT_EQ(engine::Runtime::LiveObjectCount(), 1u);
}
