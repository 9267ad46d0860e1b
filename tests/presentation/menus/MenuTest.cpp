/*
 * Drives menus and their manager through shows and hides and checks states, hook order and the
 * touch blocker. Test menus write each hook they run into one shared journal, and a test empties
 * it with Take before the action it wants to look at. Creating the manager registers and
 * initialises the menus already under the root, so in most tests it comes after the menus and
 * before any show. Transitions hold the blocker while they run and give it back as they end, which
 * is why its count is checked along with the states. Time passes only through explicit frames,
 * sixty to a second.
 */
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimatorComponent.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"
#include "presentation/menus/MenuTestSupport.h"

namespace menutest {
namespace {

using CorvaneTools::Menus::Transitions::Fade;
using CorvaneTools::Menus::Transitions::MoveFade;
using CorvaneTools::Menus::Transitions::ScaleFade;
using CorvaneTools::Menus::Transitions::Wait;

// A transition that takes time without changing how the menu looks, so a test can choose exactly
// when a show or hide ends.
std::shared_ptr<Wait> WaitFor(float seconds) {
    auto wait = std::make_shared<Wait>();
    wait->duration = seconds;
    return wait;
}

// One line of text instead of a list, so a failed comparison shows both journals readably. An
// empty journal gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : " ") + line;
    return out;
}

// "show+" is the whole show run with the object active, "showStart-" its first two entries with
// the object inactive, "showEnd+" the callback and the last two; the same for hide.
std::string Expand(const std::string& codes) {
    // "hideEnd-" splits into the flag "-", the kind Hide and the part "End", and becomes
    // "M:callback- M:HideEnd- M:HideEndEvent-". Empty input gives an empty string, which stands
    // for a step where nothing may run. The "M" must match the name the table test gives its
    // menus.
    std::istringstream in(codes);
    std::string code, out;
    while (in >> code) {
        char flag = code.back();
        std::string what = code.substr(0, code.size() - 1);
        std::string kind = what.substr(0, 4) == "show" ? "Show" : "Hide";
        std::string part = what.size() > 4 ? what.substr(4) : "";
        std::vector<std::string> names;
        if (part != "End") names = {kind + "Start", kind + "StartEvent"};
        if (part != "Start") names.insert(names.end(), {"callback", kind + "End", kind + "EndEvent"});
        for (const std::string& n : names) out += (out.empty() ? "" : " ") + std::string("M:") + n + flag;
    }
    return out;
}

enum class Op { Show, Hide, ShowImmediately, HideImmediately };

// One case: a start state, a call, then what must hold right after the call and half a second
// later. Each journal lists only the entries of its own stretch, so an empty later journal means
// that everything ran at once.
struct StateRow {
    States start;
    Op op;
    bool transition;  // the menu's own 0.25 s transitions
    States now;
    const char* journalNow;
    States later;  // 0.5 s on
    bool activeLater;
    const char* journalLater;
};

TEST_F(MenuTest, StateTableOfShowAndHide) {
    // Show changes the state only from Hidden, and Hide only from Shown. From the other states
    // they still run their hooks and the callback at once but leave the state alone. The two
    // immediate calls reach their state from anywhere, even for a menu no manager has initialised.
    // The rows without a transition show that a plain Show or Hide then finishes within the call.
    const StateRow rows[] = {
        {States::Hidden, Op::Show, true, States::Show, "showStart-", States::Shown, true, "showEnd+"},
        {States::Hidden, Op::Show, false, States::Shown, "show+", States::Shown, true, ""},
        {States::Hidden, Op::Hide, true, States::Hidden, "hide-", States::Hidden, false, ""},
        {States::Hidden, Op::ShowImmediately, true, States::Shown, "show+", States::Shown, true, ""},
        {States::Hidden, Op::HideImmediately, true, States::Hidden, "hide-", States::Hidden, false, ""},
        {States::Shown, Op::Show, true, States::Shown, "show+", States::Shown, true, ""},
        {States::Shown, Op::Hide, true, States::Hide, "hideStart+", States::Hidden, false, "hideEnd-"},
        {States::Shown, Op::Hide, false, States::Hidden, "hide-", States::Hidden, false, ""},
        {States::Shown, Op::ShowImmediately, true, States::Shown, "show+", States::Shown, true, ""},
        {States::Shown, Op::HideImmediately, true, States::Hidden, "hide-", States::Hidden, false, ""},
        {States::NotInit, Op::Show, true, States::NotInit, "show+", States::NotInit, true, ""},
        {States::NotInit, Op::Hide, true, States::NotInit, "hide+", States::NotInit, true, ""},
        {States::NotInit, Op::ShowImmediately, true, States::Shown, "show+", States::Shown, true, ""},
        {States::NotInit, Op::HideImmediately, true, States::Hidden, "hide-", States::Hidden, false, ""},
        // Still showing (a 5 s show runs): Show and Hide only run their hooks; the menu stays showing.
        {States::Show, Op::Show, true, States::Show, "show+", States::Show, true, ""},
        {States::Show, Op::Hide, true, States::Show, "hide+", States::Show, true, ""},
        {States::Show, Op::ShowImmediately, true, States::Shown, "show+", States::Shown, true, ""},
        {States::Show, Op::HideImmediately, true, States::Hidden, "hide-", States::Hidden, false, ""},
        // Still hiding (a 5 s hide runs).
        {States::Hide, Op::Show, true, States::Hide, "show+", States::Hide, true, ""},
        {States::Hide, Op::Hide, true, States::Hide, "hide+", States::Hide, true, ""},
        {States::Hide, Op::ShowImmediately, true, States::Shown, "show+", States::Shown, true, ""},
        {States::Hide, Op::HideImmediately, true, States::Hidden, "hide-", States::Hidden, false, ""},
    };
    MenuManager& manager = AddManager();
    int index = 0;
    for (const StateRow& row : rows) {
        SCOPED_TRACE("row " + std::to_string(index++));
        engine::SceneObject& object = engine::SceneObject::Create("M", *root);
        auto& menu = object.AddComponent<JournalMenu>(journal);
        // Adding the menu to the manager is what initialises it, so the NotInit rows simply leave
        // this out.
        if (row.start != States::NotInit) manager.AddMenu(menu);
        // A hide can only begin from Shown, so the Hide rows are shown first.
        if (row.start == States::Shown || row.start == States::Hide) menu.ShowImmediately();
        // Five seconds outlast the half second this test waits, so the menu is still in its
        // transition at both checks.
        if (row.start == States::Show) menu.Show({}, false, WaitFor(5.0f));
        if (row.start == States::Hide) menu.Hide({}, WaitFor(5.0f));
        ASSERT_EQ(menu.State(), row.start);
        // Set once the start state is reached; the long transitions above were passed to their
        // calls and don't depend on these.
        if (row.transition) menu.transitionIn = menu.transitionOut = WaitFor(0.25f);
        // Drops what the preparation wrote, so that the comparison sees only the entries of the
        // call under test.
        Take();

        // The callback writes into the same journal as the hooks, which fixes its place: after the
        // start pair and before the end pair.
        auto callback = [&menu] { menu.Note("callback"); };
        switch (row.op) {
            case Op::Show:
                menu.Show(callback);
                break;
            case Op::Hide:
                menu.Hide(callback);
                break;
            case Op::ShowImmediately:
                menu.ShowImmediately(callback);
                break;
            case Op::HideImmediately:
                menu.HideImmediately(callback);
                break;
        }
        EXPECT_EQ(menu.State(), row.now);
        EXPECT_EQ(Join(Take()), Expand(row.journalNow));
        // Half a second: twice the menu's own transitions, a tenth of the long ones.
        Frames(30);
        EXPECT_EQ(menu.State(), row.later);
        EXPECT_EQ(object.ActiveSelf(), row.activeLater);
        EXPECT_EQ(Join(Take()), Expand(row.journalLater));

        // Clears up for the next row. Interrupted rows still have a long transition running and
        // may hold the blocker, so the tweens are stopped, the menu is taken out, the block count
        // is forced to 0, and only then is the object destroyed.
        engine::Tweens::Main().KillAll();
        manager.RemoveMenu(menu);
        manager.Unblock(true);
        engine::DestroyImmediate(object);
    }
}

TEST_F(MenuTest, RegistrationInitialisesMenusAndBuildsTheBlocker) {
    JournalMenu& shown = AddMenu("Shown", true);
    JournalMenu& hidden = AddMenu("Hidden");
    // Moved off centre on purpose, to show that registration brings a menu back to zero.
    hidden.Host().GetComponent<engine::RectTransform>().SetAnchoredPosition({30.0f, 40.0f});
    // A menu under an inactive parent must be found and initialised too.
    engine::SceneObject& inactive = engine::SceneObject::Create("Folder", *root);
    inactive.SetActive(false);
    engine::SceneObject& nestedObject = engine::SceneObject::Create("Nested", inactive);
    auto& nested = nestedObject.AddComponent<JournalMenu>(journal);
    MenuManager& manager = AddManager();

    EXPECT_EQ(MenuManager::Instance(), &manager);
    // Only the menu shown at the start runs its hooks; the two that begin hidden leave nothing in
    // the journal.
    EXPECT_EQ(Join(Take()), "Shown:ShowStart+ Shown:ShowStartEvent+ Shown:ShowEnd+ Shown:ShowEndEvent+");
    EXPECT_EQ(shown.State(), States::Shown);
    EXPECT_EQ(hidden.State(), States::Hidden);
    EXPECT_FALSE(hidden.Host().ActiveSelf());
    EXPECT_EQ(hidden.Host().GetComponent<engine::RectTransform>().AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(nested.State(), States::Hidden);
    ASSERT_EQ(manager.Menus().size(), 3u);
    EXPECT_EQ(manager.GetMenu("Nested"), &nested);
    std::vector<Menu*> displayed = manager.DisplayedMenus();
    EXPECT_EQ(displayed, std::vector<Menu*>{&shown});
    // The order of registration is kept, so the lists can be compared directly.
    EXPECT_EQ(manager.HiddenOrAlmostMenus(), (std::vector<Menu*>{&hidden, &nested}));

    engine::SceneObject* blocker = manager.Blocker();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->Name(), "Blocker");
    EXPECT_EQ(blocker->Parent(), root);
    EXPECT_FALSE(blocker->ActiveSelf());
    // Drawn far above the other canvases and fully transparent: the blocker catches touches
    // without being seen.
    EXPECT_EQ(blocker->GetComponent<engine::Canvas>().sortingOrder, 999999);
    EXPECT_NE(blocker->TryGetComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(blocker->GetComponent<engine::Image>().color, glm::vec4(0.0f));
    EXPECT_TRUE(root->IsKeptAcrossLoads());
}

TEST_F(MenuTest, ASecondManagerIsDestroyedWithItsObject) {
    MenuManager& first = AddManager();
    engine::SceneObject& other = engine::SceneObject::Create("OtherUI");
    engine::ScopedLogCapture log;
    // The instance already belongs to the first manager, so the newcomer takes its whole object
    // with it, not only the component. The object is marked as going before AddComponent returns.
    other.AddComponent<MenuManager>();
    EXPECT_TRUE(other.IsDestroying());
    EXPECT_EQ(MenuManager::Instance(), &first);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(MenuTest, DuplicateNamesKeepTheFirstAndUnknownNamesAnswerNone) {
    JournalMenu& first = AddMenu("Dup");
    JournalMenu& second = AddMenu("Dup");
    // Capturing starts before the manager is made, because the warning about the double name comes
    // during registration.
    engine::ScopedLogCapture log;
    MenuManager& manager = AddManager();
    EXPECT_TRUE(
        log.Contains("MenuManager: a menu named \"Dup\" is already registered; the second one is ignored"));
    EXPECT_EQ(manager.GetMenu("Dup"), &first);
    EXPECT_EQ(first.State(), States::Hidden);
    // The ignored menu is never initialised; it neither replaces the first nor counts among the
    // manager's menus.
    EXPECT_EQ(second.State(), States::NotInit);
    EXPECT_EQ(manager.Menus().size(), 1u);
    EXPECT_EQ(manager.GetMenu("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("MenuManager: no menu named \"Nope\""));
}

TEST_F(MenuTest, OverlappingShowsHoldTheBlockerUntilTheLastEnds) {
    JournalMenu& a = AddMenu("A");
    JournalMenu& b = AddMenu("B");
    JournalMenu& plain = AddMenu("Plain");
    MenuManager& manager = AddManager();
    a.transitionIn = WaitFor(0.25f);
    b.transitionIn = WaitFor(0.5f);

    a.Show();
    b.Show();
    // Each running transition counts once, so the blocker has to stay up until both have given
    // their share back.
    EXPECT_EQ(manager.BlockCount(), 2);
    EXPECT_TRUE(manager.Blocker()->ActiveSelf());
    // The hit test works on laid-out rectangles, and no frame has run since the blocker was
    // switched on.
    engine::Interface::UpdateLayout();
    EXPECT_TRUE(
        engine::Input::Main().IsPointerOverInterface({10.0f, 10.0f}));  // the blocker takes every touch

    Frames(20);  // 0.33 s
    EXPECT_EQ(a.State(), States::Shown);
    EXPECT_EQ(manager.BlockCount(), 1);
    EXPECT_TRUE(manager.IsBlocked());
    Frames(15);  // 0.58 s
    EXPECT_EQ(b.State(), States::Shown);
    EXPECT_EQ(manager.BlockCount(), 0);
    EXPECT_FALSE(manager.Blocker()->ActiveSelf());

    // No transition anywhere: at once, and the blocker is never touched.
    plain.Show();
    EXPECT_EQ(plain.State(), States::Shown);
    plain.Hide();
    EXPECT_EQ(plain.State(), States::Hidden);
    EXPECT_EQ(manager.BlockCount(), 0);
    manager.Unblock();
    EXPECT_EQ(manager.BlockCount(), 0);  // never below 0
    manager.Block();
    manager.Block();
    // With true, the whole count is cleared in one go, however many blocks are open; a plain
    // Unblock takes off one.
    manager.Unblock(true);
    EXPECT_EQ(manager.BlockCount(), 0);
    EXPECT_FALSE(manager.Blocker()->ActiveSelf());
}

TEST_F(MenuTest, HideAllMenusCallsBackOnceAfterTheLast) {
    JournalMenu& a = AddMenu("A");
    JournalMenu& b = AddMenu("B");
    JournalMenu& c = AddMenu("C");
    MenuManager& manager = AddManager();
    int calls = 0;
    manager.HideAllMenus([&] { ++calls; });
    EXPECT_EQ(calls, 1);  // nothing shown: at once

    auto fadeOut = std::make_shared<Fade>();
    fadeOut->fadeFrom = 1.0f;
    fadeOut->fadeTo = 0.0f;
    a.transitionOut = fadeOut;
    // The slowest of the three, so it decides when the callback comes.
    b.transitionOut = WaitFor(0.5f);
    for (Menu* m : std::vector<Menu*>{&a, &b, &c}) m->ShowImmediately();
    calls = 0;
    manager.HideAllMenus([&] {
        ++calls;
        // By the time the callback runs, the last menu must already count as hidden, not as still
        // hiding.
        EXPECT_EQ(b.State(), States::Hidden);
    });
    EXPECT_EQ(c.State(), States::Hidden);  // no transition: hidden at once, the wait goes on
    EXPECT_EQ(calls, 0);
    Frames(20);
    EXPECT_EQ(a.State(), States::Hidden);
    EXPECT_EQ(calls, 0);
    Frames(20);
    EXPECT_EQ(calls, 1);
    // Waits on, to show that the menus that ended earlier don't cause a second call.
    Frames(40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager.BlockCount(), 0);
}

TEST_F(MenuTest, FadeOutHideLeavesTheBodyAtFullAlphaWhileHidden) {
    JournalMenu& menu = AddMenu("M", true);
    AddManager();
    auto fadeOut = std::make_shared<Fade>();
    fadeOut->fadeFrom = 1.0f;
    fadeOut->fadeTo = 0.0f;
    menu.transitionOut = fadeOut;
    engine::CanvasGroup& group = *menu.Body()->CanvasGroup();
    menu.Hide();
    Frames(8);  // about half way
    EXPECT_GT(group.alpha, 0.2f);
    EXPECT_LT(group.alpha, 0.8f);
    Frames(20);
    EXPECT_EQ(menu.State(), States::Hidden);
    EXPECT_FALSE(menu.Host().ActiveSelf());
    // The alpha is put back once the menu is hidden. If it stayed at 0, a later show without a
    // fade would bring up an invisible menu.
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

TEST_F(MenuTest, MoveFadeAndScaleFadeStartAtTheirFromValuesAndEndAtTheirTo) {
    JournalMenu& moving = AddMenu("Moving");
    JournalMenu& scaling = AddMenu("Scaling");
    AddManager();
    moving.transitionIn = std::make_shared<MoveFade>();
    scaling.transitionIn = std::make_shared<ScaleFade>();
    engine::RectTransform& movingRect = *moving.Body()->RectTransform();
    engine::SceneObject& scalingBody = scaling.Body()->Host();

    moving.Show();
    scaling.Show();
    // Read before any frame has run: Show itself must apply the starting values, or the body would
    // be seen for a frame at its resting place and size.
    EXPECT_EQ(movingRect.AnchoredPosition(), glm::vec2(400.0f, 0.0f));  // moveFrom (1, 0) of a 400 wide body
    EXPECT_EQ(scalingBody.LocalScale(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(moving.Body()->CanvasGroup()->alpha, 0.0f);
    Frames(9);  // 0.15 s: the fade (half the duration) is over, the move is not
    EXPECT_FLOAT_EQ(moving.Body()->CanvasGroup()->alpha, 1.0f);
    EXPECT_GT(movingRect.AnchoredPosition().x, 0.0f);
    // 19 frames in all, about 0.32 s; both transitions are over and their end values are reached
    // exactly.
    Frames(10);
    EXPECT_EQ(moving.State(), States::Shown);
    EXPECT_EQ(movingRect.AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(scalingBody.LocalScale(), glm::vec3(1.0f));
}

TEST_F(MenuTest, TransitionsHoldAtTimeScaleZero) {
    JournalMenu& menu = AddMenu("M");
    AddManager();
    menu.transitionIn = WaitFor(0.25f);
    engine::Time::SetTimeScale(0.0f);
    menu.Show();
    // A whole second of frames without progress: unlike the grading controller, menu transitions
    // run on scaled time.
    Frames(60);
    EXPECT_EQ(menu.State(), States::Show);
    engine::Time::SetTimeScale(1.0f);
    Frames(20);
    EXPECT_EQ(menu.State(), States::Shown);
}

TEST_F(MenuTest, AMenuDestroyedDuringItsShowGivesTheBlockerBack) {
    JournalMenu& menu = AddMenu("M");
    MenuManager& manager = AddManager();
    menu.transitionIn = WaitFor(0.25f);
    menu.Show();
    EXPECT_EQ(manager.BlockCount(), 1);
    // The transition is cut off and never reaches its normal end, so the destruction must release
    // the block. Otherwise the blocker would go on catching touches with no menu left to free it.
    engine::Destroy(menu.Host());
    Frames(30);
    EXPECT_EQ(manager.BlockCount(), 0);
}

}  // namespace
}  // namespace menutest

namespace menutest {
namespace {

// A receiver of clip events beside the animator.
class EventCounter : public engine::Component, public engine::AnimationEventReceiver {
public:
    // The names in order of arrival, repeats included, so an event that fires twice shows up as
    // two entries.
    std::vector<std::string> names;
    void OnAnimationEvent(const engine::ClipEvent& e) override { names.push_back(e.functionName); }
};

TEST_F(MenuTest, AnimatorTransitionSetsTheParameterOfTheFirstAnimatorBelow) {
    JournalMenu& menu = AddMenu("M");
    AddManager();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{.name = "open", .type = engine::AnimatorParameterType::Trigger},
                              {.name = "level", .type = engine::AnimatorParameterType::Int}};
    engine::AnimatorState idle{.name = "idle"};
    engine::AnimatorState open{.name = "open"};
    open.clip.length = 0.5f;
    open.clip.loop = true;
    // The event comes at 0.1 s of a looping clip of 0.5 s. After 20 frames, 0.33 s, it has fired
    // once; the next would come at about 0.6 s.
    open.clip.events = {{.time = 0.1f, .functionName = "opened"}};
    controller->states = {idle, open};
    controller->transitions = {{.from = "idle",
                                .to = "open",
                                .conditions = {{.parameter = "open", .mode = engine::ConditionMode::If}}}};
    // The animator sits on the body, not on the menu's own object, and the transitions get no
    // reference to it: they must find it below the menu.
    engine::SceneObject& body = menu.Body()->Host();
    auto& animator = body.AddComponent<engine::AnimatorComponent>(controller);
    auto& counter = body.AddComponent<EventCounter>();

    auto trigger = std::make_shared<CorvaneTools::Menus::Transitions::Animator>();
    trigger->parameterName = "open";
    auto setInt = std::make_shared<CorvaneTools::Menus::Transitions::Animator>();
    setInt->parameterType = CorvaneTools::Menus::Transitions::Animator::ParameterTypes::Int;
    setInt->parameterName = "level";
    setInt->parameterValueInt = 3;
    menu.transitionIn = trigger;
    menu.transitionOut = setInt;

    menu.Show();
    Frames(20);
    EXPECT_EQ(menu.State(), States::Shown);
    EXPECT_EQ(animator.Get().CurrentState(), "open");
    EXPECT_EQ(counter.names, std::vector<std::string>{"opened"});
    menu.Hide();
    // Read straight after Hide with no frame between, so the parameter is set as the transition
    // starts and not at its end.
    EXPECT_EQ(animator.Get().GetInteger("level"), 3);
    Frames(20);
    EXPECT_EQ(menu.State(), States::Hidden);

    animator.SetEnabled(false);  // holds the clock
    float held = animator.Get().Time();
    // Makes the object active again. On a hidden menu the clock would stand still anyway, so only
    // now does the check show that the disabled component holds it.
    menu.ShowImmediately();
    Frames(5);
    EXPECT_FLOAT_EQ(animator.Get().Time(), held);
}

}  // namespace
}  // namespace menutest
