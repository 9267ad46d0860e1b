/*
 * Drives the menus seen during a battle: health gauge, timer, kill counter, wave banner, intro,
 * crosshair and weapon selector. Menus that follow the game bind to events of the health, kill
 * counter or weapons when they come on or are set up, and drop those links when they go off.
 * Drawing calls pass downward: the selector fills its slots from the unlocked weapons in the world
 * save, a slot listens to its weapon, and the slot's card draws icon, ammo, cooldown and outline.
 * Missing scene objects are tolerated, since references are tested before use. Setup of the
 * selector has to run before a click or a tutorial means anything.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "battle/player/GamePlayerHandler.h"
#include "battle/player/PlayerHealth.h"
#include "battle/weapons/PlayerWeapon.h"
#include "battle/weapons/Weapon.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/haptics/HapticFeedback.h"
#include "engine/routine/Routine.h"
#include "engine/ui/UiTweens.h"
#include "flow/level/EnemyCrowdChecker.h"
#include "flow/level/LevelController.h"
#include "flow/saves/PlayerSave.h"
#include "flow/saves/PlayerWorldSave.h"
#include "flow/state/GameState.h"
#include "foundation/utils/Haptics.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/CrosshairMenu.h"
#include "presentation/screens/HealthBarMenu.h"
#include "presentation/screens/IntroMenu.h"
#include "presentation/screens/KillCountMenu.h"
#include "presentation/screens/TimerMenu.h"
#include "presentation/screens/WaveAnnounceMenu.h"
#include "presentation/screens/WeaponChoiceMenu.h"
#include "presentation/widgets/HudSprites.h"

namespace {

GamePlayerHandler* ScenePlayer() { return engine::FindFirst<GamePlayerHandler>(); }

// Fallback for menus whose own gameState was not set. Null when the scene has no player.
GameState* PlayerGameState() {
    GamePlayerHandler* player = ScenePlayer();
    return player ? player->gameState : nullptr;
}

::PlayerWeapon* ScenePlayerWeapon() {
    // The rack held by the player is preferred; a search of the scene is the second choice, for
    // when there is no player or it holds none.
    GamePlayerHandler* player = ScenePlayer();
    if (player && player->playerWeapon.Get()) return player->playerWeapon.Get();
    return engine::FindFirst<::PlayerWeapon>();
}

// The rack's list is indexed by the numeric value of WeaponType, so the order of the list and of
// the enum must stay in step. A negative value turns into a huge index in the cast and fails the
// range test too. Null comes back for no rack, an index out of range or an empty entry.
Weapon* WeaponOfType(::PlayerWeapon* rack, WeaponType type) {
    if (!rack) return nullptr;
    const auto index = static_cast<std::size_t>(type);
    if (index >= rack->weaponList().size()) return nullptr;
    return rack->weaponList()[index].Get();
}

std::string NameOf(WeaponType weapon) {
    for (const auto& entry : EnumNames(weapon))
        if (entry.value == weapon) return std::string(entry.name);
    // A value absent from the name table is written as its number, so a log line still tells which
    // one it was.
    return std::to_string(static_cast<int>(weapon));
}

// Reloads this short count as none: the slot shows the infinite mark.
constexpr float kInfiniteAmmoCooldown = 0.1f;

}  // namespace

namespace Menus {

// [SECTION] Health bar

void HealthBarMenu::OnEnabled() {
    Menu::OnEnabled();
    // A state wired to the menu wins over the one found through the scene's player.
    GameState* state = gameState ? gameState : PlayerGameState();
    // This points into the world save and owns nothing, so the save must outlive the enabled menu.
    // Without a state or a save it is null, and the gauge is neither filled nor bound.
    playerHealth = state && state->worldSave ? &state->worldSave->health : nullptr;
    if (!playerHealth) return;
    // The comparison is strict: exactly 50 percent is not critical, 49.9 is. UpdateHealthGauge
    // uses the same threshold, so change both together.
    SetCriticalHealthAnim(playerHealth->GetHealthPercentage() < 50.0f);
    if (Tinkerkit::UI::GaugeUI* gauge = healthGauge.Get())
        gauge->Init(static_cast<float>(playerHealth->health), static_cast<float>(PlayerHealth::totalHealth));
    // Bound after the gauge has its range from Init, so later changes only have to move the bar.
    healthChange.BindStatic(playerHealth->OnHealthChange, [this](int health) { UpdateHealthGauge(health); });
}

void HealthBarMenu::OnDisabled() {
    // Dropping the link first keeps a health change from reaching a menu that is being switched
    // off. OnEnabled makes a new one.
    healthChange.Reset();
    Menu::OnDisabled();
}

void HealthBarMenu::UpdateHealthGauge(int health) {
    if (Tinkerkit::UI::GaugeUI* gauge = healthGauge.Get()) gauge->UpdateBar(static_cast<float>(health), 0);
    // The bar uses the value passed by the event, while the critical look reads the percentage
    // from playerHealth itself.
    if (playerHealth) SetCriticalHealthAnim(playerHealth->GetHealthPercentage() < 50.0f);
}

// [SECTION] Timer

std::string TimerMenu::FormatSeconds(float time) {
    // NaN, infinity and negative times all show as 0, so a countdown that overshoots its end never
    // prints a minus sign.
    if (!std::isfinite(time) || time < 0.0f) time = 0.0f;
    char text[32];
    // Rounding happens before printing because the format alone would round halves to even: 2.5
    // would print as 2, whereas std::round makes it 3. The shown number is the nearest second, so
    // 0.4 already reads 0.
    std::snprintf(text, sizeof text, "%.0f", std::round(time));
    return text;
}

// Starts a countdown: the gauge takes total both as current value and as maximum, so it begins
// full, and the text is written at once without waiting for the first tick.
void TimerMenu::SetTime(float total) {
    totalTime = total;
    if (Tinkerkit::UI::GaugeUI* gauge = timerGauge.Get()) gauge->Init(total, total);
    UpdateTimer(total);
}

void TimerMenu::UpdateTimer(float time) {
    if (engine::Text* text = timer_txt.Get()) {
        std::string value = FormatSeconds(time);
        // The text changes about once a second while this may be called far more often, so an
        // equal string is not set again. The gauge below still moves with each call.
        if (text->GetText() != value) text->SetText(std::move(value));
    }
    if (Tinkerkit::UI::GaugeUI* gauge = timerGauge.Get()) gauge->UpdateBar(time < 0.0f ? 0.0f : time, 0);
}

// [SECTION] Kill counter

std::string KillCountMenu::FormatKills(int kills) { return std::to_string(kills) + " <size=50%>人</size>  "; }

// Reads the shared counter rather than taking a number, so it can be called at any moment and
// shows the current total.
void KillCountMenu::UpdateKillCount() {
    engine::Text* text = killCount.Get();
    if (!text) return;
    std::string value = FormatKills(EnemyCrowdChecker::EnemyKilled);
    if (text->GetText() != value) text->SetText(std::move(value));
}

void KillCountMenu::OnEnabled() {
    Menu::OnEnabled();
    killUpdate.BindStatic(EnemyCrowdChecker::onKillUpdate(), [this] { UpdateKillCount(); });
    // Shows kills made while the menu was off, for which no event reached it.
    UpdateKillCount();
}

void KillCountMenu::OnDisabled() {
    killUpdate.Reset();
    Menu::OnDisabled();
}

// [SECTION] Wave banner and intro

void WaveAnnounceMenu::SetWaveText(int waveIndex) {
    // waveIndex counts from zero: index 0 is shown as WAVE 1.
    if (engine::Text* text = wave_txt.Get()) text->SetText("WAVE " + std::to_string(waveIndex + 1));
}

void IntroMenu::SetTimer(int seconds) {
    if (engine::Text* text = timerText.Get()) text->SetText(std::to_string(seconds) + "<size=60%>s</size>");
}

// Brings back the texts that Animate switched off; needed before the intro is played a second
// time.
void IntroMenu::ResetState() {
    for (auto& text : texts)
        if (engine::SceneObject* object = text.Get()) object->SetActive(true);
}

// Returns whether the intro was started. An empty atEnd is refused here because Animate calls it
// without a test, and calling an empty std::function throws.
bool IntroMenu::ShowAnimateAndHide(float delay, std::function<void()> atEnd) {
    if (!atEnd) {
        engine::Log::Error("introMenu: the intro needs an end action; not started");
        return false;
    }
    StartRoutine(Animate(delay, std::move(atEnd)));
    return true;
}

// Waits delay seconds, hides the texts, lets the timer fly to its place, then hides the menu and
// runs atEnd. The action is taken by value because the routine outlives the call that started it;
// a reference would dangle after the first wait.
engine::Routine IntroMenu::Animate(float delay, std::function<void()> atEnd) {
    co_await engine::WaitSeconds{delay};
    for (auto& text : texts)
        if (engine::SceneObject* object = text.Get()) object->SetActive(false);
    float flight = 0.0f;
    if (MoveTo* mover = timerMover.Get()) {
        mover->Play();
        // With no mover the flight stays 0 and the menu goes on to hide without a flight to wait
        // for.
        flight = mover->duration;
    }
    co_await engine::WaitSeconds{flight};
    // The menu is told to hide before the end action runs, so whatever that action starts finds
    // the intro already on its way out.
    Hide();
    std::function<void()> end = std::move(atEnd);
    end();
}

}  // namespace Menus

// [SECTION] Crosshair

void DynamicCrosshair::OnCreated() {
    // Keeps the sprite set in the scene, before UpdateCrosshair can replace it.
    if (engine::Image* image = crosshair.Get()) defaultCrosshair = image->sprite;
}

// A null sprite hides the crosshair but leaves the previous sprite in place; an absent colour
// keeps the current one.
void DynamicCrosshair::UpdateCrosshair(const std::string* sprite, std::optional<glm::vec4> color) {
    engine::Image* image = crosshair.Get();
    if (!image) return;
    if (sprite) image->sprite = *sprite;
    if (color) image->color = *color;
    // Comes after the colour on purpose: alpha depends on the sprite alone. A colour with alpha
    // 0.5 given with a sprite still ends at 1.
    image->color.a = sprite ? 1.0f : 0.0f;
}

void DynamicCrosshair::OnEnabled() {
    playerWeapon = ScenePlayerWeapon();
    fires.clear();
    ::PlayerWeapon* rack = playerWeapon.Get();
    if (!rack) return;
    // One link per rack entry, sized before binding so that the links are not moved while bound.
    // Empty entries leave an unbound link at their index.
    fires.resize(rack->weaponList().size());
    for (std::size_t i = 0; i < fires.size(); ++i)
        if (Weapon* weapon = rack->weaponList()[i].Get())
            fires[i].Bind(*weapon, weapon->OnProjectileFire, [this] { Pulse(); });
}

void DynamicCrosshair::OnDisabled() { fires.clear(); }

// Scales up to pulseScale and back again. Shots fired during a running pulse are ignored, so rapid
// fire does not restart it, and the scale is put back to 1 first so pulses cannot add up.
void DynamicCrosshair::Pulse() {
    if (pulseTween.IsPlaying()) return;
    Host().SetLocalScale(glm::vec3(1.0f));
    pulseTween = engine::TweenLocalScale(engine::Tweens::Main(), Host(), glm::vec3(pulseScale), pulseDuration)
                     .SetLoops(2, engine::LoopType::Yoyo);
}

// [SECTION] Weapon selector: card and tutorial hand

void WeaponChoiceCard::Setup(WeaponType weapon, bool countsAmmo, int level, int ammoCount, bool infinite, bool isNew) {
    if (engine::Image* image = icon.Get()) image->sprite = HudSprites::WeaponIcon(weapon);
    useAmmoCount = countsAmmo;
    hasInfiniteAmmo = infinite;
    // The infinite mark and the ammo panel are exact opposites: the panel shows when ammo is
    // counted and not infinite, the mark in all other cases.
    if (engine::Image* mark = infiniteAmmo.Get()) mark->SetEnabled(!useAmmoCount || hasInfiniteAmmo);
    UpdateCooldown(0.0f);
    // Needs useAmmoCount and hasInfiniteAmmo to be set already, as it returns early on them.
    UpdateAmmoCount(ammoCount);
    if (engine::SceneObject* panel = ammoPanel.Get()) panel->SetActive(useAmmoCount && !hasInfiniteAmmo);
    if (engine::SceneObject* highlight = newHighlight.Get()) highlight->SetActive(isNew);
    if (StarGrading* stars = grading.Get()) stars->SetGrade(level);
}

void WeaponChoiceCard::UpdateAmmoCount(int count) {
    if (!useAmmoCount || hasInfiniteAmmo) return;
    if (engine::Text* text = ammoTxt.Get()) {
        std::string value = std::to_string(count);
        if (text->GetText() != value) text->SetText(std::move(value));
    }
}

void WeaponChoiceCard::Outline(bool value) {
    if (engine::Image* image = selectedImage.Get()) image->SetEnabled(value);
    // Choosing a weapon also removes its "new" highlight; taking the outline away does not bring
    // it back.
    if (value)
        if (engine::SceneObject* highlight = newHighlight.Get()) highlight->SetActive(false);
}

void WeaponChoiceCard::UpdateCooldown(float progress) {
    if (engine::Image* image = fillCooldownImg.Get()) image->fillAmount = progress;
}

void WeaponChoiceCard::Show(bool value) {
    // Hides through alpha, so the object stays active and keeps its state and children.
    if (auto* group = Host().TryGetComponent<engine::CanvasGroup>()) group->alpha = value ? 1.0f : 0.0f;
}

void WeaponTutorial::Show(bool value) {
    shown = value;
    if (engine::CanvasGroup* group = cGroup.Get()) group->alpha = value ? 1.0f : 0.0f;
}

// [SECTION] Weapon selector: slot

void WeaponChoiceSlot::OnCreated() {
    // Subscribed once at creation, not in Setup, which runs again at each refresh and would
    // otherwise stack up handlers.
    if (button.Get()) button->onClick.Subscribe([this] { OnClick(); });
}

void WeaponChoiceSlot::OnDestroyed() { blinkTween.Kill(); }

::PlayerWeapon* WeaponChoiceSlot::playerWeapon() {
    // Looked up on first use and again if the kept reference has gone empty, for example after the
    // rack was destroyed.
    if (!_playerWeapon.Get()) _playerWeapon = ScenePlayerWeapon();
    return _playerWeapon.Get();
}

Weapon* WeaponChoiceSlot::associatedWeapon() { return WeaponOfType(playerWeapon(), type); }

void WeaponChoiceSlot::Unsetup() {
    for (Menus::HudLink* link : {&cooldownStart, &cooldownEnd, &reloadProgress, &fire, &refused}) link->Reset();
}

// Fills the slot for item, or empties and hides it when item is null. It can be called repeatedly:
// the old links go first, so a slot that changes weapon no longer hears the previous one. The item
// is read during the call and its pointer is not kept.
void WeaponChoiceSlot::Setup(const WeaponItem* item, bool infinite, bool isNew) {
    Unsetup();
    if (item) {
        type = item->weapon;
        // Looked up after type is assigned, because associatedWeapon depends on it.
        Weapon* weapon = associatedWeapon();
        WeaponChoiceCard* card = innerCard.Get();
        if (card)
            card->Setup(type, true, item->level, weapon ? weapon->MagazineSize() : 0, infinite, isNew);
        if (weapon) {
            cooldownStart.Bind(*weapon, weapon->AtCooldownStart, [this] { EnterCD(); });
            cooldownEnd.Bind(*weapon, weapon->AtCooldownEnd, [this] { ExitCD(); });
            reloadProgress.Bind(*weapon, weapon->OnReloadProgress, [this](float p) { UpdateCooldown(p); });
            fire.Bind(*weapon, weapon->OnProjectileFire, [this] { UpdateAmmoCount(); });
            refused.Bind(*weapon, weapon->OnFailFiringBecauseCooldown, [this] { BlinkReload(); });
        }
    }
    Show(item != nullptr);
    Enable(item != nullptr);
    SetActiveTutorial(false);
    // A refresh drops any handler placed on the slot, including the one EnableTuto installs.
    onClick = nullptr;
    if (engine::SceneObject* message = reloadingMessage.Get()) message->SetActive(false);
    hasInfiniteAmmo = infinite;
    // Replaces the magazine size, which the card got as a first value, with the rounds now in the
    // magazine.
    UpdateAmmoCount();
    isSetup = true;
}

// The outline moves first, then the rack changes weapon, then the optional handler runs, so a
// tutorial handler sees the new weapon already chosen.
void WeaponChoiceSlot::OnClick() {
    Select();
    if (::PlayerWeapon* rack = playerWeapon()) rack->ChangeWeapon(type);
    if (onClick) {
        std::function<void()> run = onClick;  // the handler may clear it
        run();
    }
}

// Clears the outline of all slots through the menu manager before setting its own, which keeps a
// single slot outlined. It changes the look alone; the weapon in hand changes in OnClick.
void WeaponChoiceSlot::Select() {
    if (auto* menus = CorvaneTools::Menus::MenuManager::Instance())
        if (Menus::WeaponChoiceMenu* selector = menus->MenuList().WeaponChoiceMenu()) selector->DeselectAll();
    if (WeaponChoiceCard* card = innerCard.Get()) card->Outline(true);
}

void WeaponChoiceSlot::Deselect() {
    if (WeaponChoiceCard* card = innerCard.Get())
        if (engine::Image* image = card->selectedImage.Get()) image->SetEnabled(false);
}

void WeaponChoiceSlot::Show(bool value) {
    shown = value;
    if (WeaponChoiceCard* card = innerCard.Get()) card->Show(value);
    if (engine::CanvasGroup* group = cGroup.Get()) {
        group->alpha = value ? 1.0f : 0.0f;
        // Alpha alone would leave an invisible slot that still catches touches, so input is
        // switched with it.
        group->interactable = value;
        group->blocksRaycasts = value;
    }
}

void WeaponChoiceSlot::Enable(bool value) {
    if (engine::Button* b = button.Get()) b->SetEnabled(value);
}

void WeaponChoiceSlot::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = cGroup.Get()) group->alpha = alpha;
}

void WeaponChoiceSlot::SetActiveTutorial(bool value) {
    if (WeaponTutorial* hand = tutorial.Get()) hand->Show(value);
}

void WeaponChoiceSlot::UpdateAmmoCount() {
    if (Weapon* weapon = associatedWeapon())
        if (WeaponChoiceCard* card = innerCard.Get()) card->UpdateAmmoCount(weapon->magazineCount());
}

void WeaponChoiceSlot::EnterCD() {
    UpdateCooldown(0.0f);
    UpdateAmmoCount();
}

void WeaponChoiceSlot::ExitCD() {
    UpdateCooldown(0.0f);
    UpdateAmmoCount();
}

void WeaponChoiceSlot::UpdateCooldown(float progress) {
    if (WeaponChoiceCard* card = innerCard.Get()) card->UpdateCooldown(progress);
}

// Answers a shot refused during reload with a vibration, a message and a blink. While a blink
// runs, further refusals do nothing, so holding the trigger does not restart it.
void WeaponChoiceSlot::BlinkReload() {
    if (hasInfiniteAmmo || blinkTween.IsPlaying()) return;
    if (!Haptics::IsDisable) engine::HapticFeedback::Play(engine::HapticImpact::SoftImpact);
    if (engine::SceneObject* message = reloadingMessage.Get()) message->SetActive(true);
    engine::CanvasGroup* group = cGroup.Get();
    if (!group) return;
    group->alpha = 1.0f;
    // The completion handler holds references it tests instead of raw pointers, since either
    // object may be gone when the blink ends.
    engine::Ref<engine::CanvasGroup> groupRef = group;
    engine::Ref<engine::SceneObject> messageRef = reloadingMessage;
    // Four legs of 0.3 seconds, 1 to 0.4 and back twice, make about 1.2 seconds and finish at full
    // alpha.
    blinkTween = engine::TweenAlpha(engine::Tweens::Main(), *group, 0.4f, 0.3f)
                     .SetLoops(4, engine::LoopType::Yoyo)
                     .OnComplete([groupRef, messageRef] {
                         if (engine::CanvasGroup* g = groupRef.Get()) g->alpha = 1.0f;
                         if (engine::SceneObject* m = messageRef.Get()) m->SetActive(false);
                     });
}

// [SECTION] Weapon selector: menu

namespace Menus {

GameState* WeaponChoiceMenu::State() { return gameState ? gameState : PlayerGameState(); }

::PlayerWeapon* WeaponChoiceMenu::PlayerWeapon() {
    if (!playerWeapon.Get()) playerWeapon = ScenePlayerWeapon();
    return playerWeapon.Get();
}

// The order matters: the level refreshes its weapons, the slots are then filled from them, and the
// default weapon is outlined last because SelectWeapon considers shown slots alone.
void WeaponChoiceMenu::Setup() {
    if (engine::SceneObject* bkg = tutoBkg.Get()) bkg->SetActive(false);
    if (LevelController* level = engine::FindFirst<LevelController>()) level->RefreshWeapons();
    RefreshWeaponSlotsFromPlayerEquipment();
    if (::PlayerWeapon* rack = PlayerWeapon()) SelectWeapon(rack->defaultWeapon);
}

void WeaponChoiceMenu::Unsetup() {
    for (auto& slot : weaponSlots)
        if (WeaponChoiceSlot* s = slot.Get()) s->Unsetup();
}

// Slot i shows the i-th unlocked weapon. With 3 weapons and 9 slots, slots 0 to 2 are filled and 3
// to 8 receive null and hide.
void WeaponChoiceMenu::RefreshWeaponSlotsFromPlayerEquipment() {
    GameState* state = State();
    const std::vector<WeaponType> list =
        state && state->worldSave ? state->worldSave->worldUnlockedWeapons2 : std::vector<WeaponType>{};
    ::PlayerWeapon* rack = PlayerWeapon();
    for (std::size_t i = 0; i < weaponSlots.size(); ++i) {
        WeaponChoiceSlot* slot = weaponSlots[i].Get();
        if (!slot) continue;
        const WeaponItem* item = nullptr;
        // Stands in for an unlocked weapon that has no entry in the player save, with the default
        // level. It lives until the end of this pass, long enough since Setup does not keep the
        // pointer.
        WeaponItem fallback;
        if (i < list.size()) {
            item = state && state->playerSave ? state->playerSave->GetWeaponItemByType(list[i]) : nullptr;
            if (!item) {
                fallback.weapon = list[i];
                item = &fallback;
            }
        }
        Weapon* weapon = item ? WeaponOfType(rack, item->weapon) : nullptr;
        // A reload of 0.1 seconds or less counts as infinite ammo. Without a rack or a weapon the
        // slot is treated as finite.
        const bool infinite = weapon && weapon->ReloadCooldown() <= kInfiniteAmmoCooldown;
        slot->Setup(item, infinite, false);
    }
}

// Outlines the first shown slot holding this weapon; when there is none, the current outline
// stays.
void WeaponChoiceMenu::SelectWeapon(WeaponType weapon) {
    for (auto& slot : weaponSlots)
        if (WeaponChoiceSlot* s = slot.Get(); s && s->IsShown() && s->weaponType() == weapon) {
            s->Select();
            return;
        }
}

void WeaponChoiceMenu::DeselectAll() {
    for (auto& slot : weaponSlots)
        if (WeaponChoiceSlot* s = slot.Get()) s->Deselect();
}

// The outline image is the record of the selection; no separate index is kept that could disagree
// with it.
WeaponChoiceSlot* WeaponChoiceMenu::SelectedSlot() {
    for (auto& slot : weaponSlots)
        if (WeaponChoiceSlot* s = slot.Get())
            if (WeaponChoiceCard* card = s->innerCard.Get())
                if (engine::Image* outline = card->selectedImage.Get(); outline && outline->Enabled()) return s;
    return nullptr;
}

// Points the player at one weapon: its slot is full and carries the hand, other carried slots fade
// to half, and slots beyond the carried count are hidden. The state ends with a click on the
// chosen slot.
void WeaponChoiceMenu::EnableTuto(WeaponType weapon) {
    IsTutoEnabled = true;
    if (engine::SceneObject* bkg = tutoBkg.Get()) bkg->SetActive(true);
    GameState* state = State();
    const std::size_t carried = state && state->worldSave ? state->worldSave->worldUnlockedWeapons2.size() : 0;
    for (std::size_t i = 0; i < weaponSlots.size(); ++i) {
        WeaponChoiceSlot* slot = weaponSlots[i].Get();
        if (!slot) continue;
        const bool chosen = slot->weaponType() == weapon;
        slot->SetActiveTutorial(chosen);
        if (i < carried)
            slot->SetAlpha(chosen ? 1.0f : 0.5f);
        else
            slot->Show(false);
        if (!chosen) continue;
        // A handler already on the slot is kept and runs first.
        std::function<void()> before = slot->onClick;
        slot->onClick = [this, before] {
            if (before) before();
            if (IsTutoEnabled) {
                // Taken out and cleared before it runs, with the flag lowered too, so the action
                // runs once even if it leads back here.
                std::function<void()> ready = std::move(OnClickButtonOnTuto);
                OnClickButtonOnTuto = nullptr;
                IsTutoEnabled = false;
                if (ready) ready();
            }
            if (engine::SceneObject* bkg = tutoBkg.Get()) bkg->SetActive(false);
            // Restores alpha and hidden slots. Setup clears slot->onClick, the very function now
            // running; that works because OnClick calls a copy.
            RefreshWeaponSlotsFromPlayerEquipment();
        };
    }
}

void WeaponChoiceMenu::PlayMoreAmmoAnimation() {
    for (auto& slot : weaponSlots)
        if (WeaponChoiceSlot* s = slot.Get())
            if (WeaponChoiceCard* card = s->innerCard.Get()) card->PlayAmmoBonus();
}

void WeaponChoiceMenu::PlayCooldownAnimation() {
    for (auto& slot : weaponSlots)
        if (WeaponChoiceSlot* s = slot.Get())
            if (WeaponChoiceCard* card = s->innerCard.Get()) card->PlayCooldownBonus();
}

void WeaponChoiceMenu::LogWeaponItemList(const std::vector<WeaponItem>& list) {
    for (const WeaponItem& item : list)
        engine::Log::Info("weapon " + NameOf(item.weapon) + ", at level " +
                          std::to_string(item.level));
}

}  // namespace Menus
