/*
 * Runs one bonus choice from the draw to the end signal. Starting a choice draws three cards from
 * the profile and the world save, then gives each slot a roll timed on a private clock that Tick
 * advances. A pick, free or bought by a video, applies its bonus, queues a landing time and
 * reopens the other slots for sale. Tick enables the free buttons once cards are revealed and
 * fires the landings, and the last allowed pick hangs the end of the choice on that event.
 */
#include "meta/bonus/BonusGenerator.h"

#include <algorithm>
#include <cmath>

#include "battle/player/GamePlayerHandler.h"
#include "battle/player/PlayerBonus.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "flow/state/GameState.h"
#include "meta/databases/GameDataBase.h"
#include "services/ads/Monetizer.h"
#include "services/analytics/LevelAnalytics.h"

using Priority = RewardPickConfig::Priority;

// Picks are searched in the order they were taken. The weapon is set to Cannon when none is found,
// so callers must check the return value; null cards fail the cast and are passed over.
bool BonusChoiceReport::IsWeaponChoice(WeaponType& weapon) const {
    for (const GameplayBonus* card : chosenBonus)
        if (const auto* weaponCard = dynamic_cast<const WeaponBonus*>(card)) {
            weapon = weaponCard->weaponType;
            return true;
        }
    weapon = WeaponType::Cannon;
    return false;
}

std::string BonusChoiceReport::NameOf(const GameplayBonus* card) {
    // The argument's type selects the matching name table; a value with no row gives "?".
    auto nameIn = [](auto value) -> std::string {
        for (const auto& entry : EnumNames(value))
            if (entry.value == value) return entry.name;
        return "?";
    };
    if (const auto* weapon = dynamic_cast<const WeaponBonus*>(card)) return nameIn(weapon->weaponType);
    if (const auto* skill = dynamic_cast<const SkillBonus*>(card)) return nameIn(skill->type);
    if (const auto* skin = dynamic_cast<const WeaponSkinBonus*>(card)) return nameIn(skin->skin);
    return "None";
}

namespace {
// Two cards read like "{Ammo, Laser}" and an empty list gives "{}".
std::string Braced(const RewardList& cards) {
    std::string text = "{";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i) text += ", ";
        text += BonusChoiceReport::NameOf(cards[i]);
    }
    return text + "}";
}
}  // namespace

std::string BonusChoiceReport::ProposedListToString() const { return Braced(proposedBonuses); }
std::string BonusChoiceReport::ChosenListToString() const { return Braced(chosenBonus); }

float BonusSlot::RollPosition(float now) const {
    // Guards the division below; a roll without duration already stands on its card.
    if (rollDuration <= 0.0f) return 1.0f;
    const float t = std::clamp((now - rollStart) / rollDuration, 0.0f, 1.0f);
    // Halfway through the time, t 0.5 gives 1 - 0.125 = 0.875, so most of the travel comes early.
    return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);  // eases out onto the offered card
}

// The two squeezes take 0.2 s before the flight. For a card taken at 10.0, time 10.1 gives -0.2,
// 10.45 gives 0.5, and from 10.7 on it stays at 1.
std::optional<float> BonusSlot::FlightProgress(float now) const {
    if (chosenAt < 0.0f) return std::nullopt;
    const float t = (now - chosenAt - 2.0f * BonusGenerator::kSqueezeDuration) / BonusGenerator::kFlightDuration;
    return std::min(t, 1.0f);
}

void BonusGenerator::SetBonusForEachSlot(float delay) {
    // Without a handler in the scene, the player and game state set earlier stay in use.
    if (GamePlayerHandler* handler = engine::FindFirst<GamePlayerHandler>()) {
        player = handler->playerBonus;
        if (handler->gameState) gameState = handler->gameState;
    }
    selectionCount = 0;
    onCollectAnimationEnd.Clear();
    // The clock is not reset between choices, so landing times left from an earlier one would fire
    // in this one.
    landings.clear();
    running = true;
    const auto data = ChooseBonusForEachSlots();
    SetupBonusSlots(data, delay);
    choiceReport.emplace();
    for (const BonusSlotData& entry : data) choiceReport->proposedBonuses.push_back(entry.chosenBonus);
}

