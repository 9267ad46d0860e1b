#pragma once
// The protected zone's health: a gauge over the fixed maximum, turning critical below half.
#include "engine/core/Ref.h"
#include "presentation/menus/Menu.h"
#include "presentation/screens/HudLink.h"
#include "presentation/widgets/GaugeUI.h"
#include "presentation/widgets/TweenWidgets.h"

class GameState;
class PlayerHealth;

namespace Menus {

class HealthBarMenu : public CorvaneTools::Menus::Menu {
public:
    GameState* gameState = nullptr;  // found through the player when not given
    engine::Ref<Tinkerkit::UI::GaugeUI> healthGauge;
    engine::Ref<ScaleTween> scaleAnim;
    PlayerHealth* playerHealth = nullptr;
    bool healthCritical = false;  // the animator's "healthCritical"
    int heals = 0;                // times "heal" fired

    void PlayHealAnimation() { ++heals; }
    void UpdateHealthGauge(int health);
    void SetCriticalHealthAnim(bool value) { healthCritical = value; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    HudLink healthChange;
};

}  // namespace Menus
