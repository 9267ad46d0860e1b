/*
 * Draws reward cards at random from ordered groups of card kinds. The world and global entry
 * points differ in the selector that turns kinds into candidate cards and in the default card;
 * both run the same PickReward loop. That loop asks the selector again for each draw, removes
 * cards already picked and moves to the next group when nothing remains. A card is identified by
 * its pointer throughout, so the lists refer to database entries and do not own them.
 */
#include "meta/reward/RewardAlgorithm.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "flow/saves/PlayerSave.h"
#include "flow/saves/PlayerWorldSave.h"
#include "meta/databases/GameDataBase.h"

using Priority = RewardPickConfig::Priority;

// Each inner list becomes one shared, read-only group. An empty inner list is kept as a group
// without kinds, which makes PickReward give up when it gets there.
RewardPickConfig RewardPickConfig::Of(std::initializer_list<std::initializer_list<Priority>> groups) {
    RewardPickConfig config;
    for (auto group : groups) config.Priorities.push_back(std::make_shared<RewardPriority>(RewardPriority{group}));
    return config;
}

namespace {

// These three lookups give null when there is no database. The selectors may pass such nulls on,
// as PickReward filters them out before drawing.
const GameplayBonus* Skill(SkillBonusType type) {
    GameDataBase* database = GameDataBase::Instance();
    return database ? database->skillBonusDataBase.GetAssetFromType(type) : nullptr;
}
const GameplayBonus* WeaponCard(WeaponType type) {
    GameDataBase* database = GameDataBase::Instance();
    return database ? database->weaponBonusDataBase.GetAssetFromType(type) : nullptr;
}
const GameplayBonus* SkinCard(WeaponSkin skin) {
    GameDataBase* database = GameDataBase::Instance();
    return database ? database->weaponSkinDataBase.GetAssetFromType(skin) : nullptr;
}

}  // namespace

const GameplayBonus* RewardAlgorithm::WorldDefaultPick() { return Skill(SkillBonusType::Currency); }
const GameplayBonus* RewardAlgorithm::GlobalDefaultPick() { return Skill(SkillBonusType::CurrencyMax); }

// The cards of all requested kinds go into one pool, so the order of kinds within a group gives no
// preference. Three locked weapons and one ally make four candidates, of which the ally is one.
RewardList RewardAlgorithm::WorldSelector(const PlayerSave& profile, const PlayerWorldSave* world,
                                          std::span<const Priority> kinds) {
    RewardList candidates;
    GameDataBase* database = GameDataBase::Instance();
    for (Priority kind : kinds) {
        switch (kind) {
            case Priority::LockedWeapon:
                // Without a world, weapons and allies contribute no candidates.
                if (world)
                    for (WeaponType type : world->GetLockedAvailableWeaponList(profile))
                        candidates.push_back(WeaponCard(type));
                break;
            case Priority::Money: candidates.push_back(Skill(SkillBonusType::Currency)); break;
            case Priority::MoneyMax: candidates.push_back(Skill(SkillBonusType::CurrencyMax)); break;
            case Priority::AllyBonus:
                if (world)
                    for (SkillBonusType type : world->GetAvailableBonusList(profile))
                        if (const GameplayBonus* card = Skill(type); card && card->IsAlly()) candidates.push_back(card);
                break;
            case Priority::SkillBonus:
                if (database)
                    for (const SkillBonus& card : database->skillBonusDataBase.assets)
                        if (card.type != SkillBonusType::Heal && !card.IsAlly()) candidates.push_back(&card);
                break;
            // Skins and weapon upgrades yield nothing for a world pick, so a group made only of
            // these is skipped as dry.
            case Priority::LockedSkin:
            case Priority::WeaponUpgrade: break;
        }
    }
    return candidates;
}

