#pragma once
// One picker for every screen that offers cards: ordered priority groups, the first group drawn
// until it runs dry, no card twice in one pick, a default card for every place still missing.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "meta/databases/GameplayBonus.h"

class PlayerSave;
class PlayerWorldSave;

struct RewardPickConfig {
    enum class Priority { LockedWeapon = 0, LockedSkin, WeaponUpgrade, Money, MoneyMax, AllyBonus, SkillBonus };
    struct RewardPriority {
        std::vector<Priority> Items;
    };
    // Highest priority first; groups are shared between clones, never copied.
    std::vector<std::shared_ptr<const RewardPriority>> Priorities;

    RewardPickConfig Clone() const { return *this; }
    static RewardPickConfig Of(std::initializer_list<std::initializer_list<Priority>> groups);
};

using RewardList = std::vector<const GameplayBonus*>;

class RewardAlgorithm {
public:
    using SelectorMethod =
        std::function<RewardList(const PlayerSave&, const PlayerWorldSave*, std::span<const RewardPickConfig::Priority>)>;

    // The already-picked cards, then exactly count new ones; none when the first group left
    // has no kinds (callers then show the default cards, see WithDefaults).
    static std::optional<RewardList> PickWorldReward(int count, const PlayerSave& profile,
                                                     const PlayerWorldSave& world, const RewardPickConfig& config,
                                                     const RewardList* alreadyPicked = nullptr);
    static std::optional<RewardList> PickGlobalReward(int count, const PlayerSave& profile,
                                                      const RewardPickConfig& config,
                                                      const RewardList* alreadyPicked = nullptr);
    static std::optional<RewardList> PickReward(int count, const PlayerSave& profile, const PlayerWorldSave* world,
                                                RewardPickConfig config, const SelectorMethod& selector,
                                                const GameplayBonus* defaultPick, const RewardList* alreadyPicked);
    // An empty answer becomes count default cards.
    static RewardList WithDefaults(std::optional<RewardList> picked, int count, const GameplayBonus* defaultPick);

    static RewardList WorldSelector(const PlayerSave& profile, const PlayerWorldSave* world,
                                    std::span<const RewardPickConfig::Priority> kinds);
    static RewardList GlobalSelector(const PlayerSave& profile, const PlayerWorldSave* world,
                                     std::span<const RewardPickConfig::Priority> kinds);
    static const GameplayBonus* WorldDefaultPick();
    static const GameplayBonus* GlobalDefaultPick();
};
