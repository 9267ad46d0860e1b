// The upgrade button of an incremental stat and the tint of a button's children.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/data/KeyValueStore.h"
#include "meta/ratchet/IncrementalStat.h"
#include "meta/ratchet/IncrementalStatButton.h"
#include "presentation/widgets/WidgetTestSupport.h"

using CorvaneTools::Ratchet::ButtonTintChildren;
using CorvaneTools::Ratchet::IncrementalStat;
using CorvaneTools::Ratchet::IncrementalStatButton;

namespace {

// Gives each test its own folder, key store and stat, and builds a wired upgrade button on
// request. The stat and the store must outlive the button that uses them, which sets the order in
// TearDown.
class RatchetButtonTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("ratchet-button-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers under the same name are removed first, since a level stored there would
        // replace the starting level of 1.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        store = std::make_unique<engine::KeyValueStore>(folder / "keyvalues.json");
        // The pointer is static and does not own the store, so all stats in the process read and
        // write through this one until it is cleared.
        IncrementalStat::keyStore = store.get();
        stat = std::make_unique<IncrementalStat>();
        stat->playerPrefsKey = "Turret";  // cost "Level ^ 3": 1, 8, 27...
    }
    void TearDown() override {
        WidgetTest::TearDown();  // the button goes before its stat
        stat.reset();
        // Cleared before the store is freed, so the static pointer never refers to a dead store.
        IncrementalStat::keyStore = nullptr;
        store.reset();
        std::filesystem::remove_all(folder);
    }

    // A button with level and cost labels, one object shown when affordable and one when not.
    IncrementalStatButton& MakeButton(float money) {
        engine::SceneObject& object = Element("Upgrade");
        object.SetActive(false);  // wired before it is created, as a built scene would be
        auto& button = object.AddComponent<engine::Button>();
        object.AddComponent<engine::Image>();
        levelText = &Element("Level", object, {0, 0, 100, 100}).AddComponent<engine::Text>();
        costText = &Element("Cost", object, {0, 0, 100, 100}).AddComponent<engine::Text>();
        on = &Element("On", object, {0, 0, 100, 100});
        off = &Element("Off", object, {0, 0, 100, 100});
        auto& upgrade = object.AddComponent<IncrementalStatButton>();
        // The button borrows the stat; the fixture keeps ownership.
        upgrade.stat = stat.get();
        upgrade.button = button;
        upgrade.levelIndexText = *levelText;
        upgrade.costText = *costText;
        upgrade.activeWhenEnabled = {*on};
        upgrade.activeWhenDisabled = {*off};
        upgrade.money = money;
        // Activation comes last because it draws the first state: the tests read labels and flags
        // straight after this call, without stepping a frame.
        object.SetActive(true);
        return upgrade;
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<IncrementalStat> stat;
    // These point into objects owned by the scene. They are null until MakeButton runs and must
    // not be used after the base TearDown.
    engine::Text* levelText = nullptr;
    engine::Text* costText = nullptr;
    engine::SceneObject* on = nullptr;
    engine::SceneObject* off = nullptr;
};

}  // namespace

TEST_F(RatchetButtonTest, ShowsLevelAndCostAndWhetherTheBudgetCoversIt) {
    // The level is set before the button exists, so the first drawing has to read it from the
    // stat: 2 ^ 3 = 8, which 7.5 does not cover.
    stat->SetLevel(2);
    IncrementalStatButton& upgrade = MakeButton(7.5f);
    EXPECT_EQ(levelText->GetText(), "2");
    EXPECT_EQ(costText->GetText(), "8");
    EXPECT_FALSE(upgrade.button.Get()->interactable);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    upgrade.Refresh(8.0f);  // exactly the cost is enough
    EXPECT_TRUE(upgrade.button.Get()->interactable);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    // The state is optional, so its presence is asserted before it is read.
    ASSERT_TRUE(upgrade.isEnabled.has_value());
    EXPECT_TRUE(*upgrade.isEnabled);
}

