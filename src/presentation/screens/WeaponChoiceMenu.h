#pragma once
// The weapon selector: one slot per weapon of the world run, each with its icon, magazine or
// infinite mark, reload fill and selection outline, following its weapon's events; and the
// tutorial hand that points at a weapon just picked.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "flow/saves/WeaponItem.h"
#include "meta/databases/GameEnums.h"
#include "presentation/menus/Menu.h"
#include "presentation/screens/HudLink.h"
#include "presentation/widgets/StarGrading.h"

class GameState;
class PlayerWeapon;
class Weapon;

class WeaponChoiceCard : public engine::Component {
public:
    engine::Ref<engine::Image> icon, fillCooldownImg, selectedImage, infiniteAmmo;
    engine::Ref<engine::SceneObject> ammoPanel, newHighlight;
    engine::Ref<engine::Text> ammoTxt;
    engine::Ref<StarGrading> grading;
    bool useAmmoCount = true;
    bool hasInfiniteAmmo = false;
    int ammoBonusPlays = 0, cooldownBonusPlays = 0;  // the animator trigger and the particles

    void Setup(WeaponType weapon, bool countsAmmo, int level, int ammoCount, bool infinite, bool isNew);
    void UpdateAmmoCount(int count);
    void Outline(bool value);
    void UpdateCooldown(float progress);
    void Show(bool value);
    void PlayAmmoBonus() { ++ammoBonusPlays; }
    void PlayCooldownBonus() { ++cooldownBonusPlays; }
};

class WeaponTutorial : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> cGroup;
    bool shown = false;

    void Show(bool value);
};

class WeaponChoiceSlot : public engine::Component {
public:
    engine::Ref<WeaponChoiceCard> innerCard;
    engine::Ref<WeaponTutorial> tutorial;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::CanvasGroup> cGroup;
    engine::Ref<engine::SceneObject> reloadingMessage;
    bool isSetup = false;
    bool hasInfiniteAmmo = false;
    engine::Tween blinkTween;
    std::function<void()> onClick;

    WeaponType weaponType() const { return type; }
    void weaponType(WeaponType value) { type = value; }
    ::PlayerWeapon* playerWeapon();
    Weapon* associatedWeapon();

    void Setup(const WeaponItem* item, bool infinite, bool isNew);
    void Unsetup();
    void OnClick();
    void Select();
    void Deselect();
    void Show(bool value);
    void Enable(bool value);
    void SetAlpha(float alpha);
    void SetActiveTutorial(bool value);
    void UpdateAmmoCount();
    void RefreshDisplayedData() { UpdateAmmoCount(); }
    void EnterCD();
    void ExitCD();
    void UpdateCooldown(float progress);
    void BlinkReload();
    bool IsShown() const { return shown; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    WeaponType type = WeaponType::Cannon;
    bool shown = false;
    engine::Ref<PlayerWeapon> _playerWeapon;
    Menus::HudLink cooldownStart, cooldownEnd, reloadProgress, fire, refused;
};

namespace Menus {

class WeaponChoiceMenu : public CorvaneTools::Menus::Menu {
public:
    GameState* gameState = nullptr;  // found through the player when not given
    std::vector<engine::Ref<WeaponChoiceSlot>> weaponSlots;
    engine::Ref<engine::SceneObject> tutoBkg;
    std::function<void()> OnClickButtonOnTuto;
    bool IsTutoEnabled = false;

    ::PlayerWeapon* PlayerWeapon();
    void Setup();
    void Unsetup();
    void RefreshWeaponSlotsFromPlayerEquipment();
    void SelectWeapon(WeaponType weapon);
    void DeselectAll();
    void EnableTuto(WeaponType weapon);
    void PlayMoreAmmoAnimation();
    void PlayCooldownAnimation();
    static void LogWeaponItemList(const std::vector<WeaponItem>& list);
    // The slot carrying the selection outline, or nullptr.
    WeaponChoiceSlot* SelectedSlot();

protected:
    void OnEnabled() override { Setup(); }
    void OnDisabled() override { Unsetup(); }

private:
    GameState* State();
    engine::Ref<::PlayerWeapon> playerWeapon;
};

}  // namespace Menus
