/*
 * Exercises two kinds of state machine through recorded callbacks. In the first half, states are
 * components that append "label:event" lines to a shared journal while a Door component switches
 * between them, and the tests compare the drained journal with the expected sequence. In the
 * second half, an Animator drives a behaviour attached to one of its states, and the behaviour
 * lists the hooks it receives. The journal outlives a single test, so setup clears it, and a test
 * takes out earlier entries before checking a new step.
 */
#include "foundation/statemachine/StateMachineBehaviourBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/core/Runtime.h"
#include "engine/time/FrameLoop.h"
#include "foundation/statemachine/GearStateMachineBehaviour.h"
#include "support/EngineFixture.h"

using CorvaneTools::Core::DesignPatterns::State;
using CorvaneTools::Core::DesignPatterns::StateMachineBehaviourBase;
using engine::FrameLoop;
using engine::SceneObject;
using GearAnimatorStateMachine::GearStateMachineBehaviour;
using testsupport::Take;

namespace {

// Shared by all door states, so the relative order of callbacks from different states can be
// compared. Take hands back the entries and leaves the journal empty.
std::vector<std::string> journal;

// Declared early because DoorState names Door as its template argument before Door can be defined.
class Door;

class DoorState : public State<Door> {
public:
    explicit DoorState(std::string label) : label(std::move(label)) {}
    std::string label;
    void InitializeState(Door& machine) override {
        // The base runs first here and in the start and end overrides, so an entry is written
        // after the base handling has returned.
        State<Door>::InitializeState(machine);
        journal.push_back(label + ":Init");
    }
    void StartState() override {
        State<Door>::StartState();
        journal.push_back(label + ":Start");
    }
    void EndState() override {
        State<Door>::EndState();
        journal.push_back(label + ":End");
    }
    void FrameState() override { journal.push_back(label + ":Frame"); }
    void PhysicsStepState() override { journal.push_back(label + ":Physics"); }
    void LateFrameState() override { journal.push_back(label + ":Late"); }
};

class Open : public DoorState {
public:
    Open() : DoorState("Open") {}
};
class Closed : public DoorState {
public:
    Closed() : DoorState("Closed") {}
};
class Locked : public Closed {  // a subclass of Closed
public:
    // The Closed constructor has already set the label to "Closed"; overwriting it here keeps the
    // two types apart in the journal.
    Locked() { label = "Locked"; }
};

// Passes itself as the template argument, so the base can hand states a Door& without the class
// adding code of its own.
class Door : public StateMachineBehaviourBase<Door> {};

class StateMachineTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        journal.clear();
    }
    // The states first, then the machine, which gathers them when created.
    Door& Build(SceneObject& object) {
        // The order of these calls matters: it fixes the order of initialisation entries and the
        // positions in States(), with Open at 0 and Closed at 1.
        open = &object.AddComponent<Open>();
        closed = &object.AddComponent<Closed>();
        return object.AddComponent<Door>();
    }
    Open* open = nullptr;
    Closed* closed = nullptr;
};

TEST_F(StateMachineTest, GathersTheStatesOfItsOwnObjectOnly) {
    SceneObject& object = SceneObject::Create("Door");
    // The child exists before the machine is created, so a search that descended into children
    // would pick up Locked and add a third state.
    SceneObject::Create("Child", object).AddComponent<Locked>();
    Door& door = Build(object);
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // separate macro arguments.
    EXPECT_EQ(Take(journal), (std::vector<std::string>{"Open:Init", "Closed:Init"}));
    // Asserted rather than expected, because the indexing below would run out of range with fewer
    // than two states.
    ASSERT_EQ(door.States().size(), 2u);
    EXPECT_EQ(door.States()[0], open);
    EXPECT_EQ(door.States()[1], closed);
    EXPECT_EQ(open->Context(), &door);
    EXPECT_EQ(door.State(), nullptr);
    // Being gathered initialises a state and gives it a context, but does not start it.
    EXPECT_FALSE(open->Activate());
}

