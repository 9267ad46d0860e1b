/*
 * Builds and runs the menus between levels: start button and captions, arsenal button, timed money
 * offer and options panel. Build adds the elements to the menus of the list and wires buttons to
 * their methods; SetGameState then hands over the state, and has to follow Build because the
 * option toggles exist only from then on. Captions read the shared level progression, while the
 * sound and haptics toggles change global settings, save them and redraw from the result. The
 * offer's countdown watches the arsenal menus and stands still while they hold the player's
 * attention.
 */
#include "presentation/screens/BetweenLevelMenus.h"

#include <string>

#include "engine/core/Find.h"
#include "engine/time/Time.h"
#include "engine/ui/Layout.h"
#include "flow/level/LevelController.h"
#include "flow/levels/WorldData.h"
#include "flow/saves/PlayerSave.h"
#include "flow/state/GameState.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/utils/Haptics.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/widgets/Bouncer.h"
#include "presentation/widgets/HudSprites.h"
#include "presentation/widgets/TweenWidgets.h"
#include "services/ads/Monetizer.h"
#include "services/promo/CrossPromoManager.h"

namespace {

// Null both when there is no menu manager and when it returns no menu for the name, so callers
// need a single test.
CorvaneTools::Menus::Menu* MenuNamed(const char* name) {
    auto* manager = CorvaneTools::Menus::MenuManager::Instance();
    return manager ? manager->GetMenu(name) : nullptr;
}

bool Displayed(const char* name) {
    const CorvaneTools::Menus::Menu* menu = MenuNamed(name);
    return menu && menu->IsDisplayed();
}

}  // namespace

