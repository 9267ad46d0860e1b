/*
 * Offers two priced cards, sells them and times their appearance, pulse and landing.
 * SetBonusForEachSlot draws the cards, resets and prices the slots, then opens a new choice
 * report. A click enters through the screen's OnClickBonus, which lets the slot pay and grant
 * before SelectBonus locks it, starts its flight and reports the choice. All times are compared
 * with one clock that Tick advances, so without Tick no card appears fully or lands.
 */
#include "meta/reward/BossReward.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "flow/state/GameState.h"
#include "services/analytics/LevelAnalytics.h"

using Priority = RewardPickConfig::Priority;

// [SECTION] Slot

void BossRewardSlot::AffectBonus(const GameplayBonus* card, PlayerSave* profile) {
    // The player and card must be set before RefreshCostState runs at the end, since it reads
    // both, along with shown and the final cost.
    player = profile;
    rewardLevel = 0;
    grantable = card != nullptr;
    currentBonus = card;
    if (const auto* weapon = dynamic_cast<const WeaponBonus*>(card); weapon && profile) {
        // An owned weapon below the last level is offered one level up: highest level 3 gives
        // rewardLevel 4. One not owned keeps the level the profile returns.
        rewardLevel = profile->GetHighestWeaponLevelOf(weapon->weaponType);
        if (rewardLevel > PlayerSave::kMaxWeaponLevel - 1) {
            engine::Log::Error("you shoud not propose a bonus when th eplayer already own this item at max level");
            // Nothing new to grant, so nothing to sell.
            grantable = !profile->OwnWeapon(weapon->weaponType);
        } else if (profile->OwnWeapon(weapon->weaponType)) {
            rewardLevel += 1;
        }
    }
    cardShown = false;
    // A cost set beforehand wins over the card's own price, which depends on rewardLevel and so is
    // read only after that is settled.
    if (cost == 0 && card) cost = card->GetMoneyValue(rewardLevel);
    Lock(false);
    costPanel = cost > 0;
    RefreshCostState();
}

void BossRewardSlot::RefreshCostState() {
    // Without a player nothing is affordable, so the button stays off and the overlay shows.
    const bool affordable = player && player->CanAffordMoney(cost);
    // A bought card stays taken whatever the money says now.
    buttonEnabled = shown && currentBonus && grantable && !hasBeenChosen && affordable;
    costOverlay = !hasBeenChosen && !affordable;
}

bool BossRewardSlot::OnClickBonus() {
    if (!currentBonus || !player || hasBeenChosen || !buttonEnabled || !grantable) return false;
    if (cost > 0) {
        // Payment comes before the grant, so a refusal leaves the card ungranted. The refresh then
        // brings the button and overlay back in line with the player's money.
        if (!player->PayMoney(cost, PlayerSave::EconomyLocation::BossRewardPurchase, false)) {
            RefreshCostState();
            return false;
        }
        if (effects.pay) effects.pay(cost);
    }
    UnlockBonusReward();
    hasBeenChosen = true;
    buttonEnabled = false;
    return true;
}

bool BossRewardSlot::UnlockBonusReward() {
    if (!currentBonus || !player) return false;
    if (const auto* weapon = dynamic_cast<const WeaponBonus*>(currentBonus)) {
        // Checked here as well as in OnClickBonus, because this method can be called directly to
        // grant without a payment.
        if (!grantable) return false;
        player->UnlockWeapon(weapon->weaponType, rewardLevel);
        player->Save();
        return true;
    }
    if (const auto* skin = dynamic_cast<const WeaponSkinBonus*>(currentBonus)) {
        player->UnlockWeaponSkin(skin->skin);
        player->Save();
        return true;
    }
    if (const auto* skill = dynamic_cast<const SkillBonus*>(currentBonus)) {
        if (skill->bonusClass == SkillBonusClass::CurrencyBonus) {
            // Set before GainMoney so that the delay is already in place when the money changes.
            player->updateCurrencyDelay = 0.6f;
            player->GainMoney(skill->currencyAmount, PlayerSave::EconomyLocation::BossRewardGain);
            if (effects.moneyBurst) effects.moneyBurst(skill->currencyAmount);
        } else {
            player->UnlockBonus(skill->type);
        }
        return true;
    }
    return false;
}

// [SECTION] Screen

void BossRewardUI::SetBonusForEachSlot(float delay) {
    selectionCount = 0;
    // Clearing the landings also drops flights still under way, so they raise no OnSelectionEnd
    // for the new cards.
    landings.fill(0.0f);
    PlayerSave* profile = gameState ? gameState->playerSave.get() : nullptr;
    const auto data = ChooseBonusForEachSlots();
    SetupBonusSlots(data, profile, delay);
    choiceReport.emplace();
    for (const GameplayBonus* card : data) choiceReport->proposedBonuses.push_back(card);
}

std::array<const GameplayBonus*, BossRewardUI::kSlotCount> BossRewardUI::ChooseBonusForEachSlots() const {
    std::array<const GameplayBonus*, kSlotCount> data{};
    const PlayerSave* profile = gameState ? gameState->playerSave.get() : nullptr;
    const GameplayBonus* fallback = RewardAlgorithm::GlobalDefaultPick();
    // Without a profile both places keep the fallback card.
    RewardList rewards(kSlotCount, fallback);
    if (profile) {
        // Each inner list is one group whose kinds are drawn from together. If a single locked
        // weapon is all the first group has, it takes the first place and the second comes from
        // the weapon upgrades, or from a later group when there are none.
        const RewardPickConfig config = RewardPickConfig::Of(
            {{Priority::LockedWeapon, Priority::AllyBonus}, {Priority::WeaponUpgrade}, {Priority::LockedSkin},
             {Priority::MoneyMax}});
        rewards = RewardAlgorithm::WithDefaults(RewardAlgorithm::PickGlobalReward(kSlotCount, *profile, config),
                                                kSlotCount, fallback);
    }
    for (int i = 0; i < kSlotCount; ++i)
        data[static_cast<std::size_t>(i)] = i < static_cast<int>(rewards.size()) ? rewards[static_cast<std::size_t>(i)]
                                                                                 : fallback;
    return data;
}

