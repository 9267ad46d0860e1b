#pragma once
// The boss reward at the end of a world: two cards drawn by the reward algorithm (a new weapon or
// ally first, else a weapon upgrade, else a skin, else a large money card), bought with money.
// Weapon and ally cards cost half of the player's money (the first card 300 more), other cards
// their own price. A bought card flies to its target; each landing raises OnSelectionEnd. The
// cards pulse one after the other until the first purchase. The slot is also the card the chest
// room shows for its top prize and grants at no cost.
#include <array>
#include <functional>
#include <optional>

#include "engine/core/Event.h"
#include "meta/bonus/BonusGenerator.h"
#include "meta/reward/RewardAlgorithm.h"

class GameState;
class PlayerSave;

// What a slot asks of the interface: the icons that fly on a payment or a money gain.
struct RewardEffects {
    std::function<void(int cost)> pay;
    std::function<void(int money)> moneyBurst;
};

class BossRewardSlot {
public:
    static constexpr int kFirstCardExtra = 300;

    const GameplayBonus* currentBonus = nullptr;
    PlayerSave* player = nullptr;
    int cost = 0;         // 0 until set: the card's own price is taken
    int rewardLevel = 0;  // the weapon level the card grants
    bool grantable = true;  // false for a weapon already at its last level: never sold
    bool shown = false, cardShown = false, buttonEnabled = false;
    bool costPanel = false, costOverlay = false;
    bool locked = false;  // taken: the unlock overlay and panel show
    bool hasBeenChosen = false;
    RewardEffects effects;

    // Fills the slot for the card and prices it; a set cost stays.
    void AffectBonus(const GameplayBonus* card, PlayerSave* profile);
    void RefreshCostState();
    // The slot's button: pays, then grants. False (nothing paid, nothing granted) when the slot
    // cannot be bought now: taken, disabled, no card, or the payment refused.
    bool OnClickBonus();
    // Grants the card at no cost; false when it grants nothing.
    bool UnlockBonusReward();
    void Lock(bool value) { locked = value; }
};

class BossRewardUI {
public:
    static constexpr int kSlotCount = 2;
    static constexpr float kFlightDuration = 0.5f;
    static constexpr float kAppearDuration = 0.3f;
    // Pulse: after 1 s, each card in turn grows to 1.2 and back over 0.8 s, then 2 s of rest.
    static constexpr float kPulseStart = 1.0f, kPulseUp = 0.4f, kPulseRest = 2.0f;
    static constexpr float kPulseScale = 1.2f;

    int maxSelectionCount = 3;
    std::array<BossRewardSlot, kSlotCount> bonusSlots;
    std::array<float, kSlotCount> appearAt{};  // clock times
    std::optional<BonusChoiceReport> choiceReport;
    GameState* gameState = nullptr;
    RewardEffects effects;
    engine::Event<> OnSelectionEnd;  // after every landing

    // Draws and prices the cards for the run's profile; delay between the cards' appearances.
    void SetBonusForEachSlot(float delay);
    std::array<const GameplayBonus*, kSlotCount> ChooseBonusForEachSlots() const;
    void SetupBonusSlots(const std::array<const GameplayBonus*, kSlotCount>& data, PlayerSave* profile, float delay);
    // A slot's button; false when nothing was bought.
    bool OnClickBonus(int slot);
    void RefreshCostState();

    void Tick(float deltaTime);
    float Now() const { return clock; }
    int SelectionCount() const { return selectionCount; }
    bool Pulsing() const { return pulsing; }
    // The scale a card shows now: its appearance, then the pulse.
    float SlotScale(int slot) const;
    bool Landed(int slot) const;

private:
    void SelectBonus(int slot);

    float clock = 0.0f;
    float pulseFrom = 0.0f;
    bool pulsing = false;
    int selectionCount = 0;
    std::array<float, kSlotCount> landings{};  // 0: none pending
};