namespace Menus {

// [SECTION] Captions and start

std::string LevelStartMenu::Caption(int lastLevel, int levelCount) {
    // lastLevel counts from zero: 4 with a count of 10 gives 战役5 / 10.
    return "战役" + std::to_string(lastLevel + 1) + " / " + std::to_string(levelCount) + " ";
}

void LevelStartMenu::OnCreated() {
    // Remembers the delay set on the button's tween, because OnShowEnd may overwrite it with 0.
    if (ScaleTween* scaler = buttonStartScaler.Get()) originalDelay = scaler->delay;
}

namespace {

// The level caption in text, from the profile and the current world's level count.
void ShowLevelCaption(engine::Text* text) {
    // Shared by two menus. Without a profile the old text stays as it was.
    if (!text || !LevelController::progression) return;
    // Stays 0 when no level controller, world or level list is found; the caption is still
    // written, with 0 as the total.
    int count = 0;
    if (const LevelController* level = engine::FindFirst<LevelController>())
        if (level->CurrentWorld)
            if (const auto* list = level->CurrentWorld->LevelList()) count = list->AssetCount();
    text->SetText(LevelStartMenu::Caption(LevelController::progression->LastLevel(), count));
}

}  // namespace

void LevelStartMenu::UpdateLevel() { ShowLevelCaption(levelDisplay.Get()); }

void LevelProgressionMenu::UpdateLevel() { ShowLevelCaption(levelDisplay.Get()); }

void LevelStartMenu::OnShowEnd() {
    if (ScaleTween* scaler = buttonStartScaler.Get()) {
        // Chooses between no delay and the remembered one on each showing, so a single immediate
        // start does not lose the normal delay.
        scaler->delay = showStartImmediately ? 0.0f : originalDelay;
        scaler->PlayTween();
    }
    // The request holds for one showing; the next one waits again unless it is set anew.
    showStartImmediately = false;
}

void LevelStartMenu::OnClickStart() {
    if (LevelController* level = engine::FindFirst<LevelController>()) level->QuitWorldMap();
}

std::string WorldDisplayMenu::Caption(int lastCumulatedWorld) {
    return "地图" + std::to_string(lastCumulatedWorld + 1);
}

// Removing the level inside the current world leaves whole worlds. A cumulated level of 19 with a
// last level of 3 gives 16 / 8 = 2, shown as 地图3.
void WorldDisplayMenu::UpdateLevel() {
    engine::Text* text = levelDisplay.Get();
    const LevelProgression* profile = LevelController::progression.get();
    if (!text || !profile) return;
    // The cumulated level counts eight levels per world over every loop.
    text->SetText(Caption((profile->CumulatedLevel() - profile->LastLevel()) / 8));
}

// [SECTION] Arsenal button

void ShowArsenalMenu::EnableNotification(bool value, int) {
    if (engine::SceneObject* panel = notificationPanel.Get()) panel->SetActive(value);
    // The badge carries a fixed mark; the number passed in is not shown.
    if (engine::Text* text = notificationCountText.Get()) text->SetText("!");
}

void ShowArsenalMenu::CheckNotification() {
    // isUpgradeAvailable is a callback set from elsewhere. While it is empty, the test before the
    // call keeps the badge off.
    EnableNotification(isUpgradeAvailable && isUpgradeAvailable());
}

// Raises the whole menu to sorting order 20, above canvases of lower order, together with the
// dimming and the hand. Passing false returns all three to normal.
void ShowArsenalMenu::SetActiveTuto(bool value) {
    if (auto* canvas = Host().TryGetComponent<engine::Canvas>()) canvas->sortingOrder = value ? 20 : 0;
    if (engine::SceneObject* background = tutoBackground.Get()) background->SetActive(value);
    if (engine::SceneObject* hand = tutoHandAnim.Get()) hand->SetActive(value);
}

// Starts from a plain look and then adds the badge and the tutorial, so nothing is left from the
// previous showing.
void ShowArsenalMenu::OnShowStart() {
    EnableNotification(false);
    CheckNotification();
    SetActiveTuto(false);
    if (OnBoardingTuto) SetActiveTuto(true);
}

void ShowArsenalMenu::OpenArsenal() {
    // Ends the tutorial for good before the menus change over. The offer's countdown reads this
    // flag, and from here on it is held by the displayed arsenal instead.
    OnBoardingTuto = false;
    if (CorvaneTools::Menus::Menu* arsenal = MenuNamed("arsenalMenu")) arsenal->Show();
    Hide();
}

// [SECTION] Money offer

void CurrencyBonusRvMenu::OnShowStart() {
    // Undoes what the last showing left behind: MultiplyMoney fades the group to 0 and the
    // countdown empties the bar.
    if (engine::CanvasGroup* group = rvCanvasGroup.Get()) group->alpha = 1.0f;
    if (engine::Image* fill = timerFill.Get()) fill->fillAmount = 1.0f;
}

// The offer becomes clickable and starts counting when its show animation is over, so that time is
// not taken from the player.
void CurrencyBonusRvMenu::OnShowEnd() {
    if (engine::Button* b = button.Get()) {
        b->interactable = true;
        // Removes the earlier subscription first, so showing the offer twice without a hide
        // between does not make one click play two videos.
        b->onClick.Unsubscribe(clickToken);
        // The handler may outlive the menu, so it holds a reference that it tests rather than
        // this.
        engine::Ref<CurrencyBonusRvMenu> self = this;
        clickToken = b->onClick.Subscribe([self] {
            if (CurrencyBonusRvMenu* m = self.Get()) m->Click();
        });
    }
    // A countdown still running would compete with the new one for the bar and for Hide.
    StopRoutine(timer);
    timer = StartRoutine(Countdown());
    if (Bouncer* b = bouncer.Get()) b->BounceLoop();
}

// Closes the offer after timeToClick seconds of game time, not counting pauses, and drains the bar
// meanwhile. With a timeToClick of 10 and a start of 100, a time of 104 gives a fill of 1 - 4 / 10
// = 0.6.
engine::Routine CurrencyBonusRvMenu::Countdown() {
    double start = engine::Time::GameTime();
    pauseCounter = false;
    for (;;) {
        const double now = engine::Time::GameTime();
        if (now >= start + timeToClick) {
            Hide();
            co_return;
        }
        // The cast gives null for a missing menu, which then counts as no tutorial.
        const auto* arsenalButton = dynamic_cast<const ShowArsenalMenu*>(MenuNamed("showArsenalMenu"));
        const bool onBoarding = arsenalButton && arsenalButton->IsDisplayed() && arsenalButton->OnBoardingTuto;
        // A pause moves the start forward by the length of the frame, so the elapsed time stands
        // still and the bar keeps its level. Counting resumes from there with no jump.
        if (pauseCounter || onBoarding || Displayed("arsenalMenu")) start += engine::Time::DeltaTime();
        if (engine::Image* fill = timerFill.Get())
            fill->fillAmount = static_cast<float>(1.0 - (now - start) / timeToClick);
        co_await engine::NextFrame{};
    }
}

void CurrencyBonusRvMenu::Click() {
    // Set before the video is requested, so the offer cannot expire while it plays. On success the
    // flag stays set, and closing is left to CloseAfterReward.
    pauseCounter = true;
    engine::Ref<CurrencyBonusRvMenu> self = this;
    // The first callback grants the reward; the second lets the countdown go on. Both test the
    // reference, since the menu may be gone by the time the video ends.
    Monetizer::PlayRewardedVideo(
        Monetizer::RewardVideoType::StartMoneyMultiplier,
        [self] {
            if (CurrencyBonusRvMenu* m = self.Get()) m->MultiplyMoney();
        },
        [self] {
            if (CurrencyBonusRvMenu* m = self.Get()) m->ContinueCounting();
        });
}

void CurrencyBonusRvMenu::MultiplyMoney() {
    if (gameState && gameState->playerSave) {
        gameState->playerSave->MultiplyMoney(moneyMultiplier, PlayerSave::EconomyLocation::RvMultiplier);
        // Saved at once, so a reward already watched for is not lost if the game closes during the
        // closing animation.
        gameState->SaveAll();
    }
    if (engine::CanvasGroup* group = rvCanvasGroup.Get()) group->alpha = 0.0f;
    // Blocks a second click, and with it a second reward, during the two seconds before the offer
    // hides.
    if (engine::Button* b = button.Get()) b->interactable = false;
    if (Bouncer* b = bouncer.Get()) b->Stop();
    waiter = StartRoutine(CloseAfterReward());
}

// Waits a second, bounces the coin once, waits another second and hides: two seconds from reward
// to closing.
engine::Routine CurrencyBonusRvMenu::CloseAfterReward() {
    co_await engine::WaitSeconds{1.0};
    if (Bouncer* b = innerBouncer.Get()) b->BounceOnce();
    co_await engine::WaitSeconds{1.0};
    Hide();
}

// Stops both routines, whichever of them or of the outside callers asked for the hide, so no late
// Hide hits the next showing.
void CurrencyBonusRvMenu::OnHideStart() {
    StopRoutine(waiter);
    if (engine::Button* b = button.Get()) {
        // Clears all handlers of the button, not just the one behind clickToken; the token is
        // reset below because what it named is gone.
        b->onClick.Clear();
        b->interactable = false;
    }
    clickToken = {};
    StopRoutine(timer);
}

void CurrencyBonusRvMenu::OnHideEnd() {
    // The looping bounce goes on through the hide animation and stops at its end. After a reward
    // it has been stopped already.
    if (Bouncer* b = bouncer.Get()) b->Stop();
}

}  // namespace Menus

