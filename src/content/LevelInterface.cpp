/*
 * Builds the game scene's interface in one call: a full-screen root with a canvas and raycaster,
 * one child object per menu, and a list that points to each of them. Once the list is full,
 * further builders fill in the menus that have content, among them the money panel made here. The
 * menu manager goes on the root last and takes the finished list; a living manager is also what
 * makes a later call return at once.
 */
#include "content/LevelInterface.h"

#include "content/ArsenalInterface.h"

#include <string>

#include "content/EndScreens.h"
#include "content/TreasuryRoom.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "flow/level/LevelController.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/widgets/HudSprites.h"
#include "presentation/widgets/NumberDisplays.h"
#include "presentation/screens/ArsenalMenu.h"
#include "presentation/screens/BattleBonusRvMenu.h"
#include "presentation/screens/BonusChoiceMenu.h"
#include "presentation/screens/BattleHud.h"
#include "presentation/screens/BetweenLevelMenus.h"
#include "presentation/screens/BossRewardMenu.h"
#include "presentation/screens/CrosshairMenu.h"
#include "presentation/screens/CurrencyBonusRvMenu.h"
#include "presentation/screens/CurrencyMenu.h"
#include "presentation/screens/EquippedFeedbackMenu.h"
#include "presentation/screens/FailMenu.h"
#include "presentation/screens/GameOptionsMenu.h"
#include "presentation/screens/HealthBarMenu.h"
#include "presentation/screens/IntroMenu.h"
#include "presentation/screens/KillCountMenu.h"
#include "presentation/screens/LevelProgressionMenu.h"
#include "presentation/screens/LevelStartMenu.h"
#include "presentation/screens/MoneyBonusRvMenu.h"
#include "presentation/screens/OfflineEarningMenu.h"
#include "presentation/screens/RandomGiftRvMenu.h"
#include "presentation/screens/ShowArsenalMenu.h"
#include "presentation/screens/StartingWeaponRvMenu.h"
#include "presentation/screens/TapToStartMenu.h"
#include "presentation/screens/TestMenu.h"
#include "presentation/screens/TimerMenu.h"
#include "presentation/screens/VictoryMenu.h"
#include "presentation/screens/WaveAnnounceMenu.h"
#include "presentation/screens/WeaponChoiceMenu.h"
#include "presentation/screens/WorldDisplayMenu.h"
#include "presentation/screens/WorldProgressionBarMenu.h"
#include "services/ads/Monetizer.h"
#include "services/ads/RewardedDisplay.h"

namespace content {
namespace {

// Stretches a rect over its whole parent: the anchors sit on opposite corners and a zero size
// delta adds nothing to that span. It adds the RectTransform itself, so hand it an object that has
// none yet.
engine::RectTransform& FullScreen(engine::SceneObject& object) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

// Makes one menu object under the root and returns its component for the matching slot of the
// list. The name matters: buttons are pressed by path, as in
// MenuManager/levelStartMenu/StartButton, so a renamed object breaks the lookup.
template <class M>
M& AddMenu(engine::SceneObject& root, const char* name) {
    engine::SceneObject& object = engine::SceneObject::Create(name, root);
    FullScreen(object);
    return object.AddComponent<M>();
}

// A button along the bottom of its menu, out of the way of a tap in the middle of the screen.
// Its label catches the touch.
template <class OnClick>
void AddButton(engine::Component& menu, const char* name, const char* label, OnClick onClick, float y = 160.0f) {
    engine::SceneObject& object = engine::SceneObject::Create(name, menu.Host());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, y});
    rect.SetSizeDelta({600.0f, 180.0f});
    auto& text = object.AddComponent<engine::Text>();
    text.SetText(label);
    text.raycastTarget = true;
    object.AddComponent<engine::Button>().onClick.Subscribe(onClick);
}

// The scene's level driver at the time of the click: the interface outlives the scene.
template <class Action>
auto OnLevel(Action action) {
    return [action] {
        if (LevelController* level = engine::FindFirst<LevelController>()) action(*level);
    };
}

