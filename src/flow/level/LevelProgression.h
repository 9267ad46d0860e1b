/*
 * Keeps two positions: the level last set as current, and the level to load next.
 * IncrementLevelToLoad advances only the second, while SetProgressionAndSave brings both to the
 * same place. Health, bonus choices and carried weapons belong to the current world run and are
 * wiped by DeleteWorldSave; money and owned weapons outlast it.
 */
#pragma once
// What the level driver reads and writes of the player's records. The saved records sit
// behind this; MemoryLevelProgression keeps the same rules in memory for tests and for runs
// that do not persist.
#include <climits>
#include <algorithm>
#include <map>
#include <vector>

class LevelProgression {
public:
    virtual ~LevelProgression() = default;

    // Profile.
    virtual int WorldToLoad() const = 0;
    virtual int LevelToLoad() const = 0;
    virtual void SetWorldToLoad(int world) = 0;
    virtual void SetLevelToLoad(int level) = 0;
    virtual int LastLevel() const = 0;
    virtual int LastWorld() const = 0;
    virtual int WorldLoop() const = 0;
    virtual int CumulatedLevel() const = 0;
    virtual int UpgradeCount() const = 0;
    virtual bool TakeInfiniteAmmoNextGame() = 0;  // answers the flag and clears it
    virtual void SetInfiniteAmmoNextGame() = 0;   // the next level starts with infinite ammunition
    virtual void SetProgressionAndSave(int worldIndex, int levelIndex, bool worldLoop, int worldCount) = 0;
    // reachEndLevel is an output, written on each call of the memory version, true or false.
    virtual void IncrementLevelToLoad(int worldLevelCount, bool& reachEndLevel) = 0;
    virtual void SaveAll() = 0;
    virtual int Money() const = 0;
    // A won level's reward, with its economy event; the display counts up after a short wait.
    virtual void GainLevelMoney(int amount) = 0;

    // World save (the current world run).
    virtual void DeleteWorldSave() = 0;
    virtual void SaveWorldSave() = 0;
    virtual bool BonusChoiceDone(int level) = 0;  // reading creates the record
    virtual void SetBonusChoiceDone(int level) = 0;
    virtual float HealthPercentage() const = 0;
    virtual void SetDefaultHealth() = 0;
    // The profile owns the weapon (a WeaponType value).
    virtual bool OwnsWeapon(int weapon) const = 0;
    // The world run carries this weapon only.
    virtual void StartRunWithWeapon(int weapon) = 0;
    virtual std::vector<int> CarriedWeapons() const = 0;
};

class MemoryLevelProgression : public LevelProgression {
public:
    static constexpr int kLevelsPerWorld = 8;
    static constexpr float kDefaultHealth = 2500.0f;

    // lastWorld is the index within one loop, while lastCumulatedWorld also counts the worlds of
    // finished loops.
    int lastLevel = 0, levelToLoad = 0, lastWorld = 0, lastCumulatedWorld = 0, worldToLoad = 0, worldLoop = 0;
    int upgradeCount = 0;
    bool giveInfiniteAmmoNextGame = false;
    float health = kDefaultHealth;
    std::vector<int> ownedWeapons{0};
    std::vector<int> carriedWeapons;
    std::map<int, bool> bonusChoiceDone;
    // saveCount also rises through SetProgressionAndSave and IncrementLevelToLoad, once per call,
    // since both end in SaveAll.
    int saveCount = 0, worldSaveDeletes = 0;
    int money = 0, levelMoneyGains = 0;

    int WorldToLoad() const override { return worldToLoad; }
    int LevelToLoad() const override { return levelToLoad; }
    void SetWorldToLoad(int world) override { worldToLoad = world; }
    void SetLevelToLoad(int level) override { levelToLoad = level; }
    int LastLevel() const override { return lastLevel; }
    int LastWorld() const override { return lastWorld; }
    int WorldLoop() const override { return worldLoop; }
    // Counts from 0 over all worlds and loops: last level 3 in cumulated world 2 gives 3 + 2 * 8 =
    // 19.
    int CumulatedLevel() const override { return lastLevel + lastCumulatedWorld * kLevelsPerWorld; }
    int UpgradeCount() const override { return upgradeCount; }
    // A second call answers false until the flag is set again, so one grant serves one level.
    bool TakeInfiniteAmmoNextGame() override {
        bool value = giveInfiniteAmmoNextGame;
        giveInfiniteAmmoNextGame = false;
        return value;
    }
    void SetInfiniteAmmoNextGame() override { giveInfiniteAmmoNextGame = true; }
    void SetProgressionAndSave(int worldIndex, int levelIndex, bool loop, int worldCount) override {
        // The loop count must rise before the cumulated world is computed. With 5 worlds, entering
        // world 0 on the first loop gives 0 + 5 * 1 = 5; raised afterwards, it would fall back to
        // 0.
        if (loop) worldLoop += 1;
        lastWorld = worldIndex;
        lastLevel = levelIndex;
        lastCumulatedWorld = worldIndex + worldCount * worldLoop;
        worldToLoad = worldIndex;
        levelToLoad = levelIndex;
        SaveAll();
    }
    // With 8 levels, going from 7 to 8 reaches the end: the next world is chosen and the level
    // returns to 0. worldToLoad is not wrapped here and can pass the last world. lastLevel stays
    // as it was, so CumulatedLevel still answers for the level just played.
    void IncrementLevelToLoad(int worldLevelCount, bool& reachEndLevel) override {
        levelToLoad += 1;
        reachEndLevel = levelToLoad >= worldLevelCount;
        if (reachEndLevel) {
            worldToLoad += 1;
            levelToLoad = 0;
        }
        SaveAll();
    }
    void SaveAll() override { ++saveCount; }
    int Money() const override { return money; }
    void GainLevelMoney(int amount) override {
        ++levelMoneyGains;
        // Added in a wider type and capped at INT_MAX, so a large reward stops at the limit
        // instead of overflowing the int.
        money = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(money) + amount));
    }
    void DeleteWorldSave() override {
        ++worldSaveDeletes;
        health = kDefaultHealth;
        bonusChoiceDone.clear();
        carriedWeapons.clear();
    }
    // Nothing to write in memory, and saveCount is left alone.
    void SaveWorldSave() override {}
    // The map's index operator inserts false for a level not seen before, which is why this read
    // cannot be const.
    bool BonusChoiceDone(int level) override { return bonusChoiceDone[level]; }
    void SetBonusChoiceDone(int level) override { bonusChoiceDone[level] = true; }
    // On a scale of 0 to 100: health 1250 of 2500 answers 50.
    float HealthPercentage() const override { return health / kDefaultHealth * 100.0f; }
    void SetDefaultHealth() override { health = kDefaultHealth; }
    bool OwnsWeapon(int weapon) const override {
        for (int w : ownedWeapons)
            if (w == weapon) return true;
        return false;
    }
    // Replaces the whole list and does not check that the weapon is owned; callers can ask
    // OwnsWeapon first.
    void StartRunWithWeapon(int weapon) override { carriedWeapons = {weapon}; }
    std::vector<int> CarriedWeapons() const override { return carriedWeapons; }
};
