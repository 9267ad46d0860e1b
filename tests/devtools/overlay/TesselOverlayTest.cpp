/*
 * Exercises the Tessel overlay by calling its agents directly instead of sending real pointer or
 * keyboard input. The fixture builds a scene with one marked component, one unmarked component and
 * the overlay; the marked one describes its methods and fields in TesselMembers. Refresh or Show
 * turns that description into a section of agents. Tests then edit through an agent and look at
 * the member, or change the member and call Tick to see the agent follow. Components that a test
 * adds itself are created before Refresh, so that it finds them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/demos/Dummy.h"
#include "devtools/overlay/Agents.h"
#include "devtools/overlay/Tessel.h"
#include "devtools/overlay/TesselGUI.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/time/FrameLoop.h"
#include "support/EngineFixture.h"

namespace {

using namespace CorvaneTools::Tessel;
using CorvaneTools::Tessel::Demos::Dummy;
using engine::FrameLoop;
using engine::SceneObject;

// Holds one member for each editor choice under test. The start values matter: stepped goes from 4
// to 6 with one step of 2, and nudged from 1.0 to 0.5 with one step back.
class Tunable : public engine::Component, public Target {
public:
    float speed = 2.0f;
    int count = 3;
    int plain = 1;
    int stepped = 4;
    float typed = 0.5f;
    float nudged = 1.0f;
    std::string label = "hello";
    // Empty, so that the editor test can check that a field without a value gets no agent; giving
    // it text would break that test.
    std::string unset;
    bool armed = false;
    glm::vec3 offset{1.0f, 2.0f, 3.0f};
    glm::vec2 size{4.0f, 5.0f};
    // A type without an editor; Refresh answers it with the log line that the editor test looks
    // for.
    std::vector<int> list;
    std::vector<std::string> calls;

    // Fields go in by reference, so a write through an agent lands in the member itself. The
    // Command argument helps to pick the editor: a range gives a slider, a single number gives a
    // counter with that step, and none leaves numbers and strings as text input. Reset has to stay
    // ahead of Fire, since the scan test reads methods[0].
    void TesselMembers(Members& m) override {
        m.Method("Reset", [this] { calls.push_back("Reset"); });
        m.Method("Fire", [this] { calls.push_back("Fire"); });
        m.Field("speed", speed, Command(0.0f, 10.0f));
        m.Field("count", count, Command(0, 10));
        // Both ends of the range are equal, which leaves nothing to slide over, so the field
        // becomes a text input.
        m.Field("plain", plain, Command(0, 0));
        m.Field("stepped", stepped, Command(2));
        m.Field("typed", typed);
        m.Field("nudged", nudged, Command(0.5f));
        m.Field("label", label);
        m.Field("unset", unset);
        m.Field("armed", armed);
        m.Field("offset", offset);
        m.Field("size", size);
        m.Field("list", list);
    }
};

// Has no Target base, so a scan has to pass over it; the expected count of one minion depends on
// that.
class Unmarked : public engine::Component {};

class TesselTest : public testsupport::EngineTest {
protected:
    // Filling the sections is left to the tests that need them, once their own components are in
    // place.
    void SetUp() override {
        EngineTest::SetUp();
        tunable = &SceneObject::Create("Turret").AddComponent<Tunable>();
        SceneObject::Create("Plain").AddComponent<Unmarked>();
        overlay = &SceneObject::Create("TesselGUI").AddComponent<TesselGUI>();
    }

    // Compares addresses, not names, so objects with equal names stay apart. ADD_FAILURE is used
    // because a fatal assertion returns without a value and would not compile in a function that
    // returns a reference.
    Section& SectionOf(const engine::Component& component) {
        for (auto& section : overlay->minions)
            if (section->component.Get() == &component) return *section;
        ADD_FAILURE() << "no section";
        return *overlay->minions.front();
    }
    // Gives null for a field without an agent, which the editor test expects for unset and list.
    // The section keeps ownership, so the pointer is good only as long as the agent stays in it.
    Agent* AgentNamed(const engine::Component& component, const std::string& name) {
        for (auto& agent : SectionOf(component).agents)
            if (agent->field == name) return agent.get();
        return nullptr;
    }
    // Looks only at the Tunable. Agents of other components go through AgentNamed and a
    // dynamic_cast; the reference form throws std::bad_cast on a wrong type, which GoogleTest
    // reports as a failure.
    template <class T>
    T& As(const std::string& name) {
        Agent* agent = AgentNamed(*tunable, name);
        EXPECT_NE(agent, nullptr) << name;
        T* typed = dynamic_cast<T*>(agent);
        EXPECT_NE(typed, nullptr) << name;
        return *typed;
    }

    engine::ScopedLogCapture log;
    Tunable* tunable = nullptr;
    TesselGUI* overlay = nullptr;
};

TEST_F(TesselTest, ScanRecordsMethodsThenFieldsOfMarkedComponentsOnly) {
    std::vector<engine::Component*> components = ActiveComponents();
    Registry::Scan(components);
    ASSERT_EQ(Registry::minions().size(), 1u);
    const Minion& record = Registry::minions().front();
    EXPECT_EQ(record.component.Get(), tunable);
    EXPECT_EQ(record.objectName, "Turret");
    ASSERT_EQ(record.methods.size(), 2u);
    EXPECT_EQ(record.methods[0].info.name, "Reset");
    const FieldReference* speed = Registry::FindField(*tunable, "speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->attribute.rangeFloat, glm::vec2(0.0f, 10.0f));
    // Writes through the accessor, then reads both the member and the accessor, so a stale copy in
    // between would show. 7.5 is exact in a float, hence the plain EXPECT_EQ.
    speed->access.set(7.5f);
    EXPECT_EQ(tunable->speed, 7.5f);
    EXPECT_EQ(std::get<float>(speed->access.get()), 7.5f);
    EXPECT_EQ(Registry::FindField(*tunable, "missing"), nullptr);
}

TEST_F(TesselTest, EachFieldGetsTheEditorOfItsType) {
    overlay->Refresh();
    ASSERT_EQ(overlay->minions.size(), 1u);
    struct Case {
        const char* field;
        AgentKind kind;
    };
    const Case cases[] = {
        {"speed", AgentKind::Slider},  {"count", AgentKind::Slider},     {"plain", AgentKind::InputField},
        {"stepped", AgentKind::Counter}, {"typed", AgentKind::InputField}, {"nudged", AgentKind::Counter},
        {"label", AgentKind::InputField}, {"armed", AgentKind::Toggle},    {"offset", AgentKind::Vector},
        {"size", AgentKind::Vector},
    };
    for (const Case& c : cases) {
        Agent* agent = AgentNamed(*tunable, c.field);
        ASSERT_NE(agent, nullptr) << c.field;
        EXPECT_EQ(agent->Kind(), c.kind) << c.field;
    }
    EXPECT_EQ(AgentNamed(*tunable, "unset"), nullptr) << "an empty value gets no agent";
    EXPECT_EQ(AgentNamed(*tunable, "list"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(" isn't supported (yet) in the Tessel inspector :("));
    const Section& section = SectionOf(*tunable);
    // Methods take the first places in a section, so the two of them sit at 0 and 1, ahead of the
    // fields.
    EXPECT_EQ(section.agents[0]->Kind(), AgentKind::Method);
    EXPECT_EQ(section.agents[1]->Kind(), AgentKind::Method);
    EXPECT_EQ(section.cellSize, glm::vec2(300.0f, 150.0f));
    // With position 0, rfind can match only at the very start, which makes this a prefix test; the
    // log tab test uses the same idiom.
    EXPECT_EQ(section.title.rfind("<size=9>Class </size><size=15.75><b>", 0), 0u) << section.title;
    EXPECT_NE(section.title.find("<size=15.75><b>Turret</b></size>"), std::string::npos) << section.title;
}

TEST_F(TesselTest, CounterAndSliderRoundIntoIntegerFields) {
    overlay->Refresh();
    auto& stepped = As<CounterAgent>("stepped");
    stepped.Forward();
    EXPECT_EQ(tunable->stepped, 6);
    struct Case {
        float step;
        int added;
    };
    // Ties go to the even number. From 10, a step of 0.5 gives 10.5 and so 10, 1.5 gives 11.5 and
    // so 12, 2.5 gives 12.5 and so 12. Going back gives 9.5, 10.5 and 9.5, which all become 10
    // again. Rounding halves up would give 11, 12 and 13 instead.
    for (const Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}}) {
        stepped.Load(c.step);
        tunable->stepped = 10;
        stepped.Forward();
        EXPECT_EQ(tunable->stepped, 10 + c.added) << c.step;
        stepped.Backward();
        EXPECT_EQ(tunable->stepped, 10) << c.step;
    }
    auto& nudged = As<CounterAgent>("nudged");
    nudged.Backward();
    EXPECT_FLOAT_EQ(tunable->nudged, 0.5f);

    auto& count = As<SliderAgent>("count");
    count.OnPointerDown();
    // The position is spread over the range 0 to 10 and then rounded: 0.25 gives 2.5, a tie that
    // goes to 2, while 0.26 gives 2.6 and so 3.
    for (const auto& [t, expected] : std::vector<std::pair<float, int>>{{0.0f, 0}, {0.25f, 2}, {0.26f, 3}, {1.0f, 10}}) {
        count.SetSlider(t);
        EXPECT_EQ(tunable->count, expected) << t;
    }
    // After the release the value flows the other way: Tick reads 5 from the member, and 5 in a
    // range of 0 to 10 puts the slider at 0.5.
    count.OnPointerUp();
    tunable->count = 5;
    count.Tick();
    EXPECT_FLOAT_EQ(count.slider, 0.5f);
    EXPECT_EQ(count.currentText, "5");
}

TEST_F(TesselTest, InputFieldsParseByTheFieldsTypeAndIgnoreBadText) {
    overlay->Refresh();
    auto& plain = As<InputFieldAgent>("plain");
    // Text has to parse as a whole. A number with something behind it, as in 12x, is refused just
    // like letters, while blanks around 42 are accepted. Refused text leaves the member as it was.
    plain.InputEdit("abc");
    EXPECT_EQ(tunable->plain, 1);
    plain.InputEdit("12x");
    EXPECT_EQ(tunable->plain, 1);
    plain.InputEdit(" 42 ");
    EXPECT_EQ(tunable->plain, 42);
    auto& typed = As<InputFieldAgent>("typed");
    typed.InputEdit("2.25");
    EXPECT_FLOAT_EQ(tunable->typed, 2.25f);
    // Standard parsers such as strtof accept this word as a number, so it has to be refused
    // separately; 2.25 must survive.
    typed.InputEdit("nan");
    EXPECT_FLOAT_EQ(tunable->typed, 2.25f);
    As<InputFieldAgent>("label").InputEdit("bye");
    EXPECT_EQ(tunable->label, "bye");
    // While not being typed in, the field shows the member's value.
    tunable->plain = 9;
    plain.Tick();
    EXPECT_EQ(plain.input, "9");
}

TEST_F(TesselTest, ToggleDropDownAndVectorWriteBack) {
    auto& dummy = SceneObject::Create("Dummy").AddComponent<Dummy>();
    dummy.message = "hi";
    overlay->Refresh();
    auto& armed = As<ToggleAgent>("armed");
    armed.niceToggle.Press();
    EXPECT_TRUE(tunable->armed);

    Agent* animal = AgentNamed(dummy, "animal");
    ASSERT_NE(animal, nullptr);
    auto& drop = dynamic_cast<DropAgent&>(*animal);
    EXPECT_EQ(drop.options, (std::vector<std::string>{"DOG", "CAT", "HORSE"}));
    EXPECT_EQ(drop.selected, 1) << "opens at the member's own value";
    drop.DropEdit(2);
    EXPECT_EQ(dummy.animal, Dummy::Animal::HORSE);
    // Three options mean indices 0 to 2, so 7 is ignored and the last valid choice stays.
    drop.DropEdit(7);
    EXPECT_EQ(dummy.animal, Dummy::Animal::HORSE);

    auto& offset = As<VectorAgent>("offset");
    EXPECT_EQ(offset.count, 3);
    // One input changes one axis; the 1 and the 3 beside it must come through the write unchanged.
    offset.inputs[1].InputEdit("8");
    EXPECT_EQ(tunable->offset, glm::vec3(1.0f, 8.0f, 3.0f));
    auto& size = As<VectorAgent>("size");
    // The same agent class serves two and three axes, so a vec2 leaves the third input switched
    // off.
    EXPECT_FALSE(size.inputActive[2]);
    size.inputs[0].InputEdit("-1");
    EXPECT_EQ(tunable->size, glm::vec2(-1.0f, 5.0f));
}

TEST_F(TesselTest, MethodAgentsPassTheirParameterEditorsValues) {
    auto& dummy = SceneObject::Create("Dummy").AddComponent<Dummy>();
    overlay->Refresh();
    auto* message = dynamic_cast<MethodAgent*>(AgentNamed(dummy, "LogMessage"));
    ASSERT_NE(message, nullptr);
    ASSERT_EQ(message->editors.size(), 2u);
    auto& text = dynamic_cast<InputFieldAgent&>(*message->editors[0]);
    EXPECT_EQ(text.input, "string") << "a text without default";
    // Runs before any edit, so the method receives what the editors start with: the word string
    // and a switch that is off.
    message->Execute();
    EXPECT_TRUE(log.Contains("string False"));
    text.InputEdit("go");
    // With the switch on, the message is logged in capitals, so go comes out as GO.
    dynamic_cast<ToggleAgent&>(*message->editors[1]).niceToggle.Press();
    message->Execute();
    EXPECT_TRUE(log.Contains("GO True"));

    auto* go = dynamic_cast<MethodAgent*>(AgentNamed(dummy, "GoTo"));
    ASSERT_NE(go, nullptr);
    // The refused word must not get in the way of the number typed after it.
    dynamic_cast<InputFieldAgent&>(*go->editors[0]).InputEdit("four");
    dynamic_cast<InputFieldAgent&>(*go->editors[0]).InputEdit("4");
    go->Execute();
    EXPECT_TRUE(log.Contains("Going to level 4"));
    go->Tick();
    EXPECT_EQ(go->noon, "<size=15.75>GoTo</size>\n<size=9><color=#808080></size>");
}

TEST_F(TesselTest, BoolParameterEditorShowsItsDefault) {
    // Keeps what Execute really passed, so the switch and the argument can be compared: true from
    // the untouched default, then false after one press.
    class Switcher : public engine::Component, public Target {
    public:
        std::vector<bool> received;
        void TesselMembers(Members& m) override {
            m.Method("Set", {}, {Parameter::Of<bool>("on", true)}, [this](const Arguments& a) { received.push_back(a.Bool(0)); });
        }
    };
    auto& switcher = SceneObject::Create("Switcher").AddComponent<Switcher>();
    overlay->Refresh();
    auto* set = dynamic_cast<MethodAgent*>(AgentNamed(switcher, "Set"));
    ASSERT_NE(set, nullptr);
    auto& toggle = dynamic_cast<ToggleAgent&>(*set->editors[0]);
    EXPECT_TRUE(toggle.niceToggle.value) << "the switch shows what the method will receive";
    set->Execute();
    toggle.niceToggle.Press();
    set->Execute();
    EXPECT_EQ(switcher.received, (std::vector<bool>{true, false}));
}

TEST_F(TesselTest, FieldAgentsLeaveWithTheirComponent) {
    auto& dummy2 = SceneObject::Create("Other").AddComponent<Demos::Dummy2>();
    overlay->Refresh();
    ASSERT_EQ(overlay->minions.size(), 2u);
    // Destruction is deferred, so the section goes away over the next two frames. After the first
    // of them dummy2 refers to a destroyed component and must not be used.
    engine::Destroy(dummy2.Host());
    FrameLoop::RunFrame();  // destroyed at the end of this frame
    FrameLoop::RunFrame();  // the overlay's agents notice
    ASSERT_EQ(overlay->minions.size(), 1u);
    EXPECT_EQ(overlay->minions.front()->component.Get(), tunable);
}

TEST_F(TesselTest, PinningOneAgentHidesThePanelUntilUnpinned) {
    // Show fills the sections too, so As works here without a Refresh.
    overlay->Show();
    EXPECT_TRUE(overlay->shown);
    Agent& speed = As<SliderAgent>("speed");
    Agent& count = As<SliderAgent>("count");
    // Pinning hides the panel but keeps this agent. While it is pinned, a second Watch is refused
    // and Toggle does not bring the panel back; UnWatch does.
    speed.Watch();
    EXPECT_TRUE(overlay->Focusing());
    EXPECT_FALSE(overlay->shown);
    count.Watch();
    EXPECT_EQ(overlay->Focused(), &speed) << "one pinned agent at a time";
    EXPECT_FALSE(count.Watched());
    overlay->Toggle();
    EXPECT_FALSE(overlay->shown);
    EXPECT_TRUE(overlay->Focusing());
    speed.UnWatch();
    EXPECT_FALSE(overlay->Focusing());
    EXPECT_TRUE(overlay->shown);
}

TEST_F(TesselTest, LogTabLinesCarryTheirKindAndTime) {
    FrameLoop::RunFrame();
    engine::Log::Warning("watch out");
    engine::Log::Error("broken");
    FrameLoop::RunFrame();
    ASSERT_GE(overlay->logs.size(), 2u);
    // Counted from the end, since other lines may have been logged earlier. The size check above
    // keeps the subtraction from wrapping below zero.
    const std::string& warning = overlay->logs[overlay->logs.size() - 2];
    EXPECT_EQ(warning.rfind("<sprite name=warning> [", 0), 0u) << warning;
    EXPECT_NE(warning.find("] watch out"), std::string::npos) << warning;
    EXPECT_EQ(overlay->logs.back().rfind("<sprite name=error> [", 0), 0u);
    overlay->Resize(1.0f);
    EXPECT_EQ(overlay->settings.size, 1.0f);
}

}  // namespace