// A rect hanging from the top-right corner of its parent.
engine::SceneObject& TopRight(engine::SceneObject& parent, const char* name, float x, float y, float w, float h) {
    // Anchor and pivot are both the top-right corner, so x and y are the offset between the two
    // corners, with negative values going left and down. At -30, -290 a 360 by 100 rect ends 30
    // units from the parent's right edge and covers 290 to 390 units below its top.
    engine::SceneObject& object = engine::SceneObject::Create(name, parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetAnchoredPosition({x, y});
    rect.SetSizeDelta({w, h});
    return object;
}

// The icons' canvas sorts one above the counter's, so a flying icon stays visible when it reaches
// the coin it aims at.
constexpr int kCurrencySortingOrder = 4, kFlyingIconsSortingOrder = 5;

// Makes an empty full-screen layer with a spawner tied to the target, which therefore has to exist
// first. No icon is made here: each call of the template makes one.
UICollectable& IconSpawner(engine::SceneObject& parent, const char* name, engine::SceneObject& target,
                           const char* sprite) {
    engine::SceneObject& object = engine::SceneObject::Create(name, parent);
    FullScreen(object);
    // Its own canvas above the menus: icons fly over whatever screen is up, touches pass.
    object.AddComponent<engine::Canvas>().sortingOrder = kFlyingIconsSortingOrder;
    auto& spawner = object.AddComponent<UICollectable>();
    spawner._target = target;
    // The closure copies the pointer and not the text, so the sprite name must live as long as the
    // spawner.
    spawner._collectableTemplate = [sprite](engine::SceneObject& under) -> engine::SceneObject& {
        engine::SceneObject& icon = engine::SceneObject::Create("Icon", under);
        auto& rect = icon.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({80, 80});
        auto& image = icon.AddComponent<engine::Image>();
        image.sprite = sprite;
        image.raycastTarget = false;
        return icon;
    };
    return spawner;
}

// Money at the top right under the kill count, the key counter below it; the icon spawners fly to them.
void BuildCurrencyPanel(::Menus::CurrencyMenu& menu) {
    // Its own canvas: the counter stays readable over every screen shown with it; touches pass.
    menu.Host().AddComponent<engine::Canvas>().sortingOrder = kCurrencySortingOrder;
    // Inside the 360-wide panel the text takes the right 250 units and the coin runs from 260 to
    // 348, which leaves a gap of 10 between them and 12 at the left edge.
    engine::SceneObject& panel = TopRight(menu.Host(), "Panel", -30, -290, 360, 100);
    engine::SceneObject& coin = TopRight(panel, "Coin", -260, -6, 88, 88);
    coin.AddComponent<engine::Image>().sprite = HudSprites::IconCoin;
    engine::SceneObject& label = TopRight(panel, "Money", 0, 0, 250, 100);
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 56;
    text.alignment = engine::TextAnchor::MiddleRight;
    auto& display = label.AddComponent<IntDisplay>();
    display.TxtDisplay = text;
    display.TextFormat = "{0}";
    display.IntFormat = "#,##0";
    display.UpdateEachFrame = false;
    display.useProgressiveUpdate = true;
    menu.currencyDisplay = display;
    // The key's right edge lines up with the coin's: 290 here equals 30 for the panel plus 260
    // inside it. It hangs from the menu and not from the panel, so moving the panel means moving
    // the key too.
    engine::SceneObject& key = TopRight(menu.Host(), "Key", -290, -400, 72, 72);
    key.AddComponent<engine::Image>().sprite = HudSprites::IconKey;
    menu.collectable = IconSpawner(menu.Host(), "Collectable", coin, HudSprites::IconCoin);
    menu.spawner = IconSpawner(menu.Host(), "Spawner", coin, HudSprites::IconCoin);
    menu.keyCollectable = IconSpawner(menu.Host(), "KeyCollectable", key, HudSprites::IconKey);
}

}  // namespace