TEST_F(StateMachineTest, SwitchingEndsTheCurrentStateThenStartsTheNext) {
    Door& door = Build(SceneObject::Create("Door"));
    Take(journal);
    door.SwitchToState<Open>();
    EXPECT_EQ(Take(journal), (std::vector<std::string>{"Open:Start"}));
    EXPECT_TRUE(open->Activate());
    door.SwitchToState<Open>();  // already current
    door.SwitchToState(open);
    EXPECT_TRUE(Take(journal).empty());
    door.SwitchToState(closed);
    EXPECT_EQ(Take(journal), (std::vector<std::string>{"Open:End", "Closed:Start"}));
    EXPECT_FALSE(open->Activate());
    EXPECT_TRUE(closed->Activate());
    EXPECT_EQ(door.State(), closed);
    // The failed lookup leaves Closed current rather than clearing it, which is why leaving for
    // null below still yields "Closed:End".
    door.SwitchToState<Locked>();  // not registered: nothing
    EXPECT_TRUE(Take(journal).empty());
    door.SwitchToState(nullptr);
    EXPECT_EQ(Take(journal), (std::vector<std::string>{"Closed:End"}));
    EXPECT_EQ(door.State(), nullptr);
    door.SwitchToState(nullptr);
    EXPECT_TRUE(Take(journal).empty());
}

TEST_F(StateMachineTest, GetStateMatchesTheExactType) {
    SceneObject& object = SceneObject::Create("Door");
    Locked& locked = object.AddComponent<Locked>();
    Door& door = object.AddComponent<Door>();
    EXPECT_EQ(door.GetState<Closed>(), nullptr) << "only a subclass of Closed is registered";
    EXPECT_EQ(door.GetState<Locked>(), &locked);
    // Switching by type uses the same exact match, so the registered Locked does not stand in for
    // Closed and no state becomes current.
    door.SwitchToState<Closed>();
    EXPECT_EQ(door.State(), nullptr);
}

TEST_F(StateMachineTest, ForwardsFramePhysicsAndLateCallbacksToTheCurrentStateOnly) {
    Door& door = Build(SceneObject::Create("Door"));
    FrameLoop::StepFrames(1);
    Take(journal);
    FrameLoop::StepFrames(1);
    EXPECT_TRUE(Take(journal).empty()) << "no current state";
    door.SwitchToState(closed);
    Take(journal);
    FrameLoop::StepFrames(1);
    const std::vector<std::string> lines = Take(journal);
    auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(count("Closed:Frame"), 1);
    EXPECT_EQ(count("Closed:Late"), 1);
    // A lower bound, since one frame may hold more than one physics step.
    EXPECT_GE(count("Closed:Physics"), 1);
    // One Frame, one Late and the physics entries must account for the whole journal; with 1
    // physics step that is 3 lines, so an entry from Open would break the sum.
    EXPECT_EQ(lines.size(), std::size_t(2 + count("Closed:Physics")));
    // Compares positions in the journal: Frame at index 1 and Late at index 2 would pass, since 1
    // < 2.
    EXPECT_LT(std::find(lines.begin(), lines.end(), "Closed:Frame") - lines.begin(),
              std::find(lines.begin(), lines.end(), "Closed:Late") - lines.begin());
    door.SetEnabled(false);
    FrameLoop::StepFrames(1);
    EXPECT_TRUE(Take(journal).empty()) << "a disabled machine forwards nothing";
}