// The budget runs 10 - 1 = 9 at level 1, then 9 - 8 = 1 at level 2, and level 3 asks 27. The
// payment uses the cost from before the level rises, while the labels show the cost after it.
TEST_F(RatchetButtonTest, APressPaysTheCostRaisesTheLevelAndRefreshes) {
    IncrementalStatButton& upgrade = MakeButton(10.0f);
    // Starts at a value that no cost here can have, so a missing callback is noticed.
    float paid = -1.0f;
    upgrade.OnUpgrade.Subscribe([&paid](float cost) { paid = cost; });
    upgrade.button.Get()->Click();  // the button's own click reaches OnClick
    EXPECT_FLOAT_EQ(paid, 1.0f);  // the cost of the level it left
    EXPECT_EQ(stat->Level(), 2);
    EXPECT_FLOAT_EQ(upgrade.money, 9.0f);
    EXPECT_EQ(levelText->GetText(), "2");
    EXPECT_EQ(costText->GetText(), "8");
    EXPECT_TRUE(upgrade.button.Get()->interactable);
    upgrade.OnClick();  // 9 covers 8
    EXPECT_EQ(stat->Level(), 3);
    EXPECT_FLOAT_EQ(upgrade.money, 1.0f);
    EXPECT_EQ(costText->GetText(), "27");
    EXPECT_FALSE(upgrade.button.Get()->interactable);
    upgrade.OnClick();  // 1 does not cover 27: nothing happens
    EXPECT_EQ(stat->Level(), 3);
    EXPECT_FLOAT_EQ(upgrade.money, 1.0f);
}

TEST_F(RatchetButtonTest, ALevelSetElsewhereRefreshesWithTheSameBudget) {
    IncrementalStatButton& upgrade = MakeButton(20.0f);
    EXPECT_TRUE(upgrade.button.Get()->interactable);
    // Nothing calls Refresh here: the button hears of the change from the stat and compares the
    // new cost of 27 with the 20 it already holds.
    stat->SetLevel(3);
    EXPECT_EQ(levelText->GetText(), "3");
    EXPECT_EQ(costText->GetText(), "27");
    EXPECT_FALSE(upgrade.button.Get()->interactable);
    // Only a press pays; a level set from outside leaves the budget alone.
    EXPECT_FLOAT_EQ(upgrade.money, 20.0f);
}

TEST_F(RatchetButtonTest, ACostBeyondMoneyShowsSaturated) {
    // 1e30 fits a float but no int, so the label shows the largest int instead of an overflowed
    // number.
    stat->costFormula = "1e30";
    MakeButton(0.0f);
    EXPECT_EQ(costText->GetText(), "2147483647");
}

TEST_F(RatchetButtonTest, TintFollowsTheButtonsStateButSparesItselfAndTheIgnored) {
    engine::SceneObject& object = Element("Button");
    auto& button = object.AddComponent<engine::Button>();
    auto& own = object.AddComponent<engine::Image>();
    own.color = {0.2f, 0.4f, 0.6f, 1.0f};
    engine::SceneObject& label = Element("Label", object, {0, 0, 100, 100});
    auto& text = label.AddComponent<engine::Text>();
    text.color = {1.0f, 0.5f, 0.0f, 1.0f};
    engine::SceneObject& hidden = Element("Hidden", object, {0, 0, 100, 100});
    auto& icon = hidden.AddComponent<engine::Image>();
    icon.color = {0.0f, 1.0f, 0.0f, 1.0f};
    // Hidden before the first frame, so the tint has to find its children without skipping
    // inactive ones.
    hidden.SetActive(false);
    auto& badge = Element("Badge", object, {0, 0, 100, 100}).AddComponent<engine::Image>();
    badge.color = {1.0f, 0.0f, 0.0f, 0.9f};
    auto& tint = object.AddComponent<ButtonTintChildren>();
    tint.ignored = {badge};

    // The flag is a plain field, so a frame must pass before the tint picks up the change.
    button.interactable = false;
    Frames(1);
    EXPECT_EQ(text.color, glm::vec4(1.0f, 0.5f, 0.0f, 0.5f));  // colour kept, the disabled alpha
    EXPECT_EQ(icon.color, glm::vec4(0.0f, 1.0f, 0.0f, 0.5f));  // inactive ones too
    EXPECT_EQ(own.color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(badge.color, glm::vec4(1.0f, 0.0f, 0.0f, 0.9f));

    // Unchanged state: a colour set meanwhile stays.
    text.color.a = 0.7f;
    Frames(1);
    EXPECT_FLOAT_EQ(text.color.a, 0.7f);

    button.interactable = true;
    Frames(1);
    // Enabling writes the enabled alpha of 1; it does not bring back the 0.7 set above.
    EXPECT_EQ(text.color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));

    // Without alphaOnly the whole colour is replaced, so the text and the icon end up with the
    // same one. The mode is switched while the button is enabled, and the change of state that
    // follows applies it.
    tint.alphaOnly = false;
    button.interactable = false;
    Frames(1);
    EXPECT_EQ(text.color, tint.disabledColor);
    EXPECT_EQ(icon.color, tint.disabledColor);
}