void BossRewardUI::SetupBonusSlots(const std::array<const GameplayBonus*, kSlotCount>& data, PlayerSave* profile,
                                   float delay) {
    for (int i = 0; i < kSlotCount; ++i) {
        BossRewardSlot& slot = bonusSlots[static_cast<std::size_t>(i)];
        // Starting from a fresh slot clears the old cost, lock and chosen flag, which AffectBonus
        // would otherwise keep; the effects must be assigned again after it.
        slot = BossRewardSlot{};
        slot.effects = effects;
        appearAt[static_cast<std::size_t>(i)] = clock + static_cast<float>(i) * delay;
        const GameplayBonus* card = data[static_cast<std::size_t>(i)];
        if (card && (card->IsWeapon() || card->IsAlly()) && profile) {
            // Half of the money, halves to the even neighbour.
            slot.cost = static_cast<int>(std::nearbyint(static_cast<double>(profile->Money()) * 0.5));
            if (i == 0) slot.cost += BossRewardSlot::kFirstCardExtra;
        }
        // shown must be true before AffectBonus, whose refresh needs it to enable the button,
        // while cardShown must follow it because AffectBonus clears it.
        slot.shown = true;
        slot.AffectBonus(card, profile);
        slot.cardShown = true;
    }
    pulsing = true;
    pulseFrom = clock;
}

bool BossRewardUI::OnClickBonus(int index) {
    // The selection limit is tested before the slot is asked, so no money is taken once it is
    // reached.
    if (index < 0 || index >= kSlotCount || selectionCount >= maxSelectionCount) return false;
    if (!bonusSlots[static_cast<std::size_t>(index)].OnClickBonus()) return false;
    SelectBonus(index);
    return true;
}

void BossRewardUI::SelectBonus(int index) {
    pulsing = false;  // for good
    ++selectionCount;
    BossRewardSlot& slot = bonusSlots[static_cast<std::size_t>(index)];
    slot.Lock(true);
    // A landing holds 0 for none pending, a positive clock time while the card flies and -1 once
    // it has landed.
    landings[static_cast<std::size_t>(index)] = clock + kFlightDuration;
    if (choiceReport) choiceReport->chosenBonus.push_back(slot.currentBonus);
    // The purchase may have changed the money, so the other slot's button and overlay are worked
    // out again.
    RefreshCostState();
    if (choiceReport) {
        LevelAnalytics::ChoiceLists lists;
        // The event carries the whole report so far: a second purchase sends both chosen cards,
        // not just the new one.
        for (const GameplayBonus* card : choiceReport->proposedBonuses)
            lists.proposed.push_back(BonusChoiceReport::NameOf(card));
        for (const GameplayBonus* card : choiceReport->chosenBonus)
            lists.chosen.push_back(BonusChoiceReport::NameOf(card));
        LevelAnalytics::SendRewardChoiceEvent(lists);
    }
}

void BossRewardUI::RefreshCostState() {
    for (BossRewardSlot& slot : bonusSlots) slot.RefreshCostState();
}

void BossRewardUI::Tick(float deltaTime) {
    // A negative step counts as zero, so the clock never runs backwards.
    clock += std::max(deltaTime, 0.0f);
    for (float& landing : landings)
        if (landing > 0.0f && landing <= clock) {
            // Marked before the event, so a listener that calls Landed already gets true and the
            // same landing is not raised again.
            landing = -1.0f;  // landed
            OnSelectionEnd.Invoke();
        }
}

bool BossRewardUI::Landed(int slot) const {
    return slot >= 0 && slot < kSlotCount && landings[static_cast<std::size_t>(slot)] < 0.0f;
}

float BossRewardUI::SlotScale(int index) const {
    if (index < 0 || index >= kSlotCount) return 1.0f;
    const float sinceAppear = clock - appearAt[static_cast<std::size_t>(index)];
    if (sinceAppear < 0.0f) return 0.0f;
    if (sinceAppear < kAppearDuration) return sinceAppear / kAppearDuration;
    if (!pulsing) return 1.0f;
    // One turn lasts 2 * 0.4 + 2 = 2.8 s. At 4 s after pulseFrom, t is 3 and turn is 1, so the
    // second card is 0.2 s into its turn, halfway up, and its scale is 1.1; the first card stays
    // at 1.
    const float t = clock - pulseFrom - kPulseStart;
    if (t < 0.0f) return 1.0f;
    const float period = 2.0f * kPulseUp + kPulseRest;
    const int turn = static_cast<int>(t / period);
    if (turn % kSlotCount != index) return 1.0f;
    const float inTurn = t - static_cast<float>(turn) * period;
    if (inTurn >= 2.0f * kPulseUp) return 1.0f;
    const float up = inTurn < kPulseUp ? inTurn / kPulseUp : 2.0f - inTurn / kPulseUp;
    return 1.0f + (kPulseScale - 1.0f) * up;
}