TEST_F(StateMachineTest, RemovedCurrentStateStaysCurrentAndADestroyedOneIsSkipped) {
    Door& door = Build(SceneObject::Create("Door"));
    door.SwitchToState(open);
    // Removal takes the state out of States() and type lookup but neither ends it nor clears it as
    // current.
    door.RemoveState(*open);
    EXPECT_EQ(door.State(), open);
    EXPECT_EQ(door.GetState<Open>(), nullptr);
    EXPECT_EQ(door.States().size(), 1u);
    door.SwitchToState(closed);
    EXPECT_FALSE(open->Activate()) << "the removed state still ends when left";
    engine::Destroy(*closed);
    // Entries from these two frames are discarded, so the check covers the settled result and not
    // the exact frame in which forwarding stops.
    FrameLoop::StepFrames(2);
    Take(journal);
    FrameLoop::StepFrames(1);
    EXPECT_TRUE(Take(journal).empty());
    EXPECT_EQ(door.State(), nullptr);
    // Open was removed by hand and Closed was destroyed, so 2 - 1 - 1 leaves none.
    EXPECT_EQ(door.States().size(), 0u);
}

TEST_F(StateMachineTest, EnableAndDisableStateAskTheMachine) {
    Door& door = Build(SceneObject::Create("Door"));
    Take(journal);
    open->EnableState();
    EXPECT_EQ(door.State(), open);
    closed->DisableState();  // not current: the open state stays
    EXPECT_EQ(door.State(), open);
    EXPECT_TRUE(Take(journal) == std::vector<std::string>{"Open:Start"});
    open->DisableState();
    EXPECT_EQ(door.State(), nullptr);
    EXPECT_EQ(Take(journal), (std::vector<std::string>{"Open:End"}));
    // This object has no Door, so the state was never gathered and has no machine to ask.
    Closed& loose = SceneObject::Create("Loose").AddComponent<Closed>();
    loose.EnableState();  // no machine: nothing
    loose.DisableState();
    EXPECT_FALSE(loose.Activate());
}

// [SECTION] Animator-state behaviours

class Turret : public engine::Component {};

class AimBehaviour : public GearStateMachineBehaviour<Turret> {
public:
    // Kept per instance, unlike the journal, so two behaviours in one test do not mix their
    // records.
    std::vector<std::string> hooks;

protected:
    void OnInitialized() override { hooks.push_back("init"); }
    void OnStateEntered() override { hooks.push_back("entered"); }
    void OnStateUpdated() override { hooks.push_back("updated"); }
    void OnStateExited() override { hooks.push_back("exited"); }
};

std::shared_ptr<engine::AnimatorController> TurretController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{.name = "aim", .type = engine::AnimatorParameterType::Bool}};
    engine::AnimatorState idle{.name = "idle"};
    engine::AnimatorState aim{.name = "aim"};
    // The tests advance in steps of 0.1 and none reaches a total of 1.0, so state changes come
    // from the parameter and not from a clip running out.
    idle.clip.length = aim.clip.length = 1.0f;
    c->states = {idle, aim};
    // The two conditions are opposites on one parameter, so a given value of "aim" permits a
    // single direction and the state cannot bounce back by itself.
    c->transitions = {
        {.from = "idle", .to = "aim", .conditions = {{.parameter = "aim", .mode = engine::ConditionMode::If}}},
        {.from = "aim", .to = "idle", .conditions = {{.parameter = "aim", .mode = engine::ConditionMode::IfNot}}},
    };
    return c;
}

using Hooks = std::vector<std::string>;

class GearStateMachineTest : public testsupport::EngineTest {
protected:
    // Held by pointer so that a test can destroy the animator in the middle of a state. The
    // behaviour is shared, so its hooks can still be read afterwards.
    std::unique_ptr<engine::Animator> animator = std::make_unique<engine::Animator>(TurretController());
    std::shared_ptr<AimBehaviour> aim = std::make_shared<AimBehaviour>();
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        animator->AddStateBehaviour("aim", aim);
    }
    // One update is enough for the change: the enter or exit hook arrives within this call.
    void Aim(bool on) {
        animator->SetBool("aim", on);
        animator->Update(0.1f);
    }
};