// Draws the offered cards and rebuilds the filler lists. With no database or profile the fillers
// stay empty, and with no profile or world every slot gets the default card.
std::array<BonusSlotData, 3> BonusGenerator::ChooseBonusForEachSlots() {
    std::array<BonusSlotData, 3> data;
    GameDataBase* database = GameDataBase::Instance();
    PlayerSave* profile = gameState ? gameState->playerSave.get() : nullptr;
    PlayerWorldSave* world = gameState ? gameState->worldSave.get() : nullptr;
    fakeRollArrayForAll.clear();
    fakeRollArrayForWeapons.clear();
    if (database && profile) {
        for (SkillBonusType type : profile->unlockedBonuses)
            if (const SkillBonus* card = database->skillBonusDataBase.GetAssetFromType(type))
                fakeRollArrayForAll.push_back(card);
        // Copied before the doubling below, so this list holds each skill card as often as the
        // profile lists it.
        fakeRollArrayForWeapons = fakeRollArrayForAll;
        for (WeaponType type : profile->GetUnlockWeaponList())
            if (const WeaponBonus* card = database->weaponBonusDataBase.GetAssetFromType(type))
                fakeRollArrayForWeapons.push_back(card);
        if (static_cast<int>(fakeRollArrayForAll.size()) < minCountInFakeList) {
            // The copy is needed because a vector may not insert a range of its own elements. Four
            // cards become eight.
            const RewardList once = fakeRollArrayForAll;
            fakeRollArrayForAll.insert(fakeRollArrayForAll.end(), once.begin(), once.end());
        }
    }
    const GameplayBonus* fallback = RewardAlgorithm::WorldDefaultPick();
    RewardList rewards(3, fallback);
    if (profile && world) {
        const int weaponsInRun = static_cast<int>(world->worldUnlockedWeapons2.size());
        // Groups are handed over in order: first, second, then money. The early levels swap in
        // their own pair.
        std::vector<Priority> first{Priority::AllyBonus, Priority::LockedWeapon};
        std::vector<Priority> second{Priority::SkillBonus};
        if (profile->CumulatedLevel() < 3) {
            first = {Priority::LockedWeapon};
            second = {Priority::AllyBonus};
        }
        // Comes after the early-level case so that it wins: with four or more weapons in the run,
        // the first group no longer asks for a locked weapon.
        if (weaponsInRun > 3) first = {Priority::AllyBonus, Priority::SkillBonus};
        RewardPickConfig config;
        for (auto* group : {&first, &second})
            config.Priorities.push_back(std::make_shared<RewardPickConfig::RewardPriority>(
                RewardPickConfig::RewardPriority{*group}));
        config.Priorities.push_back(
            std::make_shared<RewardPickConfig::RewardPriority>(RewardPickConfig::RewardPriority{{Priority::Money}}));
        auto picked = RewardAlgorithm::PickWorldReward(3, *profile, *world, config);
        if (!picked) engine::Log::Warning("bonus choice: a priority group is empty; the money cards are offered");
        rewards = RewardAlgorithm::WithDefaults(std::move(picked), 3, fallback);
    }
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = {i < rewards.size() ? rewards[i] : fallback, fakeRollArrayForAll};
    // Below half health the third card is replaced by a heal, whatever was drawn there; exactly 50
    // percent does not count.
    if (world && world->health.GetHealthPercentage() < 50.0f && database)
        if (const SkillBonus* heal = database->skillBonusDataBase.GetAssetFromType(SkillBonusType::Heal))
            data[2].chosenBonus = heal;
    return data;
}

void BonusGenerator::SetupBonusSlots(const std::array<BonusSlotData, 3>& data, float delay) {
    for (std::size_t i = 0; i < bonusSlots.size(); ++i) {
        BonusSlot& slot = bonusSlots[i];
        // A fresh slot drops the flags and pick time of the previous choice, which would otherwise
        // block the new card.
        slot = BonusSlot{};
        slot.currentBonus = data[i].chosenBonus;
        if (slot.currentBonus && slot.currentBonus->IsWeapon() && gameState && gameState->playerSave)
            if (const auto* weapon = dynamic_cast<const WeaponBonus*>(slot.currentBonus))
                slot.level = gameState->playerSave->GetHighestWeaponLevelOf(weapon->weaponType);
        slot.roll.push_back(slot.currentBonus);
        slot.roll.insert(slot.roll.end(), data[i].others.begin(), data[i].others.end());
        // With a delay of 0.15 the rolls start at 0, 0.15 and 0.30 s from now and, lasting one
        // second, reveal at 1.0, 1.15 and 1.30 s.
        slot.rollStart = clock + static_cast<float>(i) * delay;
        slot.shown = true;
        ShowRvPurchasePanel(slot, false);
    }
}

void BonusGenerator::ShowRvPurchasePanel(BonusSlot& slot, bool value) {
    slot.buttonEnabled = false;
    slot.rvPurchasePanel = value;
    LevelAnalytics::SendRewardedVideoEvent(Monetizer::RewardVideoType::UnlockAdditionalSkill, AdsStatus::Proposed);
}

