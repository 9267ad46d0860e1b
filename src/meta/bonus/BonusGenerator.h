#pragma once
// The between-levels bonus choice: three cards, each arriving as a short slot-machine roll
// (0.15 s apart when the menu opens, all at once after a reroll); the first pick is free, every
// later one costs a rewarded video, three picks at most. A chosen card flies to its target and the
// choice ends when the last one lands or the player presses continue.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "meta/reward/RewardAlgorithm.h"

class GameState;
class PlayerBonus;

struct BonusSlotData {
    const GameplayBonus* chosenBonus = nullptr;
    RewardList others;  // filler cards of the roll
};

struct BonusChoiceReport {
    RewardList proposedBonuses;
    RewardList chosenBonus;

    // The first chosen weapon card, for the weapon tutorial.
    bool IsWeaponChoice(WeaponType& weapon) const;
    std::string ProposedListToString() const;
    std::string ChosenListToString() const;
    // A card's analytics name: its weapon or skill-bonus type, a skin's name for a skin card.
    static std::string NameOf(const GameplayBonus* card);
};

struct BonusSlot {
    const GameplayBonus* currentBonus = nullptr;
    RewardList roll;           // the offered card first, then the filler
    int level = 0;             // stars of a weapon card
    bool hasBeenChosen = false;
    bool locked = false;
    bool rvPurchasePanel = false;
    bool buttonEnabled = false;
    bool shown = false;
    float rollStart = 0.0f;    // on the generator's clock
    float rollDuration = 1.0f;
    float chosenAt = -1.0f;    // when the card was taken; its copy then squeezes and flies
    // 0 bottom to 1 top of the roll, where the offered card stands.
    float RollPosition(float now) const;
    bool Revealed(float now) const { return now >= rollStart + rollDuration; }
    // 0 at the start of the flight to 1 on the target; negative while the copy squeezes, none
    // before the pick.
    std::optional<float> FlightProgress(float now) const;
};

class BonusGenerator {
public:
    static constexpr float kDelayBetweenCards = 0.15f;
    static constexpr float kSqueezeDuration = 0.1f;
    static constexpr float kFlightDuration = 0.5f;

    int maxSelectionCount = 3;
    int minCountInFakeList = 6;
    std::array<BonusSlot, 3> bonusSlots;
    std::optional<BonusChoiceReport> choiceReport;
    RewardList fakeRollArrayForAll, fakeRollArrayForWeapons;
    GameState* gameState = nullptr;
    engine::Ref<PlayerBonus> player;

    engine::Event<> OnBonusSelection;
    engine::Event<> OnSelectionEnd;
    engine::Event<> onCollectAnimationEnd;  // one-shot

    int SelectionCount() const { return selectionCount; }
    bool Running() const { return running; }
    float Now() const { return clock; }

    // Starts a choice for the run's profile and world (the scene's player when there is one).
    void SetBonusForEachSlot(float delay);
    std::array<BonusSlotData, 3> ChooseBonusForEachSlots();
    void SetupBonusSlots(const std::array<BonusSlotData, 3>& data, float delay);
    void ResetChoiceReport() { choiceReport.reset(); }

    // The free pick, or a pick bought by a video through OnClickRvPurchase. False when the slot
    // cannot be taken now (rolling, chosen, locked, paid, or the picks are used up).
    bool OnClickBonus(int slot);
    // Plays the rewarded video; its completion takes the card.
    bool OnClickRvPurchase(int slot);
    // The continue button, shown after the first pick.
    void Continue();
    bool CanContinue() const { return running && selectionCount > 0; }

    // Rolls and flights on the scaled frame time.
    void Tick(float deltaTime);

private:
    void SelectBonus(int slot);
    // Shows or hides a slot's purchase panel (its card's button goes off); reported either way.
    void ShowRvPurchasePanel(BonusSlot& slot, bool value);
    void End();

    int selectionCount = 0;
    bool running = false;
    float clock = 0.0f;
    std::vector<float> landings;  // clock times when chosen cards arrive
};