TEST_F(GearStateMachineTest, TheAnimatorsNotificationsBecomeHooks) {
    Turret& turret = SceneObject::Create("Turret").AddComponent<Turret>();
    // The behaviour is found through its interface type and given its context by hand. Tests that
    // skip this step see no "init" in their hooks.
    for (GearAnimatorStateMachine::IStateBehaviour<Turret>* b :
         animator->GetStateBehaviours<GearAnimatorStateMachine::IStateBehaviour<Turret>>())
        b->InitializeWithContext(*animator, &turret);
    EXPECT_EQ(aim->StateMachine(), &turret);
    animator->Update(0.1f);  // idle: not this behaviour's state
    EXPECT_EQ(aim->hooks, Hooks{"init"});
    Aim(true);
    EXPECT_TRUE(aim->IsActive());
    animator->Update(0.1f);
    Aim(false);
    EXPECT_FALSE(aim->IsActive());
    // Entering gives "entered" with no update in the same step. The plain update gives one
    // "updated", and the update that leaves the state gives another before "exited".
    EXPECT_EQ(aim->hooks, (Hooks{"init", "entered", "updated", "updated", "exited"}));
    engine::Destroy(turret.Host());
    engine::FrameLoop::StepFrames(1);
    EXPECT_EQ(aim->StateMachine(), nullptr) << "a destroyed machine reads as none";
}

// Calls the notifications directly, in orders the animator would not normally produce: of five
// calls, just the second and fourth change the active flag and reach a hook.
TEST_F(GearStateMachineTest, EnterAndExitAreGuarded) {
    engine::Animator& a = *animator;
    aim->OnStateExit(a, "aim");  // never entered
    aim->OnStateEnter(a, "aim");
    aim->OnStateEnter(a, "aim");  // already active
    aim->OnStateExit(a, "aim");
    aim->OnStateExit(a, "aim");
    EXPECT_EQ(aim->hooks, (Hooks{"entered", "exited"}));
}

TEST_F(GearStateMachineTest, DisablingWhileActiveExitsOnceAndIgnoresTheAnimatorUntilEnabled) {
    Aim(true);
    aim->Disable();
    EXPECT_EQ(aim->hooks, (Hooks{"entered", "exited"}));
    EXPECT_FALSE(aim->IsActive());
    aim->Disable();
    animator->Update(0.1f);
    Aim(false);  // the animator leaves the state: nothing
    Aim(true);
    EXPECT_EQ(aim->hooks, (Hooks{"entered", "exited"}));
    aim->Enable();  // inside the state but not active: updates, no exit, then a fresh enter
    animator->Update(0.1f);
    Aim(false);
    Aim(true);
    // The plain update and the one leaving the state each add "updated". Leaving adds no "exited"
    // because the behaviour was not active, and the last call enters afresh.
    EXPECT_EQ(aim->hooks, (Hooks{"entered", "exited", "updated", "updated", "entered"}));
}

TEST_F(GearStateMachineTest, LosingItsAnimatorDisablesTheBehaviour) {
    Aim(true);
    animator.reset();  // destroyed while the state is current
    // The exit hook still runs when the animator goes away, so an "entered" is not left without
    // its "exited".
    EXPECT_EQ(aim->hooks, (Hooks{"entered", "exited"}));
    EXPECT_FALSE(aim->IsEnabled());

    auto other = std::make_shared<AimBehaviour>();
    engine::Animator second(TurretController());
    second.AddStateBehaviour("aim", other);
    second.AddStateBehaviour("missing", std::make_shared<AimBehaviour>());  // a warning, nothing attached
    EXPECT_EQ(second.GetStateBehaviours<AimBehaviour>().size(), 1u);
    second.SetBool("aim", true);
    second.Update(0.1f);
    // Removal while the state is current delivers the exit at once. The later real exit from the
    // state then adds nothing, as the animator no longer holds the behaviour.
    second.RemoveStateBehaviour(other.get());
    EXPECT_EQ(other->hooks, (Hooks{"entered", "exited"}));
    second.SetBool("aim", false);
    second.Update(0.1f);
    EXPECT_EQ(other->hooks, (Hooks{"entered", "exited"}));
    EXPECT_TRUE(second.GetStateBehaviours<AimBehaviour>().empty());
}

}  // namespace