bool BonusGenerator::OnClickBonus(int index) {
    if (!running || index < 0 || index >= static_cast<int>(bonusSlots.size())) return false;
    BonusSlot& slot = bonusSlots[static_cast<std::size_t>(index)];
    // Buttons are on only before the first pick or for a moment inside the video's completion, so
    // a later pick cannot be had by a plain click.
    if (!slot.buttonEnabled || slot.hasBeenChosen || slot.locked || !slot.Revealed(clock) ||
        selectionCount >= maxSelectionCount)
        return false;
    if (slot.currentBonus)
        if (PlayerBonus* bonus = player.Get()) bonus->AddBonus(*slot.currentBonus);
    // Must be set before SelectBonus, which reads it to decide which slots are sold next and which
    // weapon cards are locked.
    slot.hasBeenChosen = true;
    SelectBonus(index);
    return true;
}

bool BonusGenerator::OnClickRvPurchase(int index) {
    if (!running || index < 0 || index >= static_cast<int>(bonusSlots.size())) return false;
    const BonusSlot& slot = bonusSlots[static_cast<std::size_t>(index)];
    if (!slot.rvPurchasePanel || slot.hasBeenChosen) return false;
    // The completion may run much later, so it goes back through OnClickBonus, whose checks refuse
    // the card if the choice has ended. The generator must still exist by then.
    return Monetizer::PlayRewardedVideo(Monetizer::RewardVideoType::UnlockAdditionalSkill, [this, index] {
        BonusSlot& bought = bonusSlots[static_cast<std::size_t>(index)];
        bought.rvPurchasePanel = false;
        bought.buttonEnabled = true;
        OnClickBonus(index);
    });
}

void BonusGenerator::SelectBonus(int index) {
    // Counted before the event, so listeners already see the new count and CanContinue is true.
    ++selectionCount;
    OnBonusSelection.Invoke();
    BonusSlot& chosen = bonusSlots[static_cast<std::size_t>(index)];
    chosen.shown = false;  // its copy flies to the target
    chosen.chosenAt = clock;
    // A pick at clock 10.0 lands at 10.7. The delay is the same for every card and the clock never
    // runs back, so the list stays sorted.
    landings.push_back(clock + 2.0f * kSqueezeDuration + kFlightDuration);
    if (choiceReport) choiceReport->chosenBonus.push_back(chosen.currentBonus);
    if (selectionCount < maxSelectionCount) {
        // A card already taken is not sold again.
        for (BonusSlot& slot : bonusSlots) ShowRvPurchasePanel(slot, !slot.hasBeenChosen && !slot.locked);
    } else {
        for (BonusSlot& slot : bonusSlots) {
            slot.buttonEnabled = false;
            slot.rvPurchasePanel = false;
        }
        onCollectAnimationEnd.Subscribe([this] { End(); });
    }
    PlayerWorldSave* world = gameState ? gameState->worldSave.get() : nullptr;
    // Once the run holds four weapons, the remaining weapon cards are closed. This follows the
    // panel update above, which would otherwise show their panels again; later picks skip locked
    // slots.
    if (world && world->worldUnlockedWeapons2.size() >= 4)
        for (BonusSlot& slot : bonusSlots)
            if (!slot.hasBeenChosen && slot.currentBonus && slot.currentBonus->IsWeapon()) {
                slot.locked = true;
                slot.rvPurchasePanel = false;
            }
}

void BonusGenerator::Continue() {
    if (CanContinue()) End();
}

void BonusGenerator::End() {
    if (!running) return;
    // Cleared first so the end is signalled once per choice. The signal comes last, so a listener
    // can start a new choice without this method overwriting it.
    running = false;
    onCollectAnimationEnd.Clear();
    OnSelectionEnd.Invoke();
}

void BonusGenerator::Tick(float deltaTime) {
    if (!running) return;
    // A negative frame time must not turn the clock back, since landings are read from the front
    // in time order.
    clock += std::max(deltaTime, 0.0f);
    for (BonusSlot& slot : bonusSlots)
        if (slot.shown && !slot.hasBeenChosen && selectionCount == 0 && slot.Revealed(clock) && !slot.locked)
            slot.buttonEnabled = true;
    // A long frame can cover several landings, so they are worked off one by one.
    while (!landings.empty() && landings.front() <= clock) {
        landings.erase(landings.begin());
        // The event is copied and cleared before it is invoked: subscribers run once, and one that
        // subscribes again during the call waits for the next landing.
        engine::Event<> landed = onCollectAnimationEnd;
        onCollectAnimationEnd.Clear();
        landed.Invoke();
        if (!running) return;
    }
}
