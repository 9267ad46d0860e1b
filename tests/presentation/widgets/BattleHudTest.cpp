// The battle HUD menus: texts, the intro's end action, the crosshair and the weapon selector
// following its weapons' events.
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "battle/weapons/PlayerWeapon.h"
#include "battle/weapons/Weapon.h"
#include "content/LevelInterface.h"
#include "flow/level/EnemyCrowdChecker.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/BattleHud.h"
#include "presentation/screens/CrosshairMenu.h"
#include "presentation/screens/IntroMenu.h"
#include "presentation/screens/KillCountMenu.h"
#include "presentation/screens/TimerMenu.h"
#include "presentation/screens/WeaponChoiceMenu.h"

namespace {

using widgettest::WidgetTest;
using BattleHudTest = WidgetTest;

// The expected strings fix the rounding. Halves go up, so 12.5 reads 13, while 12.4 and 0.4 go
// down. The -0.3 row rounds to zero as well and must print without a minus sign, and -5 is held at
// 0.
TEST_F(BattleHudTest, TimerTextIsWholeSecondsAndNeverBelowZero) {
    const struct {
        float time;
        const char* text;
    } cases[] = {{12.5f, "13"}, {12.4f, "12"}, {0.4f, "0"}, {-0.3f, "0"}, {-5.0f, "0"}, {60.0f, "60"}};
    for (const auto& c : cases) EXPECT_EQ(Menus::TimerMenu::FormatSeconds(c.time), c.text) << c.time;
    EXPECT_EQ(Menus::KillCountMenu::FormatKills(7), "7 <size=50%>人</size>  ");
}

// The return value tells the caller whether an end action is pending: false for a null action,
// true otherwise. The waits add up to 0.3, 0.8 and 1.8 seconds against a 0.5 second delay, so the
// count is read before the end, just after it, and late enough to catch a second call.
TEST_F(BattleHudTest, IntroWithoutAnEndActionStartsNothingAndWithOneRunsItOnceAfterTheDelay) {
    auto& intro = Element("introMenu").AddComponent<Menus::IntroMenu>();
    engine::SceneObject& text = Element("Title", intro.Host(), {0, 0, 10, 10});
    intro.texts = {text};
    EXPECT_FALSE(intro.ShowAnimateAndHide(0.5f, nullptr));
    int ends = 0;
    EXPECT_TRUE(intro.ShowAnimateAndHide(0.5f, [&] { ++ends; }));
    Seconds(0.3);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(text.ActiveSelf());
    Seconds(0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(text.ActiveSelf());
    Seconds(1.0);
    EXPECT_EQ(ends, 1);
    // The end of the intro leaves the titles inactive, so ResetState has to switch them on again
    // before another showing.
    intro.ResetState();
    EXPECT_TRUE(text.ActiveSelf());
}

// A null sprite is shown through alpha alone. The colour passed in has alpha 1, yet the image ends
// at 0 and its sprite name is left as it was. A later call with a sprite brings alpha back to 1.
TEST_F(BattleHudTest, CrosshairWithoutSpriteHidesAndKeepsItsSprite) {
    auto& image = Element("Cross").AddComponent<engine::Image>();
    image.sprite = "Crosshair";
    auto& cross = image.Host().AddComponent<DynamicCrosshair>();
    cross.crosshair = image;
    cross.UpdateCrosshair(nullptr, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(image.sprite, "Crosshair");
    EXPECT_EQ(image.color.a, 0.0f);
    const std::string sniper = "Crosshair_Sniper";
    cross.UpdateCrosshair(&sniper);
    EXPECT_EQ(image.sprite, sniper);
    EXPECT_EQ(image.color.a, 1.0f);
    cross.Pulse();
    Frames(3);
    const float mid = cross.Host().LocalScale().x;
    cross.Pulse();  // a second shot during the pulse starts nothing
    EXPECT_GT(mid, 1.0f);
    // Back at scale 1 after half a second, so the ignored second pulse has neither stacked on the
    // first nor left the crosshair enlarged.
    Seconds(0.5);
    EXPECT_NEAR(cross.Host().LocalScale().x, 1.0f, 1e-3f);
}

// Builds the level interface and a player carrying one weapon of each type, which the slots of the
// weapon menu find and listen to when they are set up.
class SelectorTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Must come before the menu manager is asked for, as the manager and its selector are part
        // of what this builds. If the assertion below fails, gtest skips the test body, so the
        // tests use these pointers unchecked.
        content::BuildLevelInterface();
        menus = CorvaneTools::Menus::MenuManager::Instance();
        ASSERT_NE(menus, nullptr);
        selector = menus->MenuList().WeaponChoiceMenu();
        engine::SceneObject& player = engine::SceneObject::Create("Player");
        rack = &player.AddComponent<PlayerWeapon>();
        for (int i = 0; i < kWeaponTypeCount; ++i) {
            Weapon& w = engine::SceneObject::Create("Weapon" + std::to_string(i), player).AddComponent<Weapon>();
            // Index and type value are kept equal, so entry 0 of the rack is the weapon that a
            // slot set up with the cannon follows. The tests depend on this order.
            w.type = static_cast<WeaponType>(i);
            w.magazineSize = 5;
            rack->weaponListA.push_back(w);
        }
    }
    CorvaneTools::Menus::MenuManager* menus = nullptr;
    Menus::WeaponChoiceMenu* selector = nullptr;
    PlayerWeapon* rack = nullptr;
};

// The weapon's events are invoked by hand, so each reaction of a slot is checked without firing or
// reloading anything.
TEST_F(SelectorTest, SlotsFollowReloadEventsAndPastTheRunAreHidden) {
    ASSERT_EQ(selector->weaponSlots.size(), static_cast<std::size_t>(BattleHud::kSlotCount));
    WeaponItem cannon, gatling;
    cannon.weapon = WeaponType::Cannon;
    gatling.weapon = static_cast<WeaponType>(1);
    WeaponChoiceSlot& first = *selector->weaponSlots[0].Get();
    WeaponChoiceSlot& second = *selector->weaponSlots[1].Get();
    WeaponChoiceSlot& third = *selector->weaponSlots[2].Get();
    first.Setup(&cannon, false, false);
    second.Setup(&gatling, false, false);
    third.Setup(nullptr, false, false);
    EXPECT_TRUE(first.IsShown());
    EXPECT_FALSE(third.IsShown());
    EXPECT_FALSE(third.cGroup->interactable);

    Weapon& weapon = *rack->weaponList()[0].Get();
    WeaponChoiceCard& card = *first.innerCard.Get();
    weapon.OnReloadProgress.Invoke(0.25f);
    EXPECT_FLOAT_EQ(card.fillCooldownImg->fillAmount, 0.25f);
    weapon.AtCooldownEnd.Invoke();
    EXPECT_FLOAT_EQ(card.fillCooldownImg->fillAmount, 0.0f);
    EXPECT_EQ(card.ammoTxt->GetText(), std::to_string(weapon.magazineCount()));

    // A refused shot blinks once; another during the blink does not restart it.
    weapon.OnFailFiringBecauseCooldown.Invoke();
    EXPECT_TRUE(first.reloadingMessage->ActiveSelf());
    Seconds(0.5);
    weapon.OnFailFiringBecauseCooldown.Invoke();
    // This ends 1.3 seconds after the first refusal but just 0.8 after the second. A blink longer
    // than 0.8 seconds that had started over would still be visible here.
    Seconds(0.8);
    EXPECT_FALSE(first.reloadingMessage->ActiveSelf());
    EXPECT_FLOAT_EQ(first.cGroup->alpha, 1.0f);

    // Selection: exactly one outline.
    first.Select();
    second.Select();
    EXPECT_EQ(selector->SelectedSlot(), &second);
    // The card belongs to the first slot, so selecting the second must also have cleared the
    // outline of the first.
    EXPECT_FALSE(card.selectedImage->Enabled());

    // Slots set up again drop the old weapon's events.
    first.Setup(nullptr, false, false);
    // The fill has stood at 0 since the cooldown ended, so a subscription left behind would show
    // up as 0.75.
    weapon.OnReloadProgress.Invoke(0.75f);
    EXPECT_FLOAT_EQ(card.fillCooldownImg->fillAmount, 0.0f);
}

// The second argument of Setup marks the ammunition as infinite. The mark then replaces the ammo
// panel, and a refused shot from the same weapon leaves the reloading message hidden.
TEST_F(SelectorTest, InfiniteAmmunitionShowsTheMarkAndNeverBlinks) {
    WeaponItem cannon;
    WeaponChoiceSlot& slot = *selector->weaponSlots[0].Get();
    slot.Setup(&cannon, true, false);
    WeaponChoiceCard& card = *slot.innerCard.Get();
    EXPECT_TRUE(card.infiniteAmmo->Enabled());
    EXPECT_FALSE(card.ammoPanel->ActiveSelf());
    rack->weaponList()[0].Get()->OnFailFiringBecauseCooldown.Invoke();
    EXPECT_FALSE(slot.reloadingMessage->ActiveSelf());
}

TEST_F(SelectorTest, WeaponsDestroyedWithTheirSceneLeaveTheSlotsQuiet) {
    WeaponItem cannon;
    WeaponChoiceSlot& slot = *selector->weaponSlots[0].Get();
    slot.Setup(&cannon, false, false);
    // The weapons are children of this host and go with it, while the slot, which lives in the
    // interface, still has its subscriptions to them.
    engine::Destroy(rack->Host());
    Frames(1);
    slot.Setup(nullptr, false, false);  // unsubscribing from dead weapons touches nothing
    // There is no value to compare; getting this far without a crash is the result.
    SUCCEED();
}

}  // namespace
