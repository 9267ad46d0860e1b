// One pick of three cards from the full databases, as the screens ask for it: the bonus choice
// between levels (world picker, its three groups), the boss reward's global picker with every
// group, and the whole offer of a bonus choice (the pick, the roll's filler cards and the heal
// swap). The profile owns everything, so every candidate pool is as long as it gets.
// Target: at most 20 us a pick.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "flow/state/GameState.h"
#include "meta/bonus/BonusGenerator.h"
#include "meta/databases/GameDataBase.h"
#include "meta/reward/RewardAlgorithm.h"

namespace {

using Priority = RewardPickConfig::Priority;

// Nothing here saves: the records stay in memory.
struct FullProfile {
    GameState state;

    FullProfile() {
        engine::Log::SetConsoleEnabled(false);
        GameDataBase::UseDefault();
        engine::Random::InitState(1);
        PlayerSave& profile = *state.playerSave;
        profile.ResetData();
        for (WeaponItem& item : profile.unlockedWeapons) {
            item.isUnlocked = true;
            item.level = 3;  // below the top level: every weapon may still be upgraded
        }
        profile.unlockedBonuses.clear();
        for (const auto& entry : EnumNames(SkillBonusType{})) profile.unlockedBonuses.push_back(entry.value);
        profile.LastLevel = 4;  // past the first levels' weapon-first groups
        state.worldSave->ResetData();
    }
};

void BM_BonusChoicePick(benchmark::State& run) {
    FullProfile full;
    const auto config = RewardPickConfig::Of({{Priority::AllyBonus, Priority::LockedWeapon}, {Priority::SkillBonus}, {Priority::Money}});
    for (auto _ : run) {
        auto cards = RewardAlgorithm::PickWorldReward(3, *full.state.playerSave, *full.state.worldSave, config);
        benchmark::DoNotOptimize(cards);
    }
    run.SetLabel("target <= 20 us a pick of three");
}
BENCHMARK(BM_BonusChoicePick)->Unit(benchmark::kMicrosecond);

void BM_GlobalPickEveryGroup(benchmark::State& run) {
    FullProfile full;
    // One weapon and its skins still locked: every group has candidates.
    for (WeaponItem& item : full.state.playerSave->unlockedWeapons) item.isUnlocked = item.weapon != WeaponType::TrapGun;
    const auto config = RewardPickConfig::Of({{Priority::LockedWeapon, Priority::AllyBonus},
                                              {Priority::WeaponUpgrade},
                                              {Priority::LockedSkin},
                                              {Priority::MoneyMax}});
    for (auto _ : run) {
        auto cards = RewardAlgorithm::PickGlobalReward(3, *full.state.playerSave, config);
        benchmark::DoNotOptimize(cards);
    }
    run.SetLabel("target <= 20 us a pick of three");
}
BENCHMARK(BM_GlobalPickEveryGroup)->Unit(benchmark::kMicrosecond);

void BM_BonusChoiceWholeOffer(benchmark::State& run) {
    FullProfile full;
    BonusGenerator generator;
    generator.gameState = &full.state;
    for (auto _ : run) {
        auto data = generator.ChooseBonusForEachSlots();
        benchmark::DoNotOptimize(data);
    }
    run.SetLabel("target <= 20 us a pick of three");
}
BENCHMARK(BM_BonusChoiceWholeOffer)->Unit(benchmark::kMicrosecond);

}  // namespace