// [SECTION] Options

bool OptionsPanelUI::isFolded() const {
    // Despite the name, true means the panel of items is active and so visible. A missing panel
    // gives false.
    const engine::SceneObject* panel = foldingButtonPanel.Get();
    return panel && panel->ActiveSelf();
}

// True shows the items and false hides them; the toggle follows the panel.
void OptionsPanelUI::FoldPanel(bool value) {
    if (engine::SceneObject* panel = foldingButtonPanel.Get()) panel->SetActive(value);
    // Setting the toggle with notification would call OnClickTogglePanel again through
    // onValueChanged and flip the panel straight back.
    if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(value);
}

void OptionsPanelUI::OnClickTogglePanel() {
    const engine::SceneObject* panel = foldingButtonPanel.Get();
    // The new state comes from the panel itself, not from the toggle, so the two cannot drift
    // apart.
    FoldPanel(!(panel && panel->ActiveSelf()));
}

// Adds up the active items, the gaps between them, the layout's paddings and a fixed offset. Three
// items with a spacing of 10 have two gaps, so 20; with no items the gap count is held at 0 rather
// than -1.
float OptionsPanelUI::PanelHeight() const {
    engine::RectTransform* items = container.Get();
    if (!items) return baseOffset;
    int n = 0;
    // Tests each child's own flag, which stays set while the folded parent is inactive, so the
    // height is right for a folded panel too.
    for (const engine::SceneObject* child : items->Host().Children())
        if (child->ActiveSelf()) ++n;
    float spacing = 0.0f, paddings = 0.0f;
    if (const auto* layout = items->Host().TryGetComponent<engine::VerticalLayoutGroup>()) {
        spacing = layout->spacing;
        paddings = layout->padding.top + layout->padding.bottom;
    }
    return baseItemSize * n + spacing * static_cast<float>(n > 0 ? n - 1 : 0) + paddings + baseOffset;
}

