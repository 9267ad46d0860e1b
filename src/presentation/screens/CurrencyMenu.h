#pragma once
// The head-up money panel: counts the balance when the profile reports a change, and sends the
// flying money and key icons.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "presentation/hud/UICollectable.h"
#include "presentation/menus/Menu.h"
#include "presentation/widgets/NumberDisplays.h"

class GameState;
class PlayerSave;

namespace Menus {

// A reward as the screens write it: "+" and the integer.
std::string MoneyGainText(int money);

class CurrencyMenu : public CorvaneTools::Menus::Menu {
public:
    static constexpr int kBurstIcons = 15;  // whatever the amount

    engine::Ref<IntDisplay> currencyDisplay;
    engine::Ref<UICollectable> collectable;     // single pick-ups and payments
    engine::Ref<UICollectable> spawner;         // money bursts
    engine::Ref<UICollectable> keyCollectable;  // dropped room keys

    // The run's game state outlives the interface; listening starts here or when enabled.
    void SetGameState(GameState* state);
    GameState* gameState = nullptr;

    void SyncCurrency();
    void UpdateCurrency(float delay);
    void CollectCurrency(glm::vec3 worldPos);
    void Pay(glm::vec2 uiDestination);
    void SpawnMoney();
    void SpawnMoney(glm::vec2 screenPos);
    void ShowAndSpawnMoney(int money);
    void ShowAndSpawnMoney(int money, glm::vec2 screenPos);
    static glm::vec2 DefaultBurstPoint();

protected:
    void OnShowStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    PlayerSave* Save() const;
    void Listen();
    engine::Routine WaitAndUpdateCurrency(float delay);
    engine::Subscription currencyUpdates;
};

}  // namespace Menus
