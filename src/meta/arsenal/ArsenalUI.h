#pragma once
// The arsenal between levels: one card per weapon of the weapon database in a scrolling grid,
// an overview of the selected weapon, a random upgrade for money (its price follows an
// incremental stat over the upgrades bought) or for a rewarded video, and the unlock of a locked
// weapon by rewarded videos counted across launches. The random upgrade is a roll: cards light
// up one after the other, then the pre-drawn weapon gains one level.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "meta/databases/GameEnums.h"

class ButtonExtension;
class Bouncer;
class GameState;
class GridLayoutTweaker;
class SqueezeOnClick;
class StarGrading;
class SkinSelector;
class WeaponAsset;

namespace CorvaneTools::Ratchet {
class IncrementalStat;
}

class ArsenalUI;

// One card of the grid.
class ArsenalSlot : public engine::Component {
public:
    engine::Ref<engine::SceneObject> highlight;  // shown while highlighted (the card's "Highlight" state)
    engine::Ref<SqueezeOnClick> squeezer;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::SceneObject> locker;
    engine::Ref<engine::SceneObject> rvUnlockGauge;
    engine::Ref<engine::Image> rvUnlockFiller;
    engine::Ref<engine::Text> rvUnlockCountText;
    engine::Ref<engine::Button> rvWatchButton;
    engine::Ref<StarGrading> starGrade;
    engine::Ref<engine::SceneObject> notification;
    engine::Ref<Bouncer> bouncer;

    const WeaponAsset* currentAsset = nullptr;
    int currentAssetLevel = 0;
    bool unlocked = false;
    WeaponType weaponType = WeaponType::Gatling;

    engine::Event<ArsenalSlot*> OnSelection;
    engine::Event<ArsenalSlot*> OnWatchRv;

    void Setup(ArsenalUI& arsenal, const WeaponAsset& asset, bool isUnlocked, int level, bool newSkinAvailable,
               int watchedVideos);
    void OnClick();
    void WatchRv();
    void Highlight(bool value);
    void Deselect() { Highlight(false); }
    bool IsHighlighted() const { return highlighted; }
    engine::Routine PlayHighlightPingpong(float duration);
    void HighlightBrievly(float duration);
    void UpgradeTo(ArsenalUI& arsenal, const WeaponAsset& asset, int level, bool newSkinAvailable);
    void EnableButton(bool value);
    void Bounce();
    void SetActiveNotification(bool value);
    // Back to interactable after a video request the network refused at once.
    void ReenableWatchButton();

protected:
    void OnCreated() override;

private:
    bool highlighted = false;
    engine::SubscriptionToken selectionToken = 0;
};

// The overview panel of the selected weapon.
class ArsenalSelection : public engine::Component {
public:
    engine::Ref<SkinSelector> skinSelector;
    engine::Ref<engine::Text> title, ammoCount, damage, reloadTime, weaponlevelText;
    engine::Ref<StarGrading> starGrading;

    const WeaponAsset* currentAsset = nullptr;
    int currentAssetLevel = 0;
    bool unlocked = false;

    void Setup(const WeaponAsset& asset, bool isUnlocked, int level);
    void PlayUpgrade();
};

class ArsenalUI : public engine::Component {
public:
    GameState* gameState = nullptr;  // the run's; outlives the interface's scenes
    engine::Ref<ArsenalSelection> selectionOverview;
    engine::Ref<engine::ScrollRect> scroller;
    engine::Ref<engine::GridLayoutGroup> grid;
    std::function<ArsenalSlot&(engine::SceneObject& container)> slotTemplate;
    engine::Ref<engine::SceneObject> slotContainer;  // carries a GridLayoutTweaker
    std::vector<engine::Ref<ArsenalSlot>> loadedSlots;
    int randomSelectionCount = 7;
    float delayBetweenRandomAttempt = 0.3f;  // seconds of game time per highlight
    engine::Ref<ButtonExtension> upgradeRandomWithMoneyBt, upgradeRandomWithRvBt;
    engine::Ref<engine::Text> cost_txt;
    CorvaneTools::Ratchet::IncrementalStat* upgradeIncrementalCost = nullptr;  // an asset, not owned
    engine::Ref<engine::SceneObject> handButtonTuto;
    int upgradeCost = 0;
    bool disableRvButtonDuringRoll = false;
    bool disableMoneyButtonDuringRoll = false;
    engine::Ref<ArsenalSlot> watchingRvForSlot;
    WeaponType watchingRvForWeapon = WeaponType::Gatling;
    // Told when a roll starts and when it has ended (the menu's close button).
    std::function<void(bool)> setActiveCloseButton;

    void BuildArsenal();
    void RefreshCost(float delay);
    int GetUpgradeCost() const;
    void UpgradeRandomWithMoney();
    void UpgradeRandomWithRv();
    bool IsUpgradeAvailable() const;
    void SelectFirstSlot();
    void SelectSlot(ArsenalSlot& slot);
    void SetActiveHandButtonTuto(bool value);
    void EnableAllSlotButtons(bool value);
    void OnRefreshCostValue();
    void SetupOverview(const WeaponAsset& asset, bool isUnlocked, int level);

    // The vertical scroll that brings a card's row into view: 1 - q / (rows - 1), 1 with one row.
    static float ScrollPositionFor(int siblingIndex, int slotCount, int columns);
    bool RollRunning() const { return disableMoneyButtonDuringRoll || disableRvButtonDuringRoll; }
    ArsenalSlot* SlotOf(WeaponType weapon) const;
    // The weapons whose roll may pick them: unlocked in the profile and below the last level.
    std::vector<ArsenalSlot*> ConcernedSlots() const;

    // A watched unlock video of weapon: counts it, unlocks at the need, saves, rebuilds the grid.
    void HasWatchedRvToUnlock(WeaponType weapon);
    // The roll toward a pre-drawn weapon (after the payment or the video).
    void UpgradeRandom();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void StartWatchRvToUnlock(ArsenalSlot* slot);
    engine::Routine RandomRoutine(std::vector<engine::Ref<ArsenalSlot>> concerned, engine::Ref<ArsenalSlot> final);
    engine::Routine FinalPick(engine::Ref<ArsenalSlot> final);
    void SetScrollPosition();
    void ScrollTo(const ArsenalSlot& slot);
    void SetButtonInteractable(ButtonExtension* button, bool state);

    engine::Subscription currencyUpdates;
    engine::RoutineHandle roll;
};
