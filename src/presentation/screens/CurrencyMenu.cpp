/*
 * Keeps the money counter in step with the player's save and starts the icon flights. While the
 * panel is enabled it listens to the save's currency event, and each event makes the counter run
 * towards the balance, after a delay if one is given. Showing the panel or giving it a state sets
 * the number at once instead.
 */
#include "presentation/screens/CurrencyMenu.h"

#include "engine/core/Screen.h"
#include "engine/ui/NumberFormat.h"
#include "flow/saves/PlayerSave.h"
#include "flow/state/GameState.h"
#include "meta/treasury/RoomKeys.h"

namespace Menus {

std::string MoneyGainText(int money) { return "+" + engine::FormatInteger(money, "0"); }

PlayerSave* CurrencyMenu::Save() const { return gameState ? gameState->playerSave.get() : nullptr; }

void CurrencyMenu::SetGameState(GameState* state) {
    gameState = state;
    // Needed apart from Listen, which returns early without a save and would leave the link to the
    // previous one in place.
    currencyUpdates.Reset();
    if (IsActiveAndEnabled()) Listen();
    SyncCurrency();
}

void CurrencyMenu::Listen() {
    if (PlayerSave* save = Save())
        currencyUpdates = engine::Subscribe(save->OnCurrencyUpdate, [this](float delay) { UpdateCurrency(delay); });
}

void CurrencyMenu::OnEnabled() {
    Menu::OnEnabled();
    Listen();
}

void CurrencyMenu::OnDisabled() {
    currencyUpdates.Reset();
    Menu::OnDisabled();
}

void CurrencyMenu::OnShowStart() {
    Menu::OnShowStart();
    SyncCurrency();
    CorvaneTools::Treasury::KeysPanelController::Show();
}

void CurrencyMenu::SyncCurrency() {
    IntDisplay* display = currencyDisplay.Get();
    PlayerSave* save = Save();
    if (!display || !save) return;
    display->Value = save->Money();
    // Shown and target value are made equal, so the number jumps instead of counting up.
    display->tempValueToDisplay = display->Value;
    display->UpdateDisplay();
}

void CurrencyMenu::UpdateCurrency(float delay) {
    // A disabled panel skips the wait and goes straight to the update below.
    if (delay > 0.0f && IsActiveAndEnabled()) {
        StartRoutine(WaitAndUpdateCurrency(delay));
        return;
    }
    IntDisplay* display = currencyDisplay.Get();
    PlayerSave* save = Save();
    if (!display || !save) return;
    display->Value = save->Money();
    display->ProgressiveUpdate();
}

engine::Routine CurrencyMenu::WaitAndUpdateCurrency(float delay) {
    co_await engine::WaitSeconds{delay};
    // Zero takes the direct branch, so no second wait starts. The balance is read now, which takes
    // in changes made during the delay.
    UpdateCurrency(0.0f);
}

void CurrencyMenu::CollectCurrency(glm::vec3 worldPos) {
    if (UICollectable* c = collectable.Get()) c->Collect(worldPos, true);
}

void CurrencyMenu::Pay(glm::vec2 uiDestination) {
    if (UICollectable* c = collectable.Get()) c->Pay(uiDestination, 0.3f, 4);
}

glm::vec2 CurrencyMenu::DefaultBurstPoint() {
    // On a 1080 x 1920 screen this gives (540, 480).
    return {static_cast<float>(engine::Screen::Width() / 2), static_cast<float>(engine::Screen::Height()) * 0.25f};
}

void CurrencyMenu::SpawnMoney() { SpawnMoney(DefaultBurstPoint()); }

void CurrencyMenu::SpawnMoney(glm::vec2 screenPos) {
    UICollectable* s = spawner.Get();
    // The routine runs on the spawner and not on this menu, so the spawner itself has to be
    // active.
    if (s && s->IsActiveAndEnabled())
        s->StartRoutine(s->SpawnAndCollect(kBurstIcons, 0.0f, screenPos, 130.0f, 0.8f, true));
}

void CurrencyMenu::ShowAndSpawnMoney(int money) { ShowAndSpawnMoney(money, DefaultBurstPoint()); }

void CurrencyMenu::ShowAndSpawnMoney(int /*money*/, glm::vec2 screenPos) {
    ShowImmediately();
    SpawnMoney(screenPos);
}

}  // namespace Menus
