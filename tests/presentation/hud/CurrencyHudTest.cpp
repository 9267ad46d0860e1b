/*
 * Follows money from the save to the screen and checks the widgets that show progress. A change in
 * the player's save reaches the currency menu, which drives a counting number display, and the
 * tests read the resulting text. The icon tests send icons from a spawner to or from a target and
 * count the events raised on arrival. The bar tests build a bar from shared step data and compare
 * its fill with positions worked out by hand. Timing matters throughout: most checks sit just
 * before or just after a delay or a flight ends.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NumberFormat.h"
#include "flow/saves/PlayerSave.h"
#include "flow/state/GameState.h"
#include "presentation/hud/ProgressionBar.h"
#include "presentation/hud/UICollectable.h"
#include "presentation/screens/CurrencyMenu.h"
#include "presentation/widgets/WidgetTestSupport.h"

namespace widgettest {
namespace {

// [SECTION] Money texts

TEST(MoneyTextTest, PlusAndTheIntegerAndTheGroupedPattern) {
    struct Case {
        int money;
        const char* gain;
        const char* grouped;
    };
    const Case cases[] = {
        {0, "+0", "+00"},  // "0,0" keeps two digits
        {120, "+120", "+120"},
        {1234567, "+1234567", "+1,234,567"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.money);
        EXPECT_EQ(Menus::MoneyGainText(k.money), k.gain);
        EXPECT_EQ(engine::FormatText("+{0:0,0}", {k.money}), k.grouped);
        // Adding 1 to the C string skips its plus sign, so "+120" becomes "120" and the expected
        // text is " + 120 ". This checks that the literal blanks around the placeholder survive.
        EXPECT_EQ(engine::FormatText(" + {0:0,0} ", {k.money}), std::string(" +") + " " + (k.grouped + 1) + " ");
    }
}

// [SECTION] The money display

class CurrencyMenuTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::SceneObject& object = Element("Currency");
        menu = &object.AddComponent<Menus::CurrencyMenu>();
        text = &Element("Money", object, {0, 0, 200, 100}).AddComponent<engine::Text>();
        auto& display = text->Host().AddComponent<IntDisplay>();
        display.TxtDisplay = *text;
        display.TextFormat = "{0}";
        // The number is not refreshed each frame by itself; with progressive updating on, a new
        // value is counted up to instead of appearing at once.
        display.UpdateEachFrame = false;
        display.useProgressiveUpdate = true;
        menu->currencyDisplay = display;
        // The money is set before the menu receives the state, and the state comes after the
        // display is wired, so the first text is already 50 and not a count up to it.
        state.playerSave->SetMoney(50);
        menu->SetGameState(&state);
    }
    // The menu is given this object's address, so it has to outlive the menu's use of it.
    GameState state;
    Menus::CurrencyMenu* menu = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(CurrencyMenuTest, AGainCountsUpAfterItsDelay) {
    EXPECT_EQ(text->GetText(), "50");
    state.playerSave->updateCurrencyDelay = 0.6f;
    state.playerSave->GainMoney(10, PlayerSave::EconomyLocation::LevelVictoryEarning);
    Seconds(0.5);
    EXPECT_EQ(text->GetText(), "50");  // still waiting for the icons to arrive
    // 0.8 s in all, 0.2 s of it after the delay; at 10 a second the text should stand near 52.
    Seconds(0.3);
    const int shown = std::stoi(text->GetText());
    EXPECT_GE(shown, 50);
    EXPECT_LT(shown, 60);  // counting, 10 a second
    // Now at 2 s. The delay and the count of ten need 0.6 + 1 = 1.6 s, so the final value has been
    // reached.
    Seconds(1.2);
    EXPECT_EQ(text->GetText(), "60");
    // Without a delay the count starts at once; a big gain takes at most 2 s.
    state.playerSave->GainMoney(100000, PlayerSave::EconomyLocation::LevelVictoryEarning);
    // The delay of 0.6 s is not set back by the test, yet the text moves within two frames: a
    // delay serves one gain only. At 10 a second this gain would take 10000 s, hence the cap.
    Frames(2);
    EXPECT_NE(text->GetText(), "60");
    Seconds(2.1);
    EXPECT_EQ(text->GetText(), "100060");
}

// [SECTION] Flying icons

class FlyingIconTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        target = &Element("Target", {900, 1800, 100, 100});
        spawnerObject = &Element("Spawner", {0, 0, 1080, 1920});
        spawner = &spawnerObject->AddComponent<UICollectable>();
        spawner->_target = *target;
        // Counts arrivals through the spawner's own event, apart from the end action that a test
        // passes to Collect, so the two can be compared.
        spawner->OnCollect.Subscribe([this] { ++collected; });
    }
    engine::SceneObject* target = nullptr;
    engine::SceneObject* spawnerObject = nullptr;
    UICollectable* spawner = nullptr;
    int collected = 0;
};

TEST_F(FlyingIconTest, ASingleIconArrivesRaisesItsEventsOnceAndGoes) {
    int keys = 0;
    spawner->Collect(glm::vec3(100, 100, 0), true, [&] { ++keys; });
    EXPECT_EQ(spawner->LiveIconCount(), 1);
    // The flight takes between half a second and a second: nothing is raised by the first check,
    // and both events have come by the second.
    Seconds(0.5);
    EXPECT_EQ(keys, 0);
    Seconds(0.5);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(collected, 1);
    // The icon goes slightly later than its events, so a couple of frames pass before the live
    // count is read.
    Frames(2);
    EXPECT_EQ(spawner->LiveIconCount(), 0);
}

TEST_F(FlyingIconTest, AKeyDestroyedInFlightIsCountedAtOnceAndOnlyOnce) {
    int keys = 0;
    spawner->Collect(glm::vec3(100, 100, 0), true, [&] { ++keys; });
    Seconds(0.3);
    spawnerObject->SetActive(false);  // the spawner disabled: every listed icon goes
    Frames(1);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(collected, 1);
    // Longer than the flight would have lasted, to show that the lost icon doesn't arrive a second
    // time.
    Seconds(1.0);
    EXPECT_EQ(keys, 1);
    // An icon destroyed without a disable (the scene cleared) runs its end action too.
    spawnerObject->SetActive(true);
    spawner->Collect(glm::vec3(100, 100, 0), true, [&] { ++keys; });
    // Guards the back() below, which must not be called on an empty list.
    ASSERT_FALSE(spawner->_collectables.empty());
    // Destroys the icon itself and leaves the spawner active, so the end action must come from the
    // icon's own destruction. The frame after it lets the destruction take place.
    engine::Destroy(*spawner->_collectables.back().Get());
    Frames(1);
    EXPECT_EQ(keys, 2);
}

TEST_F(FlyingIconTest, ABurstSendsFifteenIconsThatHangThenFly) {
    spawner->StartRoutine(spawner->SpawnAndCollect(15, 0.0f, {540, 480}, 130.0f, 0.8f, true));
    // A third of a second in, all fifteen icons exist but none has reached the target.
    Frames(20);
    EXPECT_EQ(spawner->LiveIconCount(), 15);
    EXPECT_EQ(collected, 0);
    Seconds(2.0);
    EXPECT_EQ(collected, 15);
    EXPECT_EQ(spawner->LiveIconCount(), 0);
}

TEST_F(FlyingIconTest, PaymentsLeaveTheTargetAndGo) {
    // A count of zero is valid and sends nothing.
    spawner->Pay({100, 100}, 0.3f, 0);
    Frames(2);
    EXPECT_EQ(spawner->LiveIconCount(), 0);
    spawner->Pay({100, 100}, 0.3f, 4);
    // After one frame only the first icon is sure to be out; 0.2 s later all four are in the air
    // together, and half a second after that they are gone.
    Frames(1);
    EXPECT_GE(spawner->LiveIconCount(), 1);
    Seconds(0.2);
    EXPECT_EQ(spawner->LiveIconCount(), 4);
    Seconds(0.5);
    EXPECT_EQ(spawner->LiveIconCount(), 0);
    EXPECT_EQ(collected, 0);  // paying raises nothing
}

// [SECTION] The step progression bar

class ProgressionBarTest : public WidgetTest {
protected:
    // Makes n default steps, each 100 wide. Normal, important and special steps share one
    // template, so positions are easy to work out; a test that needs a different one must override
    // it.
    std::shared_ptr<ProgressionData> Data(int n) {
        auto data = std::make_shared<ProgressionData>();
        auto step = std::make_shared<ProgressionStepTemplate>();
        step->width = 100.0f;
        // Builds a step under the parent the bar passes in and returns it with its rectangle and
        // image set, which the bar needs for placing and colouring it.
        step->make = [](engine::SceneObject& parent) -> ProgressionBarStep& {
            engine::SceneObject& o = engine::SceneObject::Create("Step", parent);
            o.AddComponent<engine::RectTransform>().SetSizeDelta({100, 100});
            auto& s = o.AddComponent<ProgressionBarStep>();
            s.image = o.AddComponent<engine::Image>();
            return s;
        };
        data->defaultStep = data->importantStep = data->specialStep = step;
        data->steps.resize(static_cast<std::size_t>(n));
        return data;
    }
    // The scene owns the bar, so the returned reference is good only while its object lives. The
    // bar keeps the shared data, which lets a test change CurrentStep afterwards and call for an
    // update.
    WorldProgressionBar& Bar(std::shared_ptr<ProgressionData> data, float width = 800.0f) {
        engine::SceneObject& root = Element("Bar", {0, 0, width, 100});
        engine::SceneObject& box = Element("Container", root, {0, 0, width, 100});
        root.SetActive(false);  // fields first, then the build when it is created
        auto& bar = root.AddComponent<WorldProgressionBar>();
        bar.startingData = std::move(data);
        bar.container = box;
        bar.filler = Element("Fill", root, {0, 0, width, 20}).AddComponent<engine::Image>();
        root.SetActive(true);
        return bar;
    }
};

TEST_F(ProgressionBarTest, EightStepsFillToTheCurrentCentreAndAnimateTheNext) {
    auto data = Data(8);
    data->CurrentStep = 3;
    WorldProgressionBar& bar = Bar(data);
    ASSERT_TRUE(bar.isBuilt);
    EXPECT_EQ(bar.steps.size(), 8u);
    // Eight steps of 100 fill the width of 800 exactly, leaving nothing to spread between them.
    EXPECT_FLOAT_EQ(bar.spacing, 0.0f);
    // The fill ends at the centre of step 3: (3 × 100 + 50) / 800 = 0.4375. Step 4 has its centre
    // at 450, which gives the 0.5625 below.
    EXPECT_FLOAT_EQ(bar.filler.Get()->fillAmount, 0.4375f);
    int completes = 0;
    bar.OnProgressionComplete.Subscribe([&] { ++completes; });
    bar.UpdateProgression();
    EXPECT_EQ(bar.steps[3].Get()->State, FillState::Complete);
    EXPECT_EQ(bar.steps[4].Get()->State, FillState::Uncomplete);
    EXPECT_EQ(completes, 0);
    bar.IncrementProgression();
    EXPECT_TRUE(bar.steps[4].Get()->playedCompleteAnimation);
    // One frame in, the fill must be on its way between the two centres and not have jumped.
    Frames(1);
    EXPECT_GE(bar.filler.Get()->fillAmount, 0.4375f);
    EXPECT_LT(bar.filler.Get()->fillAmount, 0.5625f);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(bar.filler.Get()->fillAmount, 0.5625f);
    // Reaching the last step, index 7, raises the completion event, but the data count as complete
    // only at 8, one past the last index. Once there, another increment must not go further.
    data->CurrentStep = 7;
    bar.UpdateProgression();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(data->IsComplete());
    bar.IncrementProgression();
    EXPECT_EQ(data->CurrentStep, 8);
    bar.IncrementProgression();
    EXPECT_EQ(data->CurrentStep, 8);  // complete: nothing more
}

TEST_F(ProgressionBarTest, AnEmptyListBuildsNothingAndOneStepHasNoSpacing) {
    WorldProgressionBar& empty = Bar(Data(0));
    EXPECT_FALSE(empty.isBuilt);
    EXPECT_TRUE(empty.steps.empty());
    empty.UpdateProgression();  // no step to measure: still nothing, no crash
    EXPECT_TRUE(empty.steps.empty());
    WorldProgressionBar& one = Bar(Data(1), 400.0f);
    ASSERT_TRUE(one.isBuilt);
    EXPECT_EQ(one.steps.size(), 1u);
    EXPECT_FLOAT_EQ(one.spacing, 0.0f);
    // The single step stays at the left with its centre at 50, although 300 of the 400 are free.
    EXPECT_FLOAT_EQ(one.filler.Get()->fillAmount, 50.0f / 400.0f);
    ProgressionBarGeometry g{100.0f, 800.0f};
    // One step has no gaps, so the free width can't be divided among them; the spacing must come
    // out as 0 and not as a division by zero.
    EXPECT_FLOAT_EQ(g.InterSpace(1), 0.0f);
    EXPECT_FLOAT_EQ(g.GetStepPositionX(0, 1), 50.0f);
}

TEST_F(ProgressionBarTest, OverrideTemplatesColoursAndBlinking) {
    auto data = Data(3);
    // A copy with the same contents but its own pointer, so the comparison below can tell it from
    // the template that all the step types share.
    auto special = std::make_shared<ProgressionStepTemplate>(*data->defaultStep);
    data->steps[2] = {StepType::Important, true, special};
    EXPECT_EQ(data->GetStepTemplate(2), special);
    // Index 3 is one past the end of three steps and gives null.
    EXPECT_EQ(data->GetStepTemplate(3), nullptr);
    data->CurrentStep = 1;
    WorldProgressionBar& bar = Bar(data);
    bar.UpdateColors();
    EXPECT_EQ(bar.steps[0].Get()->image.Get()->color, bar.completedColor);
    EXPECT_EQ(bar.steps[1].Get()->image.Get()->color, bar.currentColor);
    EXPECT_EQ(bar.filler.Get()->color, bar.completedColor);
    EXPECT_EQ(bar.GetNextTypeStep(StepType::Important), bar.steps[2].Get());
    // Period 0.5 s: full at the start of a cycle, transparent through its negative half.
    EXPECT_EQ(bar.BlinkColorAt(0.0), bar.blinkColor);
    EXPECT_EQ(bar.BlinkColorAt(0.25), glm::vec4(0.0f));
    // An eighth of the period: the alpha follows a cosine, here about 0.71. At 0.25 s, half the
    // period, the cosine is -1 and the colour is held at transparent.
    EXPECT_NEAR(bar.BlinkColorAt(0.0625).a, std::cos(6.28 * 0.125), 1e-4);
    bar.Blink();
    Frames(1);
    // The filler and the current step show the same computed colour, so they blink in step.
    EXPECT_EQ(bar.filler.Get()->color, bar.blinkLerpingColor);
    EXPECT_EQ(bar.steps[1].Get()->image.Get()->color, bar.blinkLerpingColor);
    bar.StopBlinking();
    // Paints the ordinary colours again once the blinking no longer drives them.
    bar.UpdateColors();
    EXPECT_EQ(bar.steps[1].Get()->image.Get()->color, bar.currentColor);
}

}  // namespace
}  // namespace widgettest
