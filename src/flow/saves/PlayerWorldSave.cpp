/*
 * Holds what a world run has collected and hands out what it can still collect. Bonus changes
 * write the file at once, while weapon changes stay in memory until something saves.
 * GetAvailableBonusList and GetLockedAvailableWeaponList subtract this world's lists from what the
 * profile has unlocked. GetLevelSave creates level records on demand. OnAfterLoad carries the
 * legacy weapon list over to the newer one, then repairs what was read, so the other methods can
 * rely on a weapon list without duplicates.
 */
#include "flow/saves/PlayerWorldSave.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "flow/saves/PlayerSave.h"

void PlayerWorldSave::AddBonus(SkillBonusType bonus) {
    worldUnlockedBonus.push_back(bonus);
    Save();
}

void PlayerWorldSave::RemoveBonus(SkillBonusType bonus) {
    // Erases the first match and leaves further copies: {A, A} becomes {A}. The file is written
    // even when nothing matched.
    auto it = std::find(worldUnlockedBonus.begin(), worldUnlockedBonus.end(), bonus);
    if (it != worldUnlockedBonus.end()) worldUnlockedBonus.erase(it);
    Save();
}

void PlayerWorldSave::RemoveAllBonus() {
    worldUnlockedBonus.clear();
    Save();
}

// Keeps the profile's order. One copy held in this world is enough to leave a bonus out, however
// many the profile lists.
std::vector<SkillBonusType> PlayerWorldSave::GetAvailableBonusList(const PlayerSave& profile) const {
    std::vector<SkillBonusType> list;
    for (SkillBonusType bonus : profile.unlockedBonuses)
        if (std::find(worldUnlockedBonus.begin(), worldUnlockedBonus.end(), bonus) ==
            worldUnlockedBonus.end())
            list.push_back(bonus);
    return list;
}

void PlayerWorldSave::UnlockWeapon(WeaponType weapon) {
    // This test keeps the list free of duplicates, which lets RemoveWeapon stop after erasing one
    // match.
    if (!OwnWeapon(weapon)) worldUnlockedWeapons2.push_back(weapon);
}

void PlayerWorldSave::RemoveWeapon(WeaponType weapon) {
    auto it = std::find(worldUnlockedWeapons2.begin(), worldUnlockedWeapons2.end(), weapon);
    if (it != worldUnlockedWeapons2.end()) worldUnlockedWeapons2.erase(it);
}

void PlayerWorldSave::RemoveWeapons(int count) {
    // A negative count becomes 0 before the cast; cast directly, -1 would turn into a huge size
    // and empty the list. With 3 weapons, a count of 2 leaves the one taken first and a count of 5
    // removes all 3.
    size_t remove = std::min(static_cast<size_t>(std::max(count, 0)), worldUnlockedWeapons2.size());
    worldUnlockedWeapons2.resize(worldUnlockedWeapons2.size() - remove);
}

void PlayerWorldSave::ClearWeapons() {
    worldUnlockedWeapons2.clear();
}

bool PlayerWorldSave::OwnWeapon(WeaponType weapon) const {
    return std::find(worldUnlockedWeapons2.begin(), worldUnlockedWeapons2.end(), weapon) !=
           worldUnlockedWeapons2.end();
}

std::vector<WeaponType> PlayerWorldSave::GetLockedAvailableWeaponList(const PlayerSave& profile) const {
    std::vector<WeaponType> list;
    for (WeaponType weapon : profile.GetUnlockWeaponList())
        if (!OwnWeapon(weapon)) list.push_back(weapon);
    return list;
}

LevelSave& PlayerWorldSave::GetLevelSave(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= kMaxLevelSaves) {
        engine::Log::Error("PlayerWorldSave: level index " + std::to_string(levelIndex) +
                           " out of range 0.." + std::to_string(kMaxLevelSaves - 1) + ", nothing recorded");
        // Cleared on each refusal, so values written through an earlier refused reference do not
        // show up here. Refused callers share this one record.
        scratchLevelSave = LevelSave{};
        return scratchLevelSave;
    }
    auto index = static_cast<size_t>(levelIndex);
    if (levelSaves.size() <= index) {
        // Index 3 on an empty list creates records 0 to 3 with default values. Growing may move
        // the vector's storage, so a reference from an earlier call must not be used after this.
        levelSaves.resize(index + 1);
        Save();
    }
    return levelSaves[index];
}

// Empties both weapon lists, so a later OnAfterLoad finds no legacy records to carry over. It does
// not call Save itself.
void PlayerWorldSave::ResetData() {
    health.SetDefaultHealth();
    worldUnlockedWeapons.clear();
    worldUnlockedWeapons2.clear();
    worldUnlockedBonus.clear();
    levelSaves.clear();
}

void PlayerWorldSave::OnAfterLoad() {
    if (!worldUnlockedWeapons.empty()) {
        engine::Log::Info("WORLD SAVE HAS AN OLD VERSION, PATCHING SAVED DATA...");
        // Legacy records replace the newer list instead of merging with it. UnlockWeapon drops
        // repeats on the way in.
        worldUnlockedWeapons2.clear();
        for (const auto& record : worldUnlockedWeapons) UnlockWeapon(record.weapon);
    }
    // Together with the Save at the end, this makes the conversion happen once: the next load
    // finds the legacy list empty.
    worldUnlockedWeapons.clear();
    // Bring what the file says into range: duplicates out, health within the zone's bounds,
    // no more level records than a caller could ask for.
    std::vector<WeaponType> unique;
    // The first occurrence wins, so the order of taking survives: {A, B, A} becomes {A, B}.
    for (WeaponType weapon : worldUnlockedWeapons2)
        if (std::find(unique.begin(), unique.end(), weapon) == unique.end()) unique.push_back(weapon);
    if (unique.size() != worldUnlockedWeapons2.size()) {
        engine::Log::Warning("PlayerWorldSave: duplicate weapons in worldUnlockedWeapons2 removed");
        worldUnlockedWeapons2 = std::move(unique);
    }
    if (health.health < 0 || health.health > PlayerHealth::totalHealth) {
        int clamped = std::clamp(health.health, 0, PlayerHealth::totalHealth);
        engine::Log::Warning("PlayerWorldSave: health " + std::to_string(health.health) +
                             " out of range 0.." + std::to_string(PlayerHealth::totalHealth) + ", using " +
                             std::to_string(clamped));
        health.health = clamped;
    }
    if (levelSaves.size() > static_cast<size_t>(kMaxLevelSaves)) {
        engine::Log::Warning("PlayerWorldSave: " + std::to_string(levelSaves.size()) +
                             " level records, keeping " + std::to_string(kMaxLevelSaves));
        // Cuts from the end, so records 0 to kMaxLevelSaves - 1 keep their contents.
        levelSaves.resize(kMaxLevelSaves);
    }
    Save();
}