void OptionsPanelUI::OnEnabled() {
    FoldPanel(false);
    // The consent button is switched before the height is computed, because PanelHeight counts
    // active items: where it is not needed, the panel comes out one item shorter.
    if (engine::SceneObject* consent = rgpdButton.Get())
        consent->SetActive(Corvane::NimboSDK::CrossPromo::CrossPromoManager::CheckGdprCountry());
    if (engine::RectTransform* panel = panelToScale.Get())
        panel->SetSizeDelta({panel->SizeDelta().x, PanelHeight()});
}

namespace {
CorvaneTools::SoundManager::SoundManager* Sounds() {
    return engine::FindFirst<CorvaneTools::SoundManager::SoundManager>();
}
}  // namespace

void MuteSoundUI::RefreshUI() {
    const auto* sounds = Sounds();
    // Without a sound manager the toggle shows off. No notification, or the refresh itself would
    // switch the sound again.
    if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(sounds && sounds->IsMuted);
}

// The manager flips its own state, and the save and the toggle both copy the result. Without a
// manager nothing changes, not even the save.
void MuteSoundUI::OnClickToggleSound() {
    auto* sounds = Sounds();
    if (!sounds) return;
    sounds->ToggleMuteAll();
    // With no state set, the change still applies to this session but is not stored.
    if (gameState && gameState->playerSave) {
        gameState->playerSave->muteSound = sounds->IsMuted;
        gameState->SaveAll();
    }
    RefreshUI();
}

void EnableHapticUI::RefreshUI() {
    if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(Haptics::IsDisable);
}

// Same pattern as the sound toggle, with the global Haptics flag as the source. The flag means
// disabled, so a lit toggle stands for no vibration, as its caption says.
void EnableHapticUI::OnClickToggleHaptics() {
    Haptics::Toggle();
    if (gameState && gameState->playerSave) {
        gameState->playerSave->disableHaptics = Haptics::IsDisable;
        gameState->SaveAll();
    }
    RefreshUI();
}

// [SECTION] Building

