/*
 * Builds the element trees of the end-of-level and offer menus in code: each builder creates
 * rects, pictures, texts and buttons under a menu's host and stores references to them in that
 * menu's fields. The small helpers at the top do the layout, and the two money screens share one
 * block holding the reward, the multiplier bar and the buttons. Presses go back into the menu
 * through a checked reference, except on buttons whose listeners are cleared here so that the menu
 * can add its own. Building comes first and needs each menu in the list to exist; a second step
 * hands the game state to the menus that use it.
 */
#include "content/EndScreens.h"

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "flow/saves/PlayerSave.h"
#include "presentation/hud/ProgressionBar.h"
#include "presentation/menus/MenuList.h"
#include "presentation/screens/BattleBonusRvMenu.h"
#include "presentation/screens/FailMenu.h"
#include "presentation/screens/MoneyBonusRvMenu.h"
#include "presentation/screens/OfflineEarningMenu.h"
#include "presentation/screens/RandomGiftRvMenu.h"
#include "presentation/screens/RewardedMoneyMultiplierUI.h"
#include "presentation/screens/StartingWeaponRvMenu.h"
#include "presentation/screens/VictoryMenu.h"
#include "presentation/screens/WorldProgressionBarMenu.h"
#include "presentation/widgets/Bouncer.h"
#include "presentation/widgets/HudSprites.h"
#include "presentation/widgets/StarGrading.h"
#include "presentation/widgets/TweenWidgets.h"

