/*
 * Covers the level and world captions, the height of the folding options panel, and the money
 * offer whose countdown closes it after eight seconds. The offer tests build the real level
 * interface without an ad network and drive the offer by calling its methods in place of the video
 * callbacks. Time passes only through stepped frames, so the durations in the tests are frame
 * counts. The player's profile lives in a folder that is emptied before and after each of these
 * tests.
 */
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <string>

#include <gtest/gtest.h>

#include "content/LevelInterface.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataFolder.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "flow/level/LevelController.h"
#include "flow/saves/PlayerSave.h"
#include "flow/state/GameState.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/BetweenLevelMenus.h"
#include "support/EngineFixture.h"

namespace {

using engine::SceneObject;

TEST(BetweenLevelCaptions, LevelAndWorldCaptions) {
    // The level and world indices count from zero and the captions from one. The trailing space is
    // part of the level caption.
    EXPECT_EQ(Menus::LevelStartMenu::Caption(0, 8), "战役1 / 8 ");
    EXPECT_EQ(Menus::LevelStartMenu::Caption(7, 8), "战役8 / 8 ");
    EXPECT_EQ(Menus::WorldDisplayMenu::Caption(2), "地图3");
}

class OptionsPanelTest : public testsupport::EngineTest {};

TEST_F(OptionsPanelTest, PanelHeightCountsTheActiveItems) {
    SceneObject& panel = SceneObject::Create("Panel");
    auto& rect = panel.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({260.0f, 10.0f});
    SceneObject& items = SceneObject::Create("Items", panel);
    auto& itemsRect = items.AddComponent<engine::RectTransform>();
    auto& layout = items.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 10.0f;
    layout.padding = {0.0f, 0.0f, 20.0f, 20.0f};
    for (const char* name : {"A", "B", "C", "D"}) SceneObject::Create(name, items).AddComponent<engine::RectTransform>();
    items.FindChild("D")->SetActive(false);
    // The panel is switched off before the component is added, so that enabling does not run until
    // the three references below are set.
    panel.SetActive(false);
    auto& options = panel.AddComponent<OptionsPanelUI>();
    options.container = itemsRect;
    options.panelToScale = rect;
    options.foldingButtonPanel = items;
    panel.SetActive(true);  // enabling folds the panel and sizes it
    // D is inactive and adds neither a row nor a gap; with it the height would be 530. The width
    // set above must stay as it was.
    EXPECT_FLOAT_EQ(rect.SizeDelta().y, 90.0f * 3 + 10.0f * 2 + 20.0f + 20.0f + 100.0f);  // 430
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, 260.0f);
    EXPECT_FALSE(options.isFolded());
    options.OnClickTogglePanel();
    EXPECT_TRUE(options.isFolded());
}

// One data folder per test process: the profile is saved when the video pays.
const std::filesystem::path& Folder() {
    // Built once and then reused, so every call in the process gets the same path; the process id
    // keeps test processes running in parallel apart.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("holdline-offer-" + std::to_string(::getpid()));
    return folder;
}

// The game's interface with no ad network at all: no rewarded video can play.
class MoneyOfferTest : public testsupport::EngineTest {
protected:
    std::unique_ptr<GameState> owned;
    // Must stay declared after owned: members are initialised in declaration order, and Prepare()
    // assigns owned while it initialises this reference.
    GameState& state = Prepare();
    Menus::CurrencyBonusRvMenu* offer = nullptr;
    CorvaneTools::Menus::MenuManager* menus = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Tweens::Main().KillAll();
        content::BuildLevelInterface();
        menus = CorvaneTools::Menus::MenuManager::Instance();
        offer = menus->menuList.currencyBonusRvMenu.Get();
        // The whole list gets a null state first and the offer its own afterwards; in the other
        // order this call could overwrite the offer's state.
        BetweenLevelMenus::SetGameState(menus->menuList, nullptr);
        offer->gameState = &state;
        engine::FrameLoop::StepFrames(1);
    }
    void TearDown() override {
        engine::Tweens::Main().KillAll();
        EngineTest::TearDown();
        std::filesystem::remove_all(Folder());
    }
    GameState& Prepare() {
        // The old folder is removed and the override set before GameState is built, so that it
        // cannot start from the previous test's profile.
        std::filesystem::remove_all(Folder());
        engine::DataFolder::SetOverride(Folder());
        owned = std::make_unique<GameState>();
        return *owned;
    }
    // Counts 60 frames to the second; adding 0.5 before the cast rounds to the nearest frame, so
    // 0.1 s is 6 frames and 2.5 s is 150.
    void Seconds(double s) { engine::FrameLoop::StepFrames(static_cast<int>(s * 60.0 + 0.5)); }
    float Fill() const { return offer->timerFill.Get()->fillAmount; }
    void ShowOffer() {
        offer->ShowImmediately();
        Seconds(0.1);
    }
};

TEST_F(MoneyOfferTest, CountdownClosesTheOfferAfterEightSeconds) {
    ShowOffer();
    Seconds(4.0);
    // ShowOffer has already used 0.1 s, so 4.1 of the 8 seconds are gone and the fill is near
    // 0.49.
    EXPECT_NEAR(Fill(), 1.0f - 4.1f / 8.0f, 0.02f);
    Seconds(4.5);
    EXPECT_FALSE(offer->IsDisplayed());
}

TEST_F(MoneyOfferTest, CountdownHoldsWhenNoVideoCanPlay) {
    state.playerSave->SetMoney(1000);
    ShowOffer();
    Seconds(1.0);
    const float before = Fill();
    {
        engine::ScopedLogCapture log;
        offer->Click();  // refused at once: nothing is called back
    }
    // Far longer than the whole countdown, so an offer still counting would have closed.
    Seconds(20.0);
    EXPECT_TRUE(offer->IsShownOrAlmost());
    EXPECT_NEAR(Fill(), before, 0.01f);
    EXPECT_EQ(state.playerSave->Money(), 1000);
}

TEST_F(MoneyOfferTest, ACancelledVideoCountsOnAndPaysNothing) {
    state.playerSave->SetMoney(1000);
    ShowOffer();
    offer->Click();
    // These seconds pass while the video is taken to be playing and must not close the offer.
    Seconds(3.0);
    offer->ContinueCounting();  // the video was closed before its end
    Seconds(8.5);
    EXPECT_FALSE(offer->IsDisplayed());
    EXPECT_EQ(state.playerSave->Money(), 1000);
}

TEST_F(MoneyOfferTest, AWatchedVideoTriplesTheBalanceAndCloses) {
    state.playerSave->SetMoney(1000);
    ShowOffer();
    offer->Click();
    // Called directly in place of a finished video; it pays on top of the balance up to three
    // times its value, 1000 to 3000.
    offer->MultiplyMoney();
    EXPECT_EQ(state.playerSave->Money(), 3000);
    EXPECT_FALSE(offer->button.Get()->interactable);
    Seconds(2.5);
    EXPECT_FALSE(offer->IsDisplayed());
}

TEST_F(MoneyOfferTest, TheArsenalOnBoardingHoldsTheCountdown) {
    auto* button = menus->menuList.showArsenalMenu.Get();
    button->OnBoardingTuto = true;
    button->ShowImmediately();
    ShowOffer();
    const float before = Fill();
    // Ten seconds would end a running countdown; the flag on the arsenal button holds it until it
    // is cleared below.
    Seconds(10.0);
    EXPECT_NEAR(Fill(), before, 0.01f);
    button->OnBoardingTuto = false;
    Seconds(8.5);
    EXPECT_FALSE(offer->IsDisplayed());
}

}  // namespace
