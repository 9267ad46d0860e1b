#pragma once
// The world run in progress: protected-zone health, bonuses and weapons taken in this world,
// one record per level.
#include <vector>

#include "battle/player/PlayerHealth.h"
#include "flow/saves/WeaponItem.h"
#include "foundation/core/save/SaveData.h"

class PlayerSave;

class PlayerWorldSave : public CorvaneTools::Core::Save::SaveData<PlayerWorldSave> {
public:
    // A world has a handful of levels; an index past this is a bug or a hostile caller.
    static constexpr int kMaxLevelSaves = 1024;

    CorvaneTools::Core::Save::FileConfiguration saveConfig;  // mirrors saveFileConfig (SaveData); never followed
    PlayerHealth health;
    std::vector<SkillBonusType> worldUnlockedBonus;  // duplicates allowed
    std::vector<WeaponType> worldUnlockedWeapons2;   // no duplicates, in order taken
    std::vector<WeaponItem> worldUnlockedWeapons;    // legacy, always written empty
    std::vector<LevelSave> levelSaves;

    // Save the file.
    void AddBonus(SkillBonusType bonus);
    void RemoveBonus(SkillBonusType bonus);
    void RemoveAllBonus();
    std::vector<SkillBonusType> GetAvailableBonusList(const PlayerSave& profile) const;

    // Do not save.
    void UnlockWeapon(WeaponType weapon);
    void RemoveWeapon(WeaponType weapon);
    void RemoveWeapons(int count);
    void ClearWeapons();
    bool OwnWeapon(WeaponType weapon) const;
    std::vector<WeaponType>& GetUnlockWeaponList() { return worldUnlockedWeapons2; }
    std::vector<WeaponType> GetLockedAvailableWeaponList(const PlayerSave& profile) const;

    // Grows the list (and saves) until the index exists. An index outside 0..kMaxLevelSaves-1
    // is refused with an error and answers a scratch record that is never saved.
    LevelSave& GetLevelSave(int levelIndex);

    void ResetData() override;
    void OnAfterLoad() override;

    template <class V>
    void Visit(V& v) {
        v.Field("saveConfig", saveConfig);
        v.Field("health", health);
        v.Field("worldUnlockedBonus", worldUnlockedBonus);
        v.Field("worldUnlockedWeapons2", worldUnlockedWeapons2);
        v.Field("worldUnlockedWeapons", worldUnlockedWeapons);
        v.Field("levelSaves", levelSaves);
    }

private:
    LevelSave scratchLevelSave;
};