// Works from the profile alone and ignores the world argument, which is there to fit
// SelectorMethod.
RewardList RewardAlgorithm::GlobalSelector(const PlayerSave& profile, const PlayerWorldSave*,
                                           std::span<const Priority> kinds) {
    RewardList candidates;
    for (Priority kind : kinds) {
        switch (kind) {
            case Priority::LockedWeapon:
                for (WeaponType type : profile.GetLockedWeaponList()) candidates.push_back(WeaponCard(type));
                break;
            case Priority::LockedSkin:
                for (WeaponSkin skin : profile.GetOwnedWeaponLockedSkin()) candidates.push_back(SkinCard(skin));
                break;
            case Priority::WeaponUpgrade:
                for (WeaponType type : profile.GetWeaponNotMaxUpgradedList()) candidates.push_back(WeaponCard(type));
                break;
            case Priority::Money: candidates.push_back(Skill(SkillBonusType::Currency)); break;
            case Priority::MoneyMax: candidates.push_back(Skill(SkillBonusType::CurrencyMax)); break;
            case Priority::AllyBonus:
                for (SkillBonusType type : profile.GetLockedAllyList()) candidates.push_back(Skill(type));
                break;
            // Yields nothing here; a global group holding only this kind counts as dry.
            case Priority::SkillBonus: break;
        }
    }
    return candidates;
}

std::optional<RewardList> RewardAlgorithm::PickReward(int count, const PlayerSave& profile,
                                                      const PlayerWorldSave* world, RewardPickConfig config,
                                                      const SelectorMethod& selector,
                                                      const GameplayBonus* defaultPick,
                                                      const RewardList* alreadyPicked) {
    // Earlier cards open the result and block their own repetition, but do not use up count: one
    // earlier card with count 2 returns three.
    RewardList picked = alreadyPicked ? *alreadyPicked : RewardList{};
    std::size_t group = 0;  // groups before it are dry for this pick; the caller's config is untouched
    while (count > 0 && group < config.Priorities.size()) {
        const auto& kinds = config.Priorities[group];
        // Giving up here also discards cards drawn so far in this call. The test is made only when
        // a group is reached, so an empty group behind one that fills all places has no effect.
        if (!kinds || kinds->Items.empty()) return std::nullopt;
        RewardList candidates = selector(profile, world, kinds->Items);
        // Missing database entries and cards already offered never take a draw.
        std::erase_if(candidates, [&](const GameplayBonus* card) {
            return !card || std::find(picked.begin(), picked.end(), card) != picked.end();
        });
        if (candidates.empty()) {
            ++group;
            continue;
        }
        // The result is used directly as an index, so the upper bound has to be exclusive; the
        // list is not empty at this point.
        const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
        picked.push_back(candidates[static_cast<std::size_t>(index)]);
        --count;
    }
    // Default cards skip the duplicate check. With count 3, one locked weapon in the first group
    // and MoneyMax in the second, a global pick gives the weapon, the CurrencyMax card and then
    // CurrencyMax again as default.
    for (; count > 0; --count) picked.push_back(defaultPick);
    return picked;
}

RewardList RewardAlgorithm::WithDefaults(std::optional<RewardList> picked, int count,
                                         const GameplayBonus* defaultPick) {
    // A present list is returned as it is, whatever its length; count matters only when there is
    // none.
    if (picked) return std::move(*picked);
    // A negative count is raised to 0 first, since converting it to size_t would ask for an
    // enormous list.
    return RewardList(static_cast<std::size_t>(std::max(count, 0)), defaultPick);
}

std::optional<RewardList> RewardAlgorithm::PickWorldReward(int count, const PlayerSave& profile,
                                                           const PlayerWorldSave& world,
                                                           const RewardPickConfig& config,
                                                           const RewardList* alreadyPicked) {
    // The world is taken by reference, so WorldSelector gets a non-null pointer on this path.
    return PickReward(count, profile, &world, config, WorldSelector, WorldDefaultPick(), alreadyPicked);
}

std::optional<RewardList> RewardAlgorithm::PickGlobalReward(int count, const PlayerSave& profile,
                                                            const RewardPickConfig& config,
                                                            const RewardList* alreadyPicked) {
    // GlobalSelector does not read the world, so null is passed; missing places are filled with
    // CurrencyMax rather than Currency.
    return PickReward(count, profile, nullptr, config, GlobalSelector, GlobalDefaultPick(), alreadyPicked);
}
