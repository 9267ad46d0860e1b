#pragma once
// The game's developer commands, shown in the tuning overlay as buttons: level and world
// jumps, money and keys, unlocks, green-screen switches, the camera's field of view, the ad
// mediation test screen and killing every enemy. Commands that change the progression save
// it and reload the game scene.
#include "devtools/overlay/Tessel.h"
#include "engine/core/Component.h"
#include "meta/databases/GameEnums.h"

class GameState;

namespace CorvaneTools::Tessel {

class TesselMethods : public engine::Component, public Target {
public:
    static constexpr int kGivenMoney = 10000;
    static constexpr int kFullKeys = 3;
    static constexpr const char* kGreenGroundTag = "GreenGround";
    static constexpr const char* kRealGroundTag = "RealGround";

    GameState* gameState = nullptr;  // the run's; not owned
    bool isBackgroundGreen = false;
    bool isFloorGreen = false;
    bool isUIHidden = false;

    void TesselMembers(Members& members) override;

    void SetLevel(int value);
    void SetWorld(int value);
    void ToggleGreenBackground();
    void ToggleGreenFloor();
    void ToggleUI();
    void ToggleWeaponUI();
    void GiveMoney();
    void GiveFullTreasuryKeys();
    void UnlockAllWeapons();
    void UnlockAllWeaponUpgrade();
    void UnlockAllWeaponSkins();
    void UnlockWeapon(WeaponType type);
    void UnlockSkill(SkillBonusType type);
    void ClearAllSkillBonus();
    void FOV(float value);
    void ShowMediationDebug();
    void KillAllEnemies();
    void ShowUI(bool value);

    // The reload itself; tests replace it to watch for it.
    static inline std::function<void()> reload;

private:
    // Saves the progression at (world, level), then reloads the game scene.
    void SaveProgressionAndReload(int world, int level);
    void SaveAtCurrentWorldAndReload();
    int CurrentWorld() const;
    bool Ready() const;
};

}  // namespace CorvaneTools::Tessel
