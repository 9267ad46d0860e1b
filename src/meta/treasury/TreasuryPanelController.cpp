/*
 * Builds the chests of the room, decides which one holds the top prize, pays the prizes out and
 * offers further keys for a video. Init creates the objects and Display resets them and chooses
 * the winning batch, so Init must come first. A touch leads through OpenChest to one of the two
 * DidWin methods and then to TreasuryManager, which asks this panel for the close button or the
 * offer. Batches are counted in sessionCpt: a watched video starts the next one, and Hide ends the
 * visit.
 */
#include "meta/treasury/TreasuryPanelController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "flow/state/GameState.h"
#include "meta/treasury/RoomKeys.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/CurrencyMenu.h"
#include "services/ads/Monetizer.h"
#include "services/analytics/LevelAnalytics.h"

namespace CorvaneTools::Treasury {

using Priority = RewardPickConfig::Priority;

namespace {

// Display puts both copies of the top prize on this layer, children included.
constexpr int kTopPrizeLayer = 5;

::Menus::CurrencyMenu* Currency() {
    // Null without a menu manager or a currency menu; the callers here test for it and then skip
    // the burst.
    auto* menus = CorvaneTools::Menus::MenuManager::Instance();
    return menus ? menus->menuList.currencyMenu.Get() : nullptr;
}

// The menu is looked up when the burst fires, not when the effects are made, so a slot that keeps
// them holds no pointer to the menu.
RewardEffects CurrencyEffects() {
    RewardEffects effects;
    effects.moneyBurst = [](int money) {
        if (::Menus::CurrencyMenu* currency = Currency()) currency->ShowAndSpawnMoney(money);
    };
    return effects;
}

void SaveProfile() {
    if (GameState* state = RoomGameState()) state->SaveAll();
}

}  // namespace

// [SECTION] Configuration

TreasuryConfig* TreasuryConfig::Find() { return engine::FindFirst<TreasuryConfig>(); }

// Null without a configuration or when it has no game state. RoomProfile and SaveProfile build on
// this, so a scene without either still runs, with nothing credited or saved.
GameState* RoomGameState() {
    TreasuryConfig* config = TreasuryConfig::Find();
    return config ? config->gameState : nullptr;
}

PlayerSave* RoomProfile() {
    GameState* state = RoomGameState();
    return state ? state->playerSave.get() : nullptr;
}

// Picks the visit's bonus reward. The default is stored first, so topPrizeBonus has been assigned
// even when there is no profile to choose from; an empty or null pick leaves that default in
// place.
void TreasuryConfig::GetBonusPrizeType() {
    topPrizeBonus = RewardAlgorithm::GlobalDefaultPick();
    const PlayerSave* profile = gameState ? gameState->playerSave.get() : nullptr;
    if (!profile) return;
    const RewardPickConfig config = RewardPickConfig::Of(
        {{Priority::LockedSkin}, {Priority::WeaponUpgrade}, {Priority::LockedWeapon}, {Priority::MoneyMax}});
    const RewardList picked = RewardAlgorithm::WithDefaults(RewardAlgorithm::PickGlobalReward(1, *profile, config), 1,
                                                            RewardAlgorithm::GlobalDefaultPick());
    if (!picked.empty() && picked.front()) topPrizeBonus = picked.front();
}

// [SECTION] Chest

void ChestButton::Init() {
    // Back to the closed look. Each part is optional, and a missing one is skipped.
    for (const engine::Ref<engine::SceneObject>& hidden : {prizePanel, topPrizeCard})
        if (engine::SceneObject* o = hidden.Get()) o->SetActive(false);
    if (engine::Image* image = currencyImage.Get()) image->Host().SetActive(false);
    if (engine::Text* text = currencyText.Get()) text->Host().SetActive(false);
    if (engine::Image* image = bgCloseImage.Get()) image->Host().SetActive(true);
    if (engine::Image* image = bgOpenImage.Get()) image->Host().SetActive(false);
    if (engine::SceneObject* model = box.Get()) model->SetActive(true);
    // The identity rotation, w first, shuts the lid that OpenChest swung back.
    if (engine::SceneObject* l = lid.Get()) l->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    open = false;
    // An untouched chest counts as settled, so that Busy reports only chests that are in the
    // middle of opening.
    settled = true;
    lastMoney = 0;
}

// Decides the prize at the moment of the touch and starts the opening. Without a panel, without a
// key or on an open chest the touch does nothing.
void ChestButton::PlayerDidTouch() {
    TreasuryPanelController* panel = TreasuryPanelController::Instance();
    if (!panel || TreasuryManager::NbKeys() <= 0 || open) return;
    // The prize can come only in the batch chosen by Display, and only once. Each key has an even
    // chance, except the last, which is certain: with 3 keys that makes about 1/2, 1/4 and 1/4 for
    // the first, second and third chest.
    const bool topPrize = !panel->topPrizeDidPop && panel->sessionCpt == panel->bestLootSession &&
                          (TreasuryManager::NbKeys() == 1 || engine::Random::Value() <= 0.5f);
    // Taken before anything waits: a second touch finds the chest open and pays nothing.
    open = true;
    settled = false;
    // Spends the key, so it has to follow the draw above, which tests for the last key.
    TreasuryManager::PlayerJustDidTouchAChest();
    StartRoutine(OpenChest(topPrize));
}

// Plays the opening in timed steps and pays at the end. The kind of prize was settled by the
// caller and the amount is drawn before the first wait, so nothing that happens during the
// animation changes them.
engine::Routine ChestButton::OpenChest(bool topPrize) {
    TreasuryPanelController* panel = TreasuryPanelController::Instance();
    if (topPrize && panel) panel->topPrizeDidPop = true;
    if (engine::SceneObject* l = lid.Get())
        l->SetLocalRotation(glm::angleAxis(glm::radians(-110.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    // The amount lies on a grid from the minimum: with 50 to 100 in steps of 20, 50 / 20 leaves 2
    // whole steps, hence 50, 70 or 90. A step of 0 pays the minimum, and a maximum below the
    // minimum counts as no span. The amount is drawn for a top prize too, where DidWinTopPrize
    // hides the label.
    const int minValue = TreasuryManager::CurrencyMinValue(), step = TreasuryManager::CurrencyStepValue();
    const int steps = step > 0 ? std::max(TreasuryManager::CurrencyMaxValue() - minValue, 0) / step : 0;
    const int value = minValue + step * engine::Random::Range(0, steps + 1);
    if (engine::Text* text = currencyText.Get()) text->SetText("+" + std::to_string(value));
    co_await engine::WaitSeconds{0.1};
    // Uses the effect anchor if there is one, else the model, else the button itself. The point is
    // kept for the prize effect and the jumping prize further down.
    const glm::vec3 effectAt = vfxPositionTransform.Get() ? vfxPositionTransform.Get()->Position()
                               : box.Get()                 ? box.Get()->Position()
                                                           : Host().Position();
    TreasuryManager* room = TreasuryManager::Instance();
    if (room && room->openChestVfxTemplate) {
        engine::SceneObject& vfx = room->openChestVfxTemplate->Instantiate();
        vfx.SetPosition(effectAt);
        vfx.SetActive(true);
    }
    co_await engine::WaitSeconds{0.5};
    if (engine::SceneObject* prize = prizePanel.Get()) {
        // Scaled to nothing before it is shown, or the prize would flash at full size for a frame.
        prize->SetLocalScale(glm::vec3(0.0f));
        prize->SetActive(true);
    }
    // Grows evenly over 0.3 s, so it is at half size after 0.15 s. The loop stops short of the
    // full size, which is why the scale is set to 1 after it.
    for (float t = 0.0f; t < 0.3f; t += engine::Time::DeltaTime()) {
        if (engine::SceneObject* prize = prizePanel.Get()) prize->SetLocalScale(glm::vec3(t / 0.3f));
        co_await engine::NextFrame{};
    }
    if (engine::SceneObject* prize = prizePanel.Get()) prize->SetLocalScale(glm::vec3(1.0f));
    if (topPrize) {
        if (room && room->gotBestLootVfxTemplate) {
            engine::SceneObject& vfx = room->gotBestLootVfxTemplate->Instantiate();
            vfx.SetPosition(effectAt);
            vfx.SetActive(true);
        }
        if (panel)
            if (engine::SceneObject* jumping = panel->jumpingTopPrize.Get()) {
                // The panel has one jumping prize for all its chests; it is moved to this chest
                // before it appears.
                jumping->SetPosition(effectAt);
                jumping->SetActive(true);
            }
        co_await engine::WaitSeconds{0.2};
        DidWinTopPrize();
    } else {
        DidWinCurrency(value);
    }
    // Set only after the payout, so Busy stays true for the whole opening. The report to the
    // manager comes last, which keeps the close button and the offer from appearing before the
    // prize.
    settled = true;
    TreasuryManager::PlayerDidTouchAChest();
}

// Shows the amount and credits it to the profile. The burst and the credit are separate steps:
// without a currency menu the money is still gained, and without a profile the amount is only
// shown.
void ChestButton::DidWinCurrency(int value) {
    if (engine::Image* image = currencyImage.Get()) image->Host().SetActive(true);
    if (engine::Text* text = currencyText.Get()) text->Host().SetActive(true);
    if (engine::Image* image = bgCloseImage.Get()) image->Host().SetActive(false);
    if (engine::Image* image = bgOpenImage.Get()) image->Host().SetActive(true);
    TreasuryPanelController* panel = TreasuryPanelController::Instance();
    if (panel)
        if (engine::Image* image = currencyImage.Get())
            panel->currentAnimatedCurrencyPopPosition = image->Host().Position();
    // The chest model stands in the world while the burst wants a screen point, so its position
    // goes through the room's camera. Without a camera or a model the default point stays.
    glm::vec2 burstAt = ::Menus::CurrencyMenu::DefaultBurstPoint();
    if (TreasuryManager* room = TreasuryManager::Instance())
        if (engine::Camera* cam = room->treasuryCam.Get(); cam && box.Get())
            burstAt = glm::vec2(cam->WorldToScreenPoint(box.Get()->Position()));
    if (::Menus::CurrencyMenu* currency = Currency()) currency->ShowAndSpawnMoney(value, burstAt);
    lastMoney = value;
    if (PlayerSave* profile = RoomProfile()) {
        // Set ahead of GainMoney, so the delay is already in place when the money changes.
        profile->updateCurrencyDelay = 0.8f;
        profile->GainMoney(value, PlayerSave::EconomyLocation::Treasury);
        SaveProfile();  // quitting in the room keeps what the chest gave
    }
}

// Hides the chest, reveals the prize card and grants the bonus through a slot that is filled and
// unlocked in one go, without a purchase.
void ChestButton::DidWinTopPrize() {
    for (const engine::Ref<engine::SceneObject>& hidden : {box})
        if (engine::SceneObject* o = hidden.Get()) o->SetActive(false);
    if (engine::Image* image = bgCloseImage.Get()) image->Host().SetActive(false);
    if (engine::Image* image = currencyImage.Get()) image->Host().SetActive(false);
    if (engine::Text* text = currencyText.Get()) text->Host().SetActive(false);
    if (engine::Image* image = bgOpenImage.Get()) image->Host().SetActive(true);
    TreasuryPanelController* panel = TreasuryPanelController::Instance();
    if (panel) panel->GotTopPrize();
    if (TreasuryManager* room = TreasuryManager::Instance()) room->gotTopPrizeEvent.Invoke();
    const TreasuryConfig* config = TreasuryConfig::Find();
    // A fresh slot, so nothing is left over from an earlier prize. The effects are assigned after
    // this reset and before the unlock.
    topPrizeSlot = BossRewardSlot{};
    topPrizeSlot.effects = CurrencyEffects();
    topPrizeSlot.shown = true;
    // The same topPrizeBonus that Init used for the panel's own card, so the chest grants what the
    // player was shown.
    topPrizeSlot.AffectBonus(config ? config->topPrizeBonus : nullptr, RoomProfile());
    topPrizeSlot.cardShown = true;
    topPrizeSlot.buttonEnabled = false;  // granted here, never bought
    topPrizeSlot.costPanel = topPrizeSlot.costOverlay = false;
    if (engine::SceneObject* card = topPrizeCard.Get()) card->SetActive(true);
    topPrizeSlot.UnlockBonusReward();
    topPrizeSlot.hasBeenChosen = true;
    topPrizeSlot.Lock(true);
    // Comes after the unlock, so that the saved profile includes the reward.
    SaveProfile();
}

// [SECTION] Panel

void TreasuryPanelController::OnCreated() {
    // Chests and the manager reach the panel through Instance(); the last one created is the one
    // they find.
    instance = this;
    ShowObject(getMoreKeysButton, false);
    ShowObject(noThanksButton, false);
    ShowObject(mainPanel, false);
}

void TreasuryPanelController::OnDestroyed() {
    if (instance.Get() == this) instance.Reset();
}

// An empty reference is allowed, so callers need not know which parts a scene has wired up.
void TreasuryPanelController::ShowObject(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

// The wanted number, cut to the places that exist: 9 chests with 6 places give 6. Init indexes
// chestPlaces by this count, so it must not exceed the size of that list. A negative setting
// becomes 0, and then the room refuses to open.
int TreasuryPanelController::ChestCount() const {
    const TreasuryManager* room = TreasuryManager::Instance();
    const int wanted = room ? std::max(room->nbChests, 0) : 9;
    return std::min(wanted, static_cast<int>(chestPlaces.size()));
}

// Creates the visit's objects and fills the card that shows the prize, but leaves the main panel
// hidden for Display to reveal. Kill runs first, so a repeated call replaces the chests instead of
// adding a second set.
void TreasuryPanelController::Init() {
    Kill();
    const TreasuryManager* room = TreasuryManager::Instance();
    const engine::Camera* cam = room ? room->treasuryCam.Get() : nullptr;
    const int count = ChestCount();
    for (int i = 0; i < count; ++i) {
        if (!chestButtonTemplate) break;
        engine::SceneObject* parent = prizesPanel.Get() ? prizesPanel.Get() : &Host();
        engine::SceneObject& copy = chestButtonTemplate->Instantiate(parent);
        copy.SetName("Chest" + std::to_string(i));
        copy.SetLocalPosition(glm::vec3(0.0f));
        copy.SetLocalScale(glm::vec3(1.0f));
        // Places are authored on a 1080 x 1920 screen; anchors keep them where they were drawn.
        const glm::vec2 anchor(chestPlaces[static_cast<std::size_t>(i)].x / 1080.0f,
                               chestPlaces[static_cast<std::size_t>(i)].y / 1920.0f);
        const glm::vec2 screen(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
        // The smaller of the two ratios, so a button never outgrows the tighter side. On 1440 x
        // 2560 it is 1.333 and a place at (270, 480) lands at (360, 640); on 1080 x 2400 it stays
        // 1, while the places spread over the greater height.
        const float fit = std::min(screen.x / 1080.0f, screen.y / 1920.0f);
        const glm::vec3 place(anchor * screen, 0.0f);
        // Both anchors sit on the same point, so the button stays at its share of the screen and
        // the size delta alone gives its size.
        if (auto* rect = copy.TryGetComponent<engine::RectTransform>()) {
            rect->SetAnchors(anchor, anchor);
            rect->SetAnchoredPosition({0.0f, 0.0f});
            rect->SetSizeDelta(chestSize * fit);
        }
        copy.SetActive(true);
        ChestButton* chest = copy.TryGetComponent<ChestButton>();
        if (!chest) continue;
        if (chestModelTemplate && cam) {
            engine::SceneObject& model = chestModelTemplate->Instantiate(modelsRoot.Get());
            // The model stands under its button, a few metres in front of the room's camera.
            model.SetPosition(cam->ScreenToWorldPoint(glm::vec3(place.x, place.y - 30.0f * fit, 16.0f)));
            model.SetActive(true);
            // The model is parented to modelsRoot, not to the button, so this reference is also
            // how Kill finds it. A model without a lid still works, as the code that turns the lid
            // tests for it.
            chest->box = model;
            chest->lid = model.FindChild("Lid");
            chest->vfxPositionTransform = model;
        }
        chestButtons.push_back(chest);
    }
    CreateKeysPanel();
    ShowObject(getMoreKeysButton, false);
    ShowObject(noThanksButton, false);
    ShowObject(topPrizeYes, false);
    ShowObject(topPrizeNo, true);
    ShowObject(mainPanel, false);
    TreasuryConfig* config = TreasuryConfig::Find();
    // Chosen here, once per visit; the card below and the winning chest both read the result.
    if (config) config->GetBonusPrizeType();
    topPrizeSlot = BossRewardSlot{};
    topPrizeSlot.shown = true;
    topPrizeSlot.AffectBonus(config ? config->topPrizeBonus : nullptr, RoomProfile());
    topPrizeSlot.cardShown = true;
    // Display only: the prize is won in a chest, never bought here, so no price either.
    topPrizeSlot.buttonEnabled = false;
    topPrizeSlot.costPanel = topPrizeSlot.costOverlay = false;
    ShowObject(topPrizeCard, true);
}

// Starts the visit on the objects Init made: places the prize copies, closes the chests and works
// out which batch holds the top prize.
void TreasuryPanelController::Display() {
    ShowObject(mainPanel, true);
    ShowObject(keysPanel, true);
    ShowObject(noThanksButton, false);
    ShowObject(closeButton, false);
    const TemplateRef& prize = TreasuryManager::TopPrizeTemplate();
    const float coef = TreasuryManager::TopPrizeScaleCoef();
    // Empties a container and puts a new copy of the prize in it. With no prize template the
    // container is left empty.
    auto place = [&prize](engine::SceneObject* container, float scale) {
        if (!container) return;
        // Walks a copy of the child list, so destroying children cannot disturb the loop.
        for (engine::SceneObject* child : std::vector<engine::SceneObject*>(container->Children()))
            engine::Destroy(*child);
        if (!prize) return;
        engine::SceneObject& copy = prize->Instantiate(container);
        copy.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        copy.SetLocalPosition(glm::vec3(0.0f));
        // Multiplies the template's own scale instead of replacing it: an own scale of 2 with a
        // coefficient of 1.5 gives 3 here and 2.4 for the jumping copy.
        copy.SetLocalScale(copy.LocalScale() * scale);
        SetLayerRecursively(&copy, kTopPrizeLayer);
        copy.SetActive(true);
    };
    place(topPrizeContainer.Get(), coef);
    place(jumpingTopPrizeContainer.Get(), coef * 0.8f);
    // Filled but hidden; OpenChest shows it when the top prize comes out.
    ShowObject(jumpingTopPrize, false);
    for (const engine::Ref<ChestButton>& chest : chestButtons)
        if (ChestButton* c = chest.Get()) c->Init();
    sessionCpt = 0;
    const TreasuryManager* room = TreasuryManager::Instance();
    // At least 1, because the next line divides by it.
    const int required = room ? std::max(room->nbRequiredKeys, 1) : TreasuryManager::kDefaultRequiredKeys;
    // Only whole batches count. 9 chests at 3 keys make 3 batches, numbered from 0: Easy takes 0,
    // Normal 1 and Hard 2, so beyond Easy the prize waits behind one or two videos. With a single
    // batch, or none, every difficulty takes batch 0.
    const int batches = ChestCount() / required;
    switch (TreasuryManager::GetDifficulty()) {
        case Difficulty::Easy: bestLootSession = 0; break;
        case Difficulty::Normal: bestLootSession = batches / 2; break;
        case Difficulty::Hard: bestLootSession = std::max(batches - 1, 0); break;
    }
    topPrizeDidPop = false;
    RefreshKeys();
}

// A chest stops counting when it is touched, not when its animation ends. If the last two open
// together, the first to finish already finds none closed.
int TreasuryPanelController::GetNbAvailableChests() const {
    int closed = 0;
    for (const engine::Ref<ChestButton>& chest : chestButtons)
        if (const ChestButton* c = chest.Get(); c && !c->IsOpen()) ++closed;
    return closed;
}

// The first batch is the opening keys. Later ones are the video's grant, limited to the chests
// still closed: with 3 per video and 2 chests left it gives 2. It depends on sessionCpt, so that
// must be raised before asking for a new batch.
int TreasuryPanelController::GetNbKeysForThisSession() const {
    const TreasuryManager* room = TreasuryManager::Instance();
    const int required = room ? room->nbRequiredKeys : TreasuryManager::kDefaultRequiredKeys;
    const int additional = room ? room->nbAdditionalKeys : TreasuryManager::kDefaultRequiredKeys;
    if (sessionCpt <= 0) return required;
    return std::min(additional, TreasuryManager::RemainingOpenedChests());
}

// Rebuilds the room's key row with one toggle for each key of the batch, so a short last batch
// gets a short row.
void TreasuryPanelController::CreateKeysPanel() {
    const int n = GetNbKeysForThisSession();
    ShowObject(keysPanel, true);
    for (const engine::Ref<engine::Toggle>& toggle : keyToggles)
        if (engine::Toggle* t = toggle.Get()) engine::Destroy(t->Host());
    keyToggles.clear();
    const KeysPanelController* hud = KeysPanelController::Instance();
    // The head-up panel's template is preferred, which makes both rows look alike; the panel's own
    // serves when that one is missing.
    const TemplateRef& templ = hud && hud->keyToggleTemplate ? hud->keyToggleTemplate : keyToggleTemplate;
    if (!templ) return;
    const int keys = TreasuryManager::NbKeys();
    for (int i = 0; i < n; ++i) {
        engine::SceneObject& copy = templ->Instantiate(keysPanel.Get() ? keysPanel.Get() : &Host());
        copy.SetName("Key" + std::to_string(i));
        copy.SetLocalPosition(glm::vec3(0.0f));
        copy.SetLocalScale(glm::vec3(1.0f));
        copy.SetActive(true);
        engine::Toggle* toggle = copy.TryGetComponentInChildren<engine::Toggle>(true);
        if (toggle) toggle->SetIsOnWithoutNotify(i < keys);
        keyToggles.push_back(toggle);
    }
}

// Lights from the far end: with 3 toggles and 1 key, j = 0 lights index 2 and the other two go
// dark. The head-up row is refreshed along with it.
void TreasuryPanelController::RefreshKeys() {
    const int c = static_cast<int>(keyToggles.size());
    const int keys = TreasuryManager::NbKeys();
    // The keys fill the row from its end: used keys go dark from its start.
    for (int j = 0; j < c; ++j)
        if (engine::Toggle* t = keyToggles[static_cast<std::size_t>(c - 1 - j)].Get()) t->SetIsOnWithoutNotify(j < keys);
    KeysPanelController::Refresh(true);
}

void TreasuryPanelController::DisplayCloseButton() {
    ShowObject(closeButton, true);
    ShowObject(keysPanel, true);
}

// Several chests can finish one after another with no key left, and each asks for the offer.
// Stopping the earlier routine leaves a single one running, timed from the last request.
void TreasuryPanelController::DisplayGetMoreKeysButton() {
    StopRoutine(offer);
    offer = StartRoutine(OfferRoutine());
}

// Brings the offer in two stages. With the default delays the video button appears after 0.6 s and
// the refusal 2 s later, 2.6 s in all.
engine::Routine TreasuryPanelController::OfferRoutine() {
    const TreasuryManager* room = TreasuryManager::Instance();
    co_await engine::WaitSeconds{room ? room->getMoreKeysButtonDelay : 0.6f};
    const int additional = room ? room->nbAdditionalKeys : TreasuryManager::kDefaultRequiredKeys;
    // The same limit GetNbKeysForThisSession applies once the video is watched, so the label
    // promises the number of keys that will be given.
    const int next = std::min(additional, TreasuryManager::RemainingOpenedChests());
    if (engine::Text* text = getMoreKeysText.Get()) text->SetText("得 +" + std::to_string(next));
    ShowObject(getMoreKeysButton, true);
    ShowObject(keysPanel, false);
    // Sent once the button is up, so an offer stopped during the first delay is not reported.
    LevelAnalytics::SendRewardedVideoEvent(Monetizer::RewardVideoType::Treasury, AdsStatus::Proposed);
    co_await engine::WaitSeconds{room ? room->noThanksButtonDelay : 2.0f};
    ShowObject(noThanksButton, true);
}

bool TreasuryPanelController::OfferShown() const {
    const engine::SceneObject* button = getMoreKeysButton.Get();
    return button && button->ActiveSelf();
}

// True from the touch of a chest until its prize has been paid, for as long as at least one chest
// is in between.
bool TreasuryPanelController::Busy() const {
    for (const engine::Ref<ChestButton>& chest : chestButtons)
        if (const ChestButton* c = chest.Get(); c && !c->Settled()) return true;
    return false;
}

void TreasuryPanelController::GetMoreKeysButtonPushed() {
    // A push counts only while the offer is up. The callback below captures nothing and goes
    // through the manager's static call, so it looks for the panel when the video ends instead of
    // holding on to this one.
    if (!OfferShown()) return;
    if (TreasuryManager* room = TreasuryManager::Instance()) room->playRewardedVideoEvent.Invoke();
    // A refused or cancelled video calls nothing back: the offer stays as it is.
    Monetizer::PlayRewardedVideo(Monetizer::RewardVideoType::Treasury,
                                 [] { TreasuryManager::RewardedVideoHasBeenWatched(); });
}

void TreasuryPanelController::DontWantMoreKeysButtonPushed() { Hide(); }

// Starts the next batch. The order matters: the batch number decides how many keys are given, and
// the row is then built and lit from the new key count.
void TreasuryPanelController::RewardedVideoHasBeenWatched() {
    ShowObject(getMoreKeysButton, false);
    ShowObject(noThanksButton, false);
    // The routine may still be waiting to show the refusal button, which would otherwise turn up
    // during the new batch.
    StopRoutine(offer);
    offer = {};
    // Also moves the visit towards the winning batch: with 9 chests at 3 keys on Normal, the first
    // video makes this 1, which equals bestLootSession.
    sessionCpt += 1;
    // The batch's keys: never more than the chests still closed, so none is left over.
    TreasuryManager::SetNbKeys(GetNbKeysForThisSession());
    CreateKeysPanel();
    RefreshKeys();
    ShowObject(keysPanel, true);
}

// Ends the visit whether or not chests are left. The key count is not touched here.
void TreasuryPanelController::Hide() {
    StopRoutine(offer);
    offer = {};
    ShowObject(mainPanel, false);
    Kill();
    TreasuryManager* room = TreasuryManager::Instance();
    const bool won = topPrizeDidPop;
    // Raised after the chests are destroyed but before the root is switched off, so listeners run
    // while the room's root is still active.
    if (room) room->treasuryDidCloseEvent.Invoke(won);
    if (room)
        if (engine::SceneObject* root = room->treasury.Get()) root->SetActive(false);
}

// The model is destroyed on its own because it does not hang under the button. Clearing the list
// leaves no dead entries for the next Init.
void TreasuryPanelController::Kill() {
    for (const engine::Ref<ChestButton>& chest : chestButtons)
        if (ChestButton* c = chest.Get()) {
            if (engine::SceneObject* model = c->box.Get()) engine::Destroy(*model);
            engine::Destroy(c->Host());
        }
    chestButtons.clear();
}

void TreasuryPanelController::GotTopPrize() {
    ShowObject(topPrizeYes, true);
    ShowObject(topPrizeNo, false);
}

// SetLayer is applied object by object, so the walk covers the whole tree below the given one; a
// null object ends it.
void TreasuryPanelController::SetLayerRecursively(engine::SceneObject* object, int layer) {
    if (!object) return;
    object->SetLayer(layer);
    for (engine::SceneObject* child : object->Children()) SetLayerRecursively(child, layer);
}

}  // namespace CorvaneTools::Treasury
