#pragma once
// The player's profile across worlds: money, progression, weapons, unlocked skill bonuses,
// switches and counters. Key order of the file is the order of Visit.
#include <chrono>
#include <climits>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "flow/saves/WeaponItem.h"
#include "foundation/core/save/SaveData.h"

class PlayerSave : public CorvaneTools::Core::Save::SaveData<PlayerSave> {
public:
    enum class EconomyLocation {
        Undefined = 0,
        SkillEarning,
        RvMoneyEarning,
        LevelVictoryEarning,
        BossRewardPurchase,
        OfflineEarning,
        Treasury,
        BossRewardGain,
        ArsenalUpgrade,
        RvMultiplier,
        Gift,
    };

    // Levels per world, as every level-count gate of the game counts them.
    static constexpr int kLevelsPerWorld = 8;
    static constexpr int kMaxWeaponLevel = 9;
    // A stored sum below this wrapped around in an older build: it reads as the largest int.
    static constexpr int kWrappedMoneyBelow = -100000;

    // [SECTION] persisted, in file order
    CorvaneTools::Core::Save::FileConfiguration saveConfig;  // mirrors saveFileConfig (SaveData); never followed
    bool HasAlreadyLaunchApp = false;
    int SessionCount = 0;
    std::string lastTimePlayedString;
    bool muteSound = false;
    bool disableHaptics = false;
    int LastLevel = 0;
    int LevelToLoad = 0;
    int LastWorld = 0;
    int LastCumulatedWorld = 0;
    int WorldToLoad = 0;
    int WorldLoop = 0;
    int money = 0;
    std::vector<WeaponItem> unlockedWeapons;
    std::vector<SkillBonusType> unlockedBonuses;
    bool giveInfiniteAmmoNextGame = false;
    int upgradeCount = 0;

    // [SECTION] not persisted
    static const std::vector<SkillBonusType> defaultUnlockedBonuses;
    static const std::vector<WeaponType> defaultUnlockedWeapons;
    engine::Event<float> OnCurrencyUpdate;  // seconds the currency display waits before counting
    float updateCurrencyDelay = 0.0f;       // one-shot: each money operation passes it on, then clears it

    int CumulatedLevel() const { return LastLevel + LastCumulatedWorld * kLevelsPerWorld; }
    std::vector<WeaponItem>& UnlockedWeapons() { return unlockedWeapons; }
    std::vector<SkillBonusType>& UnlockedBonuses() { return unlockedBonuses; }

    // [SECTION] money (no saving here; callers save)
    int Money() const;
    void SetMoney(long long value);
    bool CanAffordMoney(int amount) const;
    void GainMoney(int amount, EconomyLocation location);
    bool PayMoney(int amount, EconomyLocation location, bool force);
    void MultiplyMoney(float multiplier, EconomyLocation location);

    // [SECTION] weapons and skins
    WeaponItem* GetWeaponItemByType(WeaponType weapon);
    bool OwnWeapon(WeaponType weapon);
    void UnlockWeapon(WeaponType weapon, int weaponLevel);
    std::vector<WeaponType> GetUnlockWeaponList() const;
    std::vector<WeaponType> GetLockedWeaponList() const;
    std::vector<WeaponType> GetWeaponNotMaxUpgradedList() const;
    int GetHighestWeaponLevelOf(WeaponType weapon);
    int GetWatchedRvsToUnlock(WeaponType weapon);
    int IncrementWatchedRvToUnlock(WeaponType weapon);
    bool OwnWeaponSkin(WeaponSkin skin) const;
    void UnlockWeaponSkin(WeaponSkin skin);
    std::vector<WeaponSkin> GetUnlockWeaponSkinList() const;
    std::vector<WeaponSkin> GetOwnedWeaponLockedSkin() const;

    // [SECTION] skill bonuses
    void UnlockBonus(SkillBonusType bonus);
    void LockBonus(SkillBonusType bonus);
    std::vector<SkillBonusType> GetLockedAllyList() const;

    // [SECTION] time
    void SetLastTimePlayedToNow();
    // The stored local time, or now when it is empty or does not parse.
    std::chrono::system_clock::time_point LastTimePlayed() const;

    // [SECTION] record hooks
    void ResetData() override;
    void OnAfterLoad() override;

    // One locked level-0 record per weapon type, then the default weapons unlocked.
    static std::vector<WeaponItem> BuildWeaponList();

    template <class V>
    void Visit(V& v) {
        v.Field("saveConfig", saveConfig);
        v.Field("HasAlreadyLaunchApp", HasAlreadyLaunchApp);
        v.Field("SessionCount", SessionCount);
        v.Field("lastTimePlayedString", lastTimePlayedString);
        v.Field("muteSound", muteSound);
        v.Field("disableHaptics", disableHaptics);
        v.Field("LastLevel", LastLevel);
        v.Field("LevelToLoad", LevelToLoad);
        v.Field("LastWorld", LastWorld);
        v.Field("LastCumulatedWorld", LastCumulatedWorld);
        v.Field("WorldToLoad", WorldToLoad);
        v.Field("WorldLoop", WorldLoop);
        v.Field("money", money);
        v.Field("unlockedWeapons", unlockedWeapons);
        v.Field("unlockedBonuses", unlockedBonuses);
        v.Field("giveInfiniteAmmoNextGame", giveInfiniteAmmoNextGame);
        v.Field("upgradeCount", upgradeCount);
    }

private:
    void MigrateWeaponList();
    void BoundLists();
    void CompleteSkins();
    void BringIntoRange();
    void MoneyChanged();
};

std::span<const engine::EnumName<PlayerSave::EconomyLocation>> EnumNames(PlayerSave::EconomyLocation);