void BuildLevelInterface() {
    // Going on with a live manager would build a second root and a second set of every menu.
    if (CorvaneTools::Menus::MenuManager::Instance()) return;  // kept from an earlier load
    engine::SceneObject& root = engine::SceneObject::Create(kInterfaceRoot);
    FullScreen(root);
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::GraphicRaycaster>();
    CorvaneTools::Menus::MenuList list;
    // Each object is named exactly like its slot in the list; keep the two equal when adding a
    // menu.
    list.arsenalMenu = &AddMenu<::Menus::ArsenalMenu>(root, "arsenalMenu");
    list.battleBonusRvMenu = &AddMenu<::Menus::BattleBonusRvMenu>(root, "battleBonusRvMenu");
    list.bonusChoiceMenu = &AddMenu<::Menus::BonusChoiceMenu>(root, "bonusChoiceMenu");
    list.bossRewardMenu = &AddMenu<::Menus::BossRewardMenu>(root, "bossRewardMenu");
    list.crosshairMenu = &AddMenu<::Menus::CrosshairMenu>(root, "crosshairMenu");
    list.currencyBonusRvMenu = &AddMenu<::Menus::CurrencyBonusRvMenu>(root, "currencyBonusRvMenu");
    list.currencyMenu = &AddMenu<::Menus::CurrencyMenu>(root, "currencyMenu");
    list.equippedFeedbackMenu = &AddMenu<::Menus::EquippedFeedbackMenu>(root, "equippedFeedbackMenu");
    list.failMenu = &AddMenu<::Menus::FailMenu>(root, "failMenu");
    list.gameOptionsMenu = &AddMenu<::Menus::GameOptionsMenu>(root, "gameOptionsMenu");
    list.healthBarMenu = &AddMenu<::Menus::HealthBarMenu>(root, "healthBarMenu");
    list.introMenu = &AddMenu<::Menus::IntroMenu>(root, "introMenu");
    list.killCountMenu = &AddMenu<::Menus::KillCountMenu>(root, "killCountMenu");
    list.levelProgressionMenu = &AddMenu<::Menus::LevelProgressionMenu>(root, "levelProgressionMenu");
    list.levelStartMenu = &AddMenu<::Menus::LevelStartMenu>(root, "levelStartMenu");
    list.moneyBonusRvMenu = &AddMenu<::Menus::MoneyBonusRvMenu>(root, "moneyBonusRvMenu");
    list.offlineEarningMenu = &AddMenu<::Menus::OfflineEarningMenu>(root, "offlineEarningMenu");
    list.randomGiftRvMenu = &AddMenu<::Menus::RandomGiftRvMenu>(root, "randomGiftRvMenu");
    list.showArsenalMenu = &AddMenu<::Menus::ShowArsenalMenu>(root, "showArsenalMenu");
    list.startingWeaponRvMenu = &AddMenu<::Menus::StartingWeaponRvMenu>(root, "startingWeaponRvMenu");
    list.tapToStartMenu = &AddMenu<::Menus::TapToStartMenu>(root, "tapToStartMenu");
    list.testMenu = &AddMenu<::Menus::TestMenu>(root, "testMenu");
    list.timerMenu = &AddMenu<::Menus::TimerMenu>(root, "timerMenu");
    list.victoryMenu = &AddMenu<::Menus::VictoryMenu>(root, "victoryMenu");
    list.waveAnnounceMenu = &AddMenu<::Menus::WaveAnnounceMenu>(root, "waveAnnounceMenu");
    list.weaponChoiceMenu = &AddMenu<::Menus::WeaponChoiceMenu>(root, "weaponChoiceMenu");
    list.worldDisplayMenu = &AddMenu<::Menus::WorldDisplayMenu>(root, "worldDisplayMenu");
    list.worldProgressionBarMenu =
        &AddMenu<::Menus::WorldProgressionBarMenu>(root, "worldProgressionBarMenu");
    // The builders run only after every slot is set, because several take the whole list and may
    // reach for any menu in it. The keys panel goes into the same menu as the money panel.
    BuildCurrencyPanel(*list.currencyMenu.Get());
    BuildKeysPanel(*list.currencyMenu.Get());
    ::Menus::BossRewardMenu::Build(*list.bossRewardMenu.Get());
    BattleHud::Build(list);
    BetweenLevelMenus::Build(list);
    BuildArsenalInterface(list);
    ::Menus::BonusChoiceMenu::Build(*list.bonusChoiceMenu.Get());
    BuildEndScreens(list);
    // Added after all the builders, so while they run there is no manager from this call to find.
    // It takes its own copy of the list, since the local one ends with this function.
    auto& manager = root.AddComponent<CorvaneTools::Menus::MenuManager>();
    manager.menuList = list;
}

}  // namespace content
