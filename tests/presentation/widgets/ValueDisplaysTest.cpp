// Gauges, their texts, counting integer displays, star rows, toggles and the small feeders.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "foundation/utils/StringExtension.h"
#include "presentation/widgets/GaugeUI.h"
#include "presentation/widgets/LayoutTweaks.h"
#include "presentation/widgets/NumberDisplays.h"
#include "presentation/widgets/StarGrading.h"
#include "presentation/widgets/ToggleModifiers.h"
#include "presentation/widgets/WidgetTestSupport.h"

namespace widgettest {
namespace {

using Tinkerkit::UI::GaugeText;
using Tinkerkit::UI::GaugeUI;

// Base fixture of the value widget tests. It adds a gauge builder to WidgetTest, and
// IntDisplayTest and StarGradingTest derive from it to reuse the canvas and the frame stepping.
class ValueDisplaysTest : public WidgetTest {
protected:
    // Plain pointers to components on the bar and its children; they dangle once the bar is
    // destroyed.
    struct Gauge {
        GaugeUI* gauge;
        GaugeText* label;
        engine::Image* fill;
        engine::Image* raw;
        engine::Text* text;
    };
    // Puts the gauge and its label on the bar itself, with the two filled images and the text as
    // children. Init is left to the test, so usePercentage or formatting can still be set before
    // the first text is checked.
    Gauge MakeGauge(bool smooth = false) {
        engine::SceneObject& bar = Element("HealthBar", {0, 0, 600, 60});
        auto& fill = Element("Fill", bar, {0, 0, 600, 60}).AddComponent<engine::Image>();
        fill.type = engine::ImageType::Filled;
        auto& raw = Element("Raw", bar, {0, 0, 600, 60}).AddComponent<engine::Image>();
        raw.type = engine::ImageType::Filled;
        auto& text = Element("Value", bar, {0, 0, 600, 60}).AddComponent<engine::Text>();
        auto& gauge = bar.AddComponent<GaugeUI>();
        gauge.fillBar = fill;
        gauge.rawProgressionFillBar = raw;
        gauge.useSmoothProgression = smooth;
        auto& label = bar.AddComponent<GaugeText>();
        label.text = text;
        return {&gauge, &label, &fill, &raw, &text};
    }
};

TEST_F(ValueDisplaysTest, GaugeFillAndTextFollowTheValue) {
    struct Row {
        float value, max;
        bool percentage;
        float fill;
        const char* text;
    };
    // 1250 of 2500 fills 0.5 and reads "1250", or "50" as a percentage. The last rows are those a
    // bare division would spoil: 40 / 0 is infinite, 0 / 0 is not a number and 40 / -5 is -8. They
    // must give fill 0 and text "0".
    const Row rows[] = {
        {1250, 2500, false, 0.5f, "1250"},  {1250, 2500, true, 0.5f, "50"},    {2500, 2500, false, 1.0f, "2500"},
        {0, 2500, true, 0.0f, "0"},         {30, 60, false, 0.5f, "30"},       {40, 0, false, 0.0f, "0"},
        {40, -5, true, 0.0f, "0"},          {0, 0, false, 0.0f, "0"},          {INFINITY, 100, false, 0.0f, "0"},
    };
    for (const Row& row : rows) {
        Gauge g = MakeGauge();
        g.label->usePercentage = row.percentage;
        // No frame is stepped after Init, so fill and text must both be written inside the call.
        g.gauge->Init(row.value, row.max);
        SCOPED_TRACE(std::to_string(row.value) + " of " + std::to_string(row.max));
        EXPECT_TRUE(std::isfinite(g.gauge->desiredFillAmount));
        EXPECT_FLOAT_EQ(g.fill->fillAmount, row.fill);
        EXPECT_EQ(g.text->GetText(), row.text);
        engine::DestroyImmediate(g.gauge->Host());
    }
}

TEST_F(ValueDisplaysTest, TextStopsFollowingWhileDisabledAndFormatsItsPattern) {
    Gauge g = MakeGauge();
    g.label->formatting = "{0} HP";
    g.gauge->Init(2500, 2500);
    EXPECT_EQ(g.text->GetText(), "2500 HP");
    g.label->SetEnabled(false);
    g.gauge->UpdateBar(100);
    EXPECT_EQ(g.text->GetText(), "2500 HP");
    // Enabling the label has to write the gauge's current value by itself: 100 was set while it
    // was off, and no UpdateBar follows before the check.
    g.label->SetEnabled(true);
    EXPECT_EQ(g.text->GetText(), "100 HP");
    g.gauge->UpdateBar(75.6f);
    EXPECT_EQ(g.text->GetText(), "76 HP");
}

TEST_F(ValueDisplaysTest, SmoothGaugeMovesTheRawBarAtOnceAndTheBarWithinItsSmoothTime) {
    Gauge g = MakeGauge(true);
    g.gauge->Init(2500, 2500);
    // Starts the bar at full whatever Init left there, as the limits below are measured from 1.0.
    g.fill->fillAmount = 1.0f;
    g.gauge->UpdateBar(1000);
    EXPECT_FLOAT_EQ(g.raw->fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(g.fill->fillAmount, 1.0f);
    EXPECT_EQ(g.text->GetText(), "1000") << "the text shows the exact value";
    Frames(6);
    EXPECT_LT(g.fill->fillAmount, 1.0f);
    EXPECT_GT(g.fill->fillAmount, 0.5f);
    Frames(24);  // the smoothing time: more than half the way
    // The way from 1.0 to 0.4 is 0.6 long, so half of it lies at 0.7; 30 frames have passed since
    // UpdateBar.
    EXPECT_LT(g.fill->fillAmount, 0.7f);
    Seconds(1.5);
    EXPECT_NEAR(g.fill->fillAmount, 0.4f, 0.01f);
}

TEST_F(ValueDisplaysTest, PlayProgressTweensTheValueAndGivesSmoothingBack) {
    Gauge g = MakeGauge(true);
    g.gauge->Init(0, 100);
    // Runs to 100 in half a second, starting from 20 rather than from the 0 given to Init.
    // Smoothing is off meanwhile, so the bar does not lag behind the tween.
    engine::Tween tween = g.gauge->PlayProgress(100, 0.5f, 20);
    EXPECT_FALSE(g.gauge->useSmoothProgression);
    Frames(1);
    EXPECT_GE(g.gauge->CurrentValue(), 20.0f);
    // 36 frames, a little more than the 30 the tween needs, so its end has run and smoothing is
    // back on.
    Seconds(0.6);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(g.gauge->CurrentValue(), 100.0f);
    EXPECT_FLOAT_EQ(g.fill->fillAmount, 1.0f);
    EXPECT_TRUE(g.gauge->useSmoothProgression);
}

class IntDisplayTest : public ValueDisplaysTest {
protected:
    IntDisplay& Make(bool progressive) {
        engine::SceneObject& object = Element("Money");
        auto& text = object.AddComponent<engine::Text>();
        auto& display = object.AddComponent<IntDisplay>();
        display.TxtDisplay = text;
        display.TextFormat = "{0}";
        display.useProgressiveUpdate = progressive;
        return display;
    }
    static std::string Shown(IntDisplay& d) { return d.TxtDisplay->GetText(); }
};

TEST_F(IntDisplayTest, FormatsContractsAndAddsOne) {
    IntDisplay& d = Make(false);
    d.contract = d.contractAt10K = true;
    // 9999 lies just under the ten thousand at which contractAt10K begins to shorten, so it shows
    // in full; 12345 is over it.
    d.Value = 9999;
    d.UpdateDisplay();
    EXPECT_EQ(Shown(d), "9999");
    d.Value = 12345;
    d.UpdateDisplay();
    EXPECT_EQ(Shown(d), Tinkerkit::StringExtension::Contract(12345, true, true, 80));
    EXPECT_NE(Shown(d).find("<size=80%>"), std::string::npos);
    d.contract = false;
    d.addOne = true;
    d.Value = 0;
    d.UpdateDisplay();
    EXPECT_EQ(Shown(d), "1");
    d.addOne = false;
    d.TextFormat = "x{0}";
    // IntFormat shapes the number and TextFormat wraps the result: 7 becomes 007, then x007.
    d.IntFormat = "000";
    d.Value = 7;
    Frames(1);  // follows Value every frame
    EXPECT_EQ(Shown(d), "x007");
}

TEST_F(IntDisplayTest, CountsUpAtItsSpeedCappedAtItsLongestCount) {
    struct Row {
        int from, to;
        double seconds;  // until the count shows `to`
    };
    // Counting runs at ten steps a second with a cap of 2 s: 3 steps take 0.3 s and 5 take 0.5 s,
    // while 500 would take 50 s and are held to 2.
    for (const Row row : {Row{100, 600, 2.0}, Row{100, 103, 0.3}, Row{100, 105, 0.5}, Row{600, 100, 0.0}}) {
        IntDisplay& d = Make(true);
        // ProgressiveUpdate counts from tempValueToDisplay, so it is set along with Value to start
        // the count at the row's first number.
        d.Value = d.tempValueToDisplay = row.from;
        d.UpdateDisplay();
        d.Value = row.to;
        d.ProgressiveUpdate();
        SCOPED_TRACE(std::to_string(row.from) + " to " + std::to_string(row.to));
        if (row.seconds == 0.0) {
            EXPECT_EQ(Shown(d), std::to_string(row.to)) << "a fall shows at once";
            EXPECT_FALSE(d.UpdateEachFrame);
        } else {
            // Half is added before the cast, so a product that lands just under 18 still gives 18
            // frames.
            const int frames = static_cast<int>(row.seconds * 60.0 + 0.5);
            Frames(frames / 2);
            EXPECT_NE(Shown(d), std::to_string(row.to)) << "halfway";
            // Stops two frames short of the expected end, and the four frames below pass it by
            // two: for a count of 18 frames the checks fall at 16 and 20.
            Frames(frames / 2 - 2);
            EXPECT_TRUE(d.tween.IsActive()) << "still counting";
            EXPECT_TRUE(d.UpdateEachFrame);
            Frames(4);
            EXPECT_FALSE(d.tween.IsActive());
            EXPECT_EQ(Shown(d), std::to_string(row.to));
            EXPECT_FALSE(d.UpdateEachFrame);
        }
        engine::DestroyImmediate(d.Host());
    }
}

TEST_F(IntDisplayTest, ANewCountStartsFromWhatIsShown) {
    IntDisplay& d = Make(true);
    d.Value = 100;
    d.ProgressiveUpdate();
    Seconds(1.0);
    const int shown = d.tempValueToDisplay;
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 100);
    d.Value = 110;
    d.ProgressiveUpdate();
    Frames(1);
    EXPECT_GE(d.tempValueToDisplay, shown) << "the killed count is not completed first";
    // Longer than the 2 s cap, so the second count is over whatever number it started from.
    Seconds(2.1);
    EXPECT_EQ(Shown(d), "110");
}

class StarGradingTest : public ValueDisplaysTest {
protected:
    // Collects the inner images in row order for Look. The list is not emptied between calls, so a
    // test builds one row. The grading is handed just the outer stars and has to reach the inner
    // images itself.
    StarGrading& MakeRow(int n) {
        engine::SceneObject& row = Element("Stars");
        auto& grading = row.AddComponent<StarGrading>();
        for (int i = 0; i < n; ++i) {
            engine::SceneObject& star = Element("Star", row, {float(i) * 50, 0, 50, 50});
            star.AddComponent<engine::Image>();
            Element("Inside", star, {0, 0, 50, 50}).AddComponent<engine::Image>();
            grading.stars.push_back(star);
            interiors.push_back(star.Child(0).TryGetComponent<engine::Image>());
        }
        grading.gradingColors = {kBronze, kSilver, kGold};
        return grading;
    }
    // 'b', 's', 'g' per shown star, '.' per hidden one.
    std::string Look() const {
        std::string out;
        for (const engine::Image* image : interiors) {
            if (!image->Enabled()) {
                out += '.';
                continue;
            }
            out += image->color == kBronze ? 'b' : image->color == kSilver ? 's' : image->color == kGold ? 'g' : '?';
        }
        return out;
    }
    static constexpr glm::vec4 kBronze{0.8f, 0.5f, 0.2f, 1}, kSilver{0.8f, 0.8f, 0.9f, 1}, kGold{1, 0.8f, 0, 1};
    std::vector<engine::Image*> interiors;
};

TEST_F(StarGradingTest, EveryFullRowMovesToTheNextTier) {
    StarGrading& row = MakeRow(5);
    // With five stars, grade 7 is one full bronze row and two more: the first two turn silver and
    // three stay bronze. At 15 the whole row is gold, so 23 looks the same, and grades below zero
    // show nothing.
    const std::pair<int, const char*> table[] = {{0, "....."}, {3, "bbb.."}, {5, "bbbbb"}, {7, "ssbbb"},
                                                 {10, "sssss"}, {11, "gssss"}, {15, "ggggg"}, {23, "ggggg"},
                                                 {-3, "....."}, {-12, "....."}};
    // One row takes all the grades in turn, so SetGrade must also undo the look before: -3 follows
    // 23 and has to hide five gold stars.
    for (auto [grade, look] : table) {
        row.SetGrade(grade);
        EXPECT_EQ(Look(), look) << "grade " << grade;
    }
}

TEST_F(ValueDisplaysTest, ToggleModifiersFollowTheToggleInBothNamespaces) {
    engine::SceneObject& object = Element("Haptic");
    auto& image = object.AddComponent<engine::Image>();
    image.color = {0.2f, 0.2f, 0.2f, 1};
    image.sprite = "ToggleOff";
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.SetIsOnWithoutNotify(false);
    auto& colour = object.AddComponent<ToggleImageColorModifier>();
    // Called while the image still has its unselected look, which is what must come back when the
    // toggle goes off; capturing after SetIsOn(true) would keep the green instead.
    colour.CaptureDefaults();
    colour._selectedColor = {0, 1, 0, 1};
    auto& sprite = object.AddComponent<Tinkerkit::UI::ToggleImageSpriteModifier>();
    sprite.CaptureDefaults();
    sprite._selectedSprite = "ToggleOn";
    toggle.SetIsOn(true);
    EXPECT_EQ(image.color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(image.sprite, "ToggleOn");
    toggle.SetIsOn(false);
    EXPECT_EQ(image.color, glm::vec4(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(image.sprite, "ToggleOff");
}

TEST_F(ValueDisplaysTest, GridTweakerRefreshedWhileInactiveTweaksAtEveryLaterEnable) {
    engine::SceneObject& object = Element("Grid", {0, 0, 1000, 400});
    auto& grid = object.AddComponent<engine::GridLayoutGroup>();
    grid.constraintCount = 4;
    grid.spacing = {20, 20};
    grid.padding = {.left = 10, .right = 30};
    auto& tweaker = object.AddComponent<GridLayoutTweaker>();
    tweaker.grid = grid;
    tweaker.itemSizeRatio = 0.5f;
    object.SetActive(false);
    // On an inactive object the request is remembered in refreshWhenEnabled and carried out after
    // the object comes on.
    tweaker.Refresh(true);
    EXPECT_TRUE(tweaker.refreshWhenEnabled);
    engine::ScopedLogCapture log;
    object.SetActive(true);
    Frames(2);
    EXPECT_TRUE(log.Contains("total width = 1000"));
    // Three gaps of 20 and padding of 10 + 30 leave 900 of the 1000, so 225 for each of 4 columns.
    // The ratio 0.5 is width over height, which makes the height 450.
    EXPECT_FLOAT_EQ(grid.cellSize.x, (1000.0f - 60 - 40) / 4);
    EXPECT_FLOAT_EQ(grid.cellSize.y, grid.cellSize.x * 2);
    // Spoils the size so that the second enable has to work it out again: the first one does not
    // use the request up.
    grid.cellSize = {1, 1};
    object.SetActive(false);
    object.SetActive(true);
    Frames(2);
    EXPECT_FLOAT_EQ(grid.cellSize.x, 225.0f);
}

TEST_F(ValueDisplaysTest, SliderLabelFollowsOnlyWhileEnabled) {
    engine::SceneObject& object = Element("Volume");
    auto& slider = object.AddComponent<engine::Slider>();
    slider.maxValue = 10;
    auto& label = Element("Label", object, {0, 0, 100, 40});
    auto& text = label.AddComponent<engine::Text>();
    auto& display = label.AddComponent<SliderValueDisplay>();
    display.Slider = slider;
    display.format = "0.0";
    // The display was added before Slider and format were set, so it is switched off and on to run
    // its enabling with both in place.
    display.SetEnabled(false);
    display.SetEnabled(true);
    EXPECT_EQ(text.GetText(), "0.0");
    slider.SetValue(2.5f);
    EXPECT_EQ(text.GetText(), "2.5");
    display.SetEnabled(false);
    // Moves the slider while the label is not following. Enabling must then read the 7 by itself,
    // and the 8 after it shows that changes are followed again.
    slider.SetValue(7);
    EXPECT_EQ(text.GetText(), "2.5");
    display.SetEnabled(true);
    EXPECT_EQ(text.GetText(), "7.0");
    slider.SetValue(8);
    EXPECT_EQ(text.GetText(), "8.0");
}

}  // namespace
}  // namespace widgettest