namespace BetweenLevelMenus {
namespace {

using engine::SceneObject;

// Uses one point as both anchor and pivot, so position is the offset between that point of the
// parent and the same point of the child. Anchor {0, 1} with position {30, -160} puts the top-left
// corner 30 right of and 160 below the parent's.
SceneObject& Rect(SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    SceneObject& object = SceneObject::Create(name, parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

engine::Text& Label(SceneObject& parent, const char* text, float size) {
    SceneObject& object = SceneObject::Create("Label", parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a size delta of zero make the label fill its parent and
    // follow its size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = size;
    return label;
}

engine::Image& Backdrop(SceneObject& object, const char* sprite, glm::vec4 colour = glm::vec4(1.0f)) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = colour;
    // Catches touches by default, as buttons need; callers that draw mere captions turn it off so
    // that touches pass through.
    image.raycastTarget = true;
    return image;
}

template <class S>
S& Pressable(SceneObject& parent, const char* name, const char* sprite, const char* text, glm::vec2 anchor,
             glm::vec2 position, glm::vec2 size, float fontSize = 48.0f) {
    // Assembles frame, picture and caption, then adds the control S to the frame itself. Callers
    // reach the object again through the control's Host or by name.
    SceneObject& object = Rect(parent, name, anchor, position, size);
    Backdrop(object, sprite);
    Label(object, text, fontSize);
    return object.AddComponent<S>();
}

void BuildLevelStart(Menus::LevelStartMenu& menu) {
    SceneObject& caption = Rect(menu.Host(), "Caption", {0.5f, 0.0f}, {0.0f, 380.0f}, {700.0f, 110.0f});
    Backdrop(caption, HudSprites::TimerPanel, {1, 1, 1, 0.85f}).raycastTarget = false;
    menu.levelDisplay = Label(caption, "", 64.0f);
    auto& start = Pressable<engine::Button>(menu.Host(), "StartButton", HudSprites::ButtonGreen, "Start",
                                            {0.5f, 0.0f}, {0.0f, 160.0f}, {600.0f, 180.0f}, 72.0f);
    engine::Ref<Menus::LevelStartMenu> self = &menu;
    start.onClick.Subscribe([self] {
        if (Menus::LevelStartMenu* m = self.Get()) m->OnClickStart();
    });
    // The button pops in from 60 percent to full size in 0.25 seconds, after 0.4 seconds; OutBack
    // overshoots slightly before settling.
    auto& pop = start.Host().AddComponent<ScaleTween>();
    pop.from = 0.6f;
    pop.to = 1.0f;
    pop.duration = 0.25f;
    pop.loop = 1;
    pop.easing = engine::Ease::OutBack;
    pop.delay = 0.4f;
    menu.buttonStartScaler = pop;
    // Repeated here because the tween is attached now: an OnCreated that ran earlier found none to
    // read the delay from.
    menu.originalDelay = pop.delay;
}

void BuildLevelCaption(Menus::LevelProgressionMenu& menu) {
    SceneObject& caption = Rect(menu.Host(), "Caption", {0.5f, 1.0f}, {0.0f, -300.0f}, {700.0f, 110.0f});
    Backdrop(caption, HudSprites::TimerPanel, {1, 1, 1, 0.85f}).raycastTarget = false;
    menu.levelDisplay = Label(caption, "", 64.0f);
}

void BuildWorldCaption(Menus::WorldDisplayMenu& menu) {
    SceneObject& caption = Rect(menu.Host(), "Caption", {0.5f, 1.0f}, {0.0f, -160.0f}, {440.0f, 120.0f});
    Backdrop(caption, HudSprites::TimerPanel, {1, 1, 1, 0.9f}).raycastTarget = false;
    menu.levelDisplay = Label(caption, "", 76.0f);
}

void BuildOptions(Menus::GameOptionsMenu& menu) {
    SceneObject& panel = Rect(menu.Host(), "Panel", {0.0f, 1.0f}, {30.0f, -160.0f}, {260.0f, 100.0f});
    auto& options = panel.AddComponent<OptionsPanelUI>();
    // The panel resizes itself: OnEnabled writes its height from the item count.
    options.panelToScale = panel.GetComponent<engine::RectTransform>();
    auto& fold = Pressable<engine::Toggle>(panel, "FoldToggle", HudSprites::ButtonBlue, "设置", {0.0f, 1.0f},
                                           {0.0f, 0.0f}, {260.0f, 90.0f});
    options.toggle = fold;
    // Starts 100 below the panel's top, which leaves 10 under the 90 high fold toggle.
    SceneObject& items = Rect(panel, "Items", {0.0f, 1.0f}, {0.0f, -100.0f}, {260.0f, 330.0f});
    auto& layout = items.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 10.0f;
    layout.padding = {0.0f, 0.0f, 20.0f, 20.0f};
    options.container = items.GetComponent<engine::RectTransform>();
    // The same object is the container that gets measured and the panel that is folded.
    options.foldingButtonPanel = items;
    auto& sound = Pressable<engine::Toggle>(items, "SoundToggle", HudSprites::ButtonGrey, "静音", {0, 1}, {0, 0},
                                            {260.0f, 90.0f}, 40.0f);
    // The component sits on the toggle's own object, found by the name given just above; renaming
    // one without the other would make this a null access.
    auto& mute = items.FindChild("SoundToggle")->AddComponent<MuteSoundUI>();
    mute.toggle = sound;
    auto& haptic = Pressable<engine::Toggle>(items, "HapticsToggle", HudSprites::ButtonGrey, "关闭震动", {0, 1},
                                             {0, 0}, {260.0f, 90.0f}, 40.0f);
    auto& haptics = items.FindChild("HapticsToggle")->AddComponent<EnableHapticUI>();
    haptics.toggle = haptic;
    auto& consent = Pressable<engine::Button>(items, "ConsentButton", HudSprites::ButtonGrey, "隐私", {0, 1}, {0, 0},
                                              {260.0f, 90.0f}, 40.0f);
    options.rgpdButton = consent.Host();
    // A toggle's check mark: a bright bar along its left edge while on.
    for (engine::Toggle* t : {&sound, &haptic}) {
        SceneObject& mark = Rect(t->Host(), "Check", {0.0f, 0.5f}, {8.0f, 0.0f}, {18.0f, 60.0f});
        auto& image = mark.AddComponent<engine::Image>();
        image.color = {1.0f, 0.85f, 0.2f, 1.0f};
        t->graphic = image;
    }
    engine::Ref<OptionsPanelUI> panelRef = options;
    // The new toggle value is ignored, since OnClickTogglePanel works from the panel's state. The
    // same goes for the two handlers below, which read the real setting.
    fold.onValueChanged.Subscribe([panelRef](bool) {
        if (OptionsPanelUI* p = panelRef.Get()) p->OnClickTogglePanel();
    });
    engine::Ref<MuteSoundUI> muteRef = mute;
    sound.onValueChanged.Subscribe([muteRef](bool) {
        if (MuteSoundUI* m = muteRef.Get()) m->OnClickToggleSound();
    });
    engine::Ref<EnableHapticUI> hapticRef = haptics;
    haptic.onValueChanged.Subscribe([hapticRef](bool) {
        if (EnableHapticUI* h = hapticRef.Get()) h->OnClickToggleHaptics();
    });
    consent.onClick.Subscribe([] { Corvane::NimboSDK::CrossPromo::CrossPromoManager::ShowGdpr({}); });
}

void BuildArsenalButton(Menus::ShowArsenalMenu& menu) {
    // At 4000 a side it reaches well past the 1080 x 1920 reference screen, so no undimmed edge
    // shows.
    SceneObject& background = Rect(menu.Host(), "TutoBackground", {0.5f, 0.5f}, {0, 0}, {4000.0f, 4000.0f});
    // Dims the map around the button; touches pass, so the level can still be started.
    auto& dim = background.AddComponent<engine::Image>();
    dim.color = {0.0f, 0.0f, 0.0f, 0.55f};
    dim.raycastTarget = false;
    background.SetActive(false);
    menu.tutoBackground = background;
    // The options panel starts at 160, its items 100 lower, and they are 330 high, so they end at
    // 590 and leave 30 above this button.
    auto& button = Pressable<engine::Button>(menu.Host(), "ArsenalButton", HudSprites::ButtonOrange, "军火库",
                                             // Below the options' column, clear of it folded out, on a short
                                             // landscape screen too.
                                             {0.0f, 1.0f}, {30.0f, -620.0f}, {240.0f, 150.0f}, 52.0f);
    engine::Ref<Menus::ShowArsenalMenu> self = &menu;
    button.onClick.Subscribe([self] {
        if (Menus::ShowArsenalMenu* m = self.Get()) m->OpenArsenal();
    });
    SceneObject& badge = Rect(button.Host(), "Notification", {1.0f, 1.0f}, {20.0f, 20.0f}, {64.0f, 64.0f});
    badge.AddComponent<engine::Image>().color = {0.9f, 0.1f, 0.1f, 1.0f};
    menu.notificationPanel = badge;
    menu.notificationCountText = Label(badge, "!", 48.0f);
    SceneObject& hand = Rect(button.Host(), "TutoHand", {0.5f, 1.0f}, {0.0f, 40.0f}, {90.0f, 90.0f});
    auto& handImage = hand.AddComponent<engine::Image>();
    // The image itself is transparent; what the player sees is the arrow label, which sets its own
    // opaque colour.
    handImage.color = {1.0f, 1.0f, 1.0f, 0.0f};
    handImage.raycastTarget = false;
    Label(hand, "▼", 80.0f).color = {1.0f, 1.0f, 1.0f, 1.0f};
    hand.SetActive(false);
    menu.tutoHandAnim = hand;
}

void BuildMoneyOffer(Menus::CurrencyBonusRvMenu& menu) {
    // Under the money panel, which stands at the top right: on a landscape screen too.
    SceneObject& offer = Rect(menu.Host(), "Offer", {1.0f, 1.0f}, {-30.0f, -490.0f}, {330.0f, 420.0f});
    Backdrop(offer, HudSprites::CardFrameGold).raycastTarget = false;
    // This bouncer loops for as long as the offer waits; the coin has its own, used once after the
    // reward.
    menu.bouncer = offer.AddComponent<Bouncer>();
    SceneObject& coin = Rect(offer, "Coin", {0.5f, 1.0f}, {0.0f, -30.0f}, {120.0f, 120.0f});
    coin.AddComponent<engine::Image>().sprite = HudSprites::IconCoin;
    menu.innerBouncer = coin.AddComponent<Bouncer>();
    SceneObject& video = Rect(offer, "Video", {0.5f, 0.0f}, {0.0f, 0.0f}, {330.0f, 270.0f});
    // The group covers caption, bar and button but not the coin, which belongs to the offer
    // directly. Fading the group after a reward therefore leaves the coin visible for its bounce.
    menu.rvCanvasGroup = video.AddComponent<engine::CanvasGroup>();
    SceneObject& caption = Rect(video, "Caption", {0.5f, 1.0f}, {0.0f, -10.0f}, {300.0f, 70.0f});
    Label(caption, "金币 x3", 52.0f);
    SceneObject& fill = Rect(video, "TimerFill", {0.5f, 0.0f}, {0.0f, 170.0f}, {260.0f, 22.0f});
    auto& bar = fill.AddComponent<engine::Image>();
    bar.color = {1.0f, 0.8f, 0.15f, 1.0f};
    // The countdown writes fillAmount, which takes effect on a filled image, here shrinking
    // horizontally.
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    menu.timerFill = bar;
    menu.button = Pressable<engine::Button>(video, "WatchButton", HudSprites::ButtonGreen, "观看", {0.5f, 0.0f},
                                            {0.0f, 20.0f}, {280.0f, 130.0f}, 52.0f);
    // Not clickable until OnShowEnd enables it and attaches the click handler.
    menu.button.Get()->interactable = false;
}

}  // namespace

// Menus missing from the list are skipped. Call it once per list: each call adds a fresh set of
// elements.
void Build(CorvaneTools::Menus::MenuList& list) {
    if (auto* m = list.levelStartMenu.Get()) BuildLevelStart(*m);
    if (auto* m = list.worldDisplayMenu.Get()) BuildWorldCaption(*m);
    if (auto* m = list.levelProgressionMenu.Get()) BuildLevelCaption(*m);
    if (auto* m = list.gameOptionsMenu.Get()) BuildOptions(*m);
    if (auto* m = list.showArsenalMenu.Get()) BuildArsenalButton(*m);
    if (auto* m = list.currencyBonusRvMenu.Get()) BuildMoneyOffer(*m);
}

void SetGameState(CorvaneTools::Menus::MenuList& list, GameState* state) {
    if (auto* m = list.levelStartMenu.Get()) m->gameState = state;
    if (auto* m = list.worldDisplayMenu.Get()) m->gameState = state;
    if (auto* m = list.levelProgressionMenu.Get()) m->gameState = state;
    if (auto* m = list.currencyBonusRvMenu.Get()) m->gameState = state;
    if (auto* m = list.gameOptionsMenu.Get()) {
        // The state goes to the toggles' components, not to the options menu. Their parent is
        // inactive while folded, so the search is asked to include inactive objects.
        for (MuteSoundUI* ui : m->Host().GetComponentsInChildren<MuteSoundUI>(true)) ui->gameState = state;
        for (EnableHapticUI* ui : m->Host().GetComponentsInChildren<EnableHapticUI>(true)) ui->gameState = state;
    }
}

}  // namespace BetweenLevelMenus
