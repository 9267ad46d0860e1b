#pragma once
// One weapon of the profile: unlock state, upgrade level and its skins.
#include <vector>

#include "meta/databases/GameEnums.h"

struct WeaponSkinItem {
    WeaponSkin skin = WeaponSkin::CannonBase;
    bool isUnlocked = false;

    template <class V>
    void Visit(V& v) {
        v.Field("skin", skin);
        v.Field("isUnlocked", isUnlocked);
    }
};

struct WeaponItem {
    WeaponType weapon = WeaponType::Cannon;
    bool isUnlocked = false;
    int level = 0;               // upgrade level 0..9
    int watchedRvsToUnlock = 0;  // rewarded videos watched towards unlocking it
    int currentSkinIndex = 0;    // index into skins
    bool recentlyUnlockSkin = false;
    std::vector<WeaponSkinItem> skins;

    std::vector<WeaponSkinItem>& Skins() { return skins; }
    void ClearSkins() { skins.clear(); }
    // The skin at currentSkinIndex, the first one when the index is out of the list, none without skins.
    WeaponSkinItem* GetCurrentSkinItem();
    std::vector<WeaponSkin> GetUnlockedSkins() const;
    std::vector<WeaponSkin> GetLockedSkins() const;
    WeaponSkinItem* GetSkinItem(WeaponSkin skin);
    bool IsSkinUnlocked(WeaponSkin skin) const;
    // sendNotification sets recentlyUnlockSkin even when the skin has no record.
    void UnlockSkin(WeaponSkin skin, bool sendNotification);
    void LockSkin(WeaponSkin skin);
    void AddSkin(WeaponSkin skin, bool unlock);
    void RemoveSkin(WeaponSkin skin);

    template <class V>
    void Visit(V& v) {
        v.Field("weapon", weapon);
        v.Field("isUnlocked", isUnlocked);
        v.Field("level", level);
        v.Field("watchedRvsToUnlock", watchedRvsToUnlock);
        v.Field("currentSkinIndex", currentSkinIndex);
        v.Field("recentlyUnlockSkin", recentlyUnlockSkin);
        v.Field("skins", skins);
    }
};

struct LevelSave {
    bool bonusChoiceDone = false;  // the bonus choice before this level was made

    template <class V>
    void Visit(V& v) {
        v.Field("bonusChoiceDone", bonusChoiceDone);
    }
};