namespace content {
namespace {

using engine::SceneObject;

constexpr glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr glm::vec4 kPanel{0.1f, 0.12f, 0.2f, 0.92f};

// A rect centred at (x, y) of its parent's lower-left corner, in the 1080 x 1920 screen's units.
SceneObject& Centre(SceneObject& parent, const std::string& name, float x, float y, float w, float h) {
    SceneObject& object = SceneObject::Create(name, parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // With both anchors on one point, the size delta is the rect's full size and the position
    // counts from the parent's lower-left corner. Centre(panel, "Coin", 90, 75, 100, 100)
    // therefore covers 40 to 140 across and 25 to 125 up inside the panel, and the middle of a w
    // by h parent is (w / 2, h / 2).
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({x, y});
    rect.SetSizeDelta({w, h});
    return object;
}

// Pictures never take touches, so an icon laid over a button does not swallow the press. An image
// that must catch touches is added by hand instead, as in Backdrop and MenuButton.
engine::Image& Picture(SceneObject& object, const std::string& sprite, glm::vec4 color = glm::vec4(1.0f)) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// Unlike Picture, this leaves the touch flag at the text's default; MenuButton sets it afterwards
// through the returned reference.
engine::Text& Words(SceneObject& object, const std::string& value, float size, glm::vec4 color = glm::vec4(1.0f)) {
    auto& text = object.AddComponent<engine::Text>();
    text.SetText(value);
    text.fontSize = size;
    text.color = color;
    return text;
}

// A full-screen screen draws and takes touches above the battle's head-up menus (the root canvas),
// under the money counter and its flying icons.
constexpr int kScreenSortingOrder = 2;

// Puts the canvas and its raycaster on the menu's own host, so everything built under that menu
// sorts and takes touches together. Call it once per menu, since each call adds both components
// again.
void OwnCanvas(engine::Component& menu, int sortingOrder = kScreenSortingOrder) {
    menu.Host().AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    menu.Host().AddComponent<engine::GraphicRaycaster>();
}

// Gives the menu its canvas and a full-screen image. The builders call it before they create
// anything else, so the backdrop is the first child they add and the elements come after it.
void Backdrop(engine::Component& menu, glm::vec4 color) {
    OwnCanvas(menu);
    SceneObject& object = SceneObject::Create("Backdrop", menu.Host());
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the rect to its parent, whatever
    // the parent's size is.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    object.AddComponent<engine::Image>().color = color;  // catches the touches behind the screen
}

// A button under its menu: a sprite (or a bare label) with a label on top.
template <class OnClick>
engine::Button& MenuButton(engine::Component& menu, const char* name, const std::string& label, float x, float y,
                           float w, float h, const char* sprite, OnClick onClick, float fontSize = 56.0f) {
    // The button object is a direct child of the menu's host, which keeps the "<menu>/<Button>"
    // path valid. Don't wrap it in a panel without changing whoever presses it by that path.
    SceneObject& object = Centre(menu.Host(), name, x, y, w, h);
    if (sprite) {
        auto& image = object.AddComponent<engine::Image>();
        image.sprite = sprite;
        image.raycastTarget = true;
    }
    SceneObject& text = Centre(object, "Label", w / 2, h / 2, w, h);
    // Just one of the two graphics takes the touch: the image when there is a sprite, otherwise
    // the label. That is how "No thanks", which passes nullptr as its sprite, can still be
    // pressed.
    Words(text, label, fontSize).raycastTarget = !sprite;
    auto& button = object.AddComponent<engine::Button>();
    // The handler is subscribed in every case, so a menu that wants an empty listener list has to
    // clear it after this returns.
    button.onClick.Subscribe(onClick);
    return button;
}

// The multiplier bar: five ranges, a needle swinging over them.
RewardedMoneyMultiplierUI& Minigame(engine::Component& menu, float y) {
    SceneObject& root = Centre(menu.Host(), "Minigame", 540, y, 900, 120);
    auto& ui = root.AddComponent<RewardedMoneyMultiplierUI>();
    ui.minigame = root;
    // The ranges are fractions of the track; they touch each other and cover 0 to 1. The cells
    // below are laid out in even steps of 180 and not from these numbers, so changing a boundary
    // here also means changing the cell positions and widths.
    ui.ranges = {{2, {0.0f, 0.2f}}, {3, {0.2f, 0.4f}}, {5, {0.4f, 0.6f}}, {3, {0.6f, 0.8f}}, {2, {0.8f, 1.0f}}};
    const glm::vec4 shades[] = {{0.3f, 0.55f, 0.9f, 1}, {0.35f, 0.75f, 0.35f, 1}, {0.95f, 0.6f, 0.15f, 1},
                                {0.35f, 0.75f, 0.35f, 1}, {0.3f, 0.55f, 0.9f, 1}};
    for (int i = 0; i < 5; ++i) {
        const RewardedMoneyMultiplierUI::MultiplierRange& r = ui.ranges[static_cast<std::size_t>(i)];
        // Each cell is a fifth of the 900 wide bar, less a gap of 4. Cell 2 is centred at 90 + 360
        // = 450 and covers 362 to 538, which matches its range 0.4 to 0.6 of 900, that is 360 to
        // 540.
        SceneObject& cell = Centre(root, "Range" + std::to_string(i), 90.0f + 180.0f * i, 60, 176, 100);
        Picture(cell, "", shades[i]);
        // The label comes from the range itself, so it follows a changed multiplier, but the cast
        // drops any fraction: 2.5 would read "x2".
        Words(Centre(cell, "Label", 88, 50, 176, 100), "x" + std::to_string(static_cast<int>(r.multiplier)), 48);
    }
    SceneObject& needle = Centre(root, "Needle", 0, 60, 14, 150);
    Picture(needle, "", glm::vec4(1.0f));
    ui.needle = needle.GetComponent<engine::RectTransform>();
    // Equal to the width of the root rect, with the needle created at x = 0, the bar's left end. A
    // wider bar needs this number changed too.
    ui.needleTrack = 900.0f;
    ui.minigameButton = root.AddComponent<engine::Button>();
    return ui;
}

// What the victory and offline-earnings screens share: the reward, the minigame, the video
// button, "no thanks" and the claim.
template <class Screen>
void MoneyScreen(Screen& menu, float rewardY) {
    // All the elements hang off rewardY: the minigame 160 below it, the video button 330 below,
    // the claim 500 below. With 800 they land at 640, 470 and 300. The Screen type must offer the
    // reward fields used here plus ClickRvButton and ClickToContinue.
    SceneObject& panel = Centre(menu.Host(), "Reward", 540, rewardY, 620, 140);
    Picture(panel, "", kPanel);
    Picture(Centre(panel, "Coin", 90, 75, 100, 100), HudSprites::IconCoin);
    engine::Text& reward = Words(Centre(panel, "Amount", 350, 75, 440, 150), "+0", 96, kGold);
    menu.reward_txt = reward;
    menu.currencyPanel = panel;
    RewardedMoneyMultiplierUI& ui = Minigame(menu, rewardY - 160);
    menu.rvMultliplier = ui;
    // The handlers capture this reference by value and ask it for the menu at each press; when it
    // gives null, the press does nothing. Capturing the menu by reference instead would drop that
    // check.
    engine::Ref<Screen> self = &menu;
    engine::Button& rv = MenuButton(menu, "RvButton", "", 540, rewardY - 330, 620, 160, HudSprites::ButtonGreen, [self] {
        if (Screen* m = self.Get()) m->ClickRvButton();
    });
    // The video button shows a multiplier, a coin and an amount side by side, so they are separate
    // children placed in the button's own coordinates. The two texts go to the minigame, which
    // holds them apart from the menu's reward text.
    ui.rvMultiplierRewardText = Words(Centre(rv.Host(), "Multiplier", 170, 80, 300, 140), "领取X1", 60);
    Picture(Centre(rv.Host(), "Coin", 360, 80, 70, 70), HudSprites::IconCoin);
    ui.rvMoneyRewardText = Words(Centre(rv.Host(), "Money", 500, 80, 200, 140), "0", 52);
    ui.rvButton = rv.Host();
    // Same centre and size as the video button, so move or resize the two together.
    engine::Text& final = Words(Centre(menu.Host(), "FinalBonus", 540, rewardY - 330, 620, 160), "奖励X1", 72, kGold);
    ui.finalBonus_txt = final;
    // The tween sits on the panel and so scales the coin and the amount along with the background.
    auto& pop = panel.AddComponent<ScaleTween>();
    pop.from = 1.0f;
    pop.to = 1.2f;
    pop.duration = 0.2f;
    pop.loop = 2;
    pop.forceFromScaleOnEnable = false;
    ui.finalMoneyTween = pop;
    auto claim = [self] {
        if (Screen* m = self.Get()) m->ClickToContinue();
    };
    // "No thanks" and "Claim" share one handler, so both end in ClickToContinue. They also share
    // one centre, but are held in different places: this one by the minigame, the claim by the
    // menu.
    ui.nothanksButton = MenuButton(menu, "NoThanksButton", "No thanks", 540, rewardY - 500, 420, 100, nullptr, claim, 46)
                            .Host();
    menu.continue_bt = MenuButton(menu, "ClaimButton", "Claim", 540, rewardY - 500, 520, 150, HudSprites::ButtonOrange,
                                  claim)
                           .Host();
}

// The recap at 960 reaches down to 895 and the reward panel at 800 reaches up to 870, which leaves
// 25 units between them. Raising the reward block or making the recap taller soon makes them
// overlap.
void BuildVictory(Menus::VictoryMenu& menu) {
    Backdrop(menu, {0.02f, 0.05f, 0.12f, 0.6f});  // the field stays in sight behind the reward
    menu.levelTextProgression = Words(Centre(menu.Host(), "Title", 540, 1150, 960, 200), "", 70, kGold);
    SceneObject& recap = Centre(menu.Host(), "KillRecap", 540, 960, 760, 130);
    auto& kills = recap.AddComponent<Menus::KillRecapUI>();
    // The starting colour is read from the recap component, so that component has to be added
    // before its background picture.
    kills.background = Picture(recap, "", kills.defaultColor);
    kills.standardIcon = Picture(Centre(recap, "Skull", 80, 75, 100, 100), HudSprites::IconSkull);
    // Lies on the same centre as the skull. The recap gets both icons as separate references, so
    // it can treat them as alternatives.
    kills.perfectIcon = Picture(Centre(recap, "Perfect", 80, 75, 110, 110), HudSprites::StarFill, kGold);
    kills.kill_txt = Words(Centre(recap, "Kills", 330, 75, 360, 150), "0 / 0", 64);
    // The coin and the amount share this parent so that the bonus can be handled as one object,
    // perfectKillMoneyPanel.
    SceneObject& bonus = Centre(recap, "PerfectMoney", 630, 75, 240, 150);
    Picture(Centre(bonus, "Coin", 40, 75, 64, 64), HudSprites::IconCoin);
    kills.perfectKillMoney_txt = Words(Centre(bonus, "Amount", 150, 75, 170, 150), "+0", 52);  // on the gold of a perfect recap
    kills.perfectKillMoneyPanel = bonus;
    menu.killRecap = kills;
    MoneyScreen(menu, 800);
}

// Uses the same money block as the victory screen, 160 units higher, because two lines of text
// take the place of the kill recap. The subtitle ends at 1090 and the reward panel begins at 1030.
void BuildOfflineEarning(Menus::OfflineEarningMenu& menu) {
    Backdrop(menu, {0.02f, 0.05f, 0.12f, 0.8f});
    Words(Centre(menu.Host(), "Title", 540, 1250, 960, 160), "Welcome back!", 80, kGold);
    Words(Centre(menu.Host(), "Subtitle", 540, 1130, 960, 80), "Your soldiers kept the line while you were away", 40);
    MoneyScreen(menu, 960);
}

void BuildFail(Menus::FailMenu& menu) {
    Backdrop(menu, {0.18f, 0.02f, 0.02f, 0.75f});
    menu.levelTextProgression = Words(Centre(menu.Host(), "Title", 540, 1200, 960, 240), "", 80, {1, 0.45f, 0.4f, 1});
    engine::Ref<Menus::FailMenu> self = &menu;
    menu.bonusButton = MenuButton(menu, "BonusButton", "Retry + infinite ammo", 540, 820, 720, 170,
                                  HudSprites::ButtonGreen, [self] {
                                      if (Menus::FailMenu* m = self.Get()) m->OnClickGetBonusForNextGame();
                                  }, 52)
                           .Host();
    // Needs bonusButton assigned just above, since the icon becomes a child of that object. As a
    // Picture it takes no touches, so a press on the icon still belongs to the button.
    Picture(Centre(*menu.bonusButton.Get(), "Ammo", 60, 85, 80, 80), HudSprites::InfiniteAmmo);
    menu.retryButton = MenuButton(menu, "RetryButton", "Retry", 540, 580, 520, 150, HudSprites::ButtonBlue, [self] {
                           if (Menus::FailMenu* m = self.Get()) m->OnClickRetry();
                       }).Host();
}

// Makes a recipe and not a step: the bar calls make with a parent whenever it wants one. The
// lambda copies the width but keeps only the pointer to the sprite name, so that string must live
// as long as the template does.
std::shared_ptr<ProgressionStepTemplate> Step(float width, const char* sprite) {
    auto step = std::make_shared<ProgressionStepTemplate>();
    step->width = width;
    step->make = [width, sprite](SceneObject& parent) -> ProgressionBarStep& {
        SceneObject& o = SceneObject::Create("Step", parent);
        // Only the size is set; the step's position along the bar is not decided here.
        o.AddComponent<engine::RectTransform>().SetSizeDelta({width, width});
        auto& s = o.AddComponent<ProgressionBarStep>();
        s.image = Picture(o, sprite);
        return s;
    };
    return step;
}

void BuildWorldProgression(Menus::WorldProgressionBarMenu& menu) {
    OwnCanvas(menu, kScreenSortingOrder + 1);  // over the victory screen it comes with
    SceneObject& panel = Centre(menu.Host(), "Panel", 540, 1350, 980, 170);
    Picture(panel, "", kPanel);
    SceneObject& track = Centre(panel, "Track", 420, 85, 760, 16);
    Picture(track, "", {0.25f, 0.28f, 0.35f, 1});
    // Has exactly the track's rect and comes after it, so the part that is not filled leaves the
    // dark track in view.
    engine::Image& fill = Picture(Centre(panel, "Fill", 420, 85, 760, 16), "");
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    SceneObject& steps = Centre(panel, "Steps", 420, 85, 760, 80);
    auto data = std::make_shared<ProgressionData>();
    // Normal and important steps share a single template object, so a change made through one
    // pointer shows in both.
    data->defaultStep = data->importantStep = Step(56.0f, HudSprites::StarFill);
    data->specialStep = Step(56.0f, HudSprites::IconSkull);
    data->steps.resize(PlayerSave::kLevelsPerWorld);
    // The steps keep their default type except the last, which is the world's boss level and gets
    // the special template. With ten levels that would be index 9. back() needs at least one level
    // per world.
    data->steps.back().type = StepType::Special;
    SceneObject& barObject = Centre(panel, "Bar", 420, 85, 760, 80);
    // The bar builds when created: its container and data come first.
    WorldProgressionBar& bar = barObject.AddComponent<WorldProgressionBar>();
    bar.filler = fill;
    bar.container = steps;
    bar.startingData = data;
    bar.SetData(data);
    bar.BuildProgressionBar();
    menu.progressionBar = bar;
    // The track ends at 420 + 380 = 800 and the portrait begins at 820, so a wider track would run
    // under it.
    SceneObject& boss = Centre(panel, "Boss", 890, 85, 140, 140);
    menu.bossImage = Picture(boss, HudSprites::IconSkull, {1, 0.5f, 0.45f, 1});  // until the world's portrait
    // A child of the portrait with its own object, so the menu can show or hide the cross without
    // touching the picture.
    SceneObject& cross = Centre(boss, "Cross", 70, 70, 140, 140);
    Words(cross, "X", 150, {1, 0.15f, 0.1f, 1});
    menu.bossCross = cross;
}

// A canvas group acts on its object and everything below it, so putting it on a button's host
// covers the label as well.
engine::CanvasGroup& Group(SceneObject& object) { return object.AddComponent<engine::CanvasGroup>(); }

void BuildMoneyBonus(Menus::MoneyBonusRvMenu& menu) {
    Backdrop(menu, {0.02f, 0.05f, 0.12f, 0.75f});
    menu.kMoneyBounds = {1, 4};
    Words(Centre(menu.Host(), "Title", 540, 1250, 960, 180), "Treasure chest!", 84, kGold);
    SceneObject& panel = Centre(menu.Host(), "Money", 540, 1050, 620, 170);
    Picture(panel, "", kPanel);
    Picture(Centre(panel, "Coin", 90, 85, 110, 110), HudSprites::IconCoin);
    menu.moneyText = Words(Centre(panel, "Amount", 360, 85, 440, 170), "+0", 96, kGold);
    // As in MoneyScreen, the handlers below hold this reference and check it at each press.
    engine::Ref<Menus::MoneyBonusRvMenu> self = &menu;
    engine::Button& get = MenuButton(menu, "GetButton", "Get", 540, 800, 520, 160, HudSprites::ButtonGreen, [self] {
        if (Menus::MoneyBonusRvMenu* m = self.Get()) m->WatchRv();
    }, 64);
    menu.getButton = get;
    menu.getBouncer = get.Host().AddComponent<Bouncer>();
    engine::Button& skip = MenuButton(menu, "SkipButton", "No thanks", 540, 620, 420, 100, nullptr, [self] {
        if (Menus::MoneyBonusRvMenu* m = self.Get()) m->Skip();
    }, 46);
    menu.skipButton = skip;
    menu.skipCanvasGroup = Group(skip.Host());
}

void BuildRandomGift(Menus::RandomGiftRvMenu& menu) {
    Backdrop(menu, {0.02f, 0.05f, 0.12f, 0.78f});
    menu.currencySprite = HudSprites::IconCoin;
    Words(Centre(menu.Host(), "Title", 540, 1370, 960, 140), "A gift for you!", 84, kGold);
    menu.giftIcon = Picture(Centre(menu.Host(), "Gift", 540, 1000, 320, 320), HudSprites::CardFrameGold);
    // Shares the gift box's centre and is larger, so the opened card covers the spot where the box
    // was. Its canvas group lets the menu handle the whole card as one.
    SceneObject& reward = Centre(menu.Host(), "Reward", 540, 1000, 560, 500);
    menu.rewardCanvasGroup = Group(reward);
    menu.bouncer = reward.AddComponent<Bouncer>();
    menu.rewardBackgroundB = Picture(reward, "");
    // The band covers 420 to 520 in a card 500 high, so it stands 20 units out over the top edge.
    SceneObject& title = Centre(reward, "TitleBackground", 280, 470, 560, 100);
    menu.rewardBackgroundA = Picture(title, "");
    menu.rewardText = Words(Centre(title, "Title", 280, 50, 560, 100), "", 52);
    menu.rewardIcon = Picture(Centre(reward, "Icon", 280, 270, 260, 260), "");
    // The description sits on its own dark band: gold stays readable on a light card.
    SceneObject& band = Centre(reward, "DescriptionBand", 280, 50, 560, 100);
    Picture(band, "", kPanel);
    menu.rewardDescription = Words(Centre(band, "Description", 280, 50, 560, 100), "", 60, kGold);
    SceneObject& stars = Centre(reward, "Stars", 280, 160, 400, 60);
    auto& grading = stars.AddComponent<StarGrading>();
    grading.gradingColors = {{0.8f, 0.5f, 0.25f, 1}, {0.8f, 0.8f, 0.85f, 1}, kGold};
    for (int i = 0; i < 5; ++i) {
        // Five stars in steps of 80: the centres run from 40 to 360, so the row covers 10 to 390
        // of its 400 units. They are pushed from left to right, and that is their order in the
        // list.
        SceneObject& star = Centre(stars, "Star" + std::to_string(i), 40.0f + 80.0f * i, 30, 60, 60);
        Picture(star, HudSprites::StarFrame);
        Picture(Centre(star, "Fill", 30, 30, 60, 60), HudSprites::StarFill);
        grading.stars.push_back(star);
    }
    menu.starGrading = grading;
    // Listeners are the menu's own: it adds them as each button becomes available.
    engine::Button& get = MenuButton(menu, "GetButton", "Open", 540, 620, 520, 160, HudSprites::ButtonGreen, [] {}, 64);
    // Removes the empty handler that MenuButton had to be given, so the menu starts from a list
    // with no listeners. The same goes for the skip and close buttons.
    get.onClick.Clear();
    menu.getButton = get;
    menu.getCanvasGroup = Group(get.Host());
    menu.getBouncer = get.Host().AddComponent<Bouncer>();
    engine::Button& skip = MenuButton(menu, "SkipButton", "No thanks", 540, 450, 420, 100, nullptr, [] {}, 46);
    skip.onClick.Clear();
    menu.skipButton = skip;
    menu.skipCanvasGroup = Group(skip.Host());
    engine::Button& close = MenuButton(menu, "CloseButton", "Continue", 540, 560, 520, 150, HudSprites::ButtonOrange, [] {});
    // This button covers 485 to 635 and overlaps "Open", which covers 540 to 700. Each has its own
    // canvas group, so the menu can show one without the other.
    close.onClick.Clear();
    menu.closeButton = close;
    menu.continueCanvasGroup = Group(close.Host());
}

// The icon is looked up from the weaponType that the menu holds at this moment; a later change of
// the type does not by itself change the picture.
void BuildStartingWeapon(Menus::StartingWeaponRvMenu& menu) {
    Backdrop(menu, {0.02f, 0.05f, 0.12f, 0.78f});
    Words(Centre(menu.Host(), "Title", 540, 1300, 960, 140), "A new weapon!", 84, kGold);
    SceneObject& icon = Centre(menu.Host(), "Weapon", 540, 1030, 340, 340);
    Picture(icon, HudSprites::CardFrame);
    // Below the frame's title band.
    menu.weaponIcon = Picture(Centre(icon, "Icon", 170, 150, 240, 240), HudSprites::WeaponIcon(menu.weaponType));
    menu.iconBouncer = icon.AddComponent<Bouncer>();
    menu.weaponText = Words(Centre(menu.Host(), "Name", 540, 800, 960, 100), "", 64);
    SceneObject& equipped = Centre(menu.Host(), "Equipped", 540, 710, 600, 80);
    Words(equipped, "Equipped for this world", 44, {0.5f, 1, 0.5f, 1});
    menu.equippedCanvasGroup = Group(equipped);
    engine::Ref<Menus::StartingWeaponRvMenu> self = &menu;
    engine::Button& get = MenuButton(menu, "GetButton", "Get", 540, 560, 520, 160, HudSprites::ButtonGreen, [self] {
        if (Menus::StartingWeaponRvMenu* m = self.Get()) m->WatchRv();
    }, 64);
    menu.getButton = get;
    menu.getCanvasGroup = Group(get.Host());
    menu.getBouncer = get.Host().AddComponent<Bouncer>();
    // Used by both "No thanks" and "Continue": leaving after the weapon was taken goes through the
    // same Skip call as refusing it.
    auto skip = [self] {
        if (Menus::StartingWeaponRvMenu* m = self.Get()) m->Skip();
    };
    engine::Button& skipButton = MenuButton(menu, "SkipButton", "No thanks", 540, 390, 420, 100, nullptr, skip, 46);
    menu.skipButton = skipButton;
    menu.skipCanvasGroup = Group(skipButton.Host());
    engine::Button& cont = MenuButton(menu, "ContinueButton", "Continue", 540, 470, 520, 150, HudSprites::ButtonOrange, skip);
    menu.continueButton = cont;
    // "Continue" covers 395 to 545 and overlaps both "Get" (480 to 640) and "No thanks" (340 to
    // 440), so each of the three carries a canvas group of its own.
    menu.continueCanvasGroup = Group(cont.Host());
}

void BuildBattleBonus(Menus::BattleBonusRvMenu& menu) {
    using B = Menus::BattleBonusRvMenu::EBattleBonus;
    // Each row ties a bonus to its title and its sprite name. A new bonus needs a row here to get
    // both.
    menu.battleBonuses = {{B::Airstrike, "Air strike", "Weapon_AirBombing"},
                          {B::FullHeal, "Full heal", HudSprites::IconHeart},
                          {B::InfiniteAmmo, "Infinite ammo", HudSprites::InfiniteAmmo},
                          {B::SlowdownAllEnemies, "Slow them down", HudSprites::IconClock},
                          {B::DamageBonus, "Double damage", "Weapon_Cannon"}};
    // This offer calls neither Backdrop nor OwnCanvas: it is a small panel from 30 to 310 at the
    // left side, and the rest of the battle screen stays open to touches.
    SceneObject& panel = Centre(menu.Host(), "Panel", 170, 1150, 280, 370);
    Picture(panel, "", kPanel);
    menu.bouncer = panel.AddComponent<Bouncer>();
    menu.bonusIcon = Picture(Centre(panel, "Icon", 140, 205, 140, 140), "");
    menu.bonusText = Words(Centre(panel, "Title", 140, 100, 270, 70), "", 38);
    engine::Image& fill = Picture(Centre(panel, "Timer", 140, 35, 240, 20), "", kGold);
    fill.type = engine::ImageType::Filled;
    menu.timerFill = fill;
    // Pressed by "battleBonusRvMenu/Button"; the menu gives it its listener.
    engine::Button& button = MenuButton(menu, "Button", "", 170, 1150, 280, 370, nullptr, [] {});
    // The button has the panel's centre and size but is its sibling, so the whole panel is the
    // touch area and the button keeps still while the panel bounces.
    button.onClick.Clear();
    menu.button = button;
    SceneObject& watch = Centre(panel, "Watch", 140, 320, 200, 56);
    Picture(watch, HudSprites::ButtonGreen);
    Words(Centre(watch, "Label", 100, 28, 200, 56), "Watch", 34);
}

}  // namespace

// Every menu reference in the list must be set, as each is dereferenced unchecked. Call it once
// per list: a second call would add another set of elements and components on top of the first.
void BuildEndScreens(const CorvaneTools::Menus::MenuList& list) {
    BuildVictory(*list.victoryMenu.Get());
    BuildOfflineEarning(*list.offlineEarningMenu.Get());
    BuildFail(*list.failMenu.Get());
    BuildWorldProgression(*list.worldProgressionBarMenu.Get());
    BuildMoneyBonus(*list.moneyBonusRvMenu.Get());
    BuildRandomGift(*list.randomGiftRvMenu.Get());
    BuildStartingWeapon(*list.startingWeaponRvMenu.Get());
    BuildBattleBonus(*list.battleBonusRvMenu.Get());
}

// Stores the bare pointer, so the game state must outlive the menus or be bound again. The world
// progress menu is left out because it gets no game state. Unlike building, this may be repeated
// to switch to another state.
void BindEndScreens(const CorvaneTools::Menus::MenuList& list, GameState* gameState) {
    list.victoryMenu.Get()->gameState = gameState;
    list.offlineEarningMenu.Get()->gameState = gameState;
    list.failMenu.Get()->gameState = gameState;
    list.moneyBonusRvMenu.Get()->gameState = gameState;
    list.randomGiftRvMenu.Get()->gameState = gameState;
    list.startingWeaponRvMenu.Get()->gameState = gameState;
    list.battleBonusRvMenu.Get()->gameState = gameState;
}

}  // namespace content
